// How a state is laid out in a log line, on screen and on paper: the column
// widths and the text of one equation, coefficient row or answer line.
#pragma once

#include <array>
#include <string>

#include "systutor/logic/tutor.h"

namespace systutor {

using ColumnWidths = std::array<int, kMaxColumns>;

// For each column 1..columns the widest entry of rows 1..rows: 4 for a zero
// numerator, the numerator's length + 3 over 1, numerator and denominator
// lengths + 4 otherwise. Entries after `columns` are 0.
ColumnWidths computeColumnWidths(const SystemState& s, int rows, int columns);

// Row r of s as it is drawn from its first column: kinds 'S' and 'O' one
// equation or coefficient row, each coefficient starting at the sum of the
// widths before it (a text longer than its width is overwritten by the next
// one, as on screen); other kinds "<name>=<answer text>". Trailing blanks
// stand for the columns' room.
std::string stateLine(const SystemState& s, int r, const ColumnWidths& widths, int unknowns,
                      int columns);

// The rows a state's block shows: its shown rows for kinds 'S' and 'O',
// else one line per unknown.
int blockLines(const SystemState& s, int unknowns);

}  // namespace systutor
