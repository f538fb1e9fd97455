// The prompts of the workbench built on the line input: they edit
// wb().editBuffer and leave the key that ended them as the last key.
#pragma once

#include "common/fraction.h"
#include "common/keys.h"

namespace linalg {

// The line input on wb().editBuffer at (x, y) of the current window, width
// w; the key that ended it goes to lastKey and is returned.
orv::KeyCode lineInput(int x, int y, int w);
// Line input followed by the lenient parse (unreadable text is 0/1).
orv::Fraction readNumber(int x, int y, int w);

}  // namespace linalg
