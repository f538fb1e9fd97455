// The rank of a matrix found without showing anything: the upper triangular
// Gauss elimination of the rank expert, run to its end on the caller's
// record, every column a coefficient column and no paired matrix. It
// computes in the workbench's 32-bit fractions; the answer checks use its
// exact form, exactReduction (exact_matrix.h).
#pragma once

#include "linalg/matrix/matrix_record.h"

namespace linalg {

// Reduces `m` in place to upper triangular form, deleting zero rows on the
// way, and returns its rank. Afterwards `rows` is the rank (a matrix of rank
// 0 keeps one zero row) and `factor` is the product of the diagonal with the
// sign of the exchanges made: for a square matrix, its determinant (0 when a
// zero row was met). Exchanges of columns carry the unknownLabels along.
//
// `complete`, when given, is false if the elimination had to be cut short
// because entries it should have cleared did not become zero, which only
// happens when the 32-bit arithmetic wrapped; the result is then not exact.
int silentRank(MatrixRecord& m, bool* complete = nullptr);

}  // namespace linalg
