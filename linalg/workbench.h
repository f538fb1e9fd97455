// The workbench program: start-up, the task prompt, the main loop and the
// end of work; and the key reader every screen uses.
#pragma once

#include "common/keys.h"
#include "linalg/workbench_state.h"
#include "platform/settings.h"

namespace linalg {

// The program: returns its exit code. Resets the whole state first, so it
// can run many times in one process.
int linalgMain(const orv::Settings& settings);

// Clears the workbench state and the records.
void resetWorkbench();
// Builds the scratch matrices and the inverses of the interpolation matrix.
void buildScratchMatrices();

// Reads one key (no echo) into lastKey and lastKeyExtended and returns it.
orv::KeyCode readKey();

}  // namespace linalg
