// Operations on whole matrices, and the operations menu on a headless console.
#include <gtest/gtest.h>

#include "common/cp866.h"
#include "linalg/matrix/matrix_ops.h"
#include "linalg/program.h"
#include "linalg/tests/bench_fixture.h"
#include "linalg/workbench/operations_menu.h"

namespace linalg {
namespace {

using orv::Fraction;
using testing::Bench;
using testing::Cells;
using testing::cellsOf;
using testing::matrixOf;
using namespace orv::literals;

Fraction F(int n, int d = 1) {
  return {n, d};
}

const Cells kA23 = {{F(1), F(2), F(3)}, {F(4), F(5), F(6)}};
const Cells kB32 = {{F(1), F(0)}, {F(0), F(1)}, {F(1, 2), F(-1)}};

TEST(MatrixArithmetic, AddTakesTheSizeOfTheOperands) {
  MatrixRecord a = matrixOf(kA23);
  const MatrixRecord b = matrixOf({{F(1, 2), F(0), F(-3)}, {F(0), F(1, 3), F(1)}});
  MatrixRecord out = blankRecord(1);
  ASSERT_TRUE(addMatrices(a, b, out));
  EXPECT_EQ(cellsOf(out), (Cells{{F(3, 2), F(2), F(0)}, {F(4), F(16, 3), F(7)}}));
  ASSERT_TRUE(addMatrices(a, b, a));  // into an operand
  EXPECT_EQ(cellsOf(a), cellsOf(out));
  EXPECT_FALSE(addMatrices(a, matrixOf(kB32), out));
}

TEST(MatrixArithmetic, ProductOfMarkedShapes) {
  const MatrixRecord a = matrixOf(kA23);
  const MatrixRecord b = matrixOf(kB32);
  MatrixRecord p = blankRecord(1);
  ASSERT_TRUE(multiplyMatrices(a, b, p));
  EXPECT_EQ(cellsOf(p), (Cells{{F(5, 2), F(-1)}, {F(7), F(-1)}}));
  ASSERT_TRUE(multiplyMatrices(b, a, p));  // the other order: 3x3
  EXPECT_EQ(cellsOf(p),
            (Cells{{F(1), F(2), F(3)}, {F(4), F(5), F(6)}, {F(-7, 2), F(-4), F(-9, 2)}}));
  // Into its own first operand: the same product as into a third matrix.
  MatrixRecord self = matrixOf(kA23);
  ASSERT_TRUE(multiplyMatrices(self, b, self));
  EXPECT_EQ(cellsOf(self), (Cells{{F(5, 2), F(-1)}, {F(7), F(-1)}}));
  EXPECT_FALSE(multiplyMatrices(a, a, p));
}

TEST(MatrixArithmetic, TransposeKeepsMarksAndLabels) {
  MatrixRecord m = matrixOf({{F(1), F(2), F(3), F(4), F(5)}, {F(6), F(7), F(8), F(9), F(10)}});
  m.markedRow1 = 2;
  m.unknownLabels = {3, 1, 2, 4, 5, 6};
  transpose(m);
  EXPECT_EQ(m.rows, 5);
  EXPECT_EQ(m.columns, 2);
  EXPECT_EQ(cellValue(m, 5, 1), F(5));
  EXPECT_EQ(cellValue(m, 3, 2), F(8));
  EXPECT_EQ(m.markedRow1, 2);
  EXPECT_EQ(m.unknownLabels[0], 3);
}

TEST(MatrixArithmetic, DividePolynomialRow) {
  struct Case {
    Cells rows;
    int p;
    Fraction a;
    int t;
    bool done;
    Cells after;
  };
  const Case cases[] = {
      // x^3 - 6x^2 + 11x - 6 = (x - 1)(x^2 - 5x + 6), remainder 0, into another row
      {{{F(1), F(-6), F(11), F(-6)}, {F(0), F(0), F(0), F(0)}},
       1,
       F(1),
       2,
       true,
       {{F(1), F(-6), F(11), F(-6)}, {F(1), F(-5), F(6), F(0)}}},
      // into the row itself; x^2 + 1 at a = 1/2 leaves 5/4
      {{{F(1), F(0), F(1)}}, 1, F(1, 2), 1, true, {{F(1), F(1, 2), F(5, 4)}}},
      {{{F(1), F(2)}}, 0, F(1), 1, false, {{F(1), F(2)}}},
      {{{F(1), F(2)}}, 1, F(1), 2, false, {{F(1), F(2)}}},
  };
  for (const Case& c : cases) {
    MatrixRecord m = matrixOf(c.rows);
    EXPECT_EQ(dividePolynomialRow(m, c.p, c.a, c.t), c.done);
    EXPECT_EQ(cellsOf(m), c.after);
  }
}

// --- the menu --------------------------------------------------------------------------

// Three draft matrices; the first two marked, the third current.
void threeDrafts(Bench& bench, const Cells& a, const Cells& b, const Cells& c) {
  bench.setDraft({matrixOf(a), matrixOf(b), matrixOf(c)}, 3);
  wb().markedFirst = &bench.draft(1);
  wb().markedSecond = &bench.draft(2);
}

TEST(OperationsMenu, SumAndProductOfTheMarkedIntoTheCurrent) {
  Bench bench;
  threeDrafts(bench, kA23, {{F(1), F(1), F(1)}, {F(1), F(1), F(1)}}, {{F(9)}});
  bench.keys("<F1><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellsOf(bench.draft(3)), (Cells{{F(2), F(3), F(4)}, {F(5), F(6), F(7)}}));

  threeDrafts(bench, kA23, kB32, {{F(9)}});
  bench.keys("<F3><F5><F3><Esc>");  // the product, then the factors exchanged
  operationsMenuLoop();
  EXPECT_EQ(bench.draft(3).rows, 3);
  EXPECT_EQ(cellValue(bench.draft(3), 3, 1), F(-7, 2));
  EXPECT_EQ(wb().markedFirst, &bench.draft(2));
  EXPECT_EQ(wb().markedSecond, &bench.draft(1));
}

TEST(OperationsMenu, UnfitShapesChangeNothing) {
  Bench bench;
  threeDrafts(bench, kA23, kA23, {{F(9)}});
  bench.keys("<F3><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellsOf(bench.draft(3)), (Cells{{F(9)}}));
  wb().markedSecond = nullptr;
  bench.keys("<F1><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellsOf(bench.draft(3)), (Cells{{F(9)}}));
}

TEST(OperationsMenu, MultiplyByNumber) {
  Bench bench;
  bench.setDraft({matrixOf(kA23)});
  wb().editBuffer = "77";  // the field starts empty all the same
  bench.keys("<F2>-1/2<Enter>y<Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellsOf(bench.draft(1)),
            (Cells{{F(-1, 2), F(-1), F(-3, 2)}, {F(-2), F(-5, 2), F(-3)}}));
  EXPECT_EQ(bench.draft(1).factor.num, -1);
  EXPECT_EQ(bench.draft(1).factor.den, 2);

  // N keeps the cells but stores the multiplier.
  bench.keys("<F2>5<Enter>n<Esc>");
  operationsMenuLoop();
  EXPECT_EQ(bench.draft(1).factor.num, 5);
  EXPECT_EQ(cellValue(bench.draft(1), 1, 1), F(-1, 2));
}

TEST(OperationsMenu, PromptsStandInThePanel) {
  Bench bench;
  bench.setDraft({matrixOf(kA23)});
  // Before key 1 (the number) and key 3 (the answer), the prompt stands on
  // panel line 2 from column 1 (screen column 2, line 21).
  std::vector<std::string> seen;
  bench.console().backend().setBeforeKeyHook([&](size_t key) {
    if (key != 1 && key != 3) return;
    seen.push_back(bench.console().text(2, 21, 31, 21)[0]);
    EXPECT_EQ(orv::testing::attrAt(bench.console().screen(), 2, 21), 0x70);
  });
  bench.keys("<F2>2<Enter>n<Esc>");
  operationsMenuLoop();
  EXPECT_EQ(seen, (std::vector<std::string>{"Множитель матрицы =           ",
                                            "Умножать матрицу на него?(Y/N)"}));
}

TEST(OperationsMenu, TransposeByEnterOnTheSelectedItem) {
  Bench bench;
  bench.setDraft({matrixOf(kA23)});
  bench.keys("<Down*3><Enter><Esc>");  // item (1,4)
  operationsMenuLoop();
  EXPECT_EQ(cellsOf(bench.draft(1)), (Cells{{F(1), F(4)}, {F(2), F(5)}, {F(3), F(6)}}));
}

TEST(OperationsMenu, DividePolynomialRow) {
  Bench bench;
  bench.setDraft({matrixOf({{F(1), F(-6), F(11), F(-6)}, {F(0), F(0), F(0), F(0)}})});
  bench.keys("<F7>1<Enter>1<Enter>2<Enter><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellsOf(bench.draft(1))[1], (std::vector<Fraction>{F(1), F(-5), F(6), F(0)}));
  // A row number of 0 stops at once; the other prompts are not shown.
  bench.keys("<F7>0<Enter><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellsOf(bench.draft(1))[1], (std::vector<Fraction>{F(1), F(-5), F(6), F(0)}));
  // A result row outside the matrix stops after the third prompt.
  bench.keys("<F7>1<Enter>2<Enter>3<Enter><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellsOf(bench.draft(1))[0], (std::vector<Fraction>{F(1), F(-6), F(11), F(-6)}));
}

TEST(OperationsMenu, PairedModeShowsTheLinkMark) {
  Bench bench;
  bench.setDraft({matrixOf(kA23), matrixOf(kA23)});
  bench.keys("<F6><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(wb().pairedMode, '1');
  // The separator line of the first block is window line 4 (screen line 5);
  // the mark starts at window column 14 (screen column 15).
  EXPECT_EQ(bench.console().text(15, 5, 21, 5)[0], "↕ ↕ ↕ ↕");
  bench.keys("<F6><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(wb().pairedMode, '0');
  EXPECT_EQ(bench.console().text(15, 5, 21, 5)[0], "       ");
}

TEST(OperationsMenu, ReturnItemAndBlankItems) {
  Bench bench;
  bench.setDraft({matrixOf(kA23)});
  bench.keys("<F9><F10><F8>");  // nothing, nothing, back
  operationsMenuLoop();
  EXPECT_EQ(cellsOf(bench.draft(1)), kA23);
}

TEST(OperationsMenu, WrappedResultBeeps) {
  Bench bench;
  threeDrafts(bench, {{F(2000000000)}}, {{F(2000000000)}}, {{F(0)}});
  bench.keys("<F1><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(bench.beeps(70), 1);
  threeDrafts(bench, {{F(2)}}, {{F(3)}}, {{F(0)}});
  bench.console().backend().clearEvents();
  bench.keys("<F1><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(bench.beeps(70), 0);
  EXPECT_EQ(cellValue(bench.draft(3), 1, 1), F(5));
}

TEST(OperationsMenu, CopyWithoutRoomDoesNothingAndBeeps) {
  Bench bench(testing::fastSettings(), 100);
  bench.setDraft({matrixOf(kA23)});
  orv::RecordBudget::instance().reset(0);
  const int fairBefore = listLength(wb().fairFirst);
  bench.keys("C<Esc>");
  operationsMenuLoop();
  EXPECT_EQ(listLength(wb().fairFirst), fairBefore);
  EXPECT_EQ(bench.beeps(70), 1);
}

// The whole program: F9 from the main menu, transpose, back.
TEST(OperationsMenu, ReachedFromTheMainMenu) {
  orv::testing::RunOptions options;
  options.settings.fast = true;
  options.prepare = [](const std::string& dir) {
    const auto image = toImage(matrixOf(kA23, "Задание"_cp));
    orv::testing::writeFile(dir, "Zadanie1", std::string(image.begin(), image.end()));
  };
  const auto run = orv::testing::run(linalgMain, "1<F9><F4><Esc><Esc>", {}, options);
  EXPECT_TRUE(run.scriptEnded);
  ASSERT_NE(wb().draftCurrent, nullptr);
  EXPECT_EQ(cellsOf(*wb().draftCurrent), (Cells{{F(1), F(4)}, {F(2), F(5)}, {F(3), F(6)}}));
  EXPECT_EQ(cellsOf(*wb().fairFirst), kA23);  // the fair copy is not touched
}

}  // namespace
}  // namespace linalg
