// The expert menu: nine experts on the current draft matrix, with the copy,
// paging, marking and editing keys of the draft beside them.
#include "linalg/experts.h"

#include "linalg/main_loop.h"
#include "linalg/matrix_editor.h"
#include "linalg/menu.h"
#include "linalg/screen.h"
#include "linalg/workbench.h"

namespace linalg {

namespace {

// Runs the item at (column, row); false for the item that leaves the menu.
bool runItem(int column, int row) {
  MatrixRecord* m = wb().draftCurrent;
  if (column == 2 && row == 5) return false;
  if (m == nullptr) return true;
  switch (column * 10 + row) {
    case 11:
      rankExpert(*m);
      break;
    case 12:
      inverseExpert(*m);
      break;
    case 13:
      determinantExpert(*m);
      break;
    case 14:
      systemExpert(*m);
      break;
    case 15:
      orthogonalExpert(*m);
      break;
    case 21:
      jordanExpert(*m);
      break;
    case 22:
      charpolyExpert(*m);
      break;
    case 23:
      rootsExpert(*m);
      break;
    case 24:
      eigenvectorExpert(*m);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

void expertMenuLoop() {
  WorkbenchState& s = wb();
  // The experts work in the draft: it has the focus while the menu runs.
  const bool fairHadFocus = s.activeWindow == 2;
  if (fairHadFocus) switchWindows();
  int column = 1;
  int row = 1;
  for (;;) {
    keepInView(1);
    keepInView(2);
    runMenu(MenuKind::Expert, column, row);
    const orv::KeyCode k = s.lastKey;
    using namespace orv::key;
    if (k == Esc) break;
    if (typedLetter('C') || typedLetter('c')) {
      copyBetweenWindows();
    } else if (typedLetter('A')) {
      // The letter shares its code with F7 but chooses nothing here.
    } else if (k == Home) {
      workInsideMatrix();
    } else if (k == PageUp) {
      previousMatrix();
    } else if (k == PageDown) {
      nextMatrix();
    } else if (k == Ins) {
      toggleMarkCommand();
    } else if (k == Enter || k == Tab || isFunctionKey(k)) {
      if (!runItem(column, row)) break;
    }
  }
  if (fairHadFocus && s.activeWindow == 1) switchWindows();
}

}  // namespace linalg
