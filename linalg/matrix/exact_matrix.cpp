/*
 * Answers rank, factor and product questions about matrix records without rounding or wraparound.
 * Most functions wrap their work in a generic lambda that exactly() runs on 64-bit integers and,
 * after an Overflow, from the start on GMP integers; since all working state is local to the
 * lambda and the records are const, nothing of the first run survives. Rank questions copy the
 * cells into IntegerRows for eliminate() to reduce; the yes/no checks sum reduced Ratios and stop
 * at the first mismatch. The last three functions use mpq_class directly.
 */
#include "linalg/matrix/exact_matrix.h"

#include <utility>

#include <algorithm>

#include "linalg/matrix/exact_engine.h"

namespace linalg {

using exact::BigInt;
using exact::Checked64;
using exact::exactly;
using exact::IntegerRows;
using exact::Ratio;

namespace {

// Keeps sizes within the fixed arrays of IntegerRows: -3 becomes 0 and 9 becomes 6.
int clampedSize(int16_t n) {
  return std::clamp<int>(n, 0, kMaxSize);
}

mpq_class toMpq(const Ratio<Checked64>& r) {
  mpq_class q;
  mpz_set_si(q.get_num_mpz_t(), r.num.value());
  mpz_set_si(q.get_den_mpz_t(), r.den.value());
  return q;  // already reduced, denominator positive
}

mpq_class toMpq(const Ratio<BigInt>& r) {
  return mpq_class(r.num, r.den);
}

}  // namespace

ExactReduction exactReduction(const MatrixRecord& m) {
  return exactly([&]<class Int>() {
    IntegerRows<Int> rows = IntegerRows<Int>::of(m, clampedSize(m.rows), clampedSize(m.columns));
    const exact::Elimination<Int> e = exact::eliminate(rows);
    // The factor leaves as mpq_class because exactly() deduces one return type for both integer
    // types. For rows (1/2, 1) and (1, 4), row 1 becomes (1, 2) with scale 2, the last pivot is 2
    // and the factor 2/2 = 1.
    return ExactReduction{e.rank, e.rows, toMpq(e.factor)};
  });
}

int exactRank(const MatrixRecord& m, int columns) {
  return exactly([&]<class Int>() {
    IntegerRows<Int> rows =
        IntegerRows<Int>::of(m, clampedSize(m.rows), std::clamp(columns, 0, kMaxSize));
    return exact::eliminate(rows).rank;
  });
}

// The added row may be the seventh, for which IntegerRows has room. A result equal to exactRank(m)
// means that the row depends linearly on those of m.
int exactRankWithRow(const MatrixRecord& m, const MatrixRecord& extra, int row) {
  return exactly([&]<class Int>() {
    IntegerRows<Int> rows = IntegerRows<Int>::of(m, clampedSize(m.rows), clampedSize(m.columns));
    rows.addRecordRow(extra, row);
    return exact::eliminate(rows).rank;
  });
}

bool exactProductIsIdentity(const MatrixRecord& a, const MatrixRecord& b) {
  return exactly([&]<class Int>() {
    for (int i = 1; i <= a.rows; ++i) {
      for (int j = 1; j <= b.columns; ++j) {
        Ratio<Int> sum;
        for (int k = 1; k <= a.columns; ++k)
          sum = sum + exact::cellRatio<Int>(a, i, k) * exact::cellRatio<Int>(b, k, j);
        if (!(sum == exact::ratioOf<Int>(i == j ? 1 : 0, 1))) return false;
      }
    }
    return true;
  });
}

bool exactRowsOrthogonal(const MatrixRecord& m, int i, int j) {
  return exactly([&]<class Int>() {
    Ratio<Int> sum;
    for (int k = 1; k <= m.columns; ++k)
      sum = sum + exact::cellRatio<Int>(m, i, k) * exact::cellRatio<Int>(m, j, k);
    // The numerator alone decides, since the denominator of a reduced Ratio is positive.
    return exact::isZero(sum.num);
  });
}

// The right sides stand in column unknowns + 1, so `unknowns` is at most 5.
bool exactSolves(const MatrixRecord& system, int unknowns, const MatrixRecord& b, int row,
                 bool addFirstRow) {
  return exactly([&]<class Int>() {
    for (int i = 1; i <= system.rows; ++i) {
      Ratio<Int> sum;
      for (int j = 1; j <= unknowns; ++j) {
        Ratio<Int> x = exact::cellRatio<Int>(b, row, j);
        if (addFirstRow) x = x + exact::cellRatio<Int>(b, 1, j);
        sum = sum + exact::cellRatio<Int>(system, i, j) * x;
      }
      if (!(sum == exact::cellRatio<Int>(system, i, unknowns + 1))) return false;
    }
    return true;
  });
}

mpq_class exactValue(int32_t num, int32_t den) {
  mpq_class q(mpz_class(num), mpz_class(den == 0 ? 1 : den));
  q.canonicalize();
  return q;
}

RationalMatrix exactCells(const MatrixRecord& m) {
  RationalMatrix out(static_cast<size_t>(m.rows),
                     std::vector<mpq_class>(static_cast<size_t>(m.columns)));
  for (int r = 1; r <= m.rows; ++r)
    for (int c = 1; c <= m.columns; ++c)
      out[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)] =
          exactValue(m.num(r, c), m.den(r, c));
  return out;
}

int rationalRank(RationalMatrix a) {
  const size_t rows = a.size();
  const size_t cols = rows == 0 ? 0 : a[0].size();
  size_t rank = 0;
  for (size_t c = 0; c < cols && rank < rows; ++c) {
    size_t p = rank;
    while (p < rows && a[p][c] == 0)
      ++p;
    if (p == rows) continue;
    std::swap(a[p], a[rank]);
    for (size_t r = rank + 1; r < rows; ++r) {
      if (a[r][c] == 0) continue;
      // Taken before the inner loop, whose first step already clears a[r][c].
      const mpq_class f = a[r][c] / a[rank][c];
      for (size_t k = c; k < cols; ++k)
        a[r][k] -= f * a[rank][k];
    }
    ++rank;
  }
  return static_cast<int>(rank);
}

}  // namespace linalg
