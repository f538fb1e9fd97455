// The F-key operations inside a matrix on screen: the marks with their
// multiplier prompts, the row and column operations, paired mode and the
// error beep of a wrapped result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linalg/testing/records.h"
#include "linalg/testing/workbench_fixture.h"
#include "linalg/workbench/matrix_editor.h"

namespace linalg::testing {
namespace {

using orv::Fraction;

MatrixRecord threeRows() {
  return matrixOf({{F(1), F(2), F(3)}, {F(4), F(5), F(6)}, {F(7), F(8), F(9)}});
}

TEST(FKeysOnScreen, MarkRowsWithMultipliersAndAddThem) {
  Workbench bench;
  bench.setDraft({threeRows()});
  std::vector<std::string> star;
  bench.console().backend().setBeforeKeyHook([&](size_t key) {
    if (key == 1) star.push_back(bench.console().text(31, 3, 31, 3)[0]);  // row 1: line 2
  });
  // Row 1 with multiplier 2, row 3 with -1, then F3 on row 2.
  bench.keys("<F1>2<Del><Enter><Down><Down><F1>-<Enter><Up><F3><Esc>");
  workInsideMatrix();
  const MatrixRecord& m = bench.draft(1);
  EXPECT_EQ(star, std::vector<std::string>{"*"});
  EXPECT_EQ(m.markedRow1, 1);
  EXPECT_EQ(m.markedRow2, 3);
  EXPECT_EQ(m.rowMultipliers[0].num, 2);
  EXPECT_EQ(m.rowMultipliers[1].num, -1);
  EXPECT_EQ(cellValues(m), (Cells{{F(1), F(2), F(3)}, {F(-5), F(-4), F(-3)}, {F(7), F(8), F(9)}}));
  EXPECT_EQ(windowPicture(bench.screen(), 1, 1, 5), R"(
1       2       3
-5      -4      -3
7       8       9
)");
  EXPECT_EQ(bench.console().backend().keysLeft(), 0u);
}

TEST(FKeysOnScreen, EscAtTheMultiplierPromptKeepsTheValueAndLeavesTheMatrix) {
  Workbench bench;
  bench.setDraft({threeRows()});
  // The key that ends the prompt is the last key: Esc there also ends the
  // work inside the matrix.
  bench.keys("<F1>5<Del><Esc>");
  workInsideMatrix();
  const MatrixRecord& m = bench.draft(1);
  EXPECT_EQ(m.rowMultipliers[0].num, 5);
  EXPECT_EQ(m.cursorRow, 1);
  EXPECT_EQ(wb().lastKey, orv::key::Esc);
  // Unmark, mark again: the prompt starts from 1, and Enter goes on working.
  bench.keys("<F1><F1>7<Del><Enter><Down><Esc>");
  workInsideMatrix();
  EXPECT_EQ(m.markedRow1, 1);
  EXPECT_EQ(m.rowMultipliers[0].num, 7);
  EXPECT_EQ(m.cursorRow, 2);
}

TEST(FKeysOnScreen, MarkColumnWithMultiplierAndExchangeColumns) {
  Workbench bench;
  bench.setDraft({threeRows()});
  bench.keys("<F2>3<Del><Enter><Enter><Enter><F2><Enter><F6><Esc>");
  workInsideMatrix();
  const MatrixRecord& m = bench.draft(1);
  EXPECT_EQ(m.markedColumn1, 1);
  EXPECT_EQ(m.markedColumn2, 3);
  EXPECT_EQ(m.columnMultipliers[0].num, 1);  // exchanged with the column multipliers
  EXPECT_EQ(m.columnMultipliers[1].num, 3);
  EXPECT_EQ(cellValues(m)[0], (std::vector<Fraction>{F(3), F(2), F(1)}));
  EXPECT_EQ(m.unknownLabels[0], 3);
  EXPECT_EQ(windowPicture(bench.screen(), 1, 1, 5), R"(
3       2       1
6       5       4
9       8       7
)");
}

TEST(FKeysOnScreen, DeleteAndInsertRowsMoveTheScreenLines) {
  Workbench bench;
  MatrixRecord below = matrixOf({{F(42)}});
  bench.setDraft({threeRows(), below});
  bench.keys("<Down><F7><Esc>");
  workInsideMatrix();
  EXPECT_EQ(cellValues(bench.draft(1)), (Cells{{F(1), F(2), F(3)}, {F(7), F(8), F(9)}}));
  EXPECT_EQ(windowPicture(bench.screen(), 1, 1, 4), R"(
1       2       3
7       8       9
)");
  bench.keys("<F9><Esc>");  // the cursor is on row 2
  workInsideMatrix();
  EXPECT_EQ(cellValues(bench.draft(1)),
            (Cells{{F(1), F(2), F(3)}, {F(0), F(0), F(0)}, {F(7), F(8), F(9)}}));
  EXPECT_EQ(windowPicture(bench.screen(), 1, 1, 5), R"(
1       2       3
0       0       0
7       8       9
)");
  // F9 and F10 on a full matrix, F7 and F8 on a 1x1 one change nothing.
  bench.setDraft({blankRecord(1), matrixOf({{F(5)}})});
  bench.keys("<F9><F10><Esc>");
  workInsideMatrix();
  EXPECT_EQ(bench.draft(1).rows, 6);
  EXPECT_EQ(bench.draft(1).columns, 6);
  bench.setDraft({matrixOf({{F(5)}})});
  bench.keys("<F7><F8><Esc>");
  workInsideMatrix();
  EXPECT_EQ(cellValues(bench.draft(1)), (Cells{{F(5)}}));
}

TEST(FKeysOnScreen, PairedModeActsOnTheNextMatrixToo) {
  Workbench bench;
  MatrixRecord n = matrixOf({{F(1), F(0)}, {F(0), F(1)}, {F(5), F(5)}});
  bench.setDraft({threeRows(), n});
  wb().pairedMode = '1';
  // Mark rows 1 and 3 (multipliers 1), exchange them, delete row 2.
  bench.keys("<F1><Enter><Down><Down><F1><Enter><F5><Up><F7><Esc>");
  workInsideMatrix();
  EXPECT_EQ(cellValues(bench.draft(1)), (Cells{{F(7), F(8), F(9)}, {F(1), F(2), F(3)}}));
  EXPECT_EQ(cellValues(bench.draft(2)), (Cells{{F(5), F(5)}, {F(1), F(0)}}));
  // The whole window is redrawn: N's block follows M's two rows.
  EXPECT_EQ(windowPicture(bench.screen(), 1, 1, 10), R"(
7       8       9
1       2       3
             ↕ ↕ ↕ ↕


5       5
1       0

)");
  // Not paired without the mode, and never on the matrix before.
  wb().pairedMode = '0';
  bench.keys("<F5><Esc>");
  workInsideMatrix();
  EXPECT_EQ(cellValues(bench.draft(2)), (Cells{{F(5), F(5)}, {F(1), F(0)}}));
}

TEST(FKeysOnScreen, WrappedResultBeeps) {
  Workbench bench;
  bench.setDraft({matrixOf({{F(2000000000), F(1)}})});
  bench.keys("<F1>2<Del><Enter><F4><Esc>");
  workInsideMatrix();
  EXPECT_EQ(bench.beeps(70), 1);
  EXPECT_EQ(bench.draft(1).num(1, 2), 2);  // the operation still acted
  bench.console().backend().clearEvents();
  bench.keys("<F4><Esc>");
  bench.draft(1).num(1, 1) = 3;
  workInsideMatrix();
  EXPECT_EQ(bench.beeps(70), 0);
  EXPECT_EQ(bench.draft(1).num(1, 1), 6);
}

}  // namespace
}  // namespace linalg::testing
