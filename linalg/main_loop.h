// The main loop of the workbench and the window, paging and copy commands
// that every menu loop shares.
#pragma once

namespace linalg {

void mainLoop();
// Tab: the other window becomes active.
void switchWindows();
// PageUp / PageDown in the active window.
void previousMatrix();
void nextMatrix();
// C: copies the current matrix of the active window after the current one of
// the other window (error beep when the record budget is spent).
void copyBetweenWindows();
// Ins: toggles the mark of draftCurrent and redraws the draft and titles.
void toggleMarkCommand();
// The typed letter `c` (not an extended key that shares its code).
bool typedLetter(char c);
// End of work: answer check, then the quit prompt. True on Y.
bool endOfWork();

}  // namespace linalg
