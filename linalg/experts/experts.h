// The expert menu (F8 in the main menu) and the experts it runs. Each expert
// works on the matrix that is draftCurrent when it is called, leaves its
// results in the draft and the fair copy and in its counter, and returns how
// its run ended.
#pragma once

#include "linalg/matrix/matrix_record.h"
#include "linalg/workbench/expert_kind.h"

namespace linalg {

// How an expert run ended.
enum class ExpertOutcome {
  // It came to its own end: its closing message or last step, a refusal, or
  // a verdict that ends it early.
  Finished,
  // The student left it: Esc at one of its waits, its last one included
  // (and Ctrl-C at the orthogonalization's first page or at the wait that
  // ends the part of an eigenvalue in the Jordan and eigenvector runs).
  Left,
  // Its numbers left the 32-bit range, or a result did not fit into a
  // matrix; the red notice was shown and acknowledged.
  TooLarge,
  // No record was left for a matrix it needed; the error beep sounded.
  OutOfRecords,
};

// Runs the expert menu loop with the draft window active; returns when left.
void expertMenuLoop();

// The expert of `kind` (0 .. kExpertKinds - 1), as the menu runs it on
// draftCurrent.
using Expert = ExpertOutcome (*)(MatrixRecord&);
Expert expertOf(ExpertKind kind);

// F1: brings the matrix to triangular form and reads off its rank.
ExpertOutcome rankExpert(MatrixRecord& m);
// F2: the inverse by the adjoined identity in paired mode.
ExpertOutcome inverseExpert(MatrixRecord& a);
// F3: diagonal form, then the product of the diagonal and the factor; the
// determinant is left in `factor`.
ExpertOutcome determinantExpert(MatrixRecord& m);
// F4: the system whose augmented matrix is `a`, ending in a solution table.
ExpertOutcome systemExpert(MatrixRecord& a);
// The run of F4; when `zeroSystemHasRankZero`, a system whose rows are all
// zero is finished with rank 0 once its last row is left, instead of asking
// again and again to delete that row.
ExpertOutcome solveSystem(MatrixRecord& a, bool zeroSystemHasRankZero);
// Demonstrates whether the system of `a` is consistent; true when it is.
bool consistencyReport(MatrixRecord& a);
// F5: Gram-Schmidt on the rows of `a` into a new matrix after it.
ExpertOutcome orthogonalExpert(MatrixRecord& a);
// F6-F9: Jordan form, characteristic polynomial, rational roots and
// eigenvectors.
ExpertOutcome jordanExpert(MatrixRecord& m);
ExpertOutcome charpolyExpert(MatrixRecord& m);
ExpertOutcome rootsExpert(MatrixRecord& m);
ExpertOutcome eigenvectorExpert(MatrixRecord& m);

}  // namespace linalg
