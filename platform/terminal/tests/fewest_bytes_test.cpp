// The yardstick of the display's bytes: worked out by hand on small
// pictures, and never beaten by the display itself.
#include "platform/terminal/tests/fewest_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/terminal/tests/display_on_file.h"

namespace orv::terminal::testing {
namespace {

// The display with the model, and the bytes of a picture.
class OnFile {
 public:
  const Capabilities& caps() const { return on_.caps(); }
  const TerminalModel& model() const { return on_.model(); }
  long present(const ScreenBuffer& s, int x, int y, bool redraw = false) {
    return static_cast<long>(on_.present(s, x, y, redraw).size());
  }

 private:
  DisplayOnFile on_;
};

ScreenBuffer withCell(ScreenBuffer s, int x, int y, uint8_t ch, uint8_t attr) {
  s.at(x, y) = Cell{ch, attr};
  return s;
}

TEST(FewestBytes, SmallPicturesCostWhatTheirSequencesCost) {
  OnFile t;
  const std::string reset = "\x1b(B\x1b[m", black = "\x1b[40m", clear = "\x1b[H\x1b[2J";
  const std::string cnorm = "\x1b[?12l\x1b[?25h", civis = "\x1b[?25l";
  struct Case {
    const char* what;
    ScreenBuffer picture;
    int cursorX, cursorY;
    long bytes;
  };
  const Case cases[] = {
      {"blank, cursor hidden", {}, 0, 0, long((reset + black + clear + civis).size())},
      {"blank, cursor home", {}, 1, 1, long((reset + black + clear + cnorm).size())},
      {"one light grey x in the middle", withCell({}, 40, 12, 'x', 0x07), 1, 1,
       long((reset + black + clear + "\x1b[12;40H" + "\x1b[37m" + "x" + "\x1b[H" + cnorm).size())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fewestBytes(t.caps(), nullptr, c.picture, c.cursorX, c.cursorY), c.bytes);
  }
}

TEST(FewestBytes, ALineOfBlueIsErasedNotWritten) {
  OnFile t;
  const ScreenBuffer blank;
  t.present(blank, 1, 1);
  ScreenBuffer blue = blank;
  for (int x = 1; x <= kScreenColumns; ++x)
    blue.at(x, 5) = Cell{' ', 0x17};
  // Four lines down, blue, erase to the end of the line, back home.
  const long fewest = fewestBytes(t.caps(), &t.model(), blue, 1, 1);
  EXPECT_EQ(fewest, long(std::string("\n\n\n\n\x1b[44m\x1b[K\x1b[H").size()));
  EXPECT_EQ(t.present(blue, 1, 1), fewest);
}

// Changes at random: the display sends no fewer bytes than the fewest (or
// the yardstick would be wrong), and a full repaint at most 1.15 times them.
TEST(FewestBytes, TheDisplayNeverSendsFewerAndRepaintsWithinAFifteenthMore) {
  OnFile t;
  std::mt19937 random(25);
  auto pick = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  ScreenBuffer s;
  t.present(s, 1, 1);
  for (int round = 0; round < 12; ++round) {
    for (int c = pick(1, 8); c > 0; --c) {
      const int y = pick(1, 25), x1 = pick(1, 80), x2 = std::min(80, x1 + pick(0, 60));
      const uint8_t attr = static_cast<uint8_t>(pick(0, 127));
      const bool blanks = pick(0, 1);
      for (int x = x1; x <= x2; ++x)
        s.at(x, y) = Cell{blanks ? uint8_t(' ') : static_cast<uint8_t>(pick('a', 'e')), attr};
    }
    const int cx = pick(0, 80), cy = cx ? pick(1, 25) : 0;
    const long fewest = fewestBytes(t.caps(), &t.model(), s, cx, cy);
    const long sent = t.present(s, cx, cy);
    EXPECT_GE(sent, fewest) << "round " << round;
    if (round % 3 == 0) {
      // Everything again, as after a resize: within 1.15 times the fewest.
      const long fewestAll = fewestBytes(t.caps(), nullptr, s, cx, cy);
      const long sentAll = t.present(s, cx, cy, true);
      EXPECT_GE(sentAll, fewestAll) << "round " << round;
      EXPECT_LE(sentAll, fewestAll * 115 / 100) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace orv::terminal::testing
