// The main loop of the workbench and the end of work: the one place that
// knows the menus, the experts and the answer checks together.
#pragma once

namespace linalg {

// The main menu until Esc or its item that leaves.
void mainLoop();
// For every keyword of the task statement (the text line of fairFirst), the
// verdict of that check on the last fair-copy record, shown in the
// keyboard-and-theory panel with its key.
void runAnswerChecks();
// End of work: the answer checks, then the quit prompt. True on Y.
bool endOfWork();

}  // namespace linalg
