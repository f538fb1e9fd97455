// The commands of the main loop, each as the menu names it, and the table
// that dispatches a key code to them (commands.cpp). They live by what they
// do: the operations of the elimination and the equivalent system
// (elimination_commands.cpp), the question stage (question_commands.cpp),
// the teacher's system and the full solution (teacher_commands.cpp), and the
// printout (printing.cpp).
#pragma once

#include <optional>
#include <string>

#include "systutor/screen.h"

namespace systutor {

// Runs the command of `k`; false when there is none (the caller beeps).
bool runCommand(KeyCode k);

// --- what the commands share ------------------------------------------------------
// Bounds the loops of computer steps, which end by themselves; the limit
// only guards against a system whose numbers wrapped.
inline constexpr int kMaxComputerSteps = 1000;
// An operation whose numbers do not fit: a beep and the notice in the
// status line.
void refuseTooLarge();
// After a new state: the positions renumbered, the logs drawn.
void redraw();

// --- the elimination ----------------------------------------------------------------
// Row and column choosers of the work panel: the line (9..rows+8) or the
// column chosen, nullopt when cancelled.
std::optional<int> chooseRow(int skipLine);
std::optional<int> chooseColumn(int skipColumn);
void swapRowsCommand();          // F9
void swapColumnsCommand();       // F2
void scaleRowCommand();          // F6
void combineRowsCommand();       // F3
void deleteRowCommand();         // Del
void computerStepCommand();      // F5
void equivalentSystemCommand();  // F4

// --- the question stage -------------------------------------------------------------
void answerCommand();  // F1

// --- teacher mode ---------------------------------------------------------------------
// The start-up system typed by the teacher into the first state.
void enterSystemByHand();
void showSolutionCommand();  // AltD

// --- printing -------------------------------------------------------------------------
void printCommand();  // AltP
// The printout of the run; the first line is `firstLine`.
void printRun(const std::string& firstLine);

}  // namespace systutor
