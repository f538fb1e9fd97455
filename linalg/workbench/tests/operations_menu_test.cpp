// The operations menu on a headless console: sum, product, multiplication by
// a number, transpose, the row polynomial, paired mode, and its other keys.
#include <gtest/gtest.h>

#include "common/cp866.h"
#include "linalg/program.h"
#include "linalg/testing/records.h"
#include "linalg/testing/workbench_fixture.h"
#include "linalg/workbench/operations_menu.h"

namespace linalg::testing {
namespace {

using orv::Fraction;
using namespace orv::literals;

const Cells kA23 = {{F(1), F(2), F(3)}, {F(4), F(5), F(6)}};
const Cells kB32 = {{F(1), F(0)}, {F(0), F(1)}, {F(1, 2), F(-1)}};

// Three draft matrices; the first two marked, the third current.
void threeDrafts(Workbench& bench, const Cells& a, const Cells& b, const Cells& c) {
  bench.setDraft({matrixOf(a), matrixOf(b), matrixOf(c)}, 3);
  wb().markedFirst = &bench.draft(1);
  wb().markedSecond = &bench.draft(2);
}

TEST(OperationsMenu, SumAndProductOfTheMarkedIntoTheCurrent) {
  Workbench bench;
  threeDrafts(bench, kA23, {{F(1), F(1), F(1)}, {F(1), F(1), F(1)}}, {{F(9)}});
  bench.keys("<F1><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellValues(bench.draft(3)), (Cells{{F(2), F(3), F(4)}, {F(5), F(6), F(7)}}));

  threeDrafts(bench, kA23, kB32, {{F(9)}});
  bench.keys("<F3><F5><F3><Esc>");  // the product, then the factors exchanged
  operationsMenuLoop();
  EXPECT_EQ(bench.draft(3).rows, 3);
  EXPECT_EQ(cellValue(bench.draft(3), 3, 1), F(-7, 2));
  EXPECT_EQ(wb().markedFirst, &bench.draft(2));
  EXPECT_EQ(wb().markedSecond, &bench.draft(1));
}

TEST(OperationsMenu, UnfitShapesChangeNothing) {
  Workbench bench;
  threeDrafts(bench, kA23, kA23, {{F(9)}});
  bench.keys("<F3><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellValues(bench.draft(3)), (Cells{{F(9)}}));
  wb().markedSecond = nullptr;
  bench.keys("<F1><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellValues(bench.draft(3)), (Cells{{F(9)}}));
}

TEST(OperationsMenu, MultiplyByNumber) {
  Workbench bench;
  bench.setDraft({matrixOf(kA23)});
  wb().editBuffer = "77";  // the field starts empty all the same
  bench.keys("<F2>-1/2<Enter>y<Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellValues(bench.draft(1)),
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
  Workbench bench;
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
  Workbench bench;
  bench.setDraft({matrixOf(kA23)});
  bench.keys("<Down*3><Enter><Esc>");  // item (1,4)
  operationsMenuLoop();
  EXPECT_EQ(cellValues(bench.draft(1)), (Cells{{F(1), F(4)}, {F(2), F(5)}, {F(3), F(6)}}));
}

TEST(OperationsMenu, DividePolynomialRow) {
  Workbench bench;
  bench.setDraft({matrixOf({{F(1), F(-6), F(11), F(-6)}, {F(0), F(0), F(0), F(0)}})});
  bench.keys("<F7>1<Enter>1<Enter>2<Enter><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellValues(bench.draft(1))[1], (std::vector<Fraction>{F(1), F(-5), F(6), F(0)}));
  // A row number of 0 stops at once; the other prompts are not shown.
  bench.keys("<F7>0<Enter><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellValues(bench.draft(1))[1], (std::vector<Fraction>{F(1), F(-5), F(6), F(0)}));
  // A result row outside the matrix stops after the third prompt.
  bench.keys("<F7>1<Enter>2<Enter>3<Enter><Esc>");
  operationsMenuLoop();
  EXPECT_EQ(cellValues(bench.draft(1))[0], (std::vector<Fraction>{F(1), F(-6), F(11), F(-6)}));
}

TEST(OperationsMenu, PairedModeShowsTheLinkMark) {
  Workbench bench;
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
  Workbench bench;
  bench.setDraft({matrixOf(kA23)});
  bench.keys("<F9><F10><F8>");  // nothing, nothing, back
  operationsMenuLoop();
  EXPECT_EQ(cellValues(bench.draft(1)), kA23);
}

TEST(OperationsMenu, WrappedResultBeeps) {
  Workbench bench;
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
  Workbench bench;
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
  EXPECT_EQ(cellValues(*wb().draftCurrent), (Cells{{F(1), F(4)}, {F(2), F(5)}, {F(3), F(6)}}));
  EXPECT_EQ(cellValues(*wb().fairFirst), kA23);  // the fair copy is not touched
}

}  // namespace
}  // namespace linalg::testing
