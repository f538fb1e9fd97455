// Work inside the current draft matrix: the cell cursor, cell input and the
// text-line editor; and the number prompts built on the line input.
#pragma once

#include "common/fraction.h"
#include "common/keys.h"

namespace linalg {

// Home: edits draftCurrent until Esc or Ctrl-C.
void workInsideMatrix();
// Edits the text line of draftCurrent in colour `color`.
void editTextLine(int color);

// The line input on wb().editBuffer at (x, y) of the current window, width
// w; the key that ended it goes to lastKey and is returned.
orv::KeyCode lineInput(int x, int y, int w);
// Line input followed by the lenient parse (unreadable text is 0/1).
orv::Fraction readNumber(int x, int y, int w);

}  // namespace linalg
