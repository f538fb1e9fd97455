// The commands on the two matrix windows that the main, expert and
// operations menus share: switching windows, paging, copying a matrix into
// the other window and marking the current draft matrix.
#pragma once

namespace linalg {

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

// The keys every menu loop treats alike: the typed letter C or c copies,
// Home works inside the matrix, PageUp and PageDown page, Ins marks. Runs the
// command of lastKey when it is one of them and returns true; false for any
// other key.
bool listCommand();

}  // namespace linalg
