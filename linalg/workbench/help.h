// The help viewer and the credits screen.
#pragma once

namespace linalg {

// Fills the help text buffer with the 46 help lines.
void loadHelp();
// F10 in the main menu: pages the help lines; returns on Enter or Esc.
void helpViewer();
// A or a in the main menu: the credits until a key, which is swallowed.
void creditsScreen();

}  // namespace linalg
