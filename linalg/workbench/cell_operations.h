// The ten F-key operations of work inside a draft matrix on screen: the
// multiplier prompts of F1 and F2, the named row and column operations of
// F3..F10 (linalg/matrix/row_ops.h) with paired mode, the lines that move
// when a row goes or comes, and the redraw.
#pragma once

#include "common/keys.h"

namespace linalg {

// Runs F-key operation `fkey` (F1..F10) on draftCurrent at its cursor. Gives
// the error beep when a cell result wrapped in 32 bits.
void fKeyOperation(orv::KeyCode fkey);

}  // namespace linalg
