// The commands of the main loop, each as the menu names it, and the table
// that dispatches a key code to them.
#pragma once

#include "systutor/screen.h"

namespace systutor {

// Runs the command of `k`; false when there is none (the caller beeps).
bool runCommand(KeyCode k);

// The start-up system typed by the teacher into the first state.
void enterSystemByHand();

// Row and column choosers of the work panel: the line (9..rows+8) or the
// column chosen, nullopt when cancelled.
std::optional<int> chooseRow(int skipLine);
std::optional<int> chooseColumn(int skipColumn);

// The printout of the run (AltP); the first line is `firstLine`.
void printRun(const std::string& firstLine);

}  // namespace systutor
