#include "linalg/main_loop.h"

#include "common/cp866.h"
#include "common/line_input.h"
#include "linalg/checker.h"
#include "linalg/experts.h"
#include "linalg/help.h"
#include "linalg/matrix_editor.h"
#include "linalg/menu.h"
#include "linalg/screen.h"
#include "linalg/store.h"
#include "linalg/workbench.h"
#include "platform/console.h"

#if __has_include("linalg/matrix_ops.h")
#include "linalg/matrix_ops.h"
#define LINALG_HAVE_MATRIX_OPS 1
#endif

namespace linalg {

using namespace orv::literals;

namespace {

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

void redrawAll() {
  redrawWindow(wb().draftWindow);
  redrawWindow(wb().fairWindow);
  updateTitles();
}

void runOperationsMenu() {
#ifdef LINALG_HAVE_MATRIX_OPS
  operationsMenuLoop();
#endif
  redrawAll();
}

void runExpertMenu() {
  expertMenuLoop();
  redrawAll();
}

}  // namespace

bool typedLetter(char c) {
  return wb().lastKey == static_cast<uint8_t>(c) && !wb().lastKeyExtended;
}

void switchWindows() {
  WorkbenchState& s = wb();
  s.activeWindow = s.activeWindow == 1 ? 2 : 1;
  updateTitles();
}

void nextMatrix() {
  ListRefs l = listOf(wb().activeWindow);
  if (l.current == nullptr || l.current->next == nullptr) return;
  const MatrixRecord* old = l.current;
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
  if (roomLeft() <= 0) {  // no room for another record: nothing happens
    orv::errorBeep();
    return;
  }
  const int above = linesAbove(to);
  orv::Console& c = orv::con();
  if (target.current->next != nullptr) {
    // Open a gap below the target's current matrix.
    const int line = above + target.current->rows + 2;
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
    target.current = copy;
  }
  redrawWindow(matrixWindow(to));
  keepInView(to);
  updateTitles();
  updateRoomLeft();
}

void toggleMarkCommand() {
  toggleMark();
  redrawWindow(wb().draftWindow);
  updateTitles();
}

void mainLoop() {
  WorkbenchState& s = wb();
  redrawAll();
  int column = 1;
  int row = 1;
  for (;;) {
    keepInView(1);
    keepInView(2);
    runMenu(MenuKind::Main, column, row);
    const orv::KeyCode k = s.lastKey;
    using namespace orv::key;
    if (k == Tab) {
      switchWindows();
    } else if (k == Esc) {
      return;
    } else if (typedLetter('A') || typedLetter('a')) {
      creditsScreen();
    } else if (typedLetter('C') || typedLetter('c')) {
      copyBetweenWindows();
    } else if (k == Home) {
      workInsideMatrix();
    } else if (k == PageUp) {
      previousMatrix();
    } else if (k == PageDown) {
      nextMatrix();
    } else if (k == Ins) {
      toggleMarkCommand();
    } else if (k == Enter || isFunctionKey(k)) {
      switch (column * 10 + row) {
        case 11:
          switchWindows();
          break;
        case 12:
          previousMatrix();
          break;
        case 13:
          nextMatrix();
          break;
        case 14:
          toggleMarkCommand();
          break;
        case 15:
          workInsideMatrix();
          break;
        case 21:
          copyBetweenWindows();
          break;
        case 22:
          return;
        case 23:
          runExpertMenu();
          break;
        case 24:
          runOperationsMenu();
          break;
        case 25:
          helpViewer();
          break;
        default:
          break;
      }
    }
  }
}

bool endOfWork() {
  WorkbenchState& s = wb();
  selectInfo();
  s.lastKey = ' ';
  s.lastKeyExtended = false;
  runAnswerChecks();
  for (;;) {
    wipe(true);
    orv::con().setTextAttr(0x07);
    putText(20, 3, "Заканчиваем работу ? ( Y / N ) "_cp);
    const orv::KeyCode k = readKey();
    if (k == 'Y' || k == 'y') return true;
    if (k == 'N' || k == 'n') return false;
  }
}

}  // namespace linalg
