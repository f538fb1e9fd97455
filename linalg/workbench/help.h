// The help viewer and the credits screen.
#pragma once

#include <string>
#include <vector>

namespace linalg {

// Fills the help text buffer with the 46 help lines.
void loadHelp();
// The lines the help viewer pages (code page 866): the 45 help lines, the
// page of the answer forms, then the key line (the last help line).
std::vector<std::string> helpViewerLines();
// F10 in the main menu: pages those lines; returns on Enter or Esc.
void helpViewer();
// A or a in the main menu: the credits until a key, which is swallowed.
void creditsScreen();

}  // namespace linalg
