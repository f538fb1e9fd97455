// Elementary row and column operations on one matrix: the row primitives the
// experts and the start-up inversion use, the ten F-key operations of work
// inside a matrix, and paired mode, which repeats most of them on the next
// draft matrix. Nothing here draws or reads a key.
#pragma once

#include <cstdint>

#include "common/fraction.h"
#include "linalg/matrix/matrix_record.h"

namespace linalg {

// --- cells -------------------------------------------------------------------------
inline orv::Fraction cellValue(const MatrixRecord& m, int r, int c) {
  return {m.num(r, c), m.den(r, c)};
}
inline void setCell(MatrixRecord& m, int r, int c, orv::Fraction f) {
  m.num(r, c) = f.num;
  m.den(r, c) = f.den;
}
inline orv::Fraction toFraction(FractionPair p) {
  return {p.num, p.den};
}
inline FractionPair toPair(orv::Fraction f) {
  return {f.num, f.den};
}

// --- row primitives ---------------------------------------------------------------
// Every cell of row i, columns 1..columns, multiplied by f.
void scaleRow(MatrixRecord& m, int i, orv::Fraction f);
// g = gcd of the numerators of row i in columns 1..n; row i is scaled by 1/g.
// Returns g (1 for a row of zeros).
int32_t divideRowByGcd(MatrixRecord& m, int i, int n);
// For each column 1..columns: cell(b) := f * cell(a) + e * cell(b), e
// multiplying the numerator.
void addMultipleOfRow(MatrixRecord& m, int a, int b, orv::Fraction f, int32_t e);
// Exchanges rows a and b over columns 1..columns.
void exchangeRows(MatrixRecord& m, int a, int b);
// Exchanges columns a and b over rows 1..rows (cells only).
void exchangeColumns(MatrixRecord& m, int a, int b);

// Inverts the square matrix `a` into `d` by Gauss-Jordan elimination, doing
// every row operation on `work` as well (`work` starts as `identity` with the
// size of `a`). On success `d` becomes the whole `work` record: the inverse.
// Returns false, `d` holding the stuck elimination, when `a` is singular.
bool invertByGaussJordan(const MatrixRecord& a, MatrixRecord& d, MatrixRecord& work,
                         const MatrixRecord& identity);

// --- the F-key operations as pure functions -------------------------------------------
// `t` is the matrix acted on; `s` supplies the marks and multipliers (the same
// matrix, or the current matrix when `t` is its paired successor).

enum class MarkChange { Cleared, Marked1, Marked2, Unchanged };
// F1 and F2: clears the mark of row (column) k when it has one, resetting its
// multiplier to 1/1; else takes the first free mark; else nothing.
MarkChange toggleRowMark(MatrixRecord& m, int r);
MarkChange toggleColumnMark(MatrixRecord& m, int c);

// F3: cell(r, k) := multiplier1 * cell(markedRow1, k) + multiplier2 *
// cell(markedRow2, k). False (nothing done) unless both row marks are set.
bool addMarkedRows(MatrixRecord& t, const MatrixRecord& s, int r);
// F4: scales row r by the multiplier of its mark. False when r is not marked.
bool multiplyRowByMultiplier(MatrixRecord& t, const MatrixRecord& s, int r);
// F5: exchanges the marked rows and t's own two row multipliers.
bool exchangeMarkedRows(MatrixRecord& t, const MatrixRecord& s);
// F6: exchanges the marked columns and their labels; on the current matrix
// (t == s) also the two column multipliers.
bool exchangeMarkedColumns(MatrixRecord& t, const MatrixRecord& s);
// F7, F8: remove row r (column c); false on a matrix of one row (column).
bool deleteRow(MatrixRecord& t, int r);
bool deleteColumn(MatrixRecord& t, int c);
// F9, F10: a row (column) of 0/1 at r (c); false on a matrix of six.
bool insertZeroRow(MatrixRecord& t, int r);
bool insertZeroColumn(MatrixRecord& t, int c);

// Whether the operation of F-key n (1..10) is repeated on the successor in
// paired mode.
constexpr bool isPairedOperation(int n) {
  return n >= 3 && n <= 8;
}

// The F-key operations F3..F10 at m's cursor: acts on m (and on its successor
// n when paired and n is not null). Returns true when anything changed.
bool applyCellOperation(int fkeyNumber, MatrixRecord& m, MatrixRecord* n);

}  // namespace linalg
