/*
 * Checks the number table: its default size and titles, the integer test for cells, resizing, the
 * preview overlay, callbacks and selection. Writing a cell does not judge its text; the check
 * comes when the current cell moves, goes column by column, empties each bad cell and adds a
 * message for it. Bad text beyond the table's counts waits until the table has grown over it and
 * the current cell moves again. The tests read the outcome from the cells and from the messages
 * list, which keeps growing unless it is cleared.
 */
#include "gridkit/core/number_table.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace gridkit {
namespace {

using testing::cellMsg;
using testing::Numbers;

struct ChisloCase {
  const char* text;
  bool number;
};

// Shown in test lists in place of the bytes of the case.
void PrintTo(const ChisloCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class CheckChisloCases : public ::testing::TestWithParam<ChisloCase> {};

// A refused text is emptied and reported with its column and row, while an accepted one stays
// exactly as typed, so "007" and "+7" keep their zeros and sign.
TEST_P(CheckChisloCases, AcceptsEmptyAndIntegersOnly) {
  const ChisloCase& c = GetParam();
  Numbers t;
  t.setCell(2, 3, c.text);
  EXPECT_EQ(t.CheckChislo(2, 3), c.number);
  if (c.number) {
    EXPECT_EQ(t.cell(2, 3), c.text);
    EXPECT_TRUE(t.messages.empty());
  } else {
    EXPECT_EQ(t.cell(2, 3), "");
    EXPECT_EQ(t.messages, std::vector<std::string>{"Ошибка!!!\nВ ячейке [2,3] должно быть число!"});
  }
}

// Accepted values run from -2147483648 to 2147483647. -1111111 lies inside that range and is
// refused all the same, while its neighbour -1111110 passes. Spaces, fractions, doubled signs and
// a lone sign are refused.
INSTANTIATE_TEST_SUITE_P(
    GridCells, CheckChisloCases,
    ::testing::Values(ChisloCase{"", true}, ChisloCase{"-7", true}, ChisloCase{"+7", true},
                      ChisloCase{"007", true}, ChisloCase{"2147483647", true},
                      ChisloCase{"-2147483648", true}, ChisloCase{"-1111110", true},
                      ChisloCase{"12a", false}, ChisloCase{"-1111111", false},
                      ChisloCase{"2147483648", false}, ChisloCase{"-2147483649", false},
                      ChisloCase{" 5", false}, ChisloCase{"1.5", false}, ChisloCase{"--1", false},
                      ChisloCase{"+", false}));

TEST(GridNumberTable, TitlesAndDefaults) {
  Numbers t;
  EXPECT_EQ(t.colCount(), 12);
  EXPECT_EQ(t.rowCount(), 8);
  EXPECT_EQ(t.cell(0, 0), "Данные");
  EXPECT_EQ(t.cell(1, 0), "1");
  // Titles reach column 12 and row 8, one past the last cell that can be current, (11,7).
  EXPECT_EQ(t.cell(12, 0), "12");
  EXPECT_EQ(t.cell(0, 8), "8");
  EXPECT_EQ(t.col(), 1);
  EXPECT_EQ(t.row(), 1);
  EXPECT_EQ(t.insertCellCol, 0);
  EXPECT_EQ(t.insertCellRow, 0);
  EXPECT_FALSE(t.FlagPreview());
  EXPECT_FALSE(t.hasMacro());
}

TEST(GridNumberTable, MovingChecksEveryBadCellColumnByColumn) {
  Numbers t;
  t.setCell(2, 5, "x");
  t.setCell(1, 7, "12a");
  t.setCell(2, 1, "y");
  t.setCell(3, 3, "-7");
  t.setCurrentCell(4, 4);
  // The order follows the columns and then the rows within them, not the order of the writes:
  // (2,5) was written first and is reported last.
  EXPECT_EQ(t.messages, (std::vector<std::string>{cellMsg(1, 7, msg::kTailNumber),
                                                  cellMsg(2, 1, msg::kTailNumber),
                                                  cellMsg(2, 5, msg::kTailNumber)}));
  EXPECT_EQ(t.cell(1, 7), "");
  EXPECT_EQ(t.cell(3, 3), "-7");
}

TEST(GridNumberTable, RemovingTheLastDataColumnKeepsOne) {
  Numbers t(2, 2);
  // Column 0 holds the titles, so a count of 2 is the least that leaves a column for data.
  t.setColCount(1);
  EXPECT_EQ(t.colCount(), 2);
}

TEST(GridNumberTable, ShrinkingMovesTheCurrentCellAndChecks) {
  Numbers t;
  t.setCurrentCell(10, 7);
  t.setCell(1, 1, "bad");
  // The current cell no longer fits and is moved to (4,3). That forced move sets off the check
  // which reports "bad"; a resize that leaves the current cell in place checks nothing.
  t.setSize(5, 4);
  EXPECT_EQ(t.col(), 4);
  EXPECT_EQ(t.row(), 3);
  EXPECT_EQ(t.messages.size(), 1u);
}

TEST(GridNumberTable, OverlayPutsTemplateA1OnTheCurrentColumnOneRowBelow) {
  Numbers t;
  OperTable op;  // 12 x 6
  int32_t c = 0, r = 0;
  // With the current cell at (3,2), the template covers columns 3 to 14 and rows 3 to 8. A table
  // cell maps to template column col - 2 and row row - 2, so (14,8) gives (12,6).
  t.setCurrentCell(3, 2);
  t.SetPreview(true);
  EXPECT_FALSE(t.overlayCell(3, 3, c, r)) << "no operation table linked";
  t.TableOperation = &op;
  ASSERT_TRUE(t.overlayCell(3, 3, c, r));
  EXPECT_EQ(c, 1);
  EXPECT_EQ(r, 1);
  ASSERT_TRUE(t.overlayCell(14, 8, c, r));  // the block covers op columns 1..12, rows 1..6
  EXPECT_EQ(c, 12);
  EXPECT_EQ(r, 6);
  // One cell outside each edge of the block: above, left, right and below.
  EXPECT_FALSE(t.overlayCell(3, 2, c, r));
  EXPECT_FALSE(t.overlayCell(2, 3, c, r));
  EXPECT_FALSE(t.overlayCell(15, 3, c, r));
  EXPECT_FALSE(t.overlayCell(3, 9, c, r));
  t.SetPreview(false);
  EXPECT_FALSE(t.overlayCell(3, 3, c, r));
}

TEST(GridNumberTable, CallbacksReportChanges) {
  Numbers t;
  int cells = 0, sizes = 0, moves = 0;
  t.setCallbacks({.cellChanged = [&](int32_t, int32_t) { ++cells; },
                  .cellsReset = {},
                  .sizeChanged = [&] { ++sizes; },
                  .currentChanged = [&] { ++moves; },
                  .selectionChanged = {}});
  t.setCell(1, 1, "5");
  t.setCell(1, 1, "5");  // unchanged text: no report
  t.setSize(13, 8);      // one more column: its title is written too
  // Column and row change together, yet this is reported as one move.
  t.setCurrentCell(2, 2);
  EXPECT_EQ(cells, 2);
  EXPECT_EQ(sizes, 1);
  EXPECT_EQ(moves, 1);
}

TEST(GridNumberTable, SelectionStaysOnTheVisibleCells) {
  Numbers t;
  // The corners may come in either order and are sorted, so 5,6 to 2,3 is stored as 2,3 to 5,6.
  t.setSelection({5, 6, 2, 3});
  EXPECT_EQ(t.selection(), (GridRect{2, 3, 5, 6}));
  // A 4 x 4 table ends at cell (3,3), so the far corner is cut back to it while the near corner
  // stays.
  t.setSize(4, 4);
  EXPECT_EQ(t.selection(), (GridRect{2, 3, 3, 3}));
}

}  // namespace
}  // namespace gridkit

namespace gridkit {
namespace {

TEST(GridNumberTable, HiddenBadTextIsCheckedOnceTheTableGrowsOverIt) {
  testing::Numbers t(4, 4);
  t.setCell(6, 2, "bad");  // beyond the loops of a 4 x 4 table
  t.setCurrentCell(2, 2);
  EXPECT_TRUE(t.messages.empty());
  // Column 6 now equals the count and so falls within the checked range, though the last column
  // that can be current is 5.
  t.setColCount(6);
  EXPECT_TRUE(t.messages.empty()) << "a change of size alone checks nothing";
  t.setCurrentCell(1, 1);
  EXPECT_EQ(t.messages, std::vector<std::string>{testing::cellMsg(6, 2, msg::kTailNumber)});
  EXPECT_EQ(t.cell(6, 2), "");
}

TEST(GridNumberTable, CellsFoundGoodAreCheckedAgainOnlyAfterAWrite) {
  testing::Numbers t;
  t.setCell(1, 1, "5");
  t.setCurrentCell(2, 2);
  // The first move found this cell good. The new write must make it due for checking again, or the
  // bad text would stay unnoticed.
  t.setCell(1, 1, "five");
  t.setCurrentCell(3, 3);
  EXPECT_EQ(t.messages.size(), 1u);
  EXPECT_EQ(t.cell(1, 1), "");
}

// Many writes between two checks: a cell written again and again is
// checked once, a bad text emptied before the check is not reported, and a
// bad cell beyond the table stays unchecked until the table grows over it.
TEST(GridNumberTable, ManyWritesBetweenChecksAreCheckedOnceEach) {
  testing::Numbers t(8, 8);
  // The writes go round columns 1 to 3 of row 1. For the last one 19999 % 3 is 1, so "bad" lands
  // in (2,1).
  for (int i = 0; i < 20000; ++i)
    t.setCell(1 + i % 3, 1, i == 19999 ? "bad" : std::to_string(i));
  t.setCell(4, 4, "gone");
  t.setCell(4, 4, "");
  t.setCell(12, 1, "far");  // beyond the 8 x 8 table
  t.setCurrentCell(5, 5);
  EXPECT_EQ(t.messages, std::vector<std::string>{testing::cellMsg(2, 1, msg::kTailNumber)});
  // With 12 columns the waiting cell (12,1) comes into range. The next move adds only its message,
  // since (2,1) was emptied by the first check.
  t.setColCount(12);
  t.setCurrentCell(6, 6);
  EXPECT_EQ(t.messages, (std::vector<std::string>{testing::cellMsg(2, 1, msg::kTailNumber),
                                                  testing::cellMsg(12, 1, msg::kTailNumber)}));
}

}  // namespace
}  // namespace gridkit
