/*
 * Answers yes-or-no, rank and eigenvalue questions about matrix records by loading cells into
 * local integer matrices or reduced fractions and computing on those. Apart from exactValue and
 * exactEquals, the work runs in a generic lambda given to exactly(), which starts it afresh in
 * BigInt when a Checked64 step throws Overflow. Such a lambda must therefore build its state
 * inside itself and leave captured data alone. Rank questions go through the elimination;
 * identity, orthogonality and solution checks sum fractions directly.
 */
#include "linalg/matrix/exact_matrix.h"

#include <algorithm>
#include <utility>

namespace linalg {

using exact::BigInt;
using exact::exactly;
using exact::fromBig;
using exact::Matrix;
using exact::Ratio;

namespace {

// Keeps a record's size within the fixed arrays of Matrix; a negative size becomes 0, which gives
// an empty matrix of rank 0.
int clampedSize(int16_t n) {
  return std::clamp<int>(n, 0, kMaxSize);
}

// The square matrix of m's rows (m's columns are its rows).
template <class Int>
Matrix<Int> squareOf(const MatrixRecord& m) {
  const int n = clampedSize(m.rows);
  return Matrix<Int>::of(m, n, n);
}

}  // namespace

ExactReduction exactReduction(const MatrixRecord& m) {
  return exactly([&]<class Int>() {
    // The rows are scaled to integers here and the factor divides that scaling out again:
    // diag(1/2, 1/3) becomes diag(1, 1) over denominators 2 and 3, with last pivot 1 and factor
    // 1/6.
    Matrix<Int> rows = Matrix<Int>::of(m, clampedSize(m.rows), clampedSize(m.columns));
    return exact::reduce(rows, true);
  });
}

int exactRank(const MatrixRecord& m, int columns) {
  return exactly([&]<class Int>() {
    Matrix<Int> rows = Matrix<Int>::of(m, clampedSize(m.rows), std::clamp(columns, 0, kMaxSize));
    return exact::reduce(rows).rank;
  });
}

int exactRankWithRow(const MatrixRecord& m, const MatrixRecord& extra, int row) {
  return exactly([&]<class Int>() {
    Matrix<Int> rows = Matrix<Int>::of(m, clampedSize(m.rows), clampedSize(m.columns));
    // Fits even after six rows, since Matrix has room for kMaxSize + 1.
    rows.addRecordRow(extra, row);
    return exact::reduce(rows).rank;
  });
}

bool exactProductIsIdentity(const MatrixRecord& a, const MatrixRecord& b) {
  return exactly([&]<class Int>() {
    for (int i = 1; i <= a.rows; ++i) {
      for (int j = 1; j <= b.columns; ++j) {
        Ratio<Int> sum;
        for (int k = 1; k <= a.columns; ++k)
          sum = sum + exact::cellRatio<Int>(a, i, k) * exact::cellRatio<Int>(b, k, j);
        // Sums are kept reduced with a positive denominator, so comparing the parts compares the
        // values.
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
    return exact::isZero(sum.num);
  });
}

bool exactSolves(const MatrixRecord& system, int unknowns, const MatrixRecord& b, int row,
                 bool addFirstRow) {
  return exactly([&]<class Int>() {
    for (int i = 1; i <= system.rows; ++i) {
      Ratio<Int> sum;
      for (int j = 1; j <= unknowns; ++j) {
        Ratio<Int> x = exact::cellRatio<Int>(b, row, j);
        // Cells 1/2 in the row and 1/3 in row 1 give x = 5/6; with row 1 itself the cells are
        // doubled.
        if (addFirstRow) x = x + exact::cellRatio<Int>(b, 1, j);
        sum = sum + exact::cellRatio<Int>(system, i, j) * x;
      }
      if (!(sum == exact::cellRatio<Int>(system, i, unknowns + 1))) return false;
    }
    return true;
  });
}

BigRational exactValue(int32_t num, int32_t den) {
  return exact::rationalOf(BigInt(num), BigInt(exact::denominatorAsRead(den)));
}

bool exactEquals(int32_t num, int32_t den, const BigRational& x) {
  den = exact::denominatorAsRead(den);
  // num/den = p/q exactly when num * q = p * den.
  const BigInt& p = exact::numeratorOf(x);
  // The references suit both libraries: they bind to GMP's own parts, or extend the life of the
  // values cpp_rational returns.
  const BigInt& q = exact::denominatorOf(x);
  // A 32-bit by 64-bit product fits in 128 bits. A negative den needs no normalizing: 1/-2 against
  // -1/2 compares 1 * 2 with -1 * -2.
  if (exact::fitsInt64(p) && exact::fitsInt64(q))
    return static_cast<__int128>(num) * exact::toInt64(q) ==
           static_cast<__int128>(exact::toInt64(p)) * den;
  return BigInt(num) * q == p * BigInt(den);
}

int exactEigenspaceDimension(const MatrixRecord& m, const BigRational& x) {
  return exactly([&]<class Int>() {
    Matrix<Int> shifted = squareOf<Int>(m);
    // fromBig throws Overflow for a part of x beyond 64 bits, which also sends the computation to
    // BigInt.
    shifted.subtractFromDiagonal(fromBig<Int>(exact::numeratorOf(x)),
                                 fromBig<Int>(exact::denominatorOf(x)));
    // Row denominators may differ here, as scaling a row by a nonzero number keeps the rank.
    // Moving the matrix only copies its int `rows`, so the order in which the operands are
    // evaluated does not matter.
    return shifted.rows - exact::rankOf(std::move(shifted));
  });
}

bool exactIsEigenvector(const MatrixRecord& m, const BigRational& x,
                        std::span<const RationalCell> w) {
  // Checked first because addRow below reads w at each column index of the square matrix. A zero w
  // of the right length satisfies the equation and gives true.
  if (w.size() != static_cast<size_t>(clampedSize(m.rows))) return false;
  return exactly([&]<class Int>() {
    const Matrix<Int> a = squareOf<Int>(m);
    Matrix<Int> u;
    u.columns = a.columns;
    u.addRow([&](int c) { return w[static_cast<size_t>(c)]; });
    const Int p = fromBig<Int>(exact::numeratorOf(x));
    const Int q = fromBig<Int>(exact::denominatorOf(x));
    // Row i of a over d(i), w = u / e and x = p / q: (a(i) . u) / (d(i) e)
    // is x u(i) / e exactly when q (a(i) . u) = p d(i) u(i).
    for (int i = 0; i < a.rows; ++i) {
      Int dot(0);
      for (int j = 0; j < a.columns; ++j)
        dot = dot + a.at(i, j) * u.at(0, j);
      if (!(q * dot == p * a.denominator[static_cast<size_t>(i)] * u.at(0, i))) return false;
    }
    return true;
  });
}

std::vector<int> exactPowerRanks(const MatrixRecord& m, const BigRational& x) {
  return exactly([&]<class Int>() {
    Matrix<Int> shifted = squareOf<Int>(m);
    // times() takes the denominator of y's first row for the whole of y, so the rows must share
    // one before any product. subtractFromDiagonal multiplies them all by the same number and
    // keeps that true.
    shifted.toCommonDenominator();
    shifted.subtractFromDiagonal(fromBig<Int>(exact::numeratorOf(x)),
                                 fromBig<Int>(exact::denominatorOf(x)));
    std::vector<int> ranks{shifted.rows, exact::rankOf(shifted)};
    // Full rank means x is not an eigenvalue, and higher powers would keep the same rank.
    if (ranks[1] == shifted.rows) return ranks;
    Matrix<Int> power = shifted;
    // Ranks of successive powers never rise, and once two agree they stay the same, so the loop
    // ends. For the block with rows (x, 1) and (0, x) the result is 2, 1, 0, 0; for diag(x, y)
    // with y different from x it is 2, 1, 1.
    while (ranks.size() < 3 || ranks[ranks.size() - 1] != ranks[ranks.size() - 2]) {
      power = power.times(shifted);
      // rankOf reduces a copy, leaving `power` intact for the next product.
      ranks.push_back(exact::rankOf(power));
    }
    return ranks;
  });
}

int exactRankOfRows(std::span<const std::vector<RationalCell>> rows, int columns) {
  return exactly([&]<class Int>() {
    Matrix<Int> m;
    m.columns = std::clamp(columns, 0, kMaxSize);
    // Rows past kMaxRows are ignored; those read must hold at least m.columns cells, as their
    // length is not checked.
    for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(Matrix<Int>::kMaxRows); ++r)
      m.addRow([&](int c) { return rows[r][static_cast<size_t>(c)]; });
    return exact::rankOf(std::move(m));
  });
}

}  // namespace linalg
