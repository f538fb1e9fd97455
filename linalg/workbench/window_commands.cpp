/*
 * Carries out the menu keys that act on the draft and fair copy lists. listCommand picks the
 * command from lastKey; paging and copying then reach the current and top pointers of a list
 * through listOf, so one body serves both windows. The usual order is to measure the lines above
 * the current matrix, scroll if the next block would not fit, and finally redraw the window and
 * its titles from the lists.
 */
#include "linalg/workbench/window_commands.h"

#include "common/keys.h"
#include "common/line_input.h"
#include "linalg/workbench/matrix_editor.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"
#include "platform/console.h"

namespace linalg {

namespace {

// Holds references into the workbench state, so assigning to current or top moves the real
// pointers of the list.
struct ListRefs {
  MatrixRecord*& current;
  MatrixRecord*& top;
  int window;
};

ListRefs listOf(int window) {
  WorkbenchState& s = wb();
  if (window == 1) return {s.draftCurrent, s.draftTop, 1};
  return {s.fairCurrent, s.fairTop, 2};
}

}  // namespace

void switchWindows() {
  WorkbenchState& s = wb();
  s.activeWindow = s.activeWindow == 1 ? 2 : 1;
  updateTitles();
}

void nextMatrix() {
  ListRefs l = listOf(wb().activeWindow);
  if (l.current == nullptr || l.current->next == nullptr) return;
  const MatrixRecord* old = l.current;
  // Must be measured before current moves on. The old block takes its rows plus 3 lines, so with
  // nothing above, 6 rows followed by 6 more need 0 + 6 + 6 + 3 = 15 lines.
  const int above = linesAbove(l.window);
  l.current = l.current->next;
  if (above + old->rows + l.current->rows + 3 > kWindowLines) scrollWindowUp(l.window);
  redrawWindow(matrixWindow(l.window));
  updateTitles();
}

void previousMatrix() {
  ListRefs l = listOf(wb().activeWindow);
  if (l.current == nullptr || l.current->prev == nullptr) return;
  if (l.current == l.top) {
    const int lines = l.top->rows + 3;
    l.current = l.current->prev;
    orv::con().selectWindow(matrixWindow(l.window));
    orv::con().setTextAttr(0x07);
    for (int i = 0; i < lines; ++i) {
      orv::con().gotoXY(1, 1);
      orv::con().insLine();
      pause(30);
    }
    // The old top was also the old current, so this step lands on the new current, which the check
    // at the start proved is not null.
    l.top = l.top->prev;
  } else {
    l.current = l.current->prev;
  }
  redrawWindow(matrixWindow(l.window));
  updateTitles();
}

void copyBetweenWindows() {
  WorkbenchState& s = wb();
  const int from = s.activeWindow;
  const int to = from == 1 ? 2 : 1;
  const MatrixRecord* source = from == 1 ? s.draftCurrent : s.fairCurrent;
  ListRefs target = listOf(to);
  if (source == nullptr || target.current == nullptr) return;
  // Checked before anything is drawn, so a refused copy leaves the window as it was.
  if (roomLeft() <= 0) {  // no room for another record: nothing happens
    orv::errorBeep();
    return;
  }
  const int above = linesAbove(to);
  orv::Console& c = orv::con();
  if (target.current->next != nullptr) {
    // Open a gap below the target's current matrix.
    const int line = above + target.current->rows + 2;
    // A gap that would start below the window cannot be seen, so the slide is skipped.
    if (line <= kWindowLines) {
      c.selectWindow(matrixWindow(to));
      c.setTextAttr(0x07);
      for (int i = 0; i < target.current->rows + 2; ++i) {
        c.gotoXY(1, line);
        c.insLine();
        pause(25);
      }
    }
  }
  if (above + target.current->rows + source->rows + 3 > kWindowLines) scrollWindowUp(to);
  MatrixRecord* copy = insertCopyAfter(target.current, *source);
  if (copy == nullptr) {
    orv::errorBeep();
  } else {
    // The copy becomes current, so repeated copies line up in the order they were made.
    target.current = copy;
  }
  redrawWindow(matrixWindow(to));
  keepInView(to);
  updateTitles();
  updateRoomLeft();
}

void toggleMarkCommand() {
  toggleMatrixMark();
  // The mark belongs to the current draft matrix whichever window is active, so only the draft is
  // redrawn.
  redrawWindow(wb().draftWindow);
  updateTitles();
}

bool listCommand() {
  const orv::KeyCode k = wb().lastKey;
  using namespace orv::key;
  if (typedLetter('C') || typedLetter('c')) {
    copyBetweenWindows();
  } else if (k == Home) {
    workInsideMatrix();
  } else if (k == PageUp) {
    previousMatrix();
  } else if (k == PageDown) {
    nextMatrix();
  } else if (k == Ins) {
    toggleMarkCommand();
  } else {
    return false;
  }
  return true;
}

}  // namespace linalg
