// The exact engine: one exact matrix, its one elimination, its
// characteristic polynomial and the sums of products of the answer checks,
// written once for any integer type of exact_integers.h and run through
// exactly(), so that every result is the one exact rational arithmetic
// gives, whatever size the intermediate values reach.
//
// Conventions:
// - A cell of a record (or any num/den pair given) is the rational num/den,
//   a zero denominator read as 1 (as the fraction code reads it); nothing
//   here changes a record.
// - A Matrix holds each row as integers over a positive denominator of its
//   own: the row's rationals times the least common multiple of their
//   denominators. toCommonDenominator() gives every row the same one, as
//   the characteristic polynomial and products need.
// - The elimination is fraction-free, by Bareiss's rule, row k := (p * row
//   k - a(k,i) * row i) / previous pivot, whose divisions are exact. An entry
//   is 0 exactly when the same entry of the rational elimination is, so the
//   engine takes the pivots, exchanges and zero rows of silentRank
//   (silent_rank.h) in the same order, and its factor is silentRank's exact
//   value. It runs in 64 bits while the values fit and goes on in BigInt
//   from the step where they stopped fitting, keeping the work done.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "linalg/matrix/exact_integers.h"
#include "linalg/matrix/matrix_record.h"

namespace linalg::exact {

// The denominator of a cell as the engine reads it: 0 is read as 1.
constexpr int32_t denominatorAsRead(int32_t den) {
  return den == 0 ? 1 : den;
}

// --- rationals ----------------------------------------------------------------------
// num/den with den > 0, reduced.
template <class Int>
struct Ratio {
  Int num{0};
  Int den{1};
};

template <class Int>
Ratio<Int> reduced(Int num, Int den) {
  if (isNegative(den)) {
    num = -num;
    den = -den;
  }
  if (isZero(num)) return {Int(0), Int(1)};
  const Int g = gcdOf(num, den);
  return {quotient(num, g), quotient(den, g)};
}

template <class Int>
Ratio<Int> ratioOf(int32_t num, int32_t den) {
  return reduced(Int(num), Int(denominatorAsRead(den)));
}

template <class Int>
Ratio<Int> cellRatio(const MatrixRecord& m, int r, int c) {
  return ratioOf<Int>(m.num(r, c), m.den(r, c));
}

template <class Int>
Ratio<Int> operator+(const Ratio<Int>& x, const Ratio<Int>& y) {
  return reduced<Int>(x.num * y.den + y.num * x.den, x.den * y.den);
}

template <class Int>
Ratio<Int> operator*(const Ratio<Int>& x, const Ratio<Int>& y) {
  return reduced<Int>(x.num * y.num, x.den * y.den);
}

// Equal values (both reduced).
template <class Int>
bool operator==(const Ratio<Int>& x, const Ratio<Int>& y) {
  return x.num == y.num && x.den == y.den;
}

// --- the exact matrix ---------------------------------------------------------------------
// A rational cell as read: num/den, den 0 read as 1.
struct Cell {
  int32_t num = 0;
  int32_t den = 1;
};

// Up to seven rows (a task's six and one more vector) of up to six
// integers, row r standing for a[r] / denominator[r].
template <class Int>
struct Matrix {
  static constexpr int kMaxRows = kMaxSize + 1;
  int rows = 0;
  int columns = 0;
  std::array<std::array<Int, kMaxSize>, kMaxRows> a{};
  std::array<Int, kMaxRows> denominator{};

  // Appends the row whose cell c (0-based, 0..columns-1) is cell(c), made
  // whole.
  template <class CellAt>
  void addRow(CellAt cell) {
    const size_t r = static_cast<size_t>(rows++);
    Int lcm(1);
    bool whole = true;
    for (int c = 0; c < columns; ++c) {
      const int32_t d = denominatorAsRead(cell(c).den);
      if (d == 1) continue;
      whole = false;
      const Int magnitude = d < 0 ? Int(-static_cast<int64_t>(d)) : Int(d);
      lcm = quotient(lcm, gcdOf(lcm, magnitude)) * magnitude;
    }
    for (int c = 0; c < columns; ++c) {
      const Cell v = cell(c);
      Int x(v.num);
      if (!whole) x = x * quotient(lcm, Int(denominatorAsRead(v.den)));
      a[r][static_cast<size_t>(c)] = x;
    }
    denominator[r] = lcm;
  }
  // Appends row r of m, columns 1..columns.
  void addRecordRow(const MatrixRecord& m, int r) {
    addRow([&](int c) { return Cell{m.num(r, c + 1), m.den(r, c + 1)}; });
  }
  // Rows 1..rows and columns 1..columns of m.
  static Matrix of(const MatrixRecord& m, int rows, int columns) {
    Matrix out;
    out.columns = columns;
    for (int r = 1; r <= rows; ++r)
      out.addRecordRow(m, r);
    return out;
  }

  // Every row over the least common multiple of the denominators.
  void toCommonDenominator() {
    Int lcm(1);
    for (int r = 0; r < rows; ++r)
      lcm = quotient(lcm, gcdOf(lcm, denominator[static_cast<size_t>(r)])) *
            denominator[static_cast<size_t>(r)];
    for (int r = 0; r < rows; ++r) {
      Int& d = denominator[static_cast<size_t>(r)];
      if (d == lcm) continue;
      const Int factor = quotient(lcm, d);
      for (int c = 0; c < columns; ++c)
        at(r, c) = at(r, c) * factor;
      d = lcm;
    }
  }
  // Subtracts num/den (den > 0) from the diagonal.
  void subtractFromDiagonal(const Int& num, const Int& den) {
    const bool whole = den == Int(1);
    for (int r = 0; r < rows; ++r) {
      Int& d = denominator[static_cast<size_t>(r)];
      if (!whole) {
        for (int c = 0; c < columns; ++c)
          at(r, c) = at(r, c) * den;
      }
      if (r < columns) at(r, r) = at(r, r) - num * d;
      if (!whole) d = d * den;
    }
  }
  // This matrix times y, whose rows share one denominator.
  Matrix times(const Matrix& y) const {
    Matrix out;
    out.rows = rows;
    out.columns = y.columns;
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < y.columns; ++j) {
        Int sum(0);
        for (int k = 0; k < columns; ++k)
          sum = sum + a[static_cast<size_t>(i)][static_cast<size_t>(k)] * y.at(k, j);
        out.at(i, j) = sum;
      }
      out.denominator[static_cast<size_t>(i)] =
          denominator[static_cast<size_t>(i)] * y.denominator[0];
    }
    return out;
  }

  Int& at(int r, int c) { return a[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
  const Int& at(int r, int c) const { return a[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
  bool rowIsZero(int r) const {
    for (int c = 0; c < columns; ++c)
      if (!isZero(at(r, c))) return false;
    return true;
  }
  void exchangeRows(int x, int y) {
    std::swap(a[static_cast<size_t>(x)], a[static_cast<size_t>(y)]);
    std::swap(denominator[static_cast<size_t>(x)], denominator[static_cast<size_t>(y)]);
  }
  void deleteRow(int r) {
    for (int k = r + 1; k < rows; ++k)
      exchangeRows(k - 1, k);
    --rows;
  }
  void exchangeColumns(int x, int y) {
    for (int r = 0; r < rows; ++r)
      std::swap(at(r, x), at(r, y));
  }
};

// m in big integers, into `big` (whose integers keep their storage).
inline void copyInto(const Matrix<Checked64>& m, Matrix<BigInt>& big) {
  big.rows = m.rows;
  big.columns = m.columns;
  for (int r = 0; r < m.rows; ++r) {
    for (int c = 0; c < m.columns; ++c)
      assign(big.at(r, c), m.at(r, c).value());
    assign(big.denominator[static_cast<size_t>(r)], m.denominator[static_cast<size_t>(r)].value());
  }
}

// --- the elimination ------------------------------------------------------------------------
// Where an elimination stands: step i (0-based) not begun while k is 0, else
// about to compute entry (k, j) of step i.
template <class Int>
struct EliminationState {
  int i = 0;
  int k = 0;
  int j = 0;
  Int previous{1};
  bool exchangesOdd = false;
  bool zeroRowMet = false;
  bool rankZero = false;
  Int scratch{0};
};

// Runs the elimination of m (0-based rows and columns) on from `s` to upper
// triangular form. False, with m and s a state to go on from, when a
// 64-bit step does not fit.
template <class Int>
bool advance(Matrix<Int>& m, EliminationState<Int>& s) {
  while (s.i < m.rows) {
    const int i = s.i;
    if (s.k == 0) {
      if (m.rowIsZero(i)) {
        s.zeroRowMet = true;
        if (m.rows == 1) {
          s.rankZero = true;
          return true;
        }
        m.deleteRow(i);
        continue;
      }
      // Columns 0..i-1 of row i are cleared and the row is not zero, so it
      // has an entry in a column i.. (and i < columns).
      if (isZero(m.at(i, i))) {
        int k = i + 1;
        while (k < m.rows && isZero(m.at(k, i)))
          ++k;
        if (k < m.rows) {
          m.exchangeRows(i, k);
        } else {
          int j = i + 1;
          while (j < m.columns - 1 && isZero(m.at(i, j)))
            ++j;
          m.exchangeColumns(i, j);
        }
        s.exchangesOdd = !s.exchangesOdd;
      }
      s.k = i + 1;
      s.j = i + 1;
    }
    // The position in locals, stored back where a step does not fit; a
    // 64-bit pivot and previous pivot too, which the stores into the
    // entries would otherwise make the compiler read again each time.
    using Held = std::conditional_t<std::is_same_v<Int, Checked64>, const Int, const Int&>;
    Held pivot = m.at(i, i);
    Held previous = s.previous;
    int k = s.k;
    int j = s.j;
    for (; k < m.rows; ++k, j = i + 1) {
      for (; j < m.columns; ++j) {
        Int& entry = m.at(k, j);
        if (!mulSubQuotientInto(entry, pivot, entry, m.at(k, i), m.at(i, j), previous, s.scratch)) {
          s.k = k;
          s.j = j;
          return false;
        }
      }
      m.at(k, i) = Int(0);
    }
    s.previous = pivot;
    ++s.i;
    s.k = 0;
  }
  return true;
}

// What an elimination leaves.
struct Reduction {
  int rank = 0;
  // Rows left: the rank, or one zero row for rank 0.
  int rows = 0;
  // silentRank's factor: 0 when a zero row was met, else the product of the
  // pivots with the sign of the exchanges (for a square matrix, its
  // determinant). Computed only when asked for.
  BigRational factor;
};

template <class Int>
Reduction reductionOf(const Matrix<Int>& m, const EliminationState<Int>& s, bool withFactor) {
  Reduction out{s.rankZero ? 0 : m.rows, s.rankZero ? 1 : m.rows, BigRational(0)};
  if (s.rankZero || !withFactor || s.zeroRowMet) return out;
  // The pivots of the rational elimination are p1, p2/p1, p3/p2, ...: their
  // product is the last pivot, over the denominators that made the rows
  // whole.
  if constexpr (std::is_same_v<Int, Checked64>) {
    int64_t scale = 1;
    bool fits = true;
    for (int r = 0; r < m.rows && fits; ++r)
      fits = !__builtin_mul_overflow(scale, m.denominator[static_cast<size_t>(r)].value(), &scale);
    if (fits) {
      const Checked64 last = s.exchangesOdd ? -s.previous : s.previous;
      const Checked64 g = scale == 1 ? Checked64(1) : gcdOf(last, Checked64(scale));
      assignLowestTerms(out.factor, quotient(last, g).value(), scale / g.value());
      return out;
    }
  }
  BigInt scale(1);
  for (int r = 0; r < m.rows; ++r)
    scale *= toBig(m.denominator[static_cast<size_t>(r)]);
  BigInt last = toBig(s.previous);
  if (s.exchangesOdd) last = -last;
  out.factor = rationalOf(last, scale);
  return out;
}

inline void copyInto(const EliminationState<Checked64>& s, EliminationState<BigInt>& big) {
  big.i = s.i;
  big.k = s.k;
  big.j = s.j;
  assign(big.previous, s.previous.value());
  big.exchangesOdd = s.exchangesOdd;
  big.zeroRowMet = s.zeroRowMet;
  big.rankZero = s.rankZero;
}

// Reduces m in place to upper triangular form. A Checked64 matrix whose values
// outgrow 64 bits goes on in BigInt from the step it reached.
template <class Int>
Reduction reduce(Matrix<Int>& m, bool withFactor = false) {
  EliminationState<Int> s;
  if (advance(m, s)) return reductionOf(m, s, withFactor);
  if constexpr (std::is_same_v<Int, Checked64>) {
    // One big matrix per thread, so that its integers' storage, grown by
    // one elimination, serves the next.
    thread_local Matrix<BigInt> big;
    thread_local EliminationState<BigInt> bigState;
    copyInto(m, big);
    copyInto(s, bigState);
    advance(big, bigState);
    return reductionOf(big, bigState, withFactor);
  } else {
    return {};  // BigInt steps always fit
  }
}

template <class Int>
int rankOf(Matrix<Int> m) {
  return reduce(m).rank;
}

// --- the characteristic polynomial ------------------------------------------------------------
// The coefficients of |xE - a| of the square integer part of m (its
// denominators left aside) by decreasing power: 1, c1, ..., cn. Berkowitz's
// division-free method: the polynomial of each leading block from that of
// the block before, by a Toeplitz matrix of the products r * B^k * c.
template <class Int>
std::array<Int, kMaxSize + 1> characteristicCoefficients(const Matrix<Int>& m) {
  const int n = m.rows;
  std::array<Int, kMaxSize + 1> p{};
  p[0] = Int(1);
  std::array<Int, kMaxSize + 1> q{};
  std::array<Int, kMaxSize> v{};
  std::array<Int, kMaxSize> w{};
  std::array<Int, kMaxSize + 1> next{};
  for (int k = 0; k < n; ++k) {
    // The first column of the Toeplitz matrix: 1, -a(k,k), -r*c, -r*B*c, ...
    // with B the leading k x k block, c column k and r row k above and left
    // of the diagonal.
    q[0] = Int(1);
    q[1] = -m.at(k, k);
    for (int t = 0; t < k; ++t)
      v[static_cast<size_t>(t)] = m.at(t, k);
    for (int t = 2; t <= k + 1; ++t) {
      Int dot(0);
      for (int u = 0; u < k; ++u)
        dot = dot + m.at(k, u) * v[static_cast<size_t>(u)];
      q[static_cast<size_t>(t)] = -dot;
      if (t == k + 1) break;
      for (int row = 0; row < k; ++row) {
        Int sum(0);
        for (int u = 0; u < k; ++u)
          sum = sum + m.at(row, u) * v[static_cast<size_t>(u)];
        w[static_cast<size_t>(row)] = sum;
      }
      std::swap(v, w);
    }
    for (int i = 0; i <= k + 1; ++i) {
      Int sum(0);
      for (int j = 0; j <= std::min(i, k); ++j)
        sum = sum + q[static_cast<size_t>(i - j)] * p[static_cast<size_t>(j)];
      next[static_cast<size_t>(i)] = sum;
    }
    std::swap(p, next);
  }
  return p;
}

}  // namespace linalg::exact
