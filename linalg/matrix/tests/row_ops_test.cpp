// Row primitives, the Gauss-Jordan inversion and the F-key operations on
// plain records, paired mode included.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "linalg/matrix/matrix_record.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/testing/records.h"

namespace linalg::testing {
namespace {

using orv::Fraction;

// Only the named row may change: 2/3 * 3/2 gives 1 and -4 * 3/2 gives -6, while row 2 keeps its
// cells.
TEST(RowPrimitives, ScaleRow) {
  MatrixRecord m = matrixOf({{F(1), F(2, 3), F(-4)}, {F(5), F(6), F(7)}});
  scaleRow(m, 1, F(3, 2));
  EXPECT_EQ(cellValues(m), (Cells{{F(3, 2), F(1), F(-6)}, {F(5), F(6), F(7)}}));
}

// The divisor is taken from the first n columns only, but the whole row is divided by it, so later
// cells may turn into fractions: 5 / 2 stays 5/2. The divisor is positive, which keeps the signs
// of the row, and a zero row reports 1 instead of 0.
TEST(RowPrimitives, DivideRowByGcd) {
  struct Case {
    std::vector<Fraction> row;
    int n;
    int32_t g;
    std::vector<Fraction> after;
  };
  const Case cases[] = {
      {{F(6), F(-9), F(12)}, 3, 3, {F(2), F(-3), F(4)}},
      {{F(0), F(0), F(4)}, 3, 4, {F(0), F(0), F(1)}},  // leading zeros do not hide the gcd
      {{F(0), F(0), F(0)}, 3, 1, {F(0), F(0), F(0)}},
      {{F(-5), F(7), F(3)}, 1, 5, {F(-1), F(7, 5), F(3, 5)}},  // gcd of column 1 only
      {{F(4), F(6), F(5)}, 2, 2, {F(2), F(3), F(5, 2)}},       // the whole row is scaled
  };
  for (const Case& c : cases) {
    MatrixRecord m = matrixOf({c.row});
    EXPECT_EQ(divideRowByGcd(m, 1, c.n), c.g);
    EXPECT_EQ(cellValues(m)[0], c.after);
  }
}

TEST(RowPrimitives, AddMultipleOfRow) {
  MatrixRecord m = matrixOf({{F(1), F(2)}, {F(3), F(1, 2)}});
  // The first factor belongs to the source row and the last to the target: -3 * 1 + 2 * 3 = 3 and
  // -3 * 2 + 2 * 1/2 = -5. Row 1 is only read.
  addMultipleOfRow(m, 1, 2, F(-3), 2);  // row2 := -3 row1 + 2 row2
  EXPECT_EQ(cellValues(m), (Cells{{F(1), F(2)}, {F(3), F(-5)}}));
}

// One 6x6 identity serves matrices of smaller sizes too, as the leading part of an identity is
// again an identity. Only the diagonal is set here; the other cells stay as blankRecord(0) leaves
// them.
MatrixRecord identity() {
  MatrixRecord m = blankRecord(0);
  for (int i = 1; i <= 6; ++i)
    setCell(m, i, i, F(1));
  return m;
}

// A plain triple loop over the cells, kept apart from multiplyMatrices so that an inverse is not
// judged by the library's own product. b needs at least as many rows as a has columns.
Cells product(const MatrixRecord& a, const MatrixRecord& b) {
  Cells p(a.rows, std::vector<Fraction>(b.columns, F(0)));
  for (int i = 1; i <= a.rows; ++i)
    for (int j = 1; j <= b.columns; ++j)
      for (int k = 1; k <= a.columns; ++k)
        p[i - 1][j - 1] =
            orv::add(p[i - 1][j - 1], orv::multiply(cellValue(a, i, k), cellValue(b, k, j)));
  return p;
}

Cells unit(int n) {
  Cells u(n, std::vector<Fraction>(n, F(0)));
  for (int i = 0; i < n; ++i)
    u[i][i] = F(1);
  return u;
}

TEST(Inversion, InvertsRegularMatrices) {
  const Cells cases[] = {
      {{F(2), F(1)}, {F(7), F(4)}},
      {{F(0), F(1), F(2)}, {F(1), F(0), F(3)}, {F(4), F(-3), F(8)}},  // needs a row exchange
      {{F(1, 2), F(0)}, {F(0), F(-3)}},
      {{F(5)}},
  };
  const MatrixRecord e = identity();
  for (const Cells& rows : cases) {
    const MatrixRecord a = matrixOf(rows);
    MatrixRecord d = blankRecord(0);
    MatrixRecord work = blankRecord(1);
    ASSERT_TRUE(invertByGaussJordan(a, d, work, e));
    EXPECT_EQ(d.rows, a.rows);
    // One side is enough: for square matrices A * D = E also means D * A = E. For {2, 1; 7, 4} the
    // inverse is {4, -1; -7, 2}.
    EXPECT_EQ(product(a, d), unit(a.rows));
  }
}

// The cases fail at different steps: in the first the second row vanishes after elimination, in
// the second there is no pivot at all, and in the third column 2 has none below row 1 although
// column 3 still has entries.
TEST(Inversion, ReportsSingularMatrices) {
  const Cells cases[] = {
      {{F(1), F(2)}, {F(2), F(4)}},
      {{F(0), F(0)}, {F(0), F(0)}},
      {{F(1), F(2), F(0)}, {F(0), F(0), F(1)}, {F(0), F(0), F(5)}},
  };
  for (const Cells& rows : cases) {
    MatrixRecord d = blankRecord(0);
    MatrixRecord work = blankRecord(1);
    EXPECT_FALSE(invertByGaussJordan(matrixOf(rows), d, work, identity()));
  }
}

// Row r holds the powers 0 to 5 of node r. The nodes are distinct, so each leading square part is
// regular and has an inverse.
TEST(Inversion, InvertsTheLeadingPartsOfTheInterpolationMatrix) {
  const Fraction nodes[] = {F(2), F(1), F(1, 2), F(-1, 2), F(-1), F(-2)};
  MatrixRecord v = blankRecord(1);
  for (int r = 1; r <= 6; ++r) {
    Fraction p = F(1);
    for (int c = 1; c <= 6; ++c) {
      // The power is stored before it is multiplied on, which makes column 1 all ones and leaves
      // the fifth power in column 6, (-1/2)^5 = -1/32 for row 4.
      setCell(v, r, c, p);
      p = orv::multiply(p, nodes[r - 1]);
    }
  }
  EXPECT_EQ(cellValue(v, 4, 6), F(-1, 32));
  MatrixRecord work = blankRecord(1);
  for (int k = 6; k >= 1; --k) {
    MatrixRecord d = blankRecord(0);
    d.rows = d.columns = static_cast<int16_t>(k);
    // The wrap flag is cleared right before the inversion and read before product() runs, so it
    // tells of the inversion alone and not of the checking arithmetic.
    orv::clearArithmeticWrapped();
    ASSERT_TRUE(invertByGaussJordan(v, d, work, identity())) << k;
    EXPECT_FALSE(orv::arithmeticWrapped()) << k;
    EXPECT_EQ(product(v, d), unit(k)) << k;
    // Shrinks v by one row and column for the next pass, so that its size equals k whenever it is
    // inverted. The cells themselves stay in place.
    --v.rows;
    --v.columns;
  }
}

// --- F-key operations ------------------------------------------------------------------

MatrixRecord threeRows() {
  return matrixOf({{F(1), F(2), F(3)}, {F(4), F(5), F(6)}, {F(7), F(8), F(9)}});
}

// There are two marks, and a third row is refused while both are taken. Clearing a mark resets its
// own multiplier to 1 and leaves the other alone, and the next row marked takes the freed place.
// Columns follow the same rules.
TEST(RowMarks, ToggleTakesTheFreeMarkAndClearsWithItsMultiplier) {
  MatrixRecord m = threeRows();
  EXPECT_EQ(toggleRowMark(m, 2), MarkChange::Marked1);
  EXPECT_EQ(toggleRowMark(m, 3), MarkChange::Marked2);
  m.rowMultipliers[0] = {5, 1};
  m.rowMultipliers[1] = {7, 1};
  EXPECT_EQ(toggleRowMark(m, 1), MarkChange::Unchanged);  // both marks taken
  EXPECT_EQ(m.markedRow1, 2);
  EXPECT_EQ(m.markedRow2, 3);
  EXPECT_EQ(toggleRowMark(m, 2), MarkChange::Cleared);
  EXPECT_EQ(m.markedRow1, -1);
  EXPECT_EQ(m.rowMultipliers[0].num, 1);
  EXPECT_EQ(m.rowMultipliers[1].num, 7);
  EXPECT_EQ(toggleRowMark(m, 1), MarkChange::Marked1);  // the free first mark
  EXPECT_EQ(toggleColumnMark(m, 3), MarkChange::Marked1);
  EXPECT_EQ(m.markedColumn1, 3);
  m.columnMultipliers[0] = {2, 1};
  EXPECT_EQ(toggleColumnMark(m, 3), MarkChange::Cleared);
  EXPECT_EQ(m.columnMultipliers[0].num, 1);
}

TEST(RowOperations, AddMarkedRowsIntoTheCursorRow) {
  MatrixRecord m = threeRows();
  m.markedRow1 = 1;
  m.markedRow2 = 3;
  m.rowMultipliers = {FractionPair{2, 1}, FractionPair{-1, 1}};
  // Row 2 becomes 2 * row 1 - row 3: 2 - 7 = -5, 4 - 8 = -4, 6 - 9 = -3. Its old content does not
  // enter the sum, which is why the same call into row 1 gives the same numbers.
  ASSERT_TRUE(addMarkedRows(m, m, 2));
  EXPECT_EQ(cellValues(m), (Cells{{F(1), F(2), F(3)}, {F(-5), F(-4), F(-3)}, {F(7), F(8), F(9)}}));
  // Into one of the marked rows itself.
  ASSERT_TRUE(addMarkedRows(m, m, 1));
  EXPECT_EQ(cellValues(m)[0], (std::vector<Fraction>{F(-5), F(-4), F(-3)}));
  // Both marks are needed; with one of them gone the operation is refused.
  m.markedRow2 = -1;
  EXPECT_FALSE(addMarkedRows(m, m, 2));
}

TEST(RowOperations, MultiplyRowByItsMultiplier) {
  MatrixRecord m = threeRows();
  m.markedRow2 = 2;
  // The multiplier is picked by the mark the row holds, not by the row number. Row 2 has the
  // second mark, so it is halved, and the unmarked row 1 is refused.
  m.rowMultipliers[1] = {1, 2};
  EXPECT_FALSE(multiplyRowByMultiplier(m, m, 1));
  ASSERT_TRUE(multiplyRowByMultiplier(m, m, 2));
  EXPECT_EQ(cellValues(m)[1], (std::vector<Fraction>{F(2), F(5, 2), F(3)}));
}

// The multipliers move with their rows while the marks keep their positions, so each row is still
// paired with its own multiplier. A column exchange also swaps the unknown labels, which keeps
// each label with its column.
TEST(RowOperations, ExchangeMarkedRowsAndColumns) {
  MatrixRecord m = threeRows();
  m.markedRow1 = 1;
  m.markedRow2 = 3;
  m.rowMultipliers = {FractionPair{2, 1}, FractionPair{3, 1}};
  ASSERT_TRUE(exchangeMarkedRows(m, m));
  EXPECT_EQ(cellValues(m), (Cells{{F(7), F(8), F(9)}, {F(4), F(5), F(6)}, {F(1), F(2), F(3)}}));
  EXPECT_EQ(m.rowMultipliers[0].num, 3);
  EXPECT_EQ(m.markedRow1, 1);  // the marks stay
  m.markedColumn1 = 1;
  m.markedColumn2 = 2;
  m.columnMultipliers = {FractionPair{4, 1}, FractionPair{5, 1}};
  ASSERT_TRUE(exchangeMarkedColumns(m, m));
  EXPECT_EQ(cellValues(m), (Cells{{F(8), F(7), F(9)}, {F(5), F(4), F(6)}, {F(2), F(1), F(3)}}));
  EXPECT_EQ(m.unknownLabels[0], 2);
  EXPECT_EQ(m.unknownLabels[1], 1);
  EXPECT_EQ(m.columnMultipliers[0].num, 5);
  MatrixRecord unmarked = threeRows();
  EXPECT_FALSE(exchangeMarkedRows(unmarked, unmarked));
  EXPECT_FALSE(exchangeMarkedColumns(unmarked, unmarked));
}

TEST(RowOperations, DeleteAndInsert) {
  MatrixRecord m = threeRows();
  ASSERT_TRUE(deleteRow(m, 2));
  // Only two rows are left here, so index 3 is one past the last row and appends.
  ASSERT_TRUE(insertZeroRow(m, 3));
  EXPECT_EQ(cellValues(m), (Cells{{F(1), F(2), F(3)}, {F(7), F(8), F(9)}, {F(0), F(0), F(0)}}));
  ASSERT_TRUE(deleteColumn(m, 1));
  EXPECT_EQ(cellValues(m), (Cells{{F(2), F(3)}, {F(8), F(9)}, {F(0), F(0)}}));
  ASSERT_TRUE(insertZeroColumn(m, 2));
  EXPECT_EQ(cellValues(m), (Cells{{F(2), F(0), F(3)}, {F(8), F(0), F(9)}, {F(0), F(0), F(0)}}));
  ASSERT_TRUE(insertZeroRow(m, 1));
  EXPECT_EQ(cellValues(m)[0], (std::vector<Fraction>{F(0), F(0), F(0)}));
  EXPECT_EQ(cellValues(m)[1], (std::vector<Fraction>{F(2), F(0), F(3)}));

  // The last row and the last column cannot be deleted, and a full record takes no insertion. The
  // check of cell (1, 1) shows that a refused insertion has not shifted or cleared anything there.
  MatrixRecord one = matrixOf({{F(1)}});
  EXPECT_FALSE(deleteRow(one, 1));
  EXPECT_FALSE(deleteColumn(one, 1));
  MatrixRecord full = blankRecord(1);
  EXPECT_FALSE(insertZeroRow(full, 1));
  EXPECT_FALSE(insertZeroColumn(full, 1));
  EXPECT_EQ(full.num(1, 1), 1);
}

TEST(PairedMode, RepeatsTheOperationOnTheSuccessorWithTheCurrentMarks) {
  struct Case {
    const char* operation;
    bool (*apply)(MatrixRecord& m, MatrixRecord* partner);
    Cells n;  // the successor afterwards
  };
  // Insertion takes no partner. These wrappers drop that argument to fit the function pointer in
  // the table, and they must stay free of captures to convert to it.
  const auto rowInsertion = [](MatrixRecord& m, MatrixRecord*) { return applyZeroRowInsertion(m); };
  const auto columnInsertion = [](MatrixRecord& m, MatrixRecord*) {
    return applyZeroColumnInsertion(m);
  };
  // M is 3x3 with rows 1 and 3 marked (multipliers 2 and -1), cursor (2, 1),
  // columns 1 and 3 marked. N is a 2x2 matrix: smaller, acted on with M's
  // indices all the same.
  const Case cases[] = {
      // row 2 := 2 row 1 - row 3 (row 3 of N is 0)
      {"row combination", applyRowCombination, {{F(1), F(1)}, {F(2), F(2)}}},
      {"row exchange", applyRowExchange, {{F(0), F(0)}, {F(3), F(4)}}},        // rows 1 and 3
      {"column exchange", applyColumnExchange, {{F(0), F(1)}, {F(0), F(4)}}},  // columns 1 and 3
      {"row deletion", applyRowDeletion, {{F(1), F(1)}}},                      // row 2
      {"column deletion", applyColumnDeletion, {{F(1)}, {F(4)}}},              // column 1
      // Insertion is not paired.
      {"zero row insertion", rowInsertion, {{F(1), F(1)}, {F(3), F(4)}}},
      {"zero column insertion", columnInsertion, {{F(1), F(1)}, {F(3), F(4)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // Both records are built anew for each case, because the operations change cells, sizes and
    // multipliers.
    MatrixRecord m = threeRows();
    m.markedRow1 = 1;
    m.markedRow2 = 3;
    m.rowMultipliers = {FractionPair{2, 1}, FractionPair{-1, 1}};
    m.markedColumn1 = 1;
    m.markedColumn2 = 3;
    m.cursorRow = 2;
    m.cursorColumn = 1;
    MatrixRecord n = matrixOf({{F(1), F(1)}, {F(3), F(4)}});
    n.num(3, 1) = 0;  // outside N: what its arrays hold there
    n.cursorRow = 1;  // N's own cursor is not used
    n.cursorColumn = 2;
    c.apply(m, &n);
    EXPECT_EQ(cellValues(n), c.n);
  }
}

TEST(PairedMode, MultiplierOfTheCurrentMatrixScalesTheSuccessorRow) {
  MatrixRecord m = threeRows();
  m.markedRow1 = 2;
  m.rowMultipliers[0] = {3, 1};
  m.cursorRow = 2;
  MatrixRecord n = matrixOf({{F(1), F(1)}, {F(1), F(2)}});
  n.rowMultipliers[0] = {100, 1};
  // The factor is 3 from M, not the 100 held by N: row 2 of N goes from {1, 2} to {3, 6}, and row
  // 2 of M from {4, 5, 6} to {12, 15, 18}.
  EXPECT_TRUE(applyRowScaling(m, &n));
  EXPECT_EQ(cellValues(n)[1], (std::vector<Fraction>{F(3), F(6)}));
  EXPECT_EQ(cellValues(m)[1], (std::vector<Fraction>{F(12), F(15), F(18)}));
  // An exchange on the successor exchanges its own multipliers.
  m.markedRow2 = 1;
  n.rowMultipliers = {FractionPair{5, 1}, FractionPair{6, 1}};
  applyRowExchange(m, &n);
  EXPECT_EQ(n.rowMultipliers[0].num, 6);
  EXPECT_EQ(m.rowMultipliers[0].num, 1);
}

// 2 * 2000000000 is 4000000000, above the 32-bit limit of 2147483647, so the flag must be set.
// With the cell lowered to 2 the same combination fits. Clearing before each run keeps the first
// result out of the second.
TEST(RowOperations, WrapIsNoted) {
  MatrixRecord m = matrixOf({{F(2000000000), F(1)}, {F(1), F(1)}});
  m.markedRow1 = 1;
  m.markedRow2 = 2;
  m.rowMultipliers = {FractionPair{2, 1}, FractionPair{1, 1}};
  orv::clearArithmeticWrapped();
  applyRowCombination(m, nullptr);
  EXPECT_TRUE(orv::arithmeticWrapped());
  orv::clearArithmeticWrapped();
  m.num(1, 1) = 2;
  applyRowCombination(m, nullptr);
  EXPECT_FALSE(orv::arithmeticWrapped());
}

}  // namespace
}  // namespace linalg::testing
