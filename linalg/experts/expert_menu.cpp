// The expert menu: nine experts on the current draft matrix, with the copy,
// paging, marking and editing keys of the draft beside them.
#include "linalg/experts/experts.h"

#include "linalg/workbench/menu.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/window_commands.h"

namespace linalg {

namespace {

// The experts by ExpertKind, which is also their place in the menu: item n
// runs kExperts[n - 1]; the last item leaves the menu.
constexpr Expert kExperts[kExpertKinds] = {
    rankExpert,   inverseExpert,  determinantExpert, systemExpert,      orthogonalExpert,
    jordanExpert, charpolyExpert, rootsExpert,       eigenvectorExpert,
};
constexpr int kLeaveItem = kMenuItems;

}  // namespace

Expert expertOf(ExpertKind kind) {
  return kExperts[static_cast<size_t>(kind)];
}

void expertMenuLoop() {
  WorkbenchState& s = wb();
  // The experts work in the draft: it has the focus while the menu runs.
  const bool fairHadFocus = s.activeWindow == 2;
  if (fairHadFocus) switchWindows();
  int column = 1;
  int row = 1;
  // After a run that came to its end by itself, the Enters still pressed to
  // advance it do not start it again: Enter runs an expert only once another
  // key came first (an arrow, or a function key, which runs its expert
  // itself). A run left with Esc was ended on purpose; Enter then runs.
  bool runJustEnded = false;
  for (;;) {
    const orv::KeyCode k = menuRound(MenuKind::Expert, column, row);
    const bool enterAfterRun = runJustEnded && k == orv::key::Enter && !s.lastKeyExtended;
    runJustEnded = enterAfterRun;
    if (k == orv::key::Esc) break;
    if (listCommand()) continue;
    // Tab runs the selected expert too.
    if (enterAfterRun || (k != orv::key::Tab && !choosesItem())) continue;
    const int item = menuItem(column, row);
    if (item == kLeaveItem) break;
    // Every way a run ends brings the menu back.
    if (MatrixRecord* m = s.draftCurrent)
      runJustEnded = expertOf(static_cast<ExpertKind>(item - 1))(*m) != ExpertOutcome::Left;
  }
  if (fairHadFocus && s.activeWindow == 1) switchWindows();
}

}  // namespace linalg
