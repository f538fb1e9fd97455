// Experts whose numbers leave the 32-bit range: each stops with the notice
// and leaves its work unfinished. One row per expert; an expert that comes
// adds its row.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "linalg/experts/tests/expert_fixture.h"

namespace linalg::testing {
namespace {

struct OverflowCase {
  const char* what;
  ExpertOutcome (*expert)(MatrixRecord&);
  Cells cells;
  const char* keys;
  // What the stopped run must not have reached.
  void (*leftUnfinished)(ExpertBench&);
};

// The panel of a stopped run.
const std::string kStoppedPanel = R"(

         Числа слишком велики для точного счета. Эксперт остановлен.

)";

// The elimination of this matrix leaves 32 bits at its first step.
const Cells kEliminationWraps = {{F(2000000000), F(3)}, {F(7), F(2000000001)}};

void neitherRankNorDeterminant(ExpertBench& b) {
  const std::string text = textOf(b.draft(1));
  EXPECT_EQ(text.find("Ранг исходной"), std::string::npos) << text;
  EXPECT_EQ(text.find("Определитель="), std::string::npos) << text;
}

const OverflowCase kOverflowCases[] = {
    {"rank", rankExpert, kEliminationWraps, "<Enter*40>", neitherRankNorDeterminant},
    {"determinant", determinantExpert, kEliminationWraps, "<Enter*40>", neitherRankNorDeterminant},
    // The elimination fits, the product of the diagonal does not.
    {"determinant, the product of the diagonal",
     determinantExpert,
     {{F(100000), F(0)}, {F(0), F(100000)}},
     "<Enter*10>",
     [](ExpertBench& b) {
       EXPECT_EQ(textOf(b.draft(1)), "Перемножаем элементы диагонали и Mn.");
       EXPECT_EQ(b.draft(1).factor.num, 1);
     }},
    {"inverse", inverseExpert, kEliminationWraps, "<Enter*40>",
     [](ExpertBench& b) {
       EXPECT_NE(textOf(b.draft(2)), "Эта матрица обратная исходной. Всего хорошего!");
     }},
    {"system",
     systemExpert,
     {{F(2000000000), F(3), F(1)}, {F(7), F(2000000001), F(1)}},
     "<Enter*40>",
     [](ExpertBench& b) { EXPECT_EQ(b.draft(1).columns, 3); }},
    {"orthogonalization",
     orthogonalExpert,
     {{F(65536), F(65536)}, {F(65536), F(1)}},
     "<Enter*20>",
     [](ExpertBench& b) {
       EXPECT_NE(textOf(b.draft(2)), "Ортогонализация системы векторов закончена.");
     }},
};

TEST(ExpertOverflow, StopsWithTheNoticeAndLeavesTheWorkUnfinished) {
  for (const OverflowCase& c : kOverflowCases) {
    SCOPED_TRACE(c.what);
    ExpertBench b;
    b.setDraft({matrixOf(c.cells)});
    ASSERT_TRUE(b.run(c.expert, c.keys));
    EXPECT_EQ(b.outcome(), ExpertOutcome::TooLarge);
    EXPECT_EQ(b.panelPicture(), kStoppedPanel);
    c.leftUnfinished(b);
  }
}

TEST(ExpertOverflow, ARunThatFitsFinishes) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(2)}, {F(3), F(4)}})});
  ASSERT_TRUE(b.run(rankExpert, "<Enter*40>"));
  EXPECT_EQ(b.outcome(), ExpertOutcome::Finished);
}

TEST(ExpertOverflow, TheSmallestNumberAloneIsNoOverflow) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(INT32_MIN)}, {F(0), F(3)}})});
  ASSERT_TRUE(b.run(rankExpert, "<Enter*10>"));
  EXPECT_EQ(b.outcome(), ExpertOutcome::Finished);
  EXPECT_EQ(textOf(b.draft(1)), "Ранг исходной матрицы = 2.");
}

}  // namespace
}  // namespace linalg::testing
