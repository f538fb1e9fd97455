// The matrix windows: what they show of their lists, the titles, the
// colours, the solution and augmented views, and the wipes of the panel.
#include <gtest/gtest.h>

#include "linalg/testing/records.h"
#include "linalg/testing/workbench_fixture.h"

namespace linalg {
namespace {

using testing::taskRecord;
using testing::titleOf;
using testing::windowLine;
using testing::windowPicture;
using testing::Workbench;

// Screen attribute of window `w` (1 draft, 2 fair), column x, line y.
uint8_t attrIn(const Workbench& b, int w, int x, int y) {
  return b.screen().at((w == 1 ? 1 : 41) + x, 1 + y).attr;
}

TEST(Screen, SixSixRowMatricesKeepTheCurrentInView) {
  const MatrixRecord six = taskRecord("m", 6, 6);
  for (int window : {1, 2}) {
    Workbench b(six);
    WorkbenchState& s = wb();
    MatrixRecord* first = window == 1 ? s.draftFirst : s.fairFirst;
    MatrixRecord* last = first;
    for (int i = 0; i < 5; ++i)
      last = insertCopyAfter(last, six);
    (window == 1 ? s.draftCurrent : s.fairCurrent) = last;
    keepInView(window);
    const MatrixRecord* top = window == 1 ? s.draftTop : s.fairTop;
    EXPECT_EQ(positionOf(first, top), 5) << window;
    EXPECT_EQ(linesAbove(window), 9) << window;
    EXPECT_EQ(windowLine(b.screen(), window, 1), "m");
    EXPECT_EQ(windowLine(b.screen(), window, 10), "m");
    EXPECT_EQ(windowLine(b.screen(), window, 16), "0       0       0       0");
    // The title gives the position of the current matrix, then the first and last positions in
    // view.
    const std::string title = titleOf(b.screen(), window);
    EXPECT_NE(title.find("[6][5..6]"), std::string::npos) << title;
  }
}

TEST(Screen, DraftNeedsOneLineMoreThanTheFairCopy) {
  // Two 3-row matrices above a 4-row one: 12 lines above, 12 + 4 = 16.
  const MatrixRecord three = taskRecord("t", 3, 1);
  const MatrixRecord four = taskRecord("f", 4, 1);
  for (int window : {1, 2}) {
    Workbench b(three);
    WorkbenchState& s = wb();
    MatrixRecord* first = window == 1 ? s.draftFirst : s.fairFirst;
    MatrixRecord* second = insertCopyAfter(first, three);
    MatrixRecord* current = insertCopyAfter(second, four);
    (window == 1 ? s.draftCurrent : s.fairCurrent) = current;
    keepInView(window);
    // One step is enough for the draft: with the second matrix on top only 6 lines stand above the
    // current one, and 6 + 4 = 10.
    const MatrixRecord* top = window == 1 ? s.draftTop : s.fairTop;
    // Above: 6 + 6 = 12; 12 + 4 = 16 moves the draft's top, not the fair copy's.
    EXPECT_EQ(positionOf(first, top), window == 1 ? 2 : 1) << window;
  }
}

TEST(Screen, FullMatrixAloneFillsNineLines) {
  Workbench b(taskRecord("шесть", 6, 6, {{6, 4, -5, 3}}));
  redrawWindow(wb().fairWindow);
  updateTitles();
  EXPECT_EQ(windowLine(b.screen(), 2, 1), "шесть");
  EXPECT_EQ(windowLine(b.screen(), 2, 7), "0       0       0       -5/3");
  for (int line = 8; line <= 16; ++line)
    EXPECT_EQ(windowLine(b.screen(), 2, line), "") << line;
  EXPECT_EQ(titleOf(b.screen(), 2), "Чистовик[1][1..1][Всего-1]");
}

// The row label takes the place of one 8-character column, so three values are left and the 4 in
// column 4 is not shown. Row i is labelled from unknownLabels[i - 1], which gives X3 and X1 here.
TEST(Screen, SolutionViewLabelsRowsAndShowsOneColumnLess) {
  for (const char* text : {"Фунд. система", "фундаментальная", "Частное решение", "частн"}) {
    MatrixRecord m = taskRecord(text, 2, 5, {{1, 1, 1, 1}, {1, 3, 3, 1}, {1, 4, 4, 1}});
    m.unknownLabels = {3, 1, 2, 4, 5, 6};
    Workbench b(m);
    redrawWindow(wb().draftWindow);
    EXPECT_TRUE(solutionView(*wb().draftFirst)) << text;
    EXPECT_EQ(shownColumns(*wb().draftFirst), 3);
    EXPECT_EQ(windowLine(b.screen(), 1, 2), "X3=     1       0       3") << text;
    EXPECT_EQ(windowLine(b.screen(), 1, 3), "X1=     0       0       0") << text;
  }
  // The word in capitals is not recognised, so the record keeps the plain view, which shows four
  // of its five columns.
  MatrixRecord plain = taskRecord("ФУНД", 1, 5);
  EXPECT_FALSE(solutionView(plain));
  EXPECT_EQ(shownColumns(plain), 4);
}

TEST(Screen, TitlesShowPositionsAndMarks) {
  const MatrixRecord m = taskRecord("m", 2, 2);
  Workbench b(m);
  WorkbenchState& s = wb();
  MatrixRecord* second = b.appendDraft(m);
  MatrixRecord* third = b.appendDraft(m);
  s.draftCurrent = second;
  updateTitles();
  // The fields are the current position, the range in view, the two marks and the total. Three
  // 2-row matrices need 15 lines, so the range covers them all.
  EXPECT_EQ(titleOf(b.screen(), 1), "Черновик[2][1..3][_,_][Всего-3]");
  // Marks are shown in slot order, not list order: the first mark on the third matrix and the
  // second on the first read as 3,1.
  s.markedFirst = third;
  s.markedSecond = s.draftFirst;
  updateTitles();
  EXPECT_EQ(titleOf(b.screen(), 1), "Черновик[2][1..3][3,1][Всего-3]");
  s.activeWindow = 2;
  updateTitles();
  // The active window has the double frame and the other one the single frame.
  EXPECT_EQ(b.console().text(1, 1, 1, 1)[0], "┌");
  EXPECT_EQ(b.console().text(41, 1, 41, 1)[0], "╔");
}

TEST(Screen, ColoursOfMatricesRowsAndColumns) {
  MatrixRecord m = taskRecord("m", 2, 3);
  Workbench b(m);
  WorkbenchState& s = wb();
  MatrixRecord* second = b.appendDraft(m);
  MatrixRecord* third = b.appendDraft(m);
  MatrixRecord* fourth = b.appendDraft(m);
  (void)fourth;
  s.draftCurrent = second;
  s.markedFirst = second;
  s.markedSecond = third;
  second->markedRow1 = 2;
  third->markedColumn1 = 3;
  redrawWindow(s.draftWindow);
  // First: grey; second: marked and current, cyan; third: marked, white;
  // fourth: grey. Blocks are 5 lines: text lines at 1, 6, 11, 16.
  EXPECT_EQ(attrIn(b, 1, 1, 1), 0x07);
  EXPECT_EQ(attrIn(b, 1, 1, 6), 0x03);
  EXPECT_EQ(attrIn(b, 1, 1, 7), 0x03);
  EXPECT_EQ(attrIn(b, 1, 1, 8), 0x13);   // marked row 2 on blue
  // Cells are 8 characters wide, so column 3 starts at 1 + 2 * 8 = 17.
  EXPECT_EQ(attrIn(b, 1, 17, 8), 0x13);  // the whole row
  EXPECT_EQ(attrIn(b, 1, 1, 11), 0x0F);
  EXPECT_EQ(attrIn(b, 1, 1, 12), 0x0F);
  EXPECT_EQ(attrIn(b, 1, 17, 12), 0x1F);  // marked column 3 on blue
  EXPECT_EQ(attrIn(b, 1, 17, 13), 0x1F);
  EXPECT_EQ(attrIn(b, 1, 1, 16), 0x07);
  EXPECT_EQ(matrixColor(s.fairFirst), 2);
  // With both marks gone the second matrix is still current and turns from colour 3 to 2; the
  // third, neither marked nor current, falls back to 7.
  s.markedFirst = s.markedSecond = nullptr;
  EXPECT_EQ(matrixColor(second), 2);
  EXPECT_EQ(matrixColor(third), 7);
}

TEST(Screen, PairedModeLinkMarkOnlyWithASuccessor) {
  const MatrixRecord m = taskRecord("m", 2, 2);
  Workbench b(m);
  WorkbenchState& s = wb();
  MatrixRecord* second = b.appendDraft(m);
  const std::string unlinked = R"(m
0       0
0       0


m
0       0
0       0

)";
  s.pairedMode = '1';
  redrawWindow(s.draftWindow);
  EXPECT_EQ(windowPicture(b.screen(), 1, 1, 10), R"(m
0       0
0       0
             ↕ ↕ ↕ ↕

m
0       0
0       0

)");
  s.draftCurrent = second;
  redrawWindow(s.draftWindow);
  EXPECT_EQ(windowPicture(b.screen(), 1, 1, 10), unlinked);
  s.pairedMode = '0';
  s.draftCurrent = s.draftFirst;
  redrawWindow(s.draftWindow);
  EXPECT_EQ(windowPicture(b.screen(), 1, 1, 10), unlinked);
}

TEST(Screen, AugmentedViewPutsEqualsBeforeTheLastColumn) {
  Workbench b(taskRecord("система", 1, 3, {{1, 1, 1, 1}, {1, 2, 2, 1}, {1, 3, 3, 1}}));
  wb().augmentedView = true;
  redrawWindow(wb().draftWindow);
  // The equals sign takes position 16, the last blank before the column, so the 3 stays at
  // position 17 as in the plain view.
  EXPECT_EQ(windowLine(b.screen(), 1, 2), "1       2      =3");
  redrawWindow(wb().fairWindow);  // only the current draft matrix
  EXPECT_EQ(windowLine(b.screen(), 2, 2), "1       2       3");
}

TEST(Screen, LongValuesRunOnAndStopAtTheWindowEdge) {
  // Cells start every 8 characters and a later cell overwrites the tail of a longer one: the 1 at
  // position 9 cuts the first value to -2147483. The last value starts at 25, and its 14
  // characters end at 38, the last position inside the frame.
  Workbench b(
      taskRecord("m", 1, 4, {{1, 1, -2147483647, 3}, {1, 2, 1, 1}, {1, 4, -2147483647, 13}}));
  redrawWindow(wb().draftWindow);
  EXPECT_EQ(windowLine(b.screen(), 1, 2), "-21474831       0       -2147483647/13");
  EXPECT_EQ(windowLine(b.screen(), 1, 3), "");  // nothing wrapped
  EXPECT_EQ(windowLine(b.screen(), 1, 1), "m");
}

TEST(Screen, WipesSoundTheirTonesAndLeaveThePanelBlank) {
  for (bool red : {true, false}) {
    Workbench b;
    selectInfo();
    putText(1, 1, "text");
    // Drops the sounds recorded so far, so that index 0 is the first tone of the wipe.
    b.console().backend().clearEvents();
    wipe(red);
    const auto& ev = b.console().sounds();
    // This has to stop the test at once: the loop below reads up to index 3 * 2 + 1 = 7.
    ASSERT_GE(ev.size(), 9u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ev[static_cast<size_t>(3 * i)],
                (orv::SoundEvent{orv::SoundEvent::ToneOn, red ? 50 : 70}));
      EXPECT_EQ(ev[static_cast<size_t>(3 * i + 1)], (orv::SoundEvent{orv::SoundEvent::Pause, 25}));
    }
    // These pauses are counted over the whole list, so the test fixes their number but not their
    // places.
    int eights = 0, sevens = 0;
    for (const auto& e : ev) {
      if (e.kind == orv::SoundEvent::Pause && e.value == 8) ++eights;
      if (e.kind == orv::SoundEvent::Pause && e.value == 7) ++sevens;
    }
    EXPECT_EQ(eights, 40);
    EXPECT_EQ(sevens, 40);
    // Blank means a space in attribute 0x07 after either wipe, so no red may stay behind.
    for (int y = 20; y <= 24; ++y)
      for (int x = 2; x <= 79; ++x) {
        ASSERT_EQ(b.screen().at(x, y).ch, ' ') << x << "," << y;
        ASSERT_EQ(b.screen().at(x, y).attr, 0x07) << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace linalg
