// The exact answers of the checks: the silent reduction against the 32-bit
// one wherever that one did not wrap, determinants against the Leibniz
// formula (an independent calculation) wherever 32 or 64 bits do not
// suffice, and the sums of products whose 32-bit values wrap to a right
// looking answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>

#include "common/fraction.h"
#include "linalg/matrix/exact_engine.h"
#include "linalg/matrix/exact_matrix.h"
#include "linalg/matrix/silent_rank.h"
#include "linalg/testing/records.h"

namespace linalg {
namespace {

using exact::BigInt;
using testing::matrix;

// The determinant by the sum over all permutations.
BigRational leibniz(const MatrixRecord& m) {
  const int n = m.rows;
  std::array<int, kMaxSize> p{};
  std::iota(p.begin(), p.begin() + n, 1);
  BigRational sum = 0;
  do {
    BigRational term = 1;
    for (int i = 1; i <= n; ++i)
      term *= exactValue(m.num(i, p[static_cast<size_t>(i - 1)]),
                         m.den(i, p[static_cast<size_t>(i - 1)]));
    int inversions = 0;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        inversions += p[static_cast<size_t>(i)] > p[static_cast<size_t>(j)] ? 1 : 0;
    sum += inversions % 2 == 0 ? term : BigRational(-term);
  } while (std::next_permutation(p.begin(), p.begin() + n));
  return sum;
}

// Denominators from minDen to maxDen, a 0 read as 1.
MatrixRecord randomMatrix(std::mt19937& gen, int rows, int columns, int32_t low, int32_t high,
                          int32_t maxDen, int32_t minDen = 1) {
  std::uniform_int_distribution<int32_t> value(low, high);
  std::uniform_int_distribution<int32_t> den(minDen, maxDen);
  MatrixRecord m = blankRecord(0);
  m.rows = static_cast<int16_t>(rows);
  m.columns = static_cast<int16_t>(columns);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      m.num(r, c) = value(gen);
      m.den(r, c) = den(gen);
    }
  }
  return m;
}

// Random matrices of every shape, small enough that the 32-bit reduction
// mostly fits: where it fits, rank, rows left and factor are its own.
TEST(ExactReduction, GivesTheResultsOfTheSilentRankThatFits) {
  std::mt19937 gen(12);
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    const int rows = 1 + round % 6;
    const int columns = 1 + (round / 6) % 6;
    // Low values give singular matrices and exchanges; fractions give rows
    // made whole by their denominators, some negative or 0.
    MatrixRecord m = round % 3 == 0   ? randomMatrix(gen, rows, columns, -2, 2, 4)
                     : round % 3 == 1 ? randomMatrix(gen, rows, columns, -2, 2, 3, -3)
                                      : randomMatrix(gen, rows, columns, -2, 2, 1);
    MatrixRecord literal = m;
    orv::clearArithmeticWrapped();
    bool complete = false;
    const int rank = silentRank(literal, &complete);
    if (!complete || orv::arithmeticWrapped()) continue;
    ++compared;
    const ExactReduction e = exactReduction(m);
    ASSERT_EQ(e.rank, rank) << round;
    ASSERT_EQ(e.rows, literal.rows) << round;
    ASSERT_EQ(e.factor, exactValue(literal.factor.num, literal.factor.den)) << round;
    ASSERT_EQ(exactRank(m), rank) << round;
  }
  EXPECT_GT(compared, 2500);
  orv::clearArithmeticWrapped();
}

struct DeterminantCase {
  const char* what;
  MatrixRecord m;
};

MatrixRecord withZeroDenominator(MatrixRecord m) {
  m.den(1, 1) = 0;  // 7/0 reads as 7
  return m;
}

TEST(ExactReduction, DeterminantIsExactWhere32Or64BitsOverflow) {
  std::mt19937 gen(7);
  const DeterminantCase cases[] = {
      {"wraps in 32 bits", matrix("", "2147483647 2; 3 2147483647")},
      {"the smallest number", matrix("", "-2147483648 1; 1 -2147483648")},
      {"negative denominators", matrix("", "1/-3 2/-2147483648; 5/7 -2147483648/-1")},
      {"zero denominator", withZeroDenominator(matrix("", "7 1; 2 3"))},
      {"zero denominator beside a fraction", withZeroDenominator(matrix("", "7 1/2; 2 3"))},
      {"exchanges", matrix("", "0 2147483647 1; 2147483647 0 0; 0 1 2147483647")},
      // Large entries and denominators: the 64-bit steps overflow and the
      // engine finishes in arbitrary precision.
      {"6x6 of large fractions", randomMatrix(gen, 6, 6, -2147483647, 2147483647, 2147483647)},
      {"6x6 of large integers", randomMatrix(gen, 6, 6, -2147483647, 2147483647, 1)},
  };
  for (const DeterminantCase& c : cases) {
    const ExactReduction e = exactReduction(c.m);
    const BigRational det = leibniz(c.m);
    EXPECT_EQ(e.factor, det) << c.what;
    EXPECT_EQ(e.rank, det == 0 ? e.rank : c.m.rows) << c.what;
  }
}

// Entries of 31 bits, or of 21 bits over small denominators: the first step
// fits in 64 bits, a later one does not.
// The 64-bit elimination stops there with its work kept, and going on in
// big integers gives what the elimination in big integers from the start
// gives.
TEST(ExactReduction, OverflowOf64BitsGoesOnInBigIntegersFromWhereItStood) {
  std::mt19937 gen(3);
  for (const bool fractions : {false, true}) {
    const int32_t high = fractions ? 1 << 20 : 2147483647;
    const MatrixRecord m = randomMatrix(gen, 6, 6, -high, high, fractions ? 3 : 1);
    exact::Matrix<exact::Checked64> small = exact::Matrix<exact::Checked64>::of(m, 6, 6);
    exact::EliminationState<exact::Checked64> state;
    ASSERT_FALSE(exact::advance(small, state)) << fractions;
    EXPECT_GE(state.i, 1) << fractions;
    // Going on from the state the 64-bit run left.
    exact::Matrix<exact::BigInt> rest;
    exact::EliminationState<exact::BigInt> restState;
    exact::copyInto(small, rest);
    exact::copyInto(state, restState);
    ASSERT_TRUE(exact::advance(rest, restState));
    const exact::Reduction continued = exact::reductionOf(rest, restState, true);
    exact::Matrix<exact::BigInt> fromStart = exact::Matrix<exact::BigInt>::of(m, 6, 6);
    const exact::Reduction big = exact::reduce(fromStart, true);
    exact::Matrix<exact::Checked64> again = exact::Matrix<exact::Checked64>::of(m, 6, 6);
    EXPECT_EQ(exact::reduce(again, true).factor, big.factor) << fractions;
    EXPECT_EQ(continued.rank, big.rank) << fractions;
    EXPECT_EQ(continued.factor, big.factor) << fractions;
    EXPECT_EQ(continued.factor, leibniz(m)) << fractions;
  }
}

TEST(ExactRank, CountsTheColumnsAskedFor) {
  const MatrixRecord m = matrix("", "0 0 5; 0 0 7");
  EXPECT_EQ(exactRank(m), 1);
  EXPECT_EQ(exactRank(m, 2), 0);
  EXPECT_EQ(exactRank(m, 0), 0);
  // A row of the other record that lies outside the span raises the rank.
  const MatrixRecord v = matrix("", "2147483647 0 1; 0 0 2147483647");
  EXPECT_EQ(exactRankWithRow(m, v, 1), 2);
  EXPECT_EQ(exactRankWithRow(m, v, 2), 1);
}

// Each of these is right in wrapped 32-bit arithmetic (65536 * 65536 wraps
// to 0) and wrong in exact arithmetic.
TEST(ExactSums, AreNotFooledByAWrap) {
  EXPECT_FALSE(exactRowsOrthogonal(matrix("", "65536 1; 65536 0"), 1, 2));
  EXPECT_TRUE(exactRowsOrthogonal(matrix("", "65536 65536; 65536 -65536"), 1, 2));
  EXPECT_FALSE(
      exactProductIsIdentity(matrix("", "65536 0; 0 65536"), matrix("", "65537 0; 0 65537")));
  EXPECT_TRUE(
      exactProductIsIdentity(matrix("", "65536 0; 0 65536"), matrix("", "1/65536 0; 0 1/65536")));
  // 65536 * 65536 = 0 in 32 bits would make (65536) solve 65536 x = 0.
  const MatrixRecord system = matrix("", "65536 0");
  EXPECT_FALSE(exactSolves(system, 1, matrix("", "65536"), 1, false));
  EXPECT_TRUE(exactSolves(system, 1, matrix("", "0"), 1, false));
  // With the first row added: x = 1/4 + 1/4 solves 2x = 1.
  const MatrixRecord half = matrix("", "2 1");
  EXPECT_TRUE(exactSolves(half, 1, matrix("", "1/4; 1/4"), 2, true));
  EXPECT_FALSE(exactSolves(half, 1, matrix("", "1/4; 1/4"), 2, false));
}

MatrixRecord withCell(MatrixRecord m, int r, int c, int32_t num, int32_t den) {
  m.num(r, c) = num;
  m.den(r, c) = den;
  return m;
}

// Jordan structures known by construction: the ranks of the powers of
// A - xE and the dimension of the eigenspace (rows less the first rank).
TEST(ExactEigenspaces, PowerRanksOfKnownJordanStructures) {
  const MatrixRecord tiny =
      withCell(withCell(matrix("", "0 0; 0 0"), 1, 1, 1, 2147483647), 2, 2, 1, 2147483647);
  const struct {
    const char* what;
    MatrixRecord m;
    BigRational x;
    std::vector<int> ranks;
  } cases[] = {
      {"two blocks of sizes 2 and 1", matrix("", "2 1 0; 0 2 0; 0 0 2"), 2, {3, 1, 0, 0}},
      {"one block of size 3", matrix("", "2 1 0; 0 2 1; 0 0 2"), 2, {3, 2, 1, 0, 0}},
      {"not an eigenvalue", matrix("", "1 0; 0 1"), 3, {2, 2}},
      {"a fractional eigenvalue", matrix("", "1/2 1; 0 1/2"), BigRational(1, 2), {2, 1, 0, 0}},
      {"beside another eigenvalue", matrix("", "5 1 0; 0 5 0; 0 0 -1/3"), 5, {3, 2, 1, 1}},
      // Denominators near 2^31: the shifted matrix leaves 64 bits.
      {"large denominators",
       withCell(tiny, 1, 2, 1, 2147483646),
       BigRational(1, 2147483647),
       {2, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exactPowerRanks(c.m, c.x), c.ranks) << c.what;
    EXPECT_EQ(exactEigenspaceDimension(c.m, c.x), c.m.rows - c.ranks[1]) << c.what;
  }
}

TEST(ExactEigenspaces, EigenvectorsExactly) {
  using Vector = std::vector<RationalCell>;
  const MatrixRecord a = matrix("", "2 1; 0 3");
  const MatrixRecord large = matrix("", "65536 0; 0 1");
  const struct {
    const char* what;
    const MatrixRecord& m;
    BigRational x;
    Vector w;
    bool is;
  } cases[] = {
      {"a unit vector", a, 2, {{1, 1}, {0, 1}}, true},
      {"of the other value", a, 3, {{1, 1}, {1, 1}}, true},
      {"of the wrong value", a, 2, {{1, 1}, {1, 1}}, false},
      {"in fractions, a denominator 0 read as 1", a, 3, {{1, 2}, {1, 0}}, false},
      {"in fractions", a, 3, {{1, 2}, {-1, -2}}, true},
      {"of another length", a, 2, {{1, 1}}, false},
      // 65536 * 65536 wraps to 0 in 32 bits.
      {"not fooled by a wrap", large, 0, {{65536, 1}, {0, 1}}, false},
      {"large values", large, 65536, {{65536, 1}, {0, 1}}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(exactIsEigenvector(c.m, c.x, c.w), c.is) << c.what;
}

TEST(ExactRankOfRows, RationalRows) {
  using Rows = std::vector<std::vector<RationalCell>>;
  const struct {
    const char* what;
    Rows rows;
    int columns;
    int rank;
  } cases[] = {
      {"none", {}, 2, 0},
      {"proportional", {{{1, 1}, {2, 1}}, {{2, 1}, {4, 1}}}, 2, 1},
      {"proportional in fractions", {{{1, 2}, {1, 3}}, {{3, 1}, {2, 1}}}, 2, 1},
      {"independent near 2^31", {{{2147483647, 1}, {1, 1}}, {{1, 1}, {2147483647, 1}}}, 2, 2},
      {"a zero row", {{{0, 1}, {0, 5}}, {{0, 0}, {3, 1}}}, 2, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(exactRankOfRows(c.rows, c.columns), c.rank) << c.what;
}

TEST(ExactEquals, CellAgainstARational) {
  const BigRational big(BigInt(1) << 70);
  EXPECT_TRUE(exactEquals(1, 2, BigRational(1, 2)));
  EXPECT_TRUE(exactEquals(2, 4, BigRational(1, 2)));
  EXPECT_TRUE(exactEquals(-1, -2, BigRational(1, 2)));
  EXPECT_FALSE(exactEquals(-1, 2, BigRational(1, 2)));
  EXPECT_TRUE(exactEquals(7, 0, 7));
  EXPECT_TRUE(exactEquals(-2147483648, -1, BigRational(BigInt(2147483648U))));
  EXPECT_FALSE(exactEquals(2147483647, 1, big));
  EXPECT_FALSE(exactEquals(0, 1, big));
}

}  // namespace
}  // namespace linalg
