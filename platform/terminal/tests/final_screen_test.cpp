#include "platform/terminal/final_screen.h"

#include <gtest/gtest.h>

namespace orv::terminal {
namespace {

const std::string kClear = "\x1b[0m\x1b[H\x1b[2J";

void put(ScreenBuffer& s, int x, int y, std::string_view cp866, uint8_t attr) {
  for (char c : cp866)
    s.at(x++, y) = Cell{static_cast<uint8_t>(c), attr};
}

TEST(TerminalFinalScreen, ClearedScreenLeavesOnlyTheClearAndTheCursor) {
  ScreenBuffer s;
  EXPECT_EQ(finalScreenBytes(s, 1, 1, 25, 80, true), kClear + "\x1b[1;1H");
}

TEST(TerminalFinalScreen, LastWordsStayWithTheirColoursAndTheCursor) {
  ScreenBuffer s;
  put(s, 3, 2, "Hi", 0x1E);        // yellow on blue
  put(s, 1, 5, "\x86\x18", 0x07);  // Ж and the glyph of 24
  const std::string out = finalScreenBytes(s, 4, 6, 25, 80, true);
  EXPECT_EQ(out, kClear +
                     "\x1b[2;1H  \x1b[0;93;44mHi\x1b[0m"
                     "\x1b[5;1H\x1b[0;37;40mЖ↑\x1b[0m"
                     "\x1b[6;1H\r\n");
}

TEST(TerminalFinalScreen, ColouredBlanksAreKeptPlainBlanksAreNot) {
  ScreenBuffer s;
  put(s, 1, 1, "  ", 0x70);  // a grey bar is no blank
  put(s, 1, 2, "  ", 0x0F);  // white-on-black spaces are
  EXPECT_EQ(finalScreenBytes(s, 1, 3, 25, 80, false),
            kClear + "\x1b[1;1H\x1b[0;30;47m  \x1b[0m\x1b[3;1H");
}

TEST(TerminalFinalScreen, ClippedToASmallerTerminal) {
  ScreenBuffer s;
  put(s, 79, 25, "xy", 0x07);
  put(s, 1, 3, "abcdef", 0x07);
  EXPECT_EQ(finalScreenBytes(s, 80, 25, 20, 4, true),
            kClear + "\x1b[3;1H\x1b[0;37;40mabcd\x1b[0m\x1b[20;1H\r\n");
}

// The shell's prompt follows the last screen: the cursor stays where it was
// left when nothing is written from there on, else a fresh line below the
// last text at or after the cursor line takes the prompt.
TEST(TerminalFinalScreen, PromptStartsOnALineOfItsOwn) {
  struct {
    const char* what;
    int cursorX, cursorY, rows;
    const char* tail;
  } cases[] = {
      {"right after the last words", 16, 3, 25, "\x1b[3;1H\r\n"},
      {"at the start of the line of the last words", 1, 3, 25, "\x1b[3;1H\r\n"},
      {"above a menu (the menu stays)", 30, 1, 25, "\x1b[3;1H\r\n"},
      {"at the start of an empty line below", 1, 4, 25, "\x1b[4;1H"},
      {"inside an empty line below", 5, 4, 25, "\x1b[4;1H\r\n"},
      {"clipped onto the last words by a small terminal", 1, 25, 3, "\x1b[3;1H\r\n"},
  };
  ScreenBuffer s;
  put(s, 1, 1, "1. Add", 0x07);
  put(s, 1, 3, "Nod(12,18,24)=6", 0x07);
  for (const auto& c : cases) {
    const std::string out = finalScreenBytes(s, c.cursorX, c.cursorY, c.rows, 80, true);
    const std::string tail = c.tail;
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << c.what;
  }
}

TEST(TerminalFinalScreen, AttributeSequences) {
  struct {
    uint8_t attr;
    bool bright;
    const char* sgr;
  } cases[] = {
      {0x07, true, "\x1b[0;37;40m"},   {0x01, true, "\x1b[0;34;40m"},
      {0x04, true, "\x1b[0;31;40m"},   {0x06, true, "\x1b[0;33;40m"},
      {0x4F, true, "\x1b[0;97;41m"},   {0x4F, false, "\x1b[0;1;37;41m"},
      {0x9C, true, "\x1b[0;91;44;5m"}, {0x30, true, "\x1b[0;30;46m"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sgrForAttr(c.attr, c.bright), c.sgr) << int(c.attr);
}

}  // namespace
}  // namespace orv::terminal
