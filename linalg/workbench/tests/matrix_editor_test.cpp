// Work inside a matrix, run through the whole program: the cell input and
// its cursor, the text line editor and the F-keys with their menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "linalg/testing/program_run.h"
#include "linalg/testing/records.h"
#include "linalg/testing/workbench_fixture.h"

namespace linalg {
namespace {

using testing::runTask;
using testing::taskRecord;
using testing::textOf;
using testing::windowLine;

TEST(CellInput, TypingInsertsAndEveryEndingKeyStores) {
  struct Case {
    const char* keys;  // after Home
    int32_t num, den;  // cell (1,1) afterwards
    int cursorRow, cursorColumn;
  } cases[] = {
      {"5<Enter>", 50, 1, 1, 2},           // 5 goes in front of the 0
      {"<Del><BS>5<Enter>", 50, 1, 1, 2},  // the last character stays
      {"<Right><BS>7<Esc>", 7, 1, 1, 1},   // Esc stores too
      {"<Right><BS>1/2<Down>", 1, 2, 2, 1},
      {"<Right><BS>3/-6<Right>", -1, 2, 1, 2},
      {"<Right><BS>x<Enter>", 0, 1, 1, 2},  // unreadable is 0
      {"<Right><BS>я<Enter>", 0, 1, 1, 2},  // Cyrillic too
      {"<Right><BS>$1F<Enter>", 31, 1, 1, 2},
      {"<Right><Right>", 0, 1, 1, 2},  // Right past the text ends the input
      {"<Ctrl-C>", 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    auto r = runTask(taskRecord("t", 2, 2), std::string("<Home>") + c.keys);
    const MatrixRecord& m = *wb().draftFirst;
    EXPECT_EQ(m.num(1, 1), c.num) << c.keys;
    EXPECT_EQ(m.den(1, 1), c.den) << c.keys;
    EXPECT_EQ(m.cursorRow, c.cursorRow) << c.keys;
    EXPECT_EQ(m.cursorColumn, c.cursorColumn) << c.keys;
  }
}

TEST(CellInput, DelOnTheMinusLeavesThePositiveValue) {
  auto r = runTask(taskRecord("t", 1, 1, {{1, 1, -3, 4}}), "<Home><Del><Esc>");
  EXPECT_EQ(wb().draftFirst->num(1, 1), 3);
  EXPECT_EQ(wb().draftFirst->den(1, 1), 4);
  EXPECT_EQ(windowLine(r.screen, 1, 2), "3/4");
  EXPECT_EQ(wb().fairFirst->num(1, 1), -3);  // only the draft is edited
}

TEST(CellCursor, WalksRowsAndStopsAtTheEnds) {
  struct Case {
    const char* keys;
    int row, column;
  } cases[] = {
      {"<Enter*3>", 2, 1},   // 2x3: Enter past the row's end goes to the next row
      {"<Enter*20>", 2, 3},  // the last cell keeps the cursor
      {"<Down*9>", 2, 1},
      {"<Enter*3><Left>", 1, 3},  // Left from column 1 goes to the previous row
      {"<PgDn><PgUp>", 1, 1},
      {"P", 2, 1},  // typed P acts as Down
  };
  for (const Case& c : cases) {
    auto r = runTask(taskRecord("t", 2, 3), std::string("<Home>") + c.keys);
    EXPECT_EQ(wb().draftFirst->cursorRow, c.row) << c.keys;
    EXPECT_EQ(wb().draftFirst->cursorColumn, c.column) << c.keys;
  }
}

TEST(CellCursor, ScrollsHorizontally) {
  MatrixRecord m = taskRecord("t", 1, 6);
  for (int c = 1; c <= 6; ++c)
    m.num(1, c) = c;
  auto r = runTask(m, "<Home><Enter*4>");
  EXPECT_EQ(wb().draftFirst->leftColumn, 2);
  EXPECT_EQ(windowLine(r.screen, 1, 2), "2       3       4       5");
  auto right = runTask(m, "<Home><Enter*5>");
  EXPECT_EQ(wb().draftFirst->leftColumn, 3);
  auto back = runTask(m, "<Home><Enter*5><Left*5>");
  EXPECT_EQ(wb().draftFirst->leftColumn, 1);
  EXPECT_EQ(windowLine(back.screen, 1, 2), "1       2       3       4");
  // The state travels with the record: leaving and coming back keeps it.
  auto again = runTask(m, "<Home><Enter*4><Esc><Home>");
  EXPECT_EQ(wb().draftFirst->cursorColumn, 5);
  EXPECT_EQ(wb().draftFirst->leftColumn, 2);
}

TEST(TextLine, EditingKeys) {
  struct Case {
    const char* keys;  // inside the text line, which starts as "abc"
    const char* text;
    int cursorRow;  // afterwards (1 once the text line is left)
  } cases[] = {
      {"Жx<Down>", "Жxabc", 1},
      {"<F1><Home><Down>", ";Gabc", 1},  // F-keys and Home insert their characters
      {"<Right><Right><BS><Down>", "ac", 1},
      {"<Right><Right><Left><BS><Down>", "bc", 1},
      {"<Del><Down>", "bc", 1},
      {"<Ins>x<Down>", "x abc", 1},
      {"<Del><Del><Del><Down>", "c", 1},  // the last character stays
      {"z<Up>", "zabc", 1},
      {"<PgUp>", "abc", 1},
      {"<PgDn>", "abc", 1},
      {"q<Down>", "qabc", 1},
      {"<End>", "abc", 0},  // an unknown key beeps, editing goes on
      // The capital letters that share their codes with the arrows, Ins and
      // Del are letters here: the eigenvector answer "S=..." can be typed.
      {"S=1<Down>", "S=1abc", 1},
      {"HIKMPQRS<Down>", "HIKMPQRSabc", 1},
  };
  for (const Case& c : cases) {
    auto r = runTask(taskRecord("abc", 2, 2), std::string("<Home><Up>") + c.keys);
    const MatrixRecord& m = *wb().draftFirst;
    EXPECT_EQ(textOf(m), c.text) << c.keys;
    if (c.cursorRow == 1) {
      EXPECT_EQ(m.cursorRow, 1) << c.keys;
    }
    EXPECT_EQ(windowLine(r.screen, 1, 1), c.text) << c.keys;
  }
}

TEST(TextLine, LeftFromTheFirstCellAndBack) {
  auto r = runTask(taskRecord("abc", 2, 2), "<Home><Left>1<Left><Left>5<Enter>");
  const MatrixRecord& m = *wb().draftFirst;
  EXPECT_EQ(textOf(m), "1abc");
  // Left at the line's start leaves it, onto cell (1,1), where 5 is typed.
  EXPECT_EQ(m.num(1, 1), 50);
  EXPECT_EQ(m.cursorRow, 1);
  EXPECT_EQ(m.cursorColumn, 2);
}

TEST(TextLine, EscEndsTheWorkInsideTheMatrix) {
  auto r = runTask(taskRecord("abc", 2, 2), "<Home><Up><Esc>c");
  EXPECT_EQ(listLength(wb().fairFirst), 2);  // c reached the main menu
}

TEST(TextLine, LongLineScrollsAndKeepsAtMost78) {
  std::string keys = "<Home><Up>";
  for (int i = 0; i < 85; ++i)
    keys += static_cast<char>('a' + i % 26);
  keys += "<Down>";
  auto r = runTask(taskRecord("", 2, 2), keys);
  const MatrixRecord& m = *wb().draftFirst;
  EXPECT_EQ(m.textLength, 78);
  EXPECT_EQ(m.textCursor, 79);
  EXPECT_EQ(m.textScroll, 79 - 37);
  EXPECT_EQ(textOf(m).substr(0, 3), "abc");
}

TEST(TextLine, ControlCodesBeep) {
  auto r = runTask(taskRecord("abc", 2, 2), "<Home><Up><Ctrl-A><Tab>");
  const orv::SoundEvent beep{orv::SoundEvent::ToneOn, 70};
  EXPECT_EQ(std::count(r.sounds.begin(), r.sounds.end(), beep), 2);
  EXPECT_EQ(textOf(*wb().draftFirst), "abc");
}

TEST(TextLine, TypingTheSolutionWordRedrawsTheRows) {
  auto r = runTask(taskRecord("abc", 2, 2, {{1, 1, 4, 1}}), "<Home><Up>Фунд <Down>");
  EXPECT_EQ(windowLine(r.screen, 1, 2), "X1=     4       0");
}

TEST(InsideMatrix, FunctionKeysRunTheRowOperationsAndMoveTheMenu) {
  auto r = runTask(taskRecord("t", 2, 2, {{1, 1, 1, 1}, {2, 2, 2, 1}}), "<Home><Down><F9>");
  const MatrixRecord& m = *wb().draftFirst;
  EXPECT_EQ(m.rows, 3);
  EXPECT_EQ(m.num(2, 2), 0);
  EXPECT_EQ(m.num(3, 2), 2);
  // The inside-matrix menu shows (2,4) selected.
  EXPECT_EQ(r.attrAt(42, 23), 0x70);
  EXPECT_EQ(r.text(42, 23, 69, 23)[0], "F9  -вставить нулевую строку");
}

}  // namespace
}  // namespace linalg
