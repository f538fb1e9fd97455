/*
 * Draws a two-column menu, turns one key into a new selection, and runs the chosen item from a
 * table of functions. A menu loop calls menuRound, then choosesItem, then runItem; all three rely
 * on lastKey, so no other key may be read in between. An F-key moves the selection before
 * choosesItem accepts it, so it selects and runs in the same round.
 */
#include "linalg/workbench/menu.h"

#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "platform/console.h"

namespace linalg {

void drawMenu(MenuKind kind, int column, int row) {
  orv::Console& c = orv::con();
  selectInfo();
  c.setTextAttr(0x07);
  const int second = menuSecondColumn(kind);
  for (int r = 1; r <= 5; ++r) {
    clearFrom(1, r);
    putText(1, r, menuText(kind, 1, r));
    putText(second, r, menuText(kind, 2, r));
  }
  // A position outside the menu is allowed and simply leaves nothing highlighted.
  if (column >= 1 && column <= 2 && row >= 1 && row <= 5) {
    c.setTextAttr(kPromptAttr);
    putText(column == 1 ? 1 : second, row, menuText(kind, column, row));
    c.setTextAttr(0x07);
  }
}

void runMenu(MenuKind kind, int& column, int& row) {
  drawMenu(kind, column, row);
  if (kind == MenuKind::InsideMatrix) return;
  const orv::KeyCode k = readKey();
  const bool extended = wb().lastKeyExtended;
  using namespace orv::key;
  if (isFunctionKey(k)) {
    // The typed letters A and C share their codes with F7 and F9; they stay
    // letters for the calling loop.
    if ((k == F7 || k == F9) && !extended) return;
    const int item = k - F1 + 1;
    column = menuColumn(item);
    row = menuRow(item);
  } else if (k == Up) {
    // The columns form one list of ten: Up from (2, 1) goes to (1, 5), while (1, 1) stays put.
    if (row > 1) {
      --row;
    } else if (column == 2) {
      column = 1;
      row = 5;
    }
  } else if (k == Down) {
    if (row < 5) {
      ++row;
    } else if (column == 1) {
      column = 2;
      row = 1;
    }
  } else if (k == Left) {
    column = 1;
  } else if (k == Right) {
    column = 2;
  }
}

orv::KeyCode menuRound(MenuKind kind, int& column, int& row) {
  keepInView(1);
  if (kind != MenuKind::Operations) keepInView(2);
  runMenu(kind, column, row);
  return wb().lastKey;
}

bool choosesItem() {
  const orv::KeyCode k = wb().lastKey;
  if (k == orv::key::Enter) return true;
  if (!orv::key::isFunctionKey(k)) return false;
  return wb().lastKeyExtended || (k != 'A' && k != 'C');
}

bool runItem(const MenuActions& actions, int column, int row) {
  const int item = menuItem(column, row);
  if (item == actions.leave) return false;
  // A null entry does nothing, yet the menu stays open.
  if (const auto run = actions.items[item - 1]) run();
  return true;
}

}  // namespace linalg
