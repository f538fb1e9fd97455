// The rank the answer checks compute without a screen: the reduction, the
// determinant it leaves in the factor, and what a wrap does to it.
#include <gtest/gtest.h>

#include <array>

#include "common/fraction.h"
#include "linalg/matrix/silent_rank.h"
#include "linalg/testing/records.h"

namespace linalg {
namespace {

using testing::cellsText;
using testing::matrix;

struct RankCase {
  const char* cells;
  int rank;
  orv::Fraction factor;
  const char* reduced;  // the record afterwards
  std::array<int16_t, 3> labels;
};

TEST(SilentRank, ReducesToUpperTriangularFormWithTheDeterminantInFactor) {
  const RankCase cases[] = {
      {"1 2; 3 4", 2, {-2, 1}, "1 2; 0 -2", {1, 2, 3}},
      {"0 1; 1 0", 2, {-1, 1}, "1 0; 0 1", {1, 2, 3}},
      // No row below has a pivot in column 1: the columns are exchanged.
      {"0 1; 0 2", 1, {0, 1}, "1 0", {2, 1, 3}},
      {"2 0 1; 1 3 2; 1 1 2", 3, {6, 1}, "2 0 1; 0 3 3/2; 0 0 1", {1, 2, 3}},
      {"1/2 1/3; 1/4 1/5", 2, {1, 60}, "1/2 1/3; 0 1/30", {1, 2, 3}},
      // Zero rows are deleted; a matrix of rank 0 keeps one zero row.
      {"1 2 3; 2 4 6; 1 0 1", 2, {0, 1}, "1 2 3; 0 -2 -2", {1, 2, 3}},
      {"0", 0, {0, 1}, "0", {1, 2, 3}},
      {"0 0 0; 0 0 0; 0 0 0", 0, {0, 1}, "0 0 0", {1, 2, 3}},
      {"0 0; 0 5", 1, {0, 1}, "5 0", {2, 1, 3}},
      {"1 2 3; 4 5 6", 2, {-3, 1}, "1 2 3; 0 -3 -6", {1, 2, 3}},
      {"1 2; 2 4; 3 7", 2, {0, 1}, "1 2; 0 1", {1, 2, 3}},
  };
  for (const RankCase& c : cases) {
    MatrixRecord m = matrix("x", c.cells);
    orv::clearArithmeticWrapped();
    bool complete = false;
    EXPECT_EQ(silentRank(m, &complete), c.rank) << c.cells;
    EXPECT_TRUE(complete) << c.cells;
    EXPECT_FALSE(orv::arithmeticWrapped()) << c.cells;
    EXPECT_EQ((orv::Fraction{m.factor.num, m.factor.den}), c.factor) << c.cells;
    EXPECT_EQ(cellsText(m), c.reduced) << c.cells;
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(m.unknownLabels[static_cast<size_t>(k)], c.labels[static_cast<size_t>(k)])
          << c.cells;
  }
}

TEST(SilentRank, LeavesMarksCursorAndTextAsTheyWere) {
  MatrixRecord m = matrix("ранг", "0 1; 1 0");
  m.markedRow1 = 2;
  m.cursorRow = 2;
  MatrixRecord before = m;
  silentRank(m);
  EXPECT_EQ(m.markedRow1, 2);
  EXPECT_EQ(m.cursorRow, 2);
  EXPECT_EQ(m.text(), before.text());
}

TEST(SilentRank, WrappedEliminationEndsAndNotesTheWrap) {
  MatrixRecord m = matrix("x", "2147483647 2; 3 2147483647");
  orv::clearArithmeticWrapped();
  silentRank(m);
  EXPECT_TRUE(orv::arithmeticWrapped());
  EXPECT_LE(m.rows, 2);
  orv::clearArithmeticWrapped();
}

}  // namespace
}  // namespace linalg
