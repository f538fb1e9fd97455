// The generic five-by-two menu of the keyboard-and-theory panel.
#pragma once

namespace linalg {

enum class MenuKind { Main, Operations, Expert, InsideMatrix };

// Draws the ten texts of `kind` and the selected one in black on light grey.
void drawMenu(MenuKind kind, int column, int row);
// Draws, then reads one key into lastKey and moves the selection (column
// 1..2, row 1..5) in place. InsideMatrix only draws and returns at once.
void runMenu(MenuKind kind, int& column, int& row);

}  // namespace linalg
