// The two tables of the table calculator and the cursors that walk them,
// without any console.
//
// Conventions
// - Cells are addressed [column][row], both 1-based: the data table has
//   columns and rows 1 .. 40, the template table columns 1 .. 6 (shown as
//   A .. F, or a .. f in a reference) and rows 1 .. 6.
// - Data values are signed 32-bit integers and all arithmetic on them wraps
//   (common/wrap32.h). Template texts are code page 866 bytes, at most 12.
// - Positions past the right edge of the data table wrap onto the next row,
//   rows past the bottom onto the top (wrapPosition), so every position the
//   template reaches is inside the table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/int32_text.h"
#include "common/keys.h"

namespace tabcalc {

inline constexpr int kDataColumns = 40;
inline constexpr int kDataRows = 40;
inline constexpr int kTemplateColumns = 6;
inline constexpr int kTemplateRows = 6;
inline constexpr std::size_t kTemplateTextMax = 12;

struct CellPos {
  int col = 1;
  int row = 1;
  friend bool operator==(const CellPos&, const CellPos&) = default;
};

// A column past 40 loses 40 and moves the row down by one; then a row past
// 40 loses 40. For the columns and rows a template reaches (up to 45).
CellPos wrapPosition(int col, int row);

class DataTable {
 public:
  int32_t at(int col, int row) const { return cells_[index(col, row)]; }
  int32_t& at(int col, int row) { return cells_[index(col, row)]; }
  int32_t at(CellPos p) const { return at(p.col, p.row); }
  int32_t& at(CellPos p) { return at(p.col, p.row); }
  friend bool operator==(const DataTable&, const DataTable&) = default;

 private:
  static std::size_t index(int col, int row) {
    return static_cast<std::size_t>((col - 1) * kDataRows + (row - 1));
  }
  std::array<int32_t, kDataColumns * kDataRows> cells_{};
};

class TemplateTable {
 public:
  const std::string& at(int col, int row) const { return cells_[index(col, row)]; }
  // Stores at most the first 12 characters of `text`.
  void set(int col, int row, std::string_view text);
  friend bool operator==(const TemplateTable&, const TemplateTable&) = default;

 private:
  static std::size_t index(int col, int row) {
    return static_cast<std::size_t>((col - 1) * kTemplateRows + (row - 1));
  }
  std::array<std::string, kTemplateColumns * kTemplateRows> cells_{};
};

// A cell's number: an optionally signed decimal integer within 32 bits, the
// whole text and nothing else (no blanks, no "/"): "7", "-12", "+3". False,
// and `value` left alone, for anything else.
using orv::parseInt32;

// The current data cell and the first column and row shown (8 columns by 10
// rows are shown).
struct DataCursor {
  int col = 1, row = 1;
  int viewLeft = 1, viewTop = 1;
  friend bool operator==(const DataCursor&, const DataCursor&) = default;
};

// Moves the data cursor for Enter, Right, Left, Up, PageUp, Down and
// PageDown: Enter and Right step right, from column 40 to column 1 of the
// next row, and stay at (40,40); Left steps left, from column 1 to column 40
// of the row above, and stays at (1,1); Up and Down stop at rows 1 and 40.
// False (nothing moved) for any other key.
bool moveDataCursor(DataCursor& c, orv::KeyCode key);

// Brings the current cell into view: the columns so that it is at most the
// eighth shown, the rows one step down when it is past the tenth, and back
// to it when it lies left of or above the view.
void adjustView(DataCursor& c);

// The current template cell.
struct TemplateCursor {
  int col = 1, row = 1;
  friend bool operator==(const TemplateCursor&, const TemplateCursor&) = default;
};

// Enter and Right step right (after F column A of the next row, after row 6
// row 1), Left steps left (before A column F of the row above, before row 1
// row 6), Up and PageUp step up, Down and PageDown step down, both round.
// False for any other key.
bool moveTemplateCursor(TemplateCursor& c, orv::KeyCode key);

}  // namespace tabcalc
