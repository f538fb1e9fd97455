// The menus of the keyboard-and-theory panel: their keys and how they draw.
#include <gtest/gtest.h>

#include "common/cp866.h"
#include "linalg/testing/workbench_fixture.h"
#include "linalg/workbench/menu.h"
#include "linalg/workbench/menu_texts.h"

namespace linalg {
namespace {

using testing::infoLine;
using testing::Workbench;

// Each case scripts one key, lets runMenu move the selection from its starting place and compares
// where it ends. The two columns of five items form one chain: Down from (1,5) goes on to (2,1)
// and Up from (2,1) goes back to (1,5), while (1,1) and (2,5) hold the selection at the ends. F6
// to F10 stand for the second column, so F9 gives (2,4).
TEST(Menu, KeyRules) {
  struct Case {
    MenuKind kind;
    int column, row;  // before
    // Must script exactly one key, because the loop calls runMenu once and expects an empty key
    // queue afterwards.
    const char* key;
    int wantColumn, wantRow;
  } cases[] = {
      {MenuKind::Main, 2, 3, "<F1>", 1, 1},       {MenuKind::Main, 1, 1, "<F5>", 1, 5},
      {MenuKind::Main, 1, 1, "<F6>", 2, 1},       {MenuKind::Main, 1, 1, "<F7>", 2, 2},
      {MenuKind::Main, 1, 1, "<F9>", 2, 4},       {MenuKind::Main, 1, 1, "<F10>", 2, 5},
      {MenuKind::Main, 1, 3, "A", 1, 3},  // typed A shares 65 with F7
      {MenuKind::Main, 1, 3, "C", 1, 3},  // typed C shares 67 with F9
      {MenuKind::Main, 1, 3, "a", 1, 3},          {MenuKind::Main, 1, 3, "c", 1, 3},
      {MenuKind::Main, 2, 5, ";", 1, 1},  // typed ";" acts as F1
      {MenuKind::Main, 1, 1, "B", 2, 3},  // typed B acts as F8
      {MenuKind::Main, 2, 1, "<Up>", 1, 5},       {MenuKind::Main, 1, 1, "<Up>", 1, 1},
      {MenuKind::Main, 2, 4, "<Up>", 2, 3},       {MenuKind::Main, 1, 5, "<Down>", 2, 1},
      {MenuKind::Main, 2, 5, "<Down>", 2, 5},     {MenuKind::Main, 1, 2, "<Down>", 1, 3},
      {MenuKind::Main, 2, 3, "<Left>", 1, 3},     {MenuKind::Main, 1, 4, "<Right>", 2, 4},
      {MenuKind::Main, 1, 2, "H", 1, 1},  // typed H acts as Up
      {MenuKind::Main, 1, 2, "P", 1, 3},  // typed P acts as Down
      {MenuKind::Main, 1, 2, "x", 1, 2},          {MenuKind::Main, 2, 2, "<Tab>", 2, 2},
      {MenuKind::Main, 2, 2, "<Enter>", 2, 2},    {MenuKind::Main, 2, 2, "<Esc>", 2, 2},
      {MenuKind::Main, 2, 2, "<Home>", 2, 2},     {MenuKind::Main, 2, 2, "<Ins>", 2, 2},
      {MenuKind::Main, 2, 2, "<PgDn>", 2, 2},     {MenuKind::Operations, 1, 1, "C", 1, 1},
      {MenuKind::Operations, 1, 1, "<F9>", 2, 4}, {MenuKind::Expert, 1, 1, "<F9>", 2, 4},
      {MenuKind::Expert, 1, 1, "<F7>", 2, 2},
  };
  for (const Case& c : cases) {
    Workbench b({}, c.key);
    // runMenu writes the new selection back through these arguments, so it gets copies and the
    // starting place stays available for the failure message.
    int column = c.column, row = c.row;
    runMenu(c.kind, column, row);
    EXPECT_EQ(column, c.wantColumn) << c.key << " from " << c.column << "," << c.row;
    EXPECT_EQ(row, c.wantRow) << c.key << " from " << c.column << "," << c.row;
    EXPECT_EQ(b.console().backend().keysLeft(), 0u) << c.key;
  }
}

// For this kind runMenu returns without reading: the typed x is still queued afterwards, ready for
// whoever reads keys next.
TEST(Menu, InsideMatrixMenuOnlyDraws) {
  Workbench b({}, "x");
  int column = 2, row = 4;
  runMenu(MenuKind::InsideMatrix, column, row);
  EXPECT_EQ(b.console().backend().keysLeft(), 1u);
  EXPECT_EQ(infoLine(b.screen(), 4),
            "F4  -умножить строку на ее множитель    F9  -вставить нулевую строку");
  EXPECT_EQ(b.screen().at(2 + 40, 23).attr, 0x70);
  EXPECT_EQ(b.screen().at(2, 23).attr, 0x07);
}

TEST(Menu, DrawsTenTextsAndTheSelectionInBlackOnGrey) {
  struct Case {
    MenuKind kind;
    int line;
    const char* text;
  } cases[] = {
      {MenuKind::Main, 2, "PageUp   -по текущему окну вверх              Esc  -закончить работу"},
      {MenuKind::Operations, 3,
       "F3  -перемножить отмеченные матрицы     Esc -возврат к предыдущему меню"},
      {MenuKind::Operations, 4, "F4  -транспонировать матрицу"},
      {MenuKind::Expert, 2,
       "F2  -построю обратную матрицу           F7  -строю характеристический многочл"},
  };
  // drawMenu takes the selection directly, so no keys are scripted.
  for (const Case& c : cases) {
    Workbench b;
    drawMenu(c.kind, 2, 2);
    EXPECT_EQ(infoLine(b.screen(), c.line), c.text);
    // The second column starts at a place that depends on the menu kind, so the position is asked
    // for and not fixed. With (2,2) selected, the item below it and its neighbour in the first
    // column must both keep the plain attribute.
    const int x = 1 + menuSecondColumn(c.kind);
    EXPECT_EQ(b.screen().at(x, 21).attr, 0x70);
    EXPECT_EQ(b.screen().at(x, 22).attr, 0x07);
    EXPECT_EQ(b.screen().at(2, 21).attr, 0x07);
  }
  // An item without a label is eleven blanks, not an empty string.
  EXPECT_EQ(menuText(MenuKind::Operations, 2, 5), std::string(11, ' '));
  EXPECT_EQ(orv::fromCp866(formulaText(6)), "A[6]-c1*B1-c2*B2-c3*B3-c4*B4-c5*B[5]");
}

}  // namespace
}  // namespace linalg
