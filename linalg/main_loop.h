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
// How the end of work was answered.
enum class EndOfWork {
  Save,               // Y: save the answer and end
  BackToWork,         // N: back to the main loop
  LeaveWithoutSaving  // Q, then Y: end and write nothing
};
// End of work: the answer checks, then the quit prompt "Заканчиваем работу ?
// ( Y / N )" with the way out under it, Q (or the Й on its key), which asks
// once more before the program ends without writing the answer file.
EndOfWork endOfWork();

}  // namespace linalg
