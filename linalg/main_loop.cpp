#include "linalg/main_loop.h"

#include <vector>

#include "common/cp866.h"
#include "linalg/checks/answer_checks.h"
#include "linalg/experts/experts.h"
#include "linalg/workbench/help.h"
#include "linalg/workbench/matrix_editor.h"
#include "linalg/workbench/menu.h"
#include "linalg/workbench/operations_menu.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/window_commands.h"
#include "platform/console.h"

namespace linalg {

using namespace orv::literals;

namespace {

void redrawAll() {
  redrawWindow(wb().draftWindow);
  redrawWindow(wb().fairWindow);
  updateTitles();
}

void runOperationsMenu() {
  operationsMenuLoop();
  redrawAll();
}

void runExpertMenu() {
  expertMenuLoop();
  redrawAll();
}

// The seventh entry has no action because 7 is the item that leaves the menu.
constexpr MenuActions kMainMenu = {
    {switchWindows, previousMatrix, nextMatrix, toggleMarkCommand, workInsideMatrix,
     copyBetweenWindows, nullptr, runExpertMenu, runOperationsMenu, helpViewer},
    7,
};

}  // namespace

void mainLoop() {
  redrawAll();
  int column = 1;
  int row = 1;
  for (;;) {
    const orv::KeyCode k = menuRound(MenuKind::Main, column, row);
    using namespace orv::key;
    if (k == Tab) {
      switchWindows();
    } else if (k == Esc) {
      return;
    } else if (typedLetter('A') || typedLetter('a')) {
      // Tested before the list commands and menu items, so the letter A in either case does not
      // reach them.
      creditsScreen();
    } else if (!listCommand() && choosesItem() && !runItem(kMainMenu, column, row)) {
      return;
    }
  }
}

namespace {

// The fair copy as the checks read it: copies of its records from
// fairFirst in order, unlinked.
std::vector<MatrixRecord> fairCopyRecords() {
  std::vector<MatrixRecord> records;
  for (const MatrixRecord* m = wb().fairFirst; m != nullptr; m = m->next) {
    records.push_back(*m);
    records.back().next = records.back().prev = nullptr;
  }
  return records;
}

// Failure: red wipe, heading at (33, 2), the message on line 3. Success: blue
// wipe, heading, message. Then the remark when the check's expert was used,
// and one key.
void showVerdict(const VerdictLayout& layout, int code, std::string_view message) {
  WorkbenchState& s = wb();
  s.verdictCode = code;
  const bool right = code == kVerdictRight;
  wipe(!right);
  selectInfo();
  orv::con().setTextAttr(0x07);
  if (right) {
    putText(33, 2, verdictHeading());
    putText(layout.successColumn, 3, message);
    // Some layouts wait here as well, so a right answer can take two keys, the first before the
    // expert remark appears.
    if (layout.keyAfterSuccess) readKey();
  } else {
    putText(33, 2, layout.failureHeading.empty() ? verdictHeading() : layout.failureHeading);
    putText(layout.failureColumn, 3, message);
  }
  if (s.expertUses[layout.expert] > 0) putText(12, layout.remarkLine, expertRemark());
  readKey();
}

}  // namespace

void runAnswerChecks() {
  WorkbenchState& s = wb();
  selectInfo();
  s.verdictCode = 0;
  if (s.fairFirst == nullptr) return;
  // The fair copy is the same for every check: the panels only read keys.
  const std::vector<MatrixRecord> fair = fairCopyRecords();
  const AnswerRecords records{fair.front(), fair};
  for (const AnswerCheck& check : checksAskedFor(records.task.text())) {
    const int code = check.verdict(records);
    showVerdict(verdictLayout(check, code), code, check.message(code));
  }
}

namespace {

// Q at the quit prompt: true when the student confirms ending without
// writing the answer file.
bool confirmLeavingWithoutSaving() {
  for (;;) {
    const orv::KeyCode k = askInPanel(
        true, {"Выйти без записи ответа ? ( Y / N ) "_cp, "Ответ в файл записан не будет."_cp});
    if (answersYes(k)) return true;
    if (answersNo(k) || k == orv::key::Esc) return false;
  }
}

}  // namespace

EndOfWork endOfWork() {
  WorkbenchState& s = wb();
  selectInfo();
  s.lastKey = ' ';
  s.lastKeyExtended = false;
  runAnswerChecks();
  for (;;) {
    const orv::KeyCode k =
        askInPanel(true, {"Заканчиваем работу ? ( Y / N ) "_cp, "Q - выйти без записи ответа"_cp});
    if (answersYes(k)) return EndOfWork::Save;
    if (answersNo(k)) return EndOfWork::BackToWork;
    if ((typedLetter('Q') || typedLetter('q')) && confirmLeavingWithoutSaving())
      return EndOfWork::LeaveWithoutSaving;
  }
}

}  // namespace linalg
