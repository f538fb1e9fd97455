// What stays on the terminal when a program ends: its last 80x25 screen,
// written to the terminal's normal screen as UTF-8 with colour sequences,
// and the cursor where the program left it. A program that cleared the
// screen leaves a cleared screen; one that left its last words leaves them.
#pragma once

#include <string>

#include "platform/console.h"

namespace orv::terminal {

// The bytes that clear the terminal and write `screen` onto it, clipped to
// a terminal of `rows` x `columns`. Blank cells (a space, code 0 or 255 on
// a black background) are left in the terminal's own colours, so that an
// empty screen looks like the terminal did before. With `brightColors` the
// bright foregrounds use the 16-colour codes (90-97), else bold. The cursor
// is left where the program left it when nothing is written from there on;
// otherwise it goes to a fresh line below the last text at or after its
// line, where the shell's prompt then starts.
std::string finalScreenBytes(const ScreenBuffer& screen, int cursorX, int cursorY, int rows,
                             int columns, bool brightColors);

// The SGR sequence of a PC attribute (foreground 0-15, background 0-7,
// bit 7 blink).
std::string sgrForAttr(uint8_t attr, bool brightColors);

// Whether a cell shows nothing: a blank (a space, code 0 or 255) on a black
// background.
bool isBlankOnBlack(const Cell& c);

// Appends the sequence that puts the cursor at `row`, `column` (1-based).
void appendPosition(std::string& out, int row, int column);

// Appends columns 1..`last` of line `y` of `screen` as UTF-8, each cell in
// its own colours (sgrForAttr with the 16-colour codes, a sequence only
// where the attribute changes), and leaves those colours on.
void appendColouredCells(std::string& out, const ScreenBuffer& screen, int y, int last);

}  // namespace orv::terminal
