// The two editors, the macro replay and the file prompts of the table
// calculator. Each editor runs the line input on one cell after another and
// acts on the key that ended it; s.lastKey keeps that key for the main loop.
#pragma once

#include "tabcalc/state.h"

namespace tabcalc {

// Edits template cells (field width 13) until Ctrl-C or one of F2 .. F7
// ends a cell edit. Enter, Right, Left, Up, PageUp, Down and PageDown move,
// F8 saves and F9 loads the template table, other keys stay on the cell.
// The edit buffer is emptied on leaving.
void templateEditor(TabcalcState& s);

// Edits data cells (field width 9, in red) until F3 or Ctrl-C ends a cell
// edit. A text that reads as a whole number becomes the cell's value (any
// other keeps the old one), then the key acts: the moves, F4 applies the
// template, F5 starts recording, F6 stops it, F7 replays the macro, F8 saves
// and F9 loads the data table. While recording, every key is recorded.
void dataEditor(TabcalcState& s);

// Replays the macro: for each code, redraws the data window, moves or
// applies the template as the data editor does (other codes do nothing),
// and brings the cell into view.
void replayMacro(TabcalcState& s);

enum class Table { Data, Template };

// The save prompt for `table`, the name typed at column 48 of line 1, then
// the file written through a safe replace (a failure is told and waits for a
// key; the table and any old file stay whole); then the help lines again.
void saveTable(TabcalcState& s, Table table);

// The load prompt, the name typed at column 32 of line 1; a file of that
// name that holds a whole record replaces the table and redraws its window,
// anything else (no such file, a short file, a folder, a pipe, a device)
// leaves the table as it was. Then the help lines again.
void loadTable(TabcalcState& s, Table table);

}  // namespace tabcalc
