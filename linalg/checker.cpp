// The keyword dispatch of the answer check and the verdict layout that every
// check shares.
#include "linalg/checker.h"

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/screen.h"
#include "linalg/workbench.h"
#include "linalg/workbench_state.h"
#include "platform/console.h"

namespace linalg {

using namespace orv::literals;

namespace {

// Code of the latest verdict shown; 0 until a check shows one.
int verdictCode = 0;

struct Keyword {
  std::string_view text;  // code page 866
  void (*check)();
};

// The order in which the checks run when a statement holds several keywords.
// The test is case-sensitive: "Ортогонализировать" starts no check.
constexpr Keyword kKeywords[] = {
    {"урав"_cp, checkSystem},      {"ранг"_cp, checkRank},         {"жорд"_cp, checkJordanForm},
    {"обра"_cp, checkInverse},     {"собс"_cp, checkEigenvectors}, {"хара"_cp, checkCharPolynomial},
    {"опре"_cp, checkDeterminant}, {"орто"_cp, checkOrthogonal},
};

}  // namespace

std::string_view verdictHeading() {
  return "Внимание!!!"_cp;
}

std::string_view expertRemark() {
  return "Замечу однако, что Вы пользовались услугами експерта."_cp;
}

std::string_view notExactMessage() {
  return "Точно проверить ответ не удалось: переполнение в вычислениях."_cp;
}

// Needs a non-empty list; runAnswerChecks returns before any check when there is none.
const MatrixRecord& fairTask() {
  return *wb().fairFirst;
}

// The answer is the last record of the list that starts with the task. With a single record, both
// are the same object.
const MatrixRecord& answerRecord() {
  const MatrixRecord* m = wb().fairFirst;
  while (m->next != nullptr)
    m = m->next;
  return *m;
}

// The links are cleared so that walking from the copy cannot reach the records of the list.
MatrixRecord workingCopy(const MatrixRecord& m) {
  MatrixRecord copy = m;
  copy.next = nullptr;
  copy.prev = nullptr;
  repairRecord(copy);
  return copy;
}

int exactVerdict(int (*check)(const MatrixRecord&, const MatrixRecord&), const MatrixRecord& task,
                 const MatrixRecord& answer) {
  // The wrap flag outlives a single calculation, so an earlier overflow would otherwise spoil this
  // verdict.
  orv::clearArithmeticWrapped();
  const int code = check(task, answer);
  // A wrap overrides whatever the check returned, even a right verdict, since its numbers can no
  // longer be relied on.
  return orv::arithmeticWrapped() ? kVerdictNotExact : code;
}

// An empty list of parts gives false.
bool holdsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts)
    if (text.find(p) != std::string_view::npos) return true;
  return false;
}

int lastVerdictCode() {
  return verdictCode;
}

void showVerdict(const VerdictLayout& layout, int code, std::string_view message) {
  WorkbenchState& s = wb();
  verdictCode = code;
  const bool right = code == kVerdictRight;
  wipe(!right);
  selectInfo();
  orv::con().setTextAttr(0x07);
  if (right) {
    putText(33, 2, verdictHeading());
    putText(layout.successColumn, 3, message);
    // With this pause the expert remark appears only after the first key, and the readKey at the
    // end waits for a second one.
    if (layout.keyAfterSuccess) readKey();
  } else {
    putText(33, 2, layout.failureHeading.empty() ? verdictHeading() : layout.failureHeading);
    // For an inexact result the caller's message is dropped, while the heading still follows the
    // failure layout.
    putText(layout.failureColumn, 3, code == kVerdictNotExact ? notExactMessage() : message);
  }
  if (s.expertUses[layout.expert] > 0) putText(12, layout.remarkLine, expertRemark());
  readKey();
}

void runAnswerChecks() {
  WorkbenchState& s = wb();
  selectInfo();
  // Reset before the early return, so that an empty list does not leave the previous run's code
  // behind.
  verdictCode = 0;
  if (s.fairFirst == nullptr) return;
  // There is no break: a statement holding both "обра" and "ранг" runs the rank check first, then
  // the inverse, and the later verdict replaces the earlier code.
  for (const Keyword& k : kKeywords) {
    // The statement is read afresh: no check changes it.
    if (s.fairFirst->text().find(k.text) != std::string_view::npos) k.check();
  }
}

}  // namespace linalg
