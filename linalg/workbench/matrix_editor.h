// Work inside the current draft matrix: the cell cursor, cell input and the
// text-line editor. The F-key operations it runs are cell_operations'.
#pragma once

namespace linalg {

// Home: edits draftCurrent until Esc or Ctrl-C.
void workInsideMatrix();
// Edits the text line of draftCurrent in colour `color`.
void editTextLine(int color);

}  // namespace linalg
