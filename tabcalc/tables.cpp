/*
 * Walks the cursors over the data and template tables and keeps positions inside them. Each kind
 * of cursor has its own list pairing key codes with move functions, and one shared lookup runs the
 * function of the pressed key. Data moves stop at the ends of the table, while template moves go
 * round. The moves leave the view alone, so adjustView has to follow a data move before the view
 * is drawn.
 */
#include "tabcalc/tables.h"

#include <array>

namespace tabcalc {

namespace key = orv::key;

CellPos wrapPosition(int col, int row) {
  // The column goes first because its wrap can push the row past the bottom: (43, 40) becomes
  // column 3 of row 41, and then row 1.
  if (col > kDataColumns) {
    col -= kDataColumns;
    ++row;
  }
  if (row > kDataRows) row -= kDataRows;
  return {col, row};
}

void TemplateTable::set(int col, int row, std::string_view text) {
  cells_[index(col, row)] = std::string(text.substr(0, kTemplateTextMax));
}

namespace {

// One move of a cursor: the key and what it does to a cursor of kind C.
template <class C>
struct Move {
  orv::KeyCode key;
  void (*apply)(C&);
};

void dataRight(DataCursor& c) {
  if (c.col < kDataColumns) {
    ++c.col;
  } else if (c.row < kDataRows) {
    c.col = 1;
    ++c.row;
  }
}
void dataLeft(DataCursor& c) {
  if (c.col > 1) {
    --c.col;
  } else if (c.row > 1) {
    c.col = kDataColumns;
    --c.row;
  }
}
void dataUp(DataCursor& c) {
  if (c.row > 1) --c.row;
}
void dataDown(DataCursor& c) {
  if (c.row < kDataRows) ++c.row;
}

constexpr std::array<Move<DataCursor>, 7> kDataMoves = {{{key::Enter, dataRight},
                                                         {key::Right, dataRight},
                                                         {key::Left, dataLeft},
                                                         {key::Up, dataUp},
                                                         {key::PageUp, dataUp},
                                                         {key::Down, dataDown},
                                                         {key::PageDown, dataDown}}};

void templateRight(TemplateCursor& c) {
  if (++c.col > kTemplateColumns) {
    c.col = 1;
    if (++c.row > kTemplateRows) c.row = 1;
  }
}
void templateLeft(TemplateCursor& c) {
  if (--c.col < 1) {
    c.col = kTemplateColumns;
    if (--c.row < 1) c.row = kTemplateRows;
  }
}
void templateUp(TemplateCursor& c) {
  if (--c.row < 1) c.row = kTemplateRows;
}
void templateDown(TemplateCursor& c) {
  if (++c.row > kTemplateRows) c.row = 1;
}

constexpr std::array<Move<TemplateCursor>, 7> kTemplateMoves = {{{key::Enter, templateRight},
                                                                 {key::Right, templateRight},
                                                                 {key::Left, templateLeft},
                                                                 {key::Up, templateUp},
                                                                 {key::PageUp, templateUp},
                                                                 {key::Down, templateDown},
                                                                 {key::PageDown, templateDown}}};

template <class C, std::size_t N>
bool applyMove(const std::array<Move<C>, N>& moves, C& c, orv::KeyCode k) {
  for (const Move<C>& m : moves) {
    if (m.key == k) {
      // True tells that the key is a move key, even when the cursor stood at an edge and stayed
      // there.
      m.apply(c);
      return true;
    }
  }
  return false;
}

}  // namespace

bool moveDataCursor(DataCursor& c, orv::KeyCode k) {
  return applyMove(kDataMoves, c, k);
}

bool moveTemplateCursor(TemplateCursor& c, orv::KeyCode k) {
  return applyMove(kTemplateMoves, c, k);
}

void adjustView(DataCursor& c) {
  // One move can jump from column 1 to column 40, so the left edge is computed outright: column 40
  // gives 33.
  if (c.col - c.viewLeft > 7) c.viewLeft = c.col - 7;
  // The top edge follows by one row per call, which suits a call after each single step: row 11
  // under top row 1 makes it 2.
  if (c.row - c.viewTop > 9) ++c.viewTop;
  if (c.col < c.viewLeft) c.viewLeft = c.col;
  if (c.row < c.viewTop) c.viewTop = c.row;
}

}  // namespace tabcalc
