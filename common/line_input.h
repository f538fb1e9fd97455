// The one-line input editor of the text-mode programs and read-a-number.
#pragma once

#include <string>

#include "common/fraction.h"
#include "common/keys.h"

namespace orv {

// A tone of the input editors.
struct Beep {
  int hz;
  int ms;
};
// The error beep of the input editors unless a program has its own: 70 Hz
// for 25 ms.
inline constexpr Beep kErrorBeep{70, 25};

// Sounds `beep`.
void errorBeep(Beep beep = kErrorBeep);

// Edits `buffer` (code page 866) in a field of width w at (x, y) of the
// current window, the cursor starting on the first character; at most w - 1
// characters fit and typing inserts. Left on the first character, Right past
// the end, Enter, Esc, Ctrl-C, F1-F10, Up, PageUp, Down and PageDown end the
// input; typed characters of those codes act as those keys. Other control
// codes sound `beep`. Returns the key that ended the input (the caller keeps
// it as its lastKey).
KeyCode lineInput(std::string& buffer, int x, int y, int w, Beep beep = kErrorBeep);

// Line input followed by the lenient parse; always delivers a value.
Fraction readNumber(std::string& buffer, int x, int y, int w, KeyCode* endKey = nullptr);

}  // namespace orv
