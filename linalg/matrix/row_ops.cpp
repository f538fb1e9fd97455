/*
 * Elementary row and column operations on matrices of fractions whose rows and columns count from
 * 1. The inversion repeats single pivot steps on two records until the first is diagonal, then
 * scales the second and puts its rows in order. The interactive operations take the matrix to
 * change and a second record that supplies marks and multipliers. Their outer wrappers read the
 * cursor once and run the same operation on the current matrix and then on its partner, so both
 * are changed at the same place.
 */
#include "linalg/matrix/row_ops.h"

#include <array>
#include <utility>

namespace linalg {

using orv::Fraction;

void scaleRow(MatrixRecord& m, int i, Fraction f) {
  for (int k = 1; k <= m.columns; ++k)
    setCell(m, i, k, orv::multiply(cellValue(m, i, k), f));
}

// The gcd looks at columns 1..n only, but the whole row is scaled. With n = 2 the row 4 6 3 gives
// g = 2 and becomes 2 3 3/2.
int32_t divideRowByGcd(MatrixRecord& m, int i, int n) {
  int32_t g = 0;  // gcd of no numbers yet
  for (int k = 1; k <= n; ++k) {
    const int32_t v = m.num(i, k);
    if (v == 0) continue;
    g = (g == 0) ? orv::gcd(v, v) : orv::gcd(g, v);
  }
  // A row of zeros would otherwise be scaled by 1/0.
  if (g == 0) g = 1;
  scaleRow(m, i, Fraction{1, g});
  return g;
}

void addMultipleOfRow(MatrixRecord& m, int a, int b, Fraction f, int32_t e) {
  for (int k = 1; k <= m.columns; ++k) {
    const Fraction fromA = orv::multiply(f, cellValue(m, a, k));
    // The multiplication by e wraps on overflow and leaves the denominator as it is.
    const Fraction fromB{orv::wrapMul(e, m.num(b, k)), m.den(b, k)};
    setCell(m, b, k, orv::add(fromA, fromB));
  }
}

void exchangeRows(MatrixRecord& m, int a, int b) {
  for (int k = 1; k <= m.columns; ++k) {
    std::swap(m.num(a, k), m.num(b, k));
    std::swap(m.den(a, k), m.den(b, k));
  }
}

void exchangeColumns(MatrixRecord& m, int a, int b) {
  for (int k = 1; k <= m.rows; ++k) {
    std::swap(m.num(k, a), m.num(k, b));
    std::swap(m.den(k, a), m.den(k, b));
  }
}

namespace {

// More means that one operation was carried out and the caller has to step again. Done means that
// the diagonal has no zero and everything off it is zero.
enum class Step { More, Done, Singular };

// One pivot step of the Gauss-Jordan inversion. Column exchanges of d are
// remembered in `columnOrder` so that the inverse can be put right after.
Step pivotStep(MatrixRecord& d, MatrixRecord& work, std::array<int, kMaxSize + 1>& columnOrder) {
  const int n = d.rows;
  // Clearing comes first: while a nonzero diagonal entry still has a nonzero entry above or below
  // it, that entry is eliminated and the step ends.
  for (int i = 1; i <= n; ++i) {
    if (d.num(i, i) == 0) continue;
    for (int j = 1; j <= n; ++j) {
      if (j == i || d.num(j, i) == 0) continue;
      // -d(j,i) / d(i,i)
      const Fraction f = orv::multiply(Fraction{orv::wrapNeg(d.num(j, i)), d.den(j, i)},
                                       Fraction{d.den(i, i), d.num(i, i)});
      // With d(i,i) = 2 and d(j,i) = 3, f is -3/2 and the entry becomes 3 - 3/2 * 2 = 0. The same
      // operation on work keeps the two records in step.
      addMultipleOfRow(d, i, j, f, 1);
      addMultipleOfRow(work, i, j, f, 1);
      return Step::More;
    }
  }
  // Reached only when the columns of all nonzero diagonal entries are cleared. The first zero on
  // the diagonal needs a new pivot, sought below it and then to its right, so finished pivots
  // before it stay in place.
  for (int i = 1; i <= n; ++i) {
    if (d.num(i, i) != 0) continue;
    for (int j = i + 1; j <= n; ++j) {
      if (d.num(j, i) == 0) continue;
      exchangeRows(d, i, j);
      exchangeRows(work, i, j);
      return Step::More;
    }
    for (int k = i + 1; k <= d.columns; ++k) {
      if (d.num(i, k) == 0) continue;
      exchangeColumns(d, i, k);
      // Work is not touched here. The exchange is only noted, and the caller applies it to the
      // rows of the result.
      std::swap(columnOrder[i], columnOrder[k]);
      return Step::More;
    }
    // Row i is zero to the left as well, because those columns have pivots and were cleared. The
    // whole row is therefore zero and no inverse exists.
    return Step::Singular;
  }
  return Step::Done;
}

}  // namespace

bool invertByGaussJordan(const MatrixRecord& a, MatrixRecord& d, MatrixRecord& work,
                         const MatrixRecord& identity) {
  // The record assignments below overwrite the links too, so each record's own links are saved and
  // put back to keep its place in the list.
  MatrixRecord* const dNext = d.next;
  MatrixRecord* const dPrev = d.prev;
  MatrixRecord* const wNext = work.next;
  MatrixRecord* const wPrev = work.prev;
  work = identity;
  work.rows = a.rows;
  work.columns = a.columns;
  work.next = wNext;
  work.prev = wPrev;
  d = a;
  d.next = dNext;
  d.prev = dPrev;

  // Entry i names the original column now standing at i; entry 0 is unused.
  std::array<int, kMaxSize + 1> columnOrder{0, 1, 2, 3, 4, 5, 6};
  // Each step makes progress on a regular matrix; the bound only guards
  // against cycling on a singular one.
  Step step = Step::More;
  for (int guard = 0; guard < 10000 && step == Step::More; ++guard) {
    step = pivotStep(d, work, columnOrder);
  }
  // Also taken when the guard runs out with steps still pending.
  if (step != Step::Done) return false;

  // d is diagonal now, so multiplying row i of work by the reciprocal of d(i,i) completes the
  // inverse, apart from the order of its rows.
  for (int i = 1; i <= d.rows; ++i)
    scaleRow(work, i, Fraction{d.den(i, i), d.num(i, i)});
  // A column exchange of d exchanges the rows of its inverse.
  MatrixRecord result = work;
  // If columns 1 and 2 were exchanged, columnOrder[1] is 2 and row 1 of work goes to row 2.
  // Reading from work while writing to result keeps unread rows intact.
  for (int i = 1; i <= d.rows; ++i) {
    for (int k = 1; k <= work.columns; ++k) {
      setCell(result, columnOrder[i], k, cellValue(work, i, k));
    }
  }
  result.next = dNext;
  result.prev = dPrev;
  d = result;
  return true;
}

namespace {

// A mark of -1 is free. Both marks are compared with k before a free one is taken, so one line
// cannot get both. With marks 2 and 5, toggling 2 frees the first mark, and toggling 3 then fills
// it.
MarkChange toggleLineMark(int16_t& mark1, int16_t& mark2, std::array<FractionPair, 2>& multipliers,
                          int k) {
  if (mark1 == k) {
    mark1 = -1;
    multipliers[0] = {1, 1};
    return MarkChange::Cleared;
  }
  if (mark2 == k) {
    mark2 = -1;
    multipliers[1] = {1, 1};
    return MarkChange::Cleared;
  }
  if (mark1 == -1) {
    mark1 = static_cast<int16_t>(k);
    return MarkChange::Marked1;
  }
  if (mark2 == -1) {
    mark2 = static_cast<int16_t>(k);
    return MarkChange::Marked2;
  }
  return MarkChange::Unchanged;
}

bool bothSet(int16_t a, int16_t b) {
  return a != -1 && b != -1;
}

}  // namespace

MarkChange toggleRowMark(MatrixRecord& m, int r) {
  return toggleLineMark(m.markedRow1, m.markedRow2, m.rowMultipliers, r);
}

MarkChange toggleColumnMark(MatrixRecord& m, int c) {
  return toggleLineMark(m.markedColumn1, m.markedColumn2, m.columnMultipliers, c);
}

bool addMarkedRows(MatrixRecord& t, const MatrixRecord& s, int r) {
  if (!bothSet(s.markedRow1, s.markedRow2)) return false;
  const int a = s.markedRow1;
  const int b = s.markedRow2;
  const Fraction m1 = toFraction(s.rowMultipliers[0]);
  const Fraction m2 = toFraction(s.rowMultipliers[1]);
  // Both source cells are read before the target is written, so r may itself be a marked row.
  for (int k = 1; k <= t.columns; ++k) {
    const Fraction sum =
        orv::add(orv::multiply(m1, cellValue(t, a, k)), orv::multiply(m2, cellValue(t, b, k)));
    setCell(t, r, k, sum);
  }
  return true;
}

bool multiplyRowByMultiplier(MatrixRecord& t, const MatrixRecord& s, int r) {
  if (r == s.markedRow1) {
    scaleRow(t, r, toFraction(s.rowMultipliers[0]));
  } else if (r == s.markedRow2) {
    scaleRow(t, r, toFraction(s.rowMultipliers[1]));
  } else {
    return false;
  }
  return true;
}

bool exchangeMarkedRows(MatrixRecord& t, const MatrixRecord& s) {
  if (!bothSet(s.markedRow1, s.markedRow2)) return false;
  const int a = s.markedRow1;
  const int b = s.markedRow2;
  exchangeRows(t, a, b);
  // The marks keep their row numbers, so swapping the multipliers lets each one follow its row.
  std::swap(t.rowMultipliers[0], t.rowMultipliers[1]);
  return true;
}

bool exchangeMarkedColumns(MatrixRecord& t, const MatrixRecord& s) {
  if (!bothSet(s.markedColumn1, s.markedColumn2)) return false;
  const int a = s.markedColumn1;
  const int b = s.markedColumn2;
  exchangeColumns(t, a, b);
  // Labels are indexed from 0, columns from 1.
  std::swap(t.unknownLabels[a - 1], t.unknownLabels[b - 1]);
  if (&t == &s) std::swap(t.columnMultipliers[0], t.columnMultipliers[1]);
  return true;
}

bool deleteRow(MatrixRecord& t, int r) {
  if (t.rows <= 1) return false;
  // Going upwards, each row is copied before it is overwritten: deleting row 2 of 4 moves 3 to 2,
  // then 4 to 3.
  for (int i = r + 1; i <= t.rows; ++i) {
    for (int k = 1; k <= t.columns; ++k) {
      t.num(i - 1, k) = t.num(i, k);
      t.den(i - 1, k) = t.den(i, k);
    }
  }
  --t.rows;
  return true;
}

bool deleteColumn(MatrixRecord& t, int c) {
  if (t.columns <= 1) return false;
  for (int k = c + 1; k <= t.columns; ++k) {
    for (int i = 1; i <= t.rows; ++i) {
      t.num(i, k - 1) = t.num(i, k);
      t.den(i, k - 1) = t.den(i, k);
    }
  }
  --t.columns;
  return true;
}

bool insertZeroRow(MatrixRecord& t, int r) {
  if (t.rows >= kMaxSize) return false;
  ++t.rows;
  // Runs from the bottom up. Inserting at 2 in three rows moves 3 to 4, then 2 to 3; the other
  // direction would copy row 2 into every row below it.
  for (int i = t.rows; i > r; --i) {
    for (int k = 1; k <= t.columns; ++k) {
      t.num(i, k) = t.num(i - 1, k);
      t.den(i, k) = t.den(i - 1, k);
    }
  }
  for (int k = 1; k <= t.columns; ++k)
    setCell(t, r, k, Fraction{0, 1});
  return true;
}

bool insertZeroColumn(MatrixRecord& t, int c) {
  if (t.columns >= kMaxSize) return false;
  ++t.columns;
  // From right to left for the same reason as in the row insertion.
  for (int k = t.columns; k > c; --k) {
    for (int i = 1; i <= t.rows; ++i) {
      t.num(i, k) = t.num(i, k - 1);
      t.den(i, k) = t.den(i, k - 1);
    }
  }
  for (int i = 1; i <= t.rows; ++i)
    setCell(t, i, c, Fraction{0, 1});
  return true;
}

namespace {

// `operation` on m, then on its partner when there is one.
template <typename Operation>
bool onMatrixAndPartner(MatrixRecord& m, MatrixRecord* partner, Operation operation) {
  const bool changed = operation(m);
  // A partner that is m itself is skipped, since a second exchange would undo the first. The
  // partner's own outcome is not reported.
  if (partner != nullptr && partner != &m) operation(*partner);
  return changed;
}

}  // namespace

bool applyRowCombination(MatrixRecord& m, MatrixRecord* partner) {
  const int r = m.cursorRow;
  // The lambda reads marks and multipliers from m even when t is the partner, which works because
  // addMarkedRows changes only cells.
  return onMatrixAndPartner(m, partner, [&](MatrixRecord& t) { return addMarkedRows(t, m, r); });
}

bool applyRowScaling(MatrixRecord& m, MatrixRecord* partner) {
  const int r = m.cursorRow;
  return onMatrixAndPartner(m, partner,
                            [&](MatrixRecord& t) { return multiplyRowByMultiplier(t, m, r); });
}

bool applyRowExchange(MatrixRecord& m, MatrixRecord* partner) {
  // The run on m swaps m's multipliers but leaves its marks alone, and the marks are all the
  // second run takes from m.
  return onMatrixAndPartner(m, partner, [&](MatrixRecord& t) { return exchangeMarkedRows(t, m); });
}

bool applyColumnExchange(MatrixRecord& m, MatrixRecord* partner) {
  return onMatrixAndPartner(m, partner,
                            [&](MatrixRecord& t) { return exchangeMarkedColumns(t, m); });
}

bool applyRowDeletion(MatrixRecord& m, MatrixRecord* partner) {
  // The partner loses the row at m's cursor, not at its own.
  const int r = m.cursorRow;
  return onMatrixAndPartner(m, partner, [&](MatrixRecord& t) { return deleteRow(t, r); });
}

bool applyColumnDeletion(MatrixRecord& m, MatrixRecord* partner) {
  const int c = m.cursorColumn;
  return onMatrixAndPartner(m, partner, [&](MatrixRecord& t) { return deleteColumn(t, c); });
}

bool applyZeroRowInsertion(MatrixRecord& m) {
  // Fails without a change when the matrix already has kMaxSize rows.
  return insertZeroRow(m, m.cursorRow);
}

bool applyZeroColumnInsertion(MatrixRecord& m) {
  return insertZeroColumn(m, m.cursorColumn);
}

}  // namespace linalg
