// The fewest bytes that bring a terminal from what it shows to a picture:
// the yardstick of the display's updates in the benchmark and the tests.
//
// It is the cheapest of all the ways to send the change that go through
// the cells in reading order and decide for each cell once: leave it (it
// shows the picture already), write its glyph (in its look; for a blank any
// look with its background), erase a run of blanks (ech, or el to the end
// of the line, where the terminal's erase gives their background), with
// every cursor move between (cup, home, hpa, cuf, any number of cub1, cr,
// and the margin wrap after the last column), every change of look (sgr0
// and the colour and mode capabilities, as Capabilities::lookChange), and
// the cursor put where the picture wants it at the end. A full redraw
// starts with sgr0 and a clear in the background that serves best. It is
// found exactly, by dynamic programming over (cell, cursor, look). The one
// capability left out is rep: terminfo's rep repeats a single byte, and
// the runs on these screens are blanks (erased as cheaply) or UTF-8 glyphs.
#pragma once

#include <optional>

#include "platform/console.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/tests/terminal_model.h"

namespace orv::terminal::testing {

// `before` is the terminal before the change, or null for a full redraw
// (nothing known).
// The model is one of exactly 80x25 that has seen the bytes sent so far.
long fewestBytes(const Capabilities& caps, const TerminalModel* before, const ScreenBuffer& picture,
                 int cursorX, int cursorY);

}  // namespace orv::terminal::testing
