// The expert menu (F8 in the main menu).
#pragma once

namespace linalg {

// Runs the expert menu loop with the draft window active; returns when left.
void expertMenuLoop();

}  // namespace linalg
