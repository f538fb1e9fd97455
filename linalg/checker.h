// The answer check at the end of work. The task statement is the text line
// of fairFirst; for every keyword it holds, the check of that kind compares
// the answer (the last fair-copy record) with what it computes from the
// task and shows its verdict in the keyboard-and-theory panel. Every check
// works on copies: no record of the fair copy or the draft changes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "linalg/matrix_record.h"
#include "linalg/workbench_state.h"

namespace linalg {

// For every task keyword in the text line of fairFirst, runs the check of
// that kind on the last fair-copy record and shows its verdict.
void runAnswerChecks();

// --- verdicts -------------------------------------------------------------------------
// A verdict code: 0 is success, the other codes are each check's own. A check
// whose arithmetic left the 32-bit range cannot judge the answer and gives
// kVerdictNotExact, whatever it would have said.
inline constexpr int kVerdictRight = 0;
inline constexpr int kVerdictNotExact = 99;

// The pure part of each check: the verdict for `answer` to `task`. Both are
// only read. Each clears the wrap flag of the fraction arithmetic first.
int rankVerdict(const MatrixRecord& task, const MatrixRecord& answer);
int determinantVerdict(const MatrixRecord& task, const MatrixRecord& answer);
// Failure is code 1.
int inverseVerdict(const MatrixRecord& task, const MatrixRecord& answer);
int systemVerdict(const MatrixRecord& task, const MatrixRecord& answer);
int orthogonalVerdict(const MatrixRecord& task, const MatrixRecord& answer);

// --- the checks on the workbench ---------------------------------------------------------
// Each takes the task and the answer from the workbench, shows the verdict
// and reads its key.
void checkSystem();          // "урав"
void checkRank();            // "ранг"
void checkJordanForm();      // "жорд"
void checkInverse();         // "обра"
void checkEigenvectors();    // "собс"
void checkCharPolynomial();  // "хара"
void checkDeterminant();     // "опре"
void checkOrthogonal();      // "орто"

// The verdict code of the check that ran last in this dispatch (0 before any).
int lastVerdictCode();

// --- shared by the checks ------------------------------------------------------------------
// The task record (fairFirst) and the answer: the last record along next
// from fairFirst, the task itself when nothing was copied.
const MatrixRecord& fairTask();
const MatrixRecord& answerRecord();
// A working copy of a record for a check: all of it, links cleared, sizes
// brought into 1..6 (repairRecord), so that a check never reaches a list.
MatrixRecord workingCopy(const MatrixRecord& m);
// Runs `check` on the task and the answer with the wrap flag cleared first;
// kVerdictNotExact in place of its code when the arithmetic wrapped.
int exactVerdict(int (*check)(const MatrixRecord&, const MatrixRecord&), const MatrixRecord& task,
                 const MatrixRecord& answer);
// Whether the code page 866 text holds any of the given texts.
bool holdsAny(std::string_view text, std::initializer_list<std::string_view> parts);

// How a check lays out its verdict in the panel.
struct VerdictLayout {
  ExpertKind expert = kRankExpert;  // whose counter earns the remark
  std::string_view failureHeading;  // code page 866; empty for "Внимание!!!"
  int failureColumn = 11;           // of the message on line 3
  int successColumn = 10;
  int remarkLine = 4;
  bool keyAfterSuccess = false;  // one more key read right after success
};
// Failure: red wipe, heading at (33, 2), `message` on line 3. Success: blue
// wipe, heading, `message`. Then the remark when the expert's counter is
// above 0, and one key. `code` kVerdictNotExact shows the not-exact message
// in place of `message`, in the failure layout.
void showVerdict(const VerdictLayout& layout, int code, std::string_view message);

// Code page 866 texts.
std::string_view verdictHeading();
std::string_view expertRemark();
std::string_view notExactMessage();

}  // namespace linalg
