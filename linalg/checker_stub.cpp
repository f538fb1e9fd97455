// The answer check until the checks join the workbench: no keyword has a
// check yet, so nothing is shown.
#include "linalg/checker.h"

namespace linalg {

void runAnswerChecks() {}

}  // namespace linalg
