// The generic five-by-two menu of the keyboard-and-theory panel.
#pragma once

#include "common/keys.h"
#include "linalg/workbench/menu_texts.h"

namespace linalg {

// The items of a menu are numbered 1..5 down the first column and 6..10 down
// the second.
inline constexpr int kMenuItems = 10;
constexpr int menuItem(int column, int row) {
  return (column - 1) * 5 + row;
}
constexpr int menuColumn(int item) {
  return item <= 5 ? 1 : 2;
}
constexpr int menuRow(int item) {
  return item <= 5 ? item : item - 5;
}

// Draws the ten texts of `kind` and the selected one in black on light grey.
void drawMenu(MenuKind kind, int column, int row);
// Draws, then reads one key into lastKey and moves the selection (column
// 1..2, row 1..5) in place. InsideMatrix only draws and returns at once.
void runMenu(MenuKind kind, int& column, int& row);
// One round of a menu loop: the current matrices kept in view (the
// operations menu minds only the draft), then runMenu. Returns lastKey.
orv::KeyCode menuRound(MenuKind kind, int& column, int& row);
// Whether lastKey runs the selected item: Enter or an F-key. The typed
// letters A and C share their codes with F7 and F9 but are no F-keys.
bool choosesItem();

// What the items of a menu do, by number; null for a blank item. The item
// `leave` ends the menu's loop.
struct MenuActions {
  void (*items[kMenuItems])();
  int leave;
};
// Runs the selected item; false when it is the one that leaves.
bool runItem(const MenuActions& actions, int column, int row);

}  // namespace linalg
