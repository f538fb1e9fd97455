// Operations on whole matrices: sum, product, transpose and the division of
// a row polynomial.
#include <gtest/gtest.h>

#include "linalg/matrix/matrix_ops.h"
#include "linalg/testing/records.h"

namespace linalg::testing {
namespace {

using orv::Fraction;

const Cells kA23 = {{F(1), F(2), F(3)}, {F(4), F(5), F(6)}};
const Cells kB32 = {{F(1), F(0)}, {F(0), F(1)}, {F(1, 2), F(-1)}};

TEST(MatrixArithmetic, AddTakesTheSizeOfTheOperands) {
  MatrixRecord a = matrixOf(kA23);
  const MatrixRecord b = matrixOf({{F(1, 2), F(0), F(-3)}, {F(0), F(1, 3), F(1)}});
  MatrixRecord out = blankRecord(1);
  ASSERT_TRUE(addMatrices(a, b, out));
  EXPECT_EQ(cellValues(out), (Cells{{F(3, 2), F(2), F(0)}, {F(4), F(16, 3), F(7)}}));
  ASSERT_TRUE(addMatrices(a, b, a));  // into an operand
  EXPECT_EQ(cellValues(a), cellValues(out));
  EXPECT_FALSE(addMatrices(a, matrixOf(kB32), out));
}

TEST(MatrixArithmetic, ProductOfMarkedShapes) {
  const MatrixRecord a = matrixOf(kA23);
  const MatrixRecord b = matrixOf(kB32);
  MatrixRecord p = blankRecord(1);
  ASSERT_TRUE(multiplyMatrices(a, b, p));
  EXPECT_EQ(cellValues(p), (Cells{{F(5, 2), F(-1)}, {F(7), F(-1)}}));
  ASSERT_TRUE(multiplyMatrices(b, a, p));  // the other order: 3x3
  EXPECT_EQ(cellValues(p),
            (Cells{{F(1), F(2), F(3)}, {F(4), F(5), F(6)}, {F(-7, 2), F(-4), F(-9, 2)}}));
  // Into its own first operand: the same product as into a third matrix.
  MatrixRecord self = matrixOf(kA23);
  ASSERT_TRUE(multiplyMatrices(self, b, self));
  EXPECT_EQ(cellValues(self), (Cells{{F(5, 2), F(-1)}, {F(7), F(-1)}}));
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
    EXPECT_EQ(cellValues(m), c.after);
  }
}

}  // namespace
}  // namespace linalg::testing
