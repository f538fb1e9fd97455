/*
 * Paints the three windows of the table calculator from TabcalcState. openWindows has to run
 * first, because it stores the window handles that the later drawing functions select. Those
 * functions leave their window selected, so a caller can go on writing or start a line input
 * there. The two place functions turn a table cursor into the position inside the window where an
 * editor opens its field.
 */
#include "tabcalc/screen.h"

#include <string>

#include "common/cp866.h"
#include "platform/console.h"

namespace tabcalc {

using namespace orv::literals;

namespace {

constexpr std::string_view kInfoTitle = "    Информационное окно      "_cp;
constexpr std::string_view kDataTitle = "    F2- Таблица данных       "_cp;
constexpr std::string_view kTemplateTitle = "    F3- Таблица шаблонов     "_cp;

constexpr std::string_view kDataHelp1 =
    "F5,F6,F7-начать, закончить, исполнить макрокоманду  Ctrl+C-закончить работу"_cp;
constexpr std::string_view kDataHelp2 =
    "F4-исполнить шаблон  F8-записать данные на диск   F9-считать данные с диска"_cp;
constexpr std::string_view kTemplateHelp =
    "    Ctrl+C-закончить работу   F8,F9-записать, считать шаблон с диска"_cp;
constexpr std::string_view kRecordingMark = "F5";

constexpr std::string_view kTemplateGuide =
    "     a            b            c            d            e            f";
// Each bar stands in the last column of a 13-wide cell: the first cell's text fills columns 1 to
// 12 and its bar is at 13. Redrawing the texts therefore leaves the bars whole, and the guide is
// drawn only once.
constexpr int kTemplateBarColumns[] = {13, 26, 39, 52, 65};
constexpr int kTemplateRowNumberColumn = 78;

orv::WindowHandle openFramed(int x1, int y1, int x2, int y2, std::string_view title) {
  orv::Console& c = orv::con();
  const uint8_t titleAttr = c.colourMode() ? 0x71 : 0x70;
  orv::WindowHandle w =
      c.openWindow(x1, y1, x2, y2, title, titleAttr, kFrameAttr, orv::kDoubleFrame);
  c.setTextAttr(kPlainAttr);
  c.clrScr();
  return w;
}

// Writes `text` at column 1 of line y and blanks the rest of the line.
void putLine(int y, std::string_view text) {
  orv::Console& c = orv::con();
  const int end = c.writeCut(1, y, text);
  // A text that reaches the right edge leaves nothing to blank, and the cursor is not moved past
  // the window.
  if (end <= c.windowWidth()) {
    c.gotoXY(end, y);
    c.clrEol();
  }
}

void drawTemplateGuide() {
  orv::Console& c = orv::con();
  c.setTextAttr(kHelpAttr);
  c.writeCut(1, kTemplateRows + 1, kTemplateGuide);
  for (int y = 1; y <= kTemplateRows; ++y) {
    for (int x : kTemplateBarColumns)
      c.writeCut(x, y, "|");
    c.writeCut(kTemplateRowNumberColumn, y, std::to_string(y));
  }
}

}  // namespace

void openWindows(TabcalcState& s) {
  s.infoWindow = openFramed(1, 1, 80, 4, kInfoTitle);
  s.dataWindow = openFramed(1, 5, 80, 16, kDataTitle);
  s.templateWindow = openFramed(1, 17, 80, 25, kTemplateTitle);
  // The guide selects no window itself, so the template window must be the one opened last.
  drawTemplateGuide();
  drawTemplateRows(s);
}

FieldPlace dataCellPlace(const DataCursor& c) {
  // With viewLeft 3 and viewTop 4, the cell at column 5, row 7 lies at x = (5 - 3) * 10 + 1 = 21,
  // y = 4.
  return {(c.col - c.viewLeft) * kDataCellWidth + 1, c.row - c.viewTop + 1};
}

FieldPlace templateCellPlace(const TemplateCursor& c) {
  return {(c.col - 1) * kTemplateCellStride + 1, c.row};
}

void drawDataWindow(TabcalcState& s) {
  orv::Console& c = orv::con();
  c.selectWindow(s.dataWindow);
  for (int j = 0; j < kShownRows; ++j) {
    for (int i = 0; i < kShownColumns; ++i) {
      const int col = s.cursor.viewLeft + i;
      const int row = s.cursor.viewTop + j;
      const bool current = col == s.cursor.col && row == s.cursor.row;
      c.setTextAttr(current ? kRedAttr : kWhiteAttr);
      // The last column is blanked up to the window's edge, so that no digit
      // of a longer value written there before stays behind.
      const int x = i * kDataCellWidth + 1;
      // Cells go left to right, so these blanks also cut a long value of the cell before:
      // -2147483648 has 11 characters, and its last one falls on this cell's first column.
      c.writeCut(x, j + 1, std::string(kDataCellWidth, ' '));
      // A view near the table's end can reach past it: with viewLeft 35, i = 6 gives column 41,
      // which stays blank and is never looked up.
      if (col <= kDataColumns && row <= kDataRows)
        c.writeCut(x, j + 1, std::to_string(s.data.at(col, row)));
    }
  }
}

void drawTemplateRows(TabcalcState& s) {
  orv::Console& c = orv::con();
  c.selectWindow(s.templateWindow);
  c.setTextAttr(kPlainAttr);
  for (int row = 1; row <= kTemplateRows; ++row) {
    for (int col = 1; col <= kTemplateColumns; ++col) {
      const FieldPlace p = templateCellPlace({col, row});
      c.writeCut(p.x, p.y, std::string(kTemplateTextMax, ' '));
      c.writeCut(p.x, p.y, s.templates.at(col, row));
    }
  }
}

void showDataHelp(TabcalcState& s) {
  orv::Console& c = orv::con();
  c.selectWindow(s.infoWindow);
  c.setTextAttr(kHelpAttr);
  putLine(1, kDataHelp1);
  putLine(2, kDataHelp2);
  if (s.macro.recording()) {
    c.setTextAttr(kRedAttr);
    c.writeCut(1, 1, kRecordingMark);
  }
}

void showTemplateHelp(TabcalcState& s) {
  orv::Console& c = orv::con();
  c.selectWindow(s.infoWindow);
  c.setTextAttr(kHelpAttr);
  putLine(1, kTemplateHelp);
}

// Clearing removes the help lines too, which is why saveTable and loadTable show them again before
// they return.
void showPrompt(TabcalcState& s, std::string_view cp866Text) {
  orv::Console& c = orv::con();
  c.selectWindow(s.infoWindow);
  c.setTextAttr(kPlainAttr);
  c.clrScr();
  c.writeCut(1, 1, cp866Text);
}

void showFault(TabcalcState& s, std::string_view cp866Line1, std::string_view cp866Line2) {
  showPrompt(s, cp866Line1);
  orv::con().writeCut(1, 2, cp866Line2);
  orv::readKeyCode();
}

}  // namespace tabcalc
