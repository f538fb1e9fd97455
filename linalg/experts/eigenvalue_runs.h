// What the Jordan-form and eigenvector experts share: the copy of the
// matrix into the fair copy, the eigenvalues from a list or from the inner
// polynomial and root runs, and the stop on a result that does not fit.
#pragma once

#include <string_view>

#include "linalg/matrix/matrix_record.h"

namespace linalg {

// Copies `a` (draftCurrent) into the fair copy with the text line
// "Запоминаем текущую матрицу в чистовике." and waits; false on Esc.
bool keepInFairCopy(MatrixRecord& a);
// Fills the root list from the eigenvalue list of a's text line, or else by
// the characteristic-polynomial expert (unless a's line is a polynomial
// line) and the rational-root expert. False when one of them was left; one
// that stopped (too large, out of records) stops the calling run too.
bool obtainEigenvalues(MatrixRecord& a);
// Whether the student ended the part of an eigenvalue with Ctrl-C at its
// last wait, which leaves the whole run.
bool leftAtValue();
// The red notice of a result that does not fit into a matrix, acknowledged
// with a key; then the run stops (TooLarge).
[[noreturn]] void tooLarge(std::string_view cp866);

}  // namespace linalg
