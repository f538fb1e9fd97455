// The last screen of a run written to a file (--screen-out and
// --screen-out-ansi): the 80x25 buffer as the terminal shows it, in UTF-8
// with the screen glyphs (code 18 is "↕", code 0 a blank). Part of
// orv_program, beside the runner.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace orv {

// 25 lines, each ended by "\n", with its trailing blanks cut.
std::string screenOutText(const ScreenBuffer& screen);
// The same lines with the colours of every cell as ANSI escapes (the 16
// colour codes of the terminal backend), each line ended by a reset and
// "\n", so that `cat` shows the screen in colour. Trailing blanks on black
// are cut; blanks on a colour stay.
std::string screenOutAnsi(const ScreenBuffer& screen);
// Writes `bytes` to the file `path` (UTF-8 as given on the command line), or
// to standard output for "-". False with the reason in *why when it fails,
// and when `path` is a file the run has read or written (a task, an answer,
// a printout): the screen never replaces the work.
bool writeScreenOut(const std::string& path, std::string_view bytes, std::string* why);

}  // namespace orv
