// The expert menu (F8 in the main menu) and the experts it runs. Each expert
// works on the matrix that is draftCurrent when it is called and leaves its
// results in the draft and the fair copy, in lastKey and in its counter.
#pragma once

#include "linalg/matrix/matrix_record.h"

namespace linalg {

// Runs the expert menu loop with the draft window active; returns when left.
void expertMenuLoop();

// F1: brings the matrix to triangular form and reads off its rank.
void rankExpert(MatrixRecord& m);
// F2: the inverse by the adjoined identity in paired mode.
void inverseExpert(MatrixRecord& a);
// F3: diagonal form, then the product of the diagonal and the factor; the
// determinant is left in `factor`.
void determinantExpert(MatrixRecord& m);
// F4: the system whose augmented matrix is `a`, ending in a solution table.
void systemExpert(MatrixRecord& a);
// The run of F4; when `zeroSystemHasRankZero`, a system whose rows are all
// zero is finished with rank 0 once its last row is left, instead of asking
// again and again to delete that row.
void solveSystem(MatrixRecord& a, bool zeroSystemHasRankZero);
// Demonstrates whether the system of `a` is consistent; true when it is.
bool consistencyReport(MatrixRecord& a);
// F5: Gram-Schmidt on the rows of `a` into a new matrix after it.
void orthogonalExpert(MatrixRecord& a);
// F6-F9: Jordan form, characteristic polynomial, rational roots and
// eigenvectors.
void jordanExpert(MatrixRecord& m);
void charpolyExpert(MatrixRecord& m);
void rootsExpert(MatrixRecord& m);
void eigenvectorExpert(MatrixRecord& m);

// Whether the last expert run stopped because its numbers wrapped.
bool lastExpertRunWrapped();

}  // namespace linalg
