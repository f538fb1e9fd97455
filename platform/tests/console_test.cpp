/*
 * Drives a Console on the headless backend and checks what it leaves behind: cells, attributes,
 * cursor, sounds and key bytes. Two coordinate systems meet here, both counted from 1: window,
 * openWindow, putCell and screen().at take screen positions, while gotoXY, whereX and whereY count
 * from the corner of the window in force. A HeadlessConsole is the current console as long as it
 * lives, and the table tests make a new one for each case, so that no window, colour or text
 * carries over.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/testing/harness.h"

namespace {

using orv::Console;
using orv::SoundEvent;
using orv::testing::HeadlessConsole;

// Fills the whole screen with dots in attribute 0x07, so that anything
// written outside a region shows.
void fillDots(Console& con) {
  // Cells are put directly because write would scroll the screen as soon as it filled the last
  // cell, and the bottom line would lose its dots.
  for (int y = 1; y <= orv::kScreenLines; ++y)
    for (int x = 1; x <= orv::kScreenColumns; ++x)
      con.putCell(x, y, orv::Cell{'.', 0x07});
}

std::vector<std::string> rows(const HeadlessConsole& hc, int x1, int y1, int x2, int y2) {
  return hc.text(x1, y1, x2, y2);
}

// --- writing in a text window ------------------------------------------------------

struct WriteCase {
  const char* name;
  std::function<void(Console&)> act;
  std::vector<std::string> region;  // columns 9..15, lines 4..8 after the act
  int cursorX, cursorY;             // relative to the region
};

// The cursor wraps as soon as the last column is filled, not when the next character comes. The
// window holds 15 cells, so the 15th letter, o, already scrolls: "abcde" is lost and the cursor
// stands at 1,3 on a blank line. In the BS case two steps back from column 4 put X over b, the
// next four stop at column 1, and Y goes over a, which leaves "YXc" and the cursor in column 2.
TEST(ConsoleWrite, WrapsScrollsAndInterpretsControlCodesInsideTheRegion) {
  // The region is columns 10..14, lines 5..7; the picture shows one cell of
  // margin around it, which must keep its dots.
  const std::vector<WriteCase> cases = {
      {"wraps at the right edge",
       [](Console& c) { c.write("abcdefg"); },
       {".......", ".abcde.", ".fg   .", ".     .", "......."},
       3,
       2},
      {"writing the last cell scrolls at once",
       [](Console& c) { c.write("abcdefghijklmno"); },
       {".......", ".fghij.", ".klmno.", ".     .", "......."},
       1,
       3},
      {"scrolls and goes on writing",
       [](Console& c) { c.write("abcdefghijklmnopq"); },
       {".......", ".fghij.", ".klmno.", ".pq   .", "......."},
       3,
       3},
      {"CR goes to column 1, LF one line down in the same column",
       [](Console& c) { c.write("abc\rX\nY"); },
       {".......", ".Xbc  .", ". Y   .", ".     .", "......."},
       3,
       2},
      {"LF on the last line scrolls",
       [](Console& c) { c.write("1\r\n2\r\n3\r\n4"); },
       {".......", ".2    .", ".3    .", ".4    .", "......."},
       2,
       3},
      {"BS moves left without erasing and stops at column 1",
       [](Console& c) { c.write("abc\b\bX\b\b\b\bY"); },
       {".......", ".YXc  .", ".     .", ".     .", "......."},
       2,
       1},
      {"writeLn ends the line",
       [](Console& c) {
         c.writeLn("ab");
         c.write("c");
       },
       {".......", ".ab   .", ".c    .", ".     .", "......."},
       2,
       2},
      {"putGlyph shows control codes as glyphs and wraps",
       [](Console& c) {
         c.gotoXY(5, 1);
         c.putGlyph(18);
         c.putGlyph(13);
       },
       {".......", ".    \xE2\x86\x95.", ".\xE2\x99\xAA    .", ".     .", "......."},
       2,
       2},
  };
  for (const WriteCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    HeadlessConsole hc;
    Console& con = hc.console();
    fillDots(con);
    con.window(10, 5, 14, 7);
    // Clears the dots inside the window only; those left in the margin show a write that strays
    // outside.
    con.clrScr();
    tc.act(con);
    EXPECT_EQ(rows(hc, 9, 4, 15, 8), tc.region);
    EXPECT_EQ(con.whereX(), tc.cursorX);
    EXPECT_EQ(con.whereY(), tc.cursorY);
  }
}

TEST(ConsoleWrite, BellSoundsAShortToneAndWritesNothing) {
  HeadlessConsole hc;
  // The bell takes no cell, so b must stand right after a.
  hc.console().write("a\ab");
  EXPECT_EQ(rows(hc, 1, 1, 3, 1), std::vector<std::string>{"ab "});
  const std::vector<SoundEvent> expected = {{SoundEvent::ToneOn, Console::kBellHz},
                                            {SoundEvent::Pause, Console::kBellMs},
                                            {SoundEvent::ToneOff, 0}};
  EXPECT_EQ(hc.sounds(), expected);
}

TEST(ConsoleWrite, ScrolledInLineAndWrittenCellsTakeTheCurrentAttribute) {
  HeadlessConsole hc;
  Console& con = hc.console();
  con.window(1, 1, 3, 2);
  con.setTextAttr(0x1E);
  con.write("abcdef");  // fills both lines, the last cell scrolls
  // Set after the scroll, so it must show in no cell: text and blank lines take the attribute in
  // force when they are made, not a later one.
  con.setTextAttr(0x47);
  EXPECT_EQ(hc.screen().at(1, 1).attr, 0x1E);  // "def" moved up with its colour
  EXPECT_EQ(hc.screen().at(1, 1).ch, 'd');
  EXPECT_EQ(hc.screen().at(1, 2).attr, 0x1E);  // blank line of the scroll
  EXPECT_EQ(hc.screen().at(4, 1).attr, 0x07);  // outside untouched
}

// --- line operations ------------------------------------------------------------------

struct LineCase {
  const char* name;
  std::function<void(Console&)> act;
  std::vector<std::string> region;  // columns 9..15, lines 4..8
  std::vector<uint8_t> attrs;       // attributes of column 12, lines 5..7
};

TEST(ConsoleLines, ClearInsertAndDeleteStayInTheRegionAndUseTheAttribute) {
  const std::vector<LineCase> cases = {
      {"clrEol from the cursor to the right edge",
       [](Console& c) {
         c.gotoXY(2, 2);
         c.clrEol();
       },
       {".......", ".abcde.", ".f    .", ".klmno.", "......."},
       {0x07, 0x4F, 0x07}},
      {"insLine pushes lines down and loses the last",
       [](Console& c) {
         // The column does not matter: the new line is blank from the left edge, although the
         // cursor stands in column 4.
         c.gotoXY(4, 2);
         c.insLine();
       },
       {".......", ".abcde.", ".     .", ".fghij.", "......."},
       {0x07, 0x4F, 0x07}},
      {"insLine on the last line just blanks it",
       [](Console& c) {
         c.gotoXY(1, 3);
         c.insLine();
       },
       {".......", ".abcde.", ".fghij.", ".     .", "......."},
       {0x07, 0x07, 0x4F}},
      {"delLine pulls lines up and enters a blank line at the bottom",
       [](Console& c) {
         c.gotoXY(1, 1);
         c.delLine();
       },
       {".......", ".fghij.", ".klmno.", ".     .", "......."},
       {0x07, 0x07, 0x4F}},
      {"clrScr blanks the region and homes the cursor",
       [](Console& c) { c.clrScr(); },
       {".......", ".     .", ".     .", ".     .", "......."},
       {0x4F, 0x4F, 0x4F}},
  };
  for (const LineCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    HeadlessConsole hc;
    Console& con = hc.console();
    fillDots(con);
    con.window(10, 5, 14, 7);
    con.clrScr();
    for (int i = 0; i < 15; ++i)  // "abcde" / "fghij" / "klmno"
      con.putCell(10 + i % 5, 5 + i / 5, orv::Cell{static_cast<uint8_t>('a' + i), 0x07});
    // Changed only after the letters are in place, so that 0x4F can come from nothing but the
    // operation tested.
    con.setTextAttr(0x4F);
    tc.act(con);
    EXPECT_EQ(rows(hc, 9, 4, 15, 8), tc.region);
    std::vector<uint8_t> attrs;
    for (int y = 5; y <= 7; ++y)
      attrs.push_back(hc.screen().at(12, y).attr);
    EXPECT_EQ(attrs, tc.attrs);
  }
}

// --- window, cursor and attribute --------------------------------------------------------

TEST(ConsoleWindow, InvalidRegionsAndPositionsAreIgnored) {
  HeadlessConsole hc;
  Console& con = hc.console();
  // This window is 16 columns by 6 lines, so 17 and 7 are the first cursor positions outside it.
  con.window(5, 5, 20, 10);
  con.gotoXY(3, 4);
  // Each region breaks one rule: left or top below 1, left past right, top past bottom, right past
  // 80, bottom past 25. The whole call is dropped, with no clipping to the screen.
  const std::vector<std::vector<int>> badWindows = {{0, 1, 10, 10}, {1, 0, 10, 10}, {10, 1, 9, 10},
                                                    {1, 10, 10, 9}, {1, 1, 81, 10}, {1, 1, 10, 26}};
  for (const auto& w : badWindows)
    con.window(w[0], w[1], w[2], w[3]);
  EXPECT_EQ(con.state().left, 5);
  EXPECT_EQ(con.state().bottom, 10);
  EXPECT_EQ(con.whereX(), 3);  // an ignored window() does not move the cursor
  const std::vector<std::pair<int, int>> badPositions = {{0, 1}, {1, 0}, {17, 1}, {1, 7}};
  for (const auto& [x, y] : badPositions)
    con.gotoXY(x, y);
  EXPECT_EQ(con.whereX(), 3);
  EXPECT_EQ(con.whereY(), 4);
  con.gotoXY(16, 6);  // the far corner is inside
  EXPECT_EQ(con.whereX(), 16);
  EXPECT_EQ(con.whereY(), 6);
  // An accepted window homes the cursor, unlike the ignored ones above.
  con.window(1, 1, 80, 25);
  EXPECT_EQ(con.whereX(), 1);
  EXPECT_EQ(con.whereY(), 1);
}

TEST(ConsoleWindow, TextColorAndBackgroundSetTheirBitsOnly) {
  struct Case {
    uint8_t start;
    bool foreground;
    int color;
    uint8_t expected;
  };
  // textColor replaces the low four bits and the top bit but keeps the background: colour 2 turns
  // 0x97 into 0x12, and colour 18, which is 16 + 2, turns 0x07 into 0x82. textBackground sets only
  // the three bits between them: colour 4 turns 0x8E into 0xCE with the top bit kept, and colour 9
  // counts as 1, so 0x7F becomes 0x1F.
  const std::vector<Case> cases = {
      {0x07, true, 14, 0x0E}, {0x17, true, 4, 0x14},  {0x97, true, 2, 0x12},
      {0x07, true, 18, 0x82}, {0x07, false, 1, 0x17}, {0x8E, false, 4, 0xCE},
      {0x7F, false, 9, 0x1F}, {0x70, true, 15, 0x7F},
  };
  for (const Case& tc : cases) {
    HeadlessConsole hc;
    hc.console().setTextAttr(tc.start);
    if (tc.foreground) {
      hc.console().textColor(tc.color);
    } else {
      hc.console().textBackground(tc.color);
    }
    EXPECT_EQ(hc.console().textAttr(), tc.expected)
        << "start " << int(tc.start) << " color " << tc.color;
  }
}

TEST(ConsoleWindow, SetVideoModeClearsAndResets) {
  HeadlessConsole hc;
  Console& con = hc.console();
  con.setTextAttr(0x1E);
  con.write("text");
  con.window(3, 3, 10, 10);
  con.gotoXY(2, 2);
  // The clearing must not stop at the window in force: "text" begins at 1,1, outside the window
  // 3..10, and has to go too.
  con.setVideoMode(orv::VideoMode::BW80);
  EXPECT_EQ(con.videoMode(), orv::VideoMode::BW80);
  EXPECT_EQ(con.textAttr(), 0x07);
  EXPECT_EQ(con.state().left, 1);
  EXPECT_EQ(con.state().right, 80);
  EXPECT_EQ(con.whereX(), 1);
  EXPECT_EQ(hc.screen().at(1, 1), (orv::Cell{' ', 0x07}));
}

TEST(ConsoleWindow, StartTextModeKeepsAnEightyColumnModeAndSelectsColourOtherwise) {
  struct Case {
    orv::VideoMode before, after;
    bool cleared;
    bool colour;
  };
  const Case cases[] = {
      {orv::VideoMode::CO80, orv::VideoMode::CO80, false, true},
      {orv::VideoMode::BW80, orv::VideoMode::BW80, false, false},
      {orv::VideoMode::Mono, orv::VideoMode::Mono, false, false},
      {static_cast<orv::VideoMode>(1), orv::VideoMode::CO80, true, true},  // 40-column colour
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    HeadlessConsole hc;
    Console& con = hc.console();
    // The mode comes first because setting it resets the attribute and the window, and the values
    // set after it are what startTextMode must keep or clear.
    con.setVideoMode(c.before);
    con.setTextAttr(0x1E);
    con.window(3, 3, 10, 10);
    con.write("x");
    con.startTextMode();
    EXPECT_EQ(con.videoMode(), c.after);
    EXPECT_EQ(con.colourMode(), c.colour);
    // The x was written at the window's corner, which is cell 3,3 of the screen.
    EXPECT_EQ(hc.screen().at(3, 3), c.cleared ? (orv::Cell{' ', 0x07}) : (orv::Cell{'x', 0x1E}));
    EXPECT_EQ(con.textAttr(), c.cleared ? 0x07 : 0x1E);
  }
}

// --- framed windows ----------------------------------------------------------------------

TEST(FramedWindow, DrawsTheFrameAndTheCentredTitleAndEntersTheInnerArea) {
  HeadlessConsole hc;
  Console& con = hc.console();
  con.setTextAttr(0x07);
  // In code page 866 each letter is one byte, so the title counts as 8 cells; in UTF-8 it would
  // have 16 bytes and be centred wrongly.
  const std::string title = orv::utf8ToCp866("Черновик");
  orv::WindowHandle w = con.openWindow(1, 1, 20, 4, title, 0x71, 0x03, orv::kDoubleFrame);
  // width 20, title 8: starts at 1 + (20 - 8) / 2 = 7
  EXPECT_EQ(rows(hc, 1, 1, 20, 4), (std::vector<std::string>{
                                       "╔═════Черновик═════╗",
                                       "║                  ║",
                                       "║                  ║",
                                       "╚══════════════════╝",
                                   }));
  EXPECT_EQ(hc.screen().at(7, 1).attr, 0x71);
  EXPECT_EQ(hc.screen().at(14, 1).attr, 0x71);
  EXPECT_EQ(hc.screen().at(6, 1).attr, 0x03);
  EXPECT_EQ(hc.screen().at(1, 4).attr, 0x03);
  EXPECT_EQ(hc.screen().at(2, 2).attr, 0x07);  // the inner area is not painted
  EXPECT_EQ(con.currentWindow(), w);
  EXPECT_EQ(con.state().left, 2);
  EXPECT_EQ(con.state().top, 2);
  EXPECT_EQ(con.state().right, 19);
  EXPECT_EQ(con.state().bottom, 3);
  EXPECT_EQ(con.whereX(), 1);
  EXPECT_EQ(con.whereY(), 1);
  // The inner area has 18 x 2 = 36 cells, so 40 letters fill it, scroll it and go on for four
  // more. The scroll must leave the frame lines alone.
  con.write(std::string(40, 'z'));  // stays inside the frame
  EXPECT_EQ(rows(hc, 1, 1, 20, 1)[0], "╔═════Черновик═════╗");
  EXPECT_EQ(rows(hc, 1, 4, 20, 4)[0], "╚══════════════════╝");
}

TEST(FramedWindow, TitleIsCutAndCentred) {
  struct Case {
    int x1, x2;
    int titleLength;
    int expectedStart, expectedLength;
  };
  // The title is cut first and then starts at x1 + (width - length) / 2, rounded down: 29 letters
  // in 41..80 start at 41 + 11 / 2 = 46. A width of 10 leaves 8 cells between the corners, and a
  // width of 2 leaves none, so nothing of the title is drawn.
  const std::vector<Case> cases = {
      {1, 40, 36, 3, 36},                        // the draft title of the workbench
      {41, 80, 29, 46, 29}, {1, 80, 70, 9, 63},  // cut to 63
      {10, 19, 20, 11, 8},                       // cut to the width less the corners
      {10, 19, 1, 14, 1},   {5, 6, 3, 0, 0},     // no room at all
  };
  for (const Case& tc : cases) {
    HeadlessConsole hc;
    const std::string title(static_cast<std::size_t>(tc.titleLength), 'T');
    hc.console().openWindow(tc.x1, 3, tc.x2, 8, title, 0x70, 0x03);
    // Columns count from 1, so a first of 0 means that no title cell was found.
    int first = 0, count = 0;
    for (int x = 1; x <= orv::kScreenColumns; ++x) {
      if (hc.screen().at(x, 3).ch == 'T') {
        if (first == 0) first = x;
        ++count;
        EXPECT_EQ(hc.screen().at(x, 3).attr, 0x70);
      }
    }
    EXPECT_EQ(first, tc.expectedStart) << tc.x1 << ".." << tc.x2 << " title " << tc.titleLength;
    EXPECT_EQ(count, tc.expectedLength);
    // The corners must stand whatever the length of the title, even in the window two columns
    // wide.
    EXPECT_EQ(hc.screen().at(tc.x1, 3).ch, orv::kSingleFrame[0]);
    EXPECT_EQ(hc.screen().at(tc.x2, 3).ch, orv::kSingleFrame[2]);
  }
}

TEST(FramedWindow, CloseRestoresTheCoveredCellsAndTheStateInForce) {
  HeadlessConsole hc;
  Console& con = hc.console();
  fillDots(con);
  con.window(5, 20, 60, 24);
  con.setTextAttr(0x1E);
  con.gotoXY(7, 3);
  // A copy, not a reference: screen() gives the live buffer, which the windows opened next will
  // change.
  const orv::ScreenBuffer before = hc.screen();

  orv::WindowHandle outer = con.openWindow(10, 5, 30, 12, "outer", 0x71, 0x03);
  con.setTextAttr(0x20);
  con.clrScr();
  con.write("in outer");
  const orv::ScreenBuffer withOuter = hc.screen();
  // Overlaps the outer window and also reaches past its right and bottom edges, so closing it has
  // to bring back both window contents and plain dots.
  orv::WindowHandle inner = con.openWindow(20, 8, 50, 15, "inner", 0x71, 0x03, orv::kDoubleFrame);
  con.clrScr();
  con.write("in inner");

  // Closed in the reverse of the opening order, since each window gives back the cells and the
  // state that were there when it was opened.
  con.closeWindow(inner);
  EXPECT_EQ(hc.screen().cells(), withOuter.cells());
  EXPECT_EQ(con.currentWindow(), outer);
  EXPECT_EQ(con.textAttr(), 0x20);
  EXPECT_EQ(con.whereX(), 9);  // after "in outer"
  EXPECT_EQ(con.state().left, 11);

  con.closeWindow(outer);
  EXPECT_EQ(hc.screen().cells(), before.cells());
  EXPECT_EQ(con.currentWindow(), nullptr);
  // With no framed window left, the plain window set before the first openWindow is in force
  // again, with its own cursor and attribute.
  EXPECT_EQ(con.state().left, 5);
  EXPECT_EQ(con.state().top, 20);
  EXPECT_EQ(con.whereX(), 7);
  EXPECT_EQ(con.whereY(), 3);
  EXPECT_EQ(con.textAttr(), 0x1E);
}

TEST(FramedWindow, SelectWindowKeepsEachWindowsCursorAndAttribute) {
  HeadlessConsole hc;
  Console& con = hc.console();
  orv::WindowHandle a = con.openWindow(1, 1, 40, 18, "A", 0x71, 0x03);
  con.setTextAttr(0x02);
  con.write("abc");
  // Opening a second window must keep the first one's cursor and colour, which selectWindow brings
  // back below.
  orv::WindowHandle b = con.openWindow(41, 1, 80, 18, "B", 0x71, 0x03);
  con.setTextAttr(0x0F);
  con.gotoXY(5, 6);

  con.selectWindow(a);
  EXPECT_EQ(con.currentWindow(), a);
  EXPECT_EQ(con.state().left, 2);
  EXPECT_EQ(con.whereX(), 4);
  EXPECT_EQ(con.whereY(), 1);
  EXPECT_EQ(con.textAttr(), 0x02);
  con.write("d");

  con.selectWindow(b);
  // The frame stands in column 41, so the inner area begins at 42.
  EXPECT_EQ(con.state().left, 42);
  EXPECT_EQ(con.whereX(), 5);
  EXPECT_EQ(con.whereY(), 6);
  EXPECT_EQ(con.textAttr(), 0x0F);

  con.selectWindow(a);
  EXPECT_EQ(con.whereX(), 5);  // "abcd" written, state kept across the switch
  EXPECT_EQ(hc.screen().at(5, 2).ch, 'd');
  EXPECT_EQ(hc.screen().at(5, 2).attr, 0x02);
}

TEST(FramedWindow, FrameWindowRedrawsFrameAndTitleOnly) {
  HeadlessConsole hc;
  Console& con = hc.console();
  orv::WindowHandle a = con.openWindow(1, 1, 20, 5, "a long title", 0x71, 0x03);
  con.write("inside");
  orv::WindowHandle b = con.openWindow(30, 1, 50, 5, "b", 0x71, 0x03);
  con.gotoXY(3, 2);
  // Redraws a window that is not the current one. The new title is shorter than the old, so the
  // top line has to be drawn afresh to leave no old letters; it starts at 1 + (20 - 3) / 2 = 9.
  con.frameWindow(a, "new", 0x70, 0x0B, orv::kDoubleFrame);
  EXPECT_EQ(rows(hc, 1, 1, 20, 2), (std::vector<std::string>{
                                       "╔═══════new════════╗",
                                       "║inside            ║",
                                   }));
  EXPECT_EQ(hc.screen().at(1, 1).attr, 0x0B);
  EXPECT_EQ(hc.screen().at(9, 1).attr, 0x70);
  EXPECT_EQ(con.currentWindow(), b);  // the current window stays
  EXPECT_EQ(con.whereX(), 3);
  EXPECT_EQ(con.whereY(), 2);
}

TEST(FramedWindow, FrameCharactersAreTheCodePage866BoxDrawings) {
  std::string single, dbl;
  // The order of the codes matters as much as their shapes: top left, top, top right, left, right,
  // bottom left, bottom, bottom right. The title test above relies on it when it takes entries 0
  // and 2 for the upper corners.
  for (uint8_t c : orv::kSingleFrame)
    orv::appendUtf8(single, orv::cp866ToUnicode(c));
  for (uint8_t c : orv::kDoubleFrame)
    orv::appendUtf8(dbl, orv::cp866ToUnicode(c));
  EXPECT_EQ(single, "┌─┐││└─┘");
  EXPECT_EQ(dbl, "╔═╗║║╚═╝");
}

// --- keyboard and time ---------------------------------------------------------------------

TEST(ConsoleKeys, ExtendedKeysComeAsZeroThenTheScanCode) {
  HeadlessConsole hc("a<F1><Up>");
  Console& con = hc.console();
  EXPECT_EQ(con.readKey(), 'a');
  EXPECT_EQ(con.readKey(), 0);
  // The key is half read at this point, so keyPressed has to count the pending scan code as well
  // as keys still in the script.
  EXPECT_TRUE(con.keyPressed());  // the second byte is waiting
  EXPECT_EQ(con.readKey(), 59);
  EXPECT_EQ(con.readKey(), 0);
  EXPECT_EQ(con.readKey(), 72);
  EXPECT_FALSE(con.keyPressed());
  // With nothing left to read, a headless console throws where a real keyboard would block for
  // good.
  EXPECT_THROW(con.readKey(), orv::ScriptEnded);
}

// waitKey blocks until a key is waiting and leaves it there; on an empty
// script it ends the run at once, without polling or pausing.
TEST(ConsoleKeys, WaitKeyLeavesTheKeyUnread) {
  HeadlessConsole hc("<F1>");
  Console& con = hc.console();
  // Only the difference counts, so the test does not depend on how often the screen was shown
  // while the console was set up.
  const int before = hc.backend().presents();
  con.waitKey();
  EXPECT_EQ(hc.backend().presents(), before + 1);
  EXPECT_EQ(hc.backend().keysLeft(), 1u);
  EXPECT_EQ(con.readKey(), 0);
  con.waitKey();  // the scan code of the extended key is waiting
  EXPECT_EQ(con.readKey(), 59);
  EXPECT_THROW(con.waitKey(), orv::ScriptEnded);
  // A delay is recorded as a Pause event, so an empty list shows that no wait went through delay.
  EXPECT_TRUE(hc.sounds().empty());
}

TEST(ConsoleKeys, ReadKeyAndDelayShowTheScreen) {
  HeadlessConsole hc("x");
  const int before = hc.backend().presents();
  hc.console().delay(10);
  hc.console().readKey();
  // One showing for the delay and one for the key read: the screen must be up to date before the
  // program stops to wait.
  EXPECT_EQ(hc.backend().presents(), before + 2);
  const std::vector<SoundEvent> expected = {{SoundEvent::Pause, 10}};
  EXPECT_EQ(hc.sounds(), expected);
}

TEST(ConsoleKeys, ToneIsSoundPauseSilence) {
  HeadlessConsole hc;
  // The first number is the pitch given to ToneOn, the second the length of the pause before the
  // sound stops.
  hc.console().tone(70, 25);
  const std::vector<SoundEvent> expected = {
      {SoundEvent::ToneOn, 70}, {SoundEvent::Pause, 25}, {SoundEvent::ToneOff, 0}};
  EXPECT_EQ(hc.sounds(), expected);
}

TEST(ConsoleKeys, ConIsTheCurrentConsole) {
  // Holds only if each earlier test in the process has let its console go.
  EXPECT_EQ(orv::currentConsole(), nullptr);
  EXPECT_THROW(orv::con(), std::logic_error);
  {
    HeadlessConsole outer;
    EXPECT_EQ(&orv::con(), &outer.console());
    {
      // Each object remembers the console that was current before it, so they must end in the
      // reverse of their order of creation; the nested blocks see to that.
      HeadlessConsole inner;
      EXPECT_EQ(&orv::con(), &inner.console());
    }
    EXPECT_EQ(&orv::con(), &outer.console());
  }
  EXPECT_EQ(orv::currentConsole(), nullptr);
}

}  // namespace
