// The answer check at the end of work.
#pragma once

namespace linalg {

// For every task keyword in the text line of fairFirst, runs the check of
// that kind on the last fair-copy record and shows its verdict.
void runAnswerChecks();

}  // namespace linalg
