// The Gauss elimination the experts share: one demonstrated action at a time
// on a matrix of the draft, the deletion of a zero row and the scaling of the
// diagonal to ones.
#pragma once

#include <cstdint>

#include "linalg/matrix/matrix_record.h"

namespace linalg {

// Results of eliminationStep besides the zero rows 1..6.
inline constexpr int16_t kStepDone = 100;       // one action done (or an inconsistent row)
inline constexpr int16_t kStepFinished = 1000;  // nothing is left to do

// The row k (1..6) a result names as a zero row, or 0.
inline int zeroRowOf(int16_t code) {
  const int low = code & 0xFF;
  return low >= 1 && low <= 6 ? low : 0;
}

// One action of the elimination on `m` (draftCurrent), demonstrated in the
// draft window: an exchange of rows or columns to bring a pivot onto the
// diagonal, or the elimination of one entry below (or, when `full`, also
// above) a pivot. With augmentedView the last column is the right-hand side.
int16_t eliminationStep(MatrixRecord& m, bool full);

// Whether row i is 0 in columns 1..columns-1 and not 0 in the last column;
// `row` receives the first such row.
bool hasInconsistentRow(const MatrixRecord& m, int* row = nullptr);

// Deletes the zero row k (a matrix of one row keeps it) with its log line.
void deleteZeroRow(MatrixRecord& m, int k);

// Scales every row whose diagonal entry is not 1 by its inverse, with the
// mark, the multiplier and the log line of each.
void normalizeDiagonal(MatrixRecord& m);

// Clears both row (column) marks; their multipliers return to 1/1.
void clearRowMarks(MatrixRecord& m);
void clearColumnMarks(MatrixRecord& m);

}  // namespace linalg
