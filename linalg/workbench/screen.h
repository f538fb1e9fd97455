// The three panels of the workbench: the draft and fair-copy windows with
// their matrices, titles and colours, and the keyboard-and-theory panel with
// its wipes and the room-left figure.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/keys.h"
#include "linalg/matrix/matrix_record.h"
#include "platform/console.h"

namespace linalg {

inline constexpr int kWindowLines = 16;       // lines of a matrix window
inline constexpr int kWindowWidth = 38;       // characters of a matrix window line
inline constexpr uint8_t kPromptAttr = 0x70;  // black on light grey

// Opens the three framed panels (draft, fair copy, keyboard and theory) and
// frames the draft once more on top.
void openPanels();
// The window of the draft (1) or the fair copy (2).
orv::WindowHandle matrixWindow(int window);
// Makes the keyboard-and-theory panel current.
void selectInfo();

// Solution view: the text line holds "фунд", "Фунд", "частн" or "Частн".
bool solutionView(const MatrixRecord& m);
// Augmented view: augmentedView is on and `m` is draftCurrent.
bool augmentedView(const MatrixRecord& m);
// Columns shown at once: 38 div cellWidth, less one in solution view.
int shownColumns(const MatrixRecord& m);
// Colour of a matrix: cyan when marked and current, bright white when marked,
// green when current in its list, light grey otherwise.
int matrixColor(const MatrixRecord* m);

// Draws one cell at window column x, line y of the current window.
void drawCell(const MatrixRecord& m, int row, int column, int x, int y);
// Row 0 is the text line; other rows draw their shown cells (blue background
// for marked rows and columns) and clear the rest of the line.
void drawRow(orv::WindowHandle w, const MatrixRecord& m, int row, int line, int color);
// Rows firstRow..rows at baseLine + row (to line 16), then the separator line
// (with the paired-mode link mark) and the line after it.
void drawMatrix(orv::WindowHandle w, const MatrixRecord& m, int firstRow, int baseLine);
// Every matrix from the window's top down, then blank lines to line 16.
void redrawWindow(orv::WindowHandle w);
// The whole draft window in paired mode, else rows 1..rows of draftCurrent.
void redrawCurrent();
// Sets draftLinesAbove / fairLinesAbove for window 1 / 2 and returns it.
int linesAbove(int window);
// The line of the draft window on which row r of the draft matrix `m`
// stands, counted from draftTop: below 1 when it lies above the window,
// above 16 when below it.
int draftRowLine(const MatrixRecord& m, int r);
// Moves the window's top on until its current matrix fits; redraws if moved.
void keepInView(int window);
// Deletes (rows of the window's top + 3) lines at the top of window 1 / 2,
// 30 ms apart, and moves the top on to its successor.
void scrollWindowUp(int window);
// Rebuilds the titles of both matrix windows (re-framing them).
void updateTitles();
std::string draftTitle();  // code page 866
std::string fairTitle();
// Rebuilds the bottom panel's title with the room left.
void updateRoomLeft();
// Re-frames both matrix windows, double for the active one.
void frameWindows();

// Bottom-panel wipe: red before the quit prompt, the printer prompt and the
// credits; blue before the print offer and the help pages.
void wipe(bool red);
// A question in the keyboard-and-theory panel: the blue (or red) wipe, then
// `lines` in light grey from column x of line y on (column 20 of line 3
// unless given), one under another, and one key read.
orv::KeyCode askInPanel(bool redWipe, std::initializer_list<std::string_view> lines, int x = 20,
                        int y = 3);

// Pauses and tones (the backend skips them under --fast).
void pause(int ms);
void beep(int hz, int ms);

// Writes code page 866 text at (x, y) of the current window in its attribute,
// cut at the window's right edge (no wrap, no scroll). Returns the column
// after the text; the cursor goes there when it lies inside the window.
int putText(int x, int y, std::string_view cp866);
// Clears line y of the current window from column x to its end.
void clearFrom(int x, int y);
// Title and frame attributes of the panels.
uint8_t titleAttr();
inline constexpr uint8_t kFrameAttr = 0x03;

}  // namespace linalg
