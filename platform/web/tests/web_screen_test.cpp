#include "platform/web/web_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "platform/terminal/tests/terminal_model.h"

namespace orv::web {
namespace {

using terminal::testing::TerminalModel;

// The page's terminal: xterm.js at 80x25 (xterm's margin behaviour, no bce).
TerminalModel pageTerminal() {
  return TerminalModel(kScreenLines, kScreenColumns, false);
}

// A screen whose every cell differs from its neighbours: all 256 codes in
// turn (the box-drawing ones, the glyphs of 1-31, 0 and 255 among them),
// under attributes that run through every foreground, background and blink.
ScreenBuffer everyCode() {
  ScreenBuffer s;
  for (int y = 1; y <= kScreenLines; ++y)
    for (int x = 1; x <= kScreenColumns; ++x) {
      const int i = (y - 1) * kScreenColumns + (x - 1);
      s.at(x, y) = Cell{static_cast<uint8_t>(i % 256), static_cast<uint8_t>((i * 7) % 256)};
    }
  return s;
}

// What the model shows against what the screen holds: glyph and colours of
// every cell (PC blue is the terminal's colour 4, bright ones from 8).
void expectShows(const TerminalModel& t, const ScreenBuffer& s) {
  static constexpr short kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int y = 1; y <= kScreenLines; ++y)
    for (int x = 1; x <= kScreenColumns; ++x) {
      const Cell& c = s.at(x, y);
      std::string glyph;
      appendUtf8(glyph, cp866ToUnicode(c.ch));
      const auto& shown = t.at(x, y);
      ASSERT_EQ(shown.glyph, glyph) << "at " << x << "," << y;
      ASSERT_EQ(shown.look.fg, kAnsi[c.attr & 7] + (c.attr & 8)) << "at " << x << "," << y;
      ASSERT_EQ(shown.look.bg, kAnsi[(c.attr >> 4) & 7]) << "at " << x << "," << y;
      ASSERT_EQ(shown.look.blink, (c.attr & 0x80) != 0) << "at " << x << "," << y;
    }
}

TEST(WebScreen, TheFirstScreenIsDrawnWholeWithoutScrolling) {
  TerminalModel t = pageTerminal();
  const ScreenBuffer s = everyCode();
  t.feed(screenUpdateBytes(std::nullopt, s, 17, 25));
  expectShows(t, s);  // the last cell written did not scroll line 1 away
  EXPECT_EQ(t.cursorX(), 17);
  EXPECT_EQ(t.cursorY(), 25);
  EXPECT_TRUE(t.ignored().empty());
}

TEST(WebScreen, ANextScreenRewritesOnlyTheLinesThatChanged) {
  TerminalModel t = pageTerminal();
  const ScreenBuffer first = everyCode();
  t.feed(screenUpdateBytes(std::nullopt, first, 1, 1));

  ScreenBuffer next = first;
  next.at(80, 5) = Cell{'A', 0x1E};
  next.at(1, 25) = Cell{0xC9, 0x4F};  // ╔ white on red
  const std::string bytes = screenUpdateBytes(first, next, 80, 5);
  t.feed(bytes);
  expectShows(t, next);
  EXPECT_EQ(t.cursorX(), 80);
  EXPECT_EQ(t.cursorY(), 5);
  EXPECT_NE(bytes.find("\x1b[5;1H"), std::string::npos);
  EXPECT_NE(bytes.find("\x1b[25;1H"), std::string::npos);
  for (const int line : {1, 4, 6, 24})
    EXPECT_EQ(bytes.find("\x1b[" + std::to_string(line) + ";1H"), std::string::npos) << line;
}

TEST(WebScreen, AnUnchangedScreenOnlyMovesTheCursor) {
  const ScreenBuffer s = everyCode();
  EXPECT_EQ(screenUpdateBytes(s, s, 12, 3), "\x1b[3;12H");
}

}  // namespace
}  // namespace orv::web
