// The screen of the table calculator: three framed windows, the information
// window with its help lines on top, the data window of 8 by 10 cells in the
// middle and the template window of 6 by 6 cells below.
//
// Positions are inside each window (the window's own output region), as the
// line input takes them.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/line_input.h"
#include "tabcalc/state.h"

namespace tabcalc {

// Every line input of the program beeps at 70 Hz for a second.
inline constexpr orv::Beep kBeep{70, 1000};

inline constexpr uint8_t kFrameAttr = 0x03;
inline constexpr uint8_t kPlainAttr = 0x07;  // inner areas, template texts, prompts
inline constexpr uint8_t kHelpAttr = 0x02;   // green
inline constexpr uint8_t kRedAttr = 0x04;    // the current data cell, "F5" while recording
inline constexpr uint8_t kWhiteAttr = 0x0F;  // the other data cells

// Data window: the shown columns are 10 characters wide.
inline constexpr int kDataCellWidth = 10;
inline constexpr int kShownColumns = 8;
inline constexpr int kShownRows = 10;
// Template window: cell column c (1 .. 6) starts at 1 + 13 (c - 1).
inline constexpr int kTemplateCellStride = 13;
// Field widths of the line inputs (one more than the characters they take).
inline constexpr int kDataFieldWidth = 9;
inline constexpr int kTemplateFieldWidth = 13;
inline constexpr int kFileNameFieldWidth = 20;

// Opens the three windows (framed "╔═╗║║╚═╝" in attribute 3, titles in 71,
// or 70 outside colour mode, inner areas cleared in 7) and draws the
// template window's guide: the green letter line, the bars and the row
// numbers, and the (empty) template rows.
void openWindows(TabcalcState& s);

// The data window: columns viewLeft .. viewLeft + 7, rows viewTop .. viewTop
// + 9, each cell blanked and its value written at its first character, the
// current cell in red and every other in white. Values are cut at the
// window's right edge.
void drawDataWindow(TabcalcState& s);

// The template rows: cell texts at columns 1, 14, 27, 40, 53 and 66 of
// lines 1 .. 6, each on 12 blanks.
void drawTemplateRows(TabcalcState& s);

// Where the current cell's field lies in the data window and in the
// template window.
struct FieldPlace {
  int x, y;
};
FieldPlace dataCellPlace(const DataCursor& c);
FieldPlace templateCellPlace(const TemplateCursor& c);

// Help lines in the information window, green: in data mode two lines (the
// leading "F5" red while recording); in template mode line 1 is replaced by
// the template line.
void showDataHelp(TabcalcState& s);
void showTemplateHelp(TabcalcState& s);

// Clears the information window and writes `text` at line 1; for the file
// prompts.
void showPrompt(TabcalcState& s, std::string_view cp866Text);

// Writes the two lines of a message into the cleared information window and
// waits for a key.
void showFault(TabcalcState& s, std::string_view cp866Line1, std::string_view cp866Line2);

}  // namespace tabcalc
