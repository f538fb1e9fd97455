// The exact engine: the silent elimination and the sums of products of the
// answer checks, written once for any integer type of exact_integers.h and
// run through exactly(), so that every result is the one exact rational
// arithmetic gives, whatever size the intermediate values reach.
//
// Conventions:
// - A cell of a record is the rational num/den, a zero denominator read as 1
//   (as the fraction code reads it); nothing here changes a record.
// - The elimination is fraction-free: each row is first multiplied by the
//   least common multiple of its denominators, then eliminated by Bareiss's
//   rule, row k := (p * row k - a(k,i) * row i) / previous pivot, whose
//   divisions are exact. An entry is 0 exactly when the same entry of the
//   rational elimination is, so the engine takes the pivots, exchanges and
//   zero rows of silentRank (silent_rank.h) in the same order, and its
//   factor is silentRank's exact value.
#pragma once

#include <array>
#include <utility>

#include "linalg/matrix/exact_integers.h"
#include "linalg/matrix/matrix_record.h"

namespace linalg::exact {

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
  return reduced(Int(num), Int(den == 0 ? 1 : den));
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

// --- rows of integers ------------------------------------------------------------------
// Up to seven rows (a task's six and one more vector) of up to six integers.
template <class Int>
struct IntegerRows {
  static constexpr int kMaxRows = kMaxSize + 1;
  int rows = 0;
  int columns = 0;
  std::array<std::array<Int, kMaxSize>, kMaxRows> a{};
  // The product of the multipliers that made the rows whole.
  Int scale{1};

  // Appends row r of m, columns 1..columns, made whole.
  void addRecordRow(const MatrixRecord& m, int r) {
    std::array<Int, kMaxSize>& row = a[static_cast<size_t>(rows++)];
    Int lcm(1);
    bool whole = true;
    auto denominator = [&](int c) { return m.den(r, c) == 0 ? 1 : m.den(r, c); };
    for (int c = 1; c <= columns; ++c) {
      const int32_t d = denominator(c);
      if (d == 1) continue;
      whole = false;
      const Int magnitude = d < 0 ? Int(-static_cast<int64_t>(d)) : Int(d);
      lcm = quotient(lcm, gcdOf(lcm, magnitude)) * magnitude;
    }
    for (int c = 1; c <= columns; ++c) {
      Int v(m.num(r, c));
      if (!whole) v = v * quotient(lcm, Int(denominator(c)));
      row[static_cast<size_t>(c - 1)] = v;
    }
    if (!whole) scale = scale * lcm;
  }

  // Rows 1..rows and columns 1..columns of m.
  static IntegerRows of(const MatrixRecord& m, int rows, int columns) {
    IntegerRows out;
    out.columns = columns;
    for (int r = 1; r <= rows; ++r)
      out.addRecordRow(m, r);
    return out;
  }

  Int& at(int r, int c) { return a[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
  bool rowIsZero(int r) const {
    for (int c = 0; c < columns; ++c)
      if (!isZero(a[static_cast<size_t>(r)][static_cast<size_t>(c)])) return false;
    return true;
  }
  void deleteRow(int r) {
    for (int k = r + 1; k < rows; ++k)
      std::swap(a[static_cast<size_t>(k - 1)], a[static_cast<size_t>(k)]);
    --rows;
  }
  void exchangeColumns(int x, int y) {
    for (int r = 0; r < rows; ++r)
      std::swap(at(r, x), at(r, y));
  }
};

// --- the silent elimination -----------------------------------------------------------------
template <class Int>
struct Elimination {
  int rank = 0;
  // Rows left: the rank, or one zero row for rank 0.
  int rows = 0;
  // silentRank's factor: 0 when a zero row was met, else the product of the
  // pivots with the sign of the exchanges (for a square matrix, its
  // determinant).
  Ratio<Int> factor;
};

// Reduces m in place (0-based rows and columns) to upper triangular form.
template <class Int>
Elimination<Int> eliminate(IntegerRows<Int>& m) {
  bool zeroRowMet = false;
  bool negative = false;
  Int previous(1);
  int i = 0;
  while (i < m.rows) {
    if (m.rowIsZero(i)) {
      zeroRowMet = true;
      if (m.rows == 1) return {0, 1, {Int(0), Int(1)}};
      m.deleteRow(i);
      continue;
    }
    // Columns 0..i-1 of row i are cleared and the row is not zero, so it has
    // an entry in a column i.. (and i < columns).
    if (isZero(m.at(i, i))) {
      int k = i + 1;
      while (k < m.rows && isZero(m.at(k, i)))
        ++k;
      if (k < m.rows) {
        std::swap(m.a[static_cast<size_t>(i)], m.a[static_cast<size_t>(k)]);
      } else {
        int j = i + 1;
        while (j < m.columns - 1 && isZero(m.at(i, j)))
          ++j;
        m.exchangeColumns(i, j);
      }
      negative = !negative;
    }
    const Int pivot = m.at(i, i);
    for (int k = i + 1; k < m.rows; ++k) {
      for (int j = i + 1; j < m.columns; ++j)
        m.at(k, j) = mulSubQuotient(pivot, m.at(k, j), m.at(k, i), m.at(i, j), previous);
      m.at(k, i) = Int(0);
    }
    previous = pivot;
    ++i;
  }
  Elimination<Int> out{m.rows, m.rows, {Int(0), Int(1)}};
  // The pivots of the rational elimination are p1, p2/p1, p3/p2, ...: their
  // product is the last pivot, over the multipliers that made the rows whole.
  if (!zeroRowMet) out.factor = reduced<Int>(negative ? -previous : previous, m.scale);
  return out;
}

}  // namespace linalg::exact
