// The workbench as linalg's start-up leaves it once the task is read, for
// the programs and tests that run its screens or experts on a task of their
// own.
#pragma once

#include "linalg/matrix/matrix_record.h"

namespace linalg {

// The state reset, the three panels open on the current console, the menus
// and help loaded, the scratch matrices built and `task` in both windows
// (placeTask), the draft active. The record budget is the caller's to set
// before.
void startWorkbench(const MatrixRecord& task);

}  // namespace linalg
