// The characteristic-polynomial expert run headless: the interpolation steps,
// the inner determinant runs, the line it leaves, its refusals and its ways
// out; its coefficients checked against the exact characteristic polynomial.
#include <gtest/gtest.h>

#include "linalg/experts/tests/expert_fixture.h"
#include "linalg/experts/tests/square_matrices.h"
#include "linalg/matrix/polynomial.h"
#include "linalg/workbench/store.h"

namespace linalg::testing {
namespace {

// The polynomial is |A - xE|, so its leading sign is minus for odd sizes, as in the first and last
// cases. The other lines fix the format: a leading power of 1 is written as x^1, a later one as
// plain x, and zero coefficients are left out.
TEST(CharpolyExpert, TheLinesOfTheSmallCases) {
  const struct {
    const char* cells;
    const char* line;
  } cases[] = {
      {"5", "F(x)=-x^1+5"},
      {"1 2; 3 4", "F(x)=x^2-5x-2"},
      {"2 1; 0 2", "F(x)=x^2-4x+4"},
      {"0 0; 0 0", "F(x)=x^2"},
      {"3 0 0; 0 3 0; 0 0 3", "F(x)=-x^3+9x^2-27x+27"},
  };
  for (const auto& c : cases) {
    ExpertBench b;
    b.setDraft({matrix("", c.cells)});
    // The 400 keys are an upper limit, not a count of waits: run returns true only if the expert
    // ends before they are used up.
    ASSERT_TRUE(b.run(charpolyExpert, "<Enter*400>")) << c.cells;
    EXPECT_EQ(textOf(*wb().draftCurrent), c.line);
    EXPECT_FALSE(wb().charpolyRunning);
  }
}

TEST(CharpolyExpert, StepsRecordsMarksAndCounters) {
  ExpertBench b;
  b.setDraft({matrix("task", "1 2; 3 4")});
  ASSERT_TRUE(b.run(charpolyExpert, "<Enter*400>"));
  EXPECT_EQ(b.uses(kCharpolyExpert), 1);
  // One determinant run for each interpolation point, x=2 and x=1.
  EXPECT_EQ(b.uses(kDeterminantExpert), 2);
  // The values follow from A: |A - 2E| = -8, less 4 gives -12, and |A - E| = -6, less 1 gives -7.
  // The check is for presence only; the order of the lines is not tested.
  for (const char* line : {
           "Строим характеристический многочлен интерполяцией, используя эту матрицу.",
           "Строим ей обратную и запоминаем ее.",
           "Вычисляем |A - xE| - x^2, при x=2...",
           "|A - xE| - x^2, при x=2...= -12.",
           "Вычисляем |A - xE| - x^2, при x=1...",
           "|A - xE| - x^2, при x=1...= -7.",
           "Получили следующий вектор-столбец:",
           "Отмечаем эту матрицу.",
           "Вспоминаем обратную матрицу.",
           "Перемножаем отмеченные матрицы.",
           "Это коэффициенты характеристического многочлена.",
           "F(x)=x^2-5x-2",
       })
    EXPECT_TRUE(b.logged(line)) << line;
  // The value column, marked first, and the coefficients after it, marked
  // second and current.
  const MatrixRecord& v = b.draft(1);
  const MatrixRecord& a = b.draft(2);
  // The values stand in the order x=2, x=1. Solving a+2b=-12 and a+b=-7 gives a=-2 and b=-5, so
  // the coefficients run from the constant term upwards, without the leading one.
  EXPECT_EQ(cellsText(v), "-12; -7");
  EXPECT_EQ(cellsText(a), "-2; -5");
  EXPECT_EQ(wb().markedFirst, &v);
  EXPECT_EQ(wb().markedSecond, &a);
  EXPECT_EQ(wb().draftCurrent, &a);
  // The inverse of the interpolation matrix went into the fair copy.
  EXPECT_EQ(textOf(*wb().fairCurrent), "Строим ей обратную и запоминаем ее.");
  EXPECT_EQ(cellsText(*wb().fairCurrent), cellsText(*wb().vandermondeInverse[1]));
}

TEST(CharpolyExpert, CoefficientsOfATableOfMatrices) {
  for (const Cells& cells : squareMatrices()) {
    const MatrixRecord m = matrixOf(cells);
    if (m.rows >= kMaxSize) continue;
    ExpertBench b;
    b.setDraft({m});
    ASSERT_TRUE(b.run(charpolyExpert, "<Enter*2000>"));
    if (b.outcome() == ExpertOutcome::TooLarge) continue;
    const std::vector<exact::BigRational> expected = exactCharacteristicPolynomial(m);
    const MatrixRecord& c = *wb().draftCurrent;
    ASSERT_EQ(c.rows, m.rows);
    for (int k = 1; k <= m.rows; ++k) {
      exact::BigRational got(c.num(k, 1), c.den(k, 1));
      EXPECT_EQ(got, expected[static_cast<size_t>(k - 1)]) << cellsText(m);
    }
  }
}

TEST(CharpolyExpert, Refusals) {
  const struct {
    const char* cells;
    int16_t rows;  // 0 empties the matrix
    const char* line2;
    const char* line3;
  } cases[] = {
      {"1 0 0 0 0 0", 1, "Извините, но для такой размерности характеристический многочлен",
       "      многочлен я строить небу. Выкручивайтесь сами !"},
      {"1 2 3; 4 5 6", 2, "Стыдно  не  знать, что  характеристический  многочлен  строится",
       "только для квадратной матрицы. Читайте специальную литературу !"},
      // An empty matrix has no interpolation to run (it would take the
      // inverse of no block at all).
      {"1", 0, "Извините, но для такой размерности характеристический многочлен",
       "      многочлен я строить небу. Выкручивайтесь сами !"},
  };
  for (const auto& c : cases) {
    ExpertBench b;
    MatrixRecord m = matrix("task", c.cells);
    if (c.rows == 0) m.rows = m.columns = 0;
    b.setDraft({m});
    ASSERT_TRUE(b.run(charpolyExpert, "x"));
    EXPECT_EQ(imageOf(b.draft(1)), imageOf(m));
    EXPECT_EQ(b.uses(kCharpolyExpert), 1);
    EXPECT_EQ(b.panel(2), std::string(9, ' ') + c.line2);
    EXPECT_EQ(b.panel(3), std::string(9, ' ') + c.line3);
    EXPECT_FALSE(wb().charpolyRunning);
  }
}

TEST(CharpolyExpert, EscAtThePagerAndInsideTheDeterminant) {
  {
    ExpertBench b;
    const MatrixRecord m = matrix("task", "1 2; 3 4");
    b.setDraft({m});
    // Down is taken by the pager without leaving it; the Esc after it ends the run with the matrix
    // untouched.
    ASSERT_TRUE(b.run(charpolyExpert, "<Down><Esc>"));
    EXPECT_EQ(imageOf(b.draft(1)), imageOf(m));
    EXPECT_FALSE(wb().charpolyRunning);
  }
  {
    // Pager, D, its inverse, A - 2E, then Esc at the determinant's page.
    ExpertBench b;
    b.setDraft({matrix("task", "1 2; 3 4")});
    ASSERT_TRUE(b.run(charpolyExpert, "<Enter*4><Esc>"));
    // This is A - 2E: 1-2 = -1 and 4-2 = 2 on the diagonal. The abandoned run leaves it in place
    // of the task.
    EXPECT_EQ(cellsText(b.draft(1)), "-1 2; 3 2");
    EXPECT_EQ(textOf(b.draft(1)), "Вычисляем |A - xE| - x^2, при x=2...");
    // The inner run counts as a use although Esc cut it short.
    EXPECT_EQ(b.uses(kDeterminantExpert), 1);
    // The flag must be cleared on this way out too, since the determinant expert picks its closing
    // message by it.
    EXPECT_FALSE(wb().charpolyRunning);
  }
}

// Esc at the opening pager ends the run, as the test above shows, but in the pager reopened at a
// step it only closes the page.
TEST(CharpolyExpert, PagerReopensAndCopyWorksAtAStep) {
  ExpertBench b;
  b.setDraft({matrix("task", "5")});
  // "?" at the first step opens the pager (left with Esc, the run goes on),
  // C at the second copies.
  ASSERT_TRUE(b.run(charpolyExpert, "<Enter>?<Esc>C<Enter*100>"));
  EXPECT_EQ(textOf(*wb().draftCurrent), "F(x)=-x^1+5");
  EXPECT_EQ(listLength(wb().fairFirst), 3);
}

TEST(CharpolyExpert, NumbersTooLargeStopTheRun) {
  ExpertBench b;
  b.setDraft({matrix("task", "2147483647 2147483647; 2147483647 1")});
  ASSERT_TRUE(b.run(charpolyExpert, "<Enter*400>"));
  EXPECT_EQ(b.outcome(), ExpertOutcome::TooLarge);
  EXPECT_FALSE(isPolynomialLine(textOf(*wb().draftCurrent)));
  EXPECT_FALSE(wb().charpolyRunning);
}

}  // namespace
}  // namespace linalg::testing
