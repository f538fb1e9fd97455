// The tables' small rules: the two cursors, the view, and the macro
// recorder.
#include "tabcalc/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tabcalc/macro.h"

namespace tabcalc {
namespace {

namespace key = orv::key;

// One key press and the cell it must lead to. `after` carries only column and row, so these cases
// say nothing about the view.
struct MoveCase {
  const char* name;
  DataCursor before;
  orv::KeyCode key;
  CellPos after;
};

// Left, Right and Enter run through the table as one line of cells: Right at the end of row 3 goes
// from (40, 3) to (1, 4), and Left from (1, 7) goes back to (40, 6). Only the two corner cells
// stop them, while Up and Down stop at rows 1 and 40. A move that is stopped still returns true:
// the result tells that the key is a cursor key, not that the cell changed.
TEST(DataCursorMoves, EdgesOfTheTable) {
  for (const MoveCase& c : std::vector<MoveCase>{
           {"RightSteps", {5, 5}, key::Right, {6, 5}},
           {"EnterAtColumn40GoesToTheNextRow", {40, 3}, key::Enter, {1, 4}},
           {"RightAtTheLastCellStays", {40, 40}, key::Right, {40, 40}},
           {"LeftAtTheFirstCellStays", {1, 1}, key::Left, {1, 1}},
           {"LeftAtColumn1GoesToTheRowAbove", {1, 7}, key::Left, {40, 6}},
           {"UpStopsAtRow1", {3, 1}, key::Up, {3, 1}},
           {"PageUpStepsUp", {3, 9}, key::PageUp, {3, 8}},
           {"DownStopsAtRow40", {3, 40}, key::Down, {3, 40}},
           {"PageDownStepsDown", {3, 9}, key::PageDown, {3, 10}},
       }) {
    DataCursor cur = c.before;
    EXPECT_TRUE(moveDataCursor(cur, c.key)) << c.name;
    EXPECT_EQ((CellPos{cur.col, cur.row}), c.after) << c.name;
  }
  DataCursor cur{5, 5};
  // Other keys return false and leave the cell alone.
  EXPECT_FALSE(moveDataCursor(cur, key::F4));
  EXPECT_FALSE(moveDataCursor(cur, 'M' + 1));
  EXPECT_EQ((CellPos{cur.col, cur.row}), (CellPos{5, 5}));
}

// The third and fourth values are the first column and row shown, in a view of 8 columns by 10
// rows. The view shifts just far enough to hold the cursor: column 40 needs a first column of 40 -
// 8 + 1 = 33, row 11 a first row of 2. A cursor above or left of the view becomes its first row or
// column.
TEST(DataCursorView, FollowsTheCursor) {
  struct Case {
    const char* name;
    DataCursor before, after;
  };
  for (const Case& c : std::vector<Case>{
           {"InsideStays", {8, 10, 1, 1}, {8, 10, 1, 1}},
           {"NinthColumnShiftsByOne", {9, 1, 1, 1}, {9, 1, 2, 1}},
           {"FarRightShowsItLast", {40, 4, 1, 1}, {40, 4, 33, 1}},
           {"EleventhRowShiftsByOne", {1, 11, 1, 1}, {1, 11, 1, 2}},
           {"BackToColumn1", {1, 5, 33, 1}, {1, 5, 1, 1}},
           {"AboveTheView", {3, 4, 1, 9}, {3, 4, 1, 4}},
       }) {
    DataCursor cur = c.before;
    adjustView(cur);
    EXPECT_EQ(cur, c.after) << c.name;
  }
}

// Unlike the data cursor, this one has no edge that stops it: Right from (6, 6) comes round to (1,
// 1), and Up from row 1 lands on row 6 of the same column.
TEST(TemplateCursorMoves, GoRound) {
  struct Case {
    TemplateCursor before;
    orv::KeyCode key;
    TemplateCursor after;
  };
  for (const Case& c : std::vector<Case>{{{2, 3}, key::Right, {3, 3}},
                                         {{6, 3}, key::Enter, {1, 4}},
                                         {{6, 6}, key::Right, {1, 1}},
                                         {{1, 3}, key::Left, {6, 2}},
                                         {{1, 1}, key::Left, {6, 6}},
                                         {{2, 1}, key::Up, {2, 6}},
                                         {{2, 1}, key::PageUp, {2, 6}},
                                         {{2, 6}, key::Down, {2, 1}},
                                         {{2, 6}, key::PageDown, {2, 1}}}) {
    TemplateCursor cur = c.before;
    EXPECT_TRUE(moveTemplateCursor(cur, c.key));
    EXPECT_EQ(cur, c.after) << int(c.before.col) << "," << c.before.row << " key " << int(c.key);
  }
  TemplateCursor cur{2, 2};
  EXPECT_FALSE(moveTemplateCursor(cur, key::F8));
  EXPECT_EQ(cur, (TemplateCursor{2, 2}));
}

// The text has 14 characters, so the cut falls after the fourth "+" and leaves a formula with no
// last operand. The cut is by length alone.
TEST(TemplateTableCells, KeepAtMost12Characters) {
  TemplateTable t;
  t.set(6, 6, "a1+b1+c1+d1+e1");
  EXPECT_EQ(t.at(6, 6), "a1+b1+c1+d1+");
  EXPECT_EQ(t.at(1, 1), "");
}

using Codes = std::vector<orv::KeyCode>;

// F5 is recorded first and still ends up last, as each later key goes in ahead of it.
TEST(MacroRecording, KeysGoBeforeTheClosingF5) {
  Macro m;
  m.start();
  EXPECT_TRUE(m.recording());
  for (orv::KeyCode k : {key::F5, key::Right, key::F4, key::Down, key::F4})
    m.record(k);
  EXPECT_EQ(m.codes(), (Codes{key::Right, key::F4, key::Down, key::F4, key::F5}));
  // Stopping keeps the five codes for a later run; only a new start empties them.
  m.stop();
  EXPECT_FALSE(m.recording());
  EXPECT_EQ(m.codes().size(), 5u);
  m.start();
  EXPECT_TRUE(m.codes().empty());
}

// F5 and 254 Rights fill the 255 places. From then on each key overwrites the last place, first
// Down, then F4, so the closing F5 is gone while index 253 still holds a Right.
TEST(MacroRecording, AtMost255CodesThenTheLastIsReplaced) {
  Macro m;
  m.start();
  m.record(key::F5);
  for (int i = 0; i < 254; ++i)
    m.record(key::Right);
  ASSERT_EQ(m.codes().size(), Macro::kMaxCodes);
  EXPECT_EQ(m.codes().back(), key::F5);
  m.record(key::Down);
  m.record(key::F4);
  ASSERT_EQ(m.codes().size(), Macro::kMaxCodes);
  EXPECT_EQ(m.codes()[253], key::Right);
  EXPECT_EQ(m.codes().back(), key::F4);
}

}  // namespace
}  // namespace tabcalc
