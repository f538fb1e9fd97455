// The inverse expert: the adjoined identity, paired mode, the elimination and
// the normalization, run headless.
#include <gtest/gtest.h>

#include "linalg/experts/tests/expert_fixture.h"
#include "linalg/experts/tests/square_matrices.h"

namespace linalg::testing {
namespace {

using orv::Fraction;

// The column bound is the number of rows, so the matrix must be square. A cell counts as zero by
// its numerator alone, and a 1x1 matrix is diagonal whatever it holds.
bool isDiagonal(const Cells& cells) {
  for (size_t r = 0; r < cells.size(); ++r)
    for (size_t c = 0; c < cells.size(); ++c)
      if (r != c && cells[r][c].num != 0) return false;
  return true;
}

// Every regular matrix of the table; the singular ones repeat their message
// (SingularRepeatsItsMessageUntilEsc).
TEST(InverseExpert, InverseOfATableOfMatrices) {
  for (const Cells& cells : testing::squareMatrices()) {
    // The determinant comes from the test's own arithmetic, so the expert has no say in which
    // matrices are skipped.
    if (testing::determinantOf(qOf(cells)) == Q(0)) continue;
    ExpertBench b;
    b.setDraft({matrixOf(cells)});
    ASSERT_TRUE(b.run(inverseExpert, "<Enter*400>")) << textOf(*wb().draftCurrent);
    ASSERT_EQ(listLength(wb().draftFirst), 2);
    const MatrixRecord& a = b.draft(1);
    const MatrixRecord& inv = b.draft(2);
    EXPECT_EQ(wb().draftCurrent, &inv);
    EXPECT_EQ(wb().pairedMode, '1');
    // The expert reduces A in place: the row operations that turn A into the identity turn the
    // adjoined identity into the inverse. The product below therefore has to use the original
    // cells, as record 1 no longer holds them.
    EXPECT_EQ(qOf(a), testing::identity(cells.size()));
    EXPECT_EQ(testing::product(qOf(cells), qOf(inv)), testing::identity(cells.size()));
    EXPECT_EQ(textOf(a), "Эта матрица уже единичная. Та, что ниже искомая.");
    EXPECT_EQ(textOf(inv), "Эта матрица обратная исходной. Всего хорошего!");
    // A diagonal matrix needs only the normalization: nothing was left to
    // eliminate.
    if (isDiagonal(cells)) {
      EXPECT_EQ(b.panelPicture(), messagePanel(10, 3, kAlreadySolved));
    } else {
      EXPECT_EQ(b.panelPicture(),
                messagePanel(20, 3, "Обратную матрицу я нашла. Спасибо за внимание !"));
    }
  }
}

// Eight keys for eight waits, one per log entry, the first with an empty text line. The row is
// multiplied by 1/2, so A goes from 2 to 1 and the adjoined 1 becomes 1/2.
TEST(InverseExpert, OneByOneNeedsOnlyTheNormalization) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(2)}})});
  ASSERT_TRUE(b.run(inverseExpert, "<Enter*8>"));
  EXPECT_EQ(b.keysRead(), 8u);
  EXPECT_EQ(b.log(), (std::vector<std::string>{"", "Образовали единичную матрицу",
                                               "Возвратились к исходной матрице",
                                               "Включаем режим одновременной обработки двух матриц",
                                               "Отметим строку 1 домножив ее на 1/2.", "Получили!",
                                               "Эта матрица уже единичная. Та, что ниже искомая.",
                                               "Эта матрица обратная исходной. Всего хорошего!"}));
  EXPECT_EQ(cellValues(b.draft(2)), (Cells{{F(1, 2)}}));
  EXPECT_EQ(b.panelPicture(), messagePanel(10, 3, kAlreadySolved));
  EXPECT_EQ(b.beeps(50), 3);  // the red wipe
}

TEST(InverseExpert, PermutationMatrix) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(0), F(1)}, {F(1), F(0)}})});
  ASSERT_TRUE(b.run(inverseExpert, "<Enter*30>"));
  // Exchanging two rows twice restores them, so this matrix is its own inverse.
  EXPECT_EQ(cellValues(b.draft(2)), (Cells{{F(0), F(1)}, {F(1), F(0)}}));
  EXPECT_EQ(b.panelPicture(),
            messagePanel(20, 3, "Обратную матрицу я нашла. Спасибо за внимание !"));
  // The first step exchanges the rows of both matrices.
  EXPECT_EQ(b.log()[4], "Отметим строку 1.");
}

// The rank run has to exchange rows for its zero corner and leaves stepDemonstrated set in the
// shared workbench. The inverse run that follows must still report the diagonal matrix as already
// solved, and not take the leftover flag for a step of its own.
TEST(InverseExpert, DiagonalMatrixIsAlreadySolvedEvenAfterARankRun) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(0), F(1)}, {F(1), F(0)}}), matrixOf({{F(2), F(0)}, {F(0), F(-3)}})});
  ASSERT_TRUE(b.run(rankExpert, "<Enter*20>"));
  EXPECT_TRUE(wb().stepDemonstrated);
  // The second matrix is made current before the next run; its inverse then arrives as record 3.
  wb().draftCurrent = &b.draft(2);
  ASSERT_TRUE(b.run(inverseExpert, "<Enter*20>"));
  EXPECT_EQ(cellValues(b.draft(3)), (Cells{{F(1, 2), F(0)}, {F(0), F(-1, 3)}}));
  EXPECT_TRUE(b.logged("Отметим строку 2 домножив ее на -1/3."));
  EXPECT_FALSE(b.logged("Переотмечаем строки 1 и 2."));
  EXPECT_EQ(b.panelPicture(), messagePanel(10, 3, kAlreadySolved));
}

// The same matrix as in the 1x1 test, but one key fewer: with the mode already '1' there is no
// wait for switching it on.
TEST(InverseExpert, PairedModeAlreadyOnSkipsItsStep) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(2)}})});
  wb().pairedMode = '1';
  ASSERT_TRUE(b.run(inverseExpert, "<Enter*7>"));
  EXPECT_EQ(b.keysRead(), 7u);
  EXPECT_FALSE(b.logged("Включаем режим одновременной обработки двух матриц"));
  EXPECT_EQ(cellValues(b.draft(2)), (Cells{{F(1, 2)}}));
}

TEST(InverseExpert, EscAtTheIdentityStep) {
  ExpertBench b;
  const MatrixRecord m = matrixOf({{F(1), F(2)}, {F(3), F(4)}}, "task");
  b.setDraft({m});
  // Enter passes the theory and Esc lands on the wait after the identity is built. The new record
  // therefore stays in the draft and is current, while A is untouched and paired mode, which comes
  // later, is still '0'.
  ASSERT_TRUE(b.run(inverseExpert, "<Enter><Esc>"));
  EXPECT_EQ(testing::imageOf(b.draft(1)), testing::imageOf(m));
  ASSERT_EQ(listLength(wb().draftFirst), 2);
  EXPECT_EQ(cellValues(b.draft(2)), (Cells{{F(1), F(0)}, {F(0), F(1)}}));
  EXPECT_EQ(wb().draftCurrent, &b.draft(2));
  EXPECT_EQ(wb().pairedMode, '0');
}

TEST(InverseExpert, EscAtTheTheoryChangesNothing) {
  ExpertBench b;
  const MatrixRecord m = matrixOf({{F(1), F(2)}, {F(3), F(4)}}, "task");
  b.setDraft({m});
  // Esc comes before the identity is made, so no record is added, yet the run is counted.
  ASSERT_TRUE(b.run(inverseExpert, "<Esc>"));
  EXPECT_EQ(listLength(wb().draftFirst), 1);
  EXPECT_EQ(testing::imageOf(b.draft(1)), testing::imageOf(m));
  EXPECT_EQ(b.uses(kInverseExpert), 1);
}

// Row 2 minus twice row 1 gives 0 0, so there is no pivot for the second column. Enter does not
// leave this message: the surplus Enters are used up on it and Esc ends the run.
TEST(InverseExpert, SingularRepeatsItsMessageUntilEsc) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(2)}, {F(2), F(4)}})});
  ASSERT_TRUE(b.run(inverseExpert, "<Enter*20><Esc>"));
  const std::string message =
      "Обратной матрицы несуществует, поскольку встретилась нулевая строка 2.";
  EXPECT_EQ(textOf(b.draft(1)), message);
  EXPECT_EQ(wb().lastKey, orv::key::Esc);
  // The row operations reached the matrix below: row 2 of B is -2 row 1 + row 2.
  EXPECT_EQ(cellValues(b.draft(2)), (Cells{{F(1), F(0)}, {F(-2), F(1)}}));
  // The closing message of a successful run must not show on any of the five panel lines.
  for (int line = 1; line <= 5; ++line)
    EXPECT_EQ(b.panel(line).find("Обратную"), std::string::npos);
}

// A 1x3 matrix is turned away before an identity is adjoined, so the draft keeps its single
// record; the use is still counted.
TEST(InverseExpert, NonSquareIsRefused) {
  ExpertBench b;
  const MatrixRecord m = matrixOf({{F(1), F(2), F(3)}});
  b.setDraft({m});
  ASSERT_TRUE(b.run(inverseExpert, "x"));
  EXPECT_EQ(listLength(wb().draftFirst), 1);
  EXPECT_EQ(b.panel(2),
            " Стыдно не знать, что обратную матрицу можно построить только для квадратной");
  EXPECT_EQ(b.panel(3), "         матрицы. Почитайте соответствующую литературу. Всего хорошего !");
  EXPECT_EQ(b.uses(kInverseExpert), 1);
}

TEST(InverseExpert, NoRecordLeftEndsTheRunWithTheErrorBeep) {
  ExpertBench b;
  const MatrixRecord m = matrixOf({{F(1), F(2)}, {F(3), F(4)}});
  b.setDraft({m});
  // The budget is emptied after setDraft, since the fixture and the source matrix need records of
  // their own. The first request to fail is then the one for the identity, after the theory page.
  orv::RecordBudget::instance().reset(0);
  ASSERT_TRUE(b.run(inverseExpert, "<Enter>"));
  EXPECT_EQ(listLength(wb().draftFirst), 1);
  EXPECT_EQ(testing::imageOf(b.draft(1)), testing::imageOf(m));
  EXPECT_EQ(b.beeps(70), 4);  // the blue wipe of the theory, then the error beep
  EXPECT_EQ(b.uses(kInverseExpert), 1);
}

}  // namespace
}  // namespace linalg::testing
