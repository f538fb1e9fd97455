// What a user sees: a changing picture goes through the display into a
// model of the terminal, which must then show every cell of the picture as
// the buffer has it (glyph, colours, blink; for a blank its background) and
// the cursor where the program put it, on terminal types with and without
// colours and bce.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/terminal/tests/display_on_file.h"

namespace orv::terminal {
namespace {

struct Frame {
  ScreenBuffer screen;
  int cursorX = 0, cursorY = 0;  // 0: hidden
};

void fill(ScreenBuffer& s, int x1, int y1, int x2, int y2, uint8_t ch, uint8_t attr) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      s.at(x, y) = Cell{ch, attr};
}

void text(ScreenBuffer& s, int x, int y, const std::string& cp866, uint8_t attr) {
  for (size_t i = 0; i < cp866.size() && x + static_cast<int>(i) <= kScreenColumns; ++i)
    s.at(x + static_cast<int>(i), y) = Cell{static_cast<uint8_t>(cp866[i]), attr};
}

// The pictures a text-mode program goes through: panels drawn, a panel
// wiped to a colour and back, then changes of every kind at random (runs of
// blanks in all backgrounds, words in all colours, blinking and bright,
// frame glyphs, code 0 and 255), and at last one colour all over.
std::vector<Frame> changingPictures() {
  std::vector<Frame> frames;
  Frame f;
  frames.push_back(f);  // blank
  fill(f.screen, 1, 1, 80, 1, ' ', 0x70);
  text(f.screen, 3, 1, utf8ToCp866("Черновик"), 0x71);
  fill(f.screen, 1, 2, 40, 12, ' ', 0x17);
  fill(f.screen, 1, 2, 40, 2, 0xCD, 0x17);  // ═
  text(f.screen, 5, 5, "1/2   -3   7", 0x1E);
  text(f.screen, 45, 20, utf8ToCp866("Номер Вашего задания = "), 0x07);
  f.cursorX = 68;
  f.cursorY = 20;
  frames.push_back(f);
  fill(f.screen, 41, 2, 80, 12, ' ', 0x47);
  text(f.screen, 45, 3, utf8ToCp866("Добрый день!"), 0x4F);
  frames.push_back(f);
  fill(f.screen, 41, 2, 80, 12, ' ', 0x07);
  text(f.screen, 45, 14, utf8ToCp866("Ваша фамилия? "), 0x07);
  frames.push_back(f);

  std::mt19937 random(866);
  auto pick = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  const uint8_t glyphs[] = {'a', 'Z', '7', ' ', 0, 0xFF, 0x86, 0xAF, 0xC4, 0xCD, 0xDB, 18, 24};
  for (int round = 0; round < 60; ++round) {
    const int changes = pick(1, 6);
    for (int c = 0; c < changes; ++c) {
      const int y1 = pick(1, 25), y2 = std::min(25, y1 + pick(0, 4));
      const int x1 = pick(1, 80), x2 = std::min(80, x1 + pick(0, 50));
      const uint8_t attr = static_cast<uint8_t>(pick(0, 255));
      if (pick(0, 1)) {
        fill(f.screen, x1, y1, x2, y2, ' ', attr);
      } else {
        for (int y = y1; y <= y2; ++y)
          for (int x = x1; x <= x2; ++x)
            f.screen.at(x, y) = Cell{glyphs[pick(0, sizeof glyphs - 1)], attr};
      }
    }
    f.cursorX = pick(0, 80);
    f.cursorY = f.cursorX ? pick(1, 25) : 0;
    frames.push_back(f);
  }
  fill(f.screen, 1, 1, 80, 25, ' ', 0x1F);
  frames.push_back(f);
  return frames;
}

std::string glyphOf(uint8_t ch) {
  std::string s;
  appendUtf8(s, cp866ToUnicode(ch));
  return s;
}

// The model cell against the picture's cell, as a user would tell them apart.
bool showsTheSame(const testing::ModelCell& shown, const Cell& want, const Capabilities& caps) {
  const Look look = caps.lookOf(want.attr);
  const std::string glyph = glyphOf(want.ch);
  if (shown.glyph != glyph) return false;
  if (glyph != " " || look.reverse || shown.look.reverse) return shown.look == look;
  return shown.look.bg == look.bg;
}

class Replay : public ::testing::TestWithParam<const char*> {};

TEST_P(Replay, TheTerminalShowsEveryCellOfThePicture) {
  testing::DisplayOnFile on(GetParam());
  const Capabilities& caps = on.caps();
  const testing::TerminalModel& model = on.model();
  const std::vector<Frame> frames = changingPictures();
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i));
    const Frame& f = frames[i];
    const size_t ignoredBefore = model.ignored().size();
    on.present(f.screen, f.cursorX, f.cursorY);
    if (i == 40) on.present(f.screen, f.cursorX, f.cursorY, true);  // and once everything again
    EXPECT_EQ(model.ignored().size(), ignoredBefore) << model.ignored().back();
    int wrong = 0;
    for (int y = 1; y <= kScreenLines; ++y) {
      for (int x = 1; x <= kScreenColumns; ++x) {
        const testing::ModelCell& shown = model.at(x, y);
        if (showsTheSame(shown, f.screen.at(x, y), caps) || ++wrong > 3) continue;
        ADD_FAILURE() << "cell (" << x << "," << y << ") shows \"" << shown.glyph << "\" fg "
                      << shown.look.fg << " bg " << shown.look.bg << ", the picture has "
                      << int(f.screen.at(x, y).ch) << " in attribute "
                      << int(f.screen.at(x, y).attr);
      }
    }
    if (!caps.civis.empty()) {
      EXPECT_EQ(model.cursorVisible(), f.cursorX != 0);
    }
    if (f.cursorX != 0) {
      EXPECT_EQ(model.cursorX(), f.cursorX);
      EXPECT_EQ(model.cursorY(), f.cursorY);
    }
  }
}

// 256 and 8 colours with bce, without bce (screen, tmux), the linux console,
// no colours at all.
INSTANTIATE_TEST_SUITE_P(TerminalTypes, Replay,
                         ::testing::Values("xterm-256color", "xterm", "screen-256color",
                                           "tmux-256color", "linux", "vt100"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace orv::terminal
