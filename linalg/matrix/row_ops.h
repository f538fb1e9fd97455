// Elementary row and column operations on one matrix: the row primitives the
// experts and the start-up inversion use, the operations of work inside a
// matrix (F1..F10 there), and paired mode, which repeats most of them on the
// next draft matrix. Nothing here draws or reads a key.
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

// --- marks, and the steps of the operations below ------------------------------------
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

// --- the operations of work inside a matrix -----------------------------------------------
// Each acts on m at its cursor, with m's marks and multipliers, and returns
// whether m changed. Those that paired mode repeats (F3..F8) act on
// `partner` too, m's successor (null outside paired mode): with m's marks,
// cursor and multipliers, none of which the operation on m changes.

// F3: the cursor row := multiplier1 * marked row 1 + multiplier2 * marked row 2.
bool applyRowCombination(MatrixRecord& m, MatrixRecord* partner);
// F4: the cursor row scaled by the multiplier of its mark.
bool applyRowScaling(MatrixRecord& m, MatrixRecord* partner);
// F5, F6: the marked rows (columns) exchanged.
bool applyRowExchange(MatrixRecord& m, MatrixRecord* partner);
bool applyColumnExchange(MatrixRecord& m, MatrixRecord* partner);
// F7, F8: the cursor row (column) removed.
bool applyRowDeletion(MatrixRecord& m, MatrixRecord* partner);
bool applyColumnDeletion(MatrixRecord& m, MatrixRecord* partner);
// F9, F10: a zero row (column) inserted at the cursor; never repeated on a
// partner.
bool applyZeroRowInsertion(MatrixRecord& m);
bool applyZeroColumnInsertion(MatrixRecord& m);

}  // namespace linalg
