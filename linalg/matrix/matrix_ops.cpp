/*
 * Combines whole records cell by cell with the orv fraction functions, reading through cellValue
 * and storing through setCell. Sizes or row numbers that do not suit an operation are refused
 * before any cell is written.
 */
#include "linalg/matrix/matrix_ops.h"

#include <algorithm>
#include <array>
#include <utility>

#include "linalg/matrix/row_ops.h"

namespace linalg {

using orv::Fraction;

bool addMatrices(const MatrixRecord& a, const MatrixRecord& b, MatrixRecord& out) {
  if (a.rows != b.rows || a.columns != b.columns) return false;
  const int16_t rows = a.rows;
  const int16_t columns = a.columns;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c)
      setCell(out, r, c, orv::add(cellValue(a, r, c), cellValue(b, r, c)));
  out.rows = rows;
  out.columns = columns;
  return true;
}

void scaleMatrix(MatrixRecord& m, Fraction f) {
  for (int r = 1; r <= m.rows; ++r)
    scaleRow(m, r, f);
}

bool multiplyMatrices(const MatrixRecord& a, const MatrixRecord& b, MatrixRecord& out) {
  if (a.columns != b.rows) return false;
  const int16_t rows = a.rows;
  const int16_t columns = b.columns;
  // The products wait here: storing cell (1, 1) at once would spoil row 1 of a for the sum of (1,
  // 2) when out is a.
  std::array<std::array<Fraction, kMaxSize>, kMaxSize> p{};
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= columns; ++j) {
      Fraction sum{0, 1};
      for (int k = 1; k <= a.columns; ++k)
        sum = orv::add(sum, orv::multiply(cellValue(a, i, k), cellValue(b, k, j)));
      p[i - 1][j - 1] = sum;
    }
  }
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= columns; ++j)
      setCell(out, i, j, p[i - 1][j - 1]);
  out.rows = rows;
  out.columns = columns;
  return true;
}

void transpose(MatrixRecord& m) {
  // The larger size makes a 2x3 matrix exchange its column 3 with row 3 too; j < i visits each
  // pair once, as a second visit would undo the exchange.
  const int n = std::max(m.rows, m.columns);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j < i; ++j) {
      std::swap(m.num(i, j), m.num(j, i));
      std::swap(m.den(i, j), m.den(j, i));
    }
  }
  std::swap(m.rows, m.columns);
}

bool dividePolynomialRow(MatrixRecord& m, int p, Fraction a, int t) {
  if (p < 1 || p > m.rows || t < 1 || t > m.rows) return false;
  setCell(m, t, 1, cellValue(m, p, 1));
  // For x^2 - 3x + 2 and a = 1 the row becomes 1, -2, 0: quotient x - 2, remainder 0. With t equal
  // to p it still works, as cell k + 1 is read before it is overwritten.
  for (int k = 1; k < m.columns; ++k) {
    setCell(m, t, k + 1, orv::add(orv::multiply(a, cellValue(m, t, k)), cellValue(m, p, k + 1)));
  }
  return true;
}

}  // namespace linalg
