// The bytes the terminal backend sends, on a file as an xterm-256color of
// 80x25: a small change costs the shortest sequence that does it, with no
// attribute reset after an update, and under --fast the frames of an
// animation stay in the backend until the program waits for a key.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/terminal/terminal_session.h"

namespace orv::terminal {
namespace {

// Runs a backend with a temporary file as its screen and a pipe as its keyboard. The keys are
// written in advance and the write end is closed, so after the last of them the backend meets the
// end of input instead of blocking.
class Terminal {
 public:
  explicit Terminal(bool fast, const std::string& keys = "") {
    int p[2];
    if (pipe(p) != 0) throw std::runtime_error("pipe");
    keys_ = p[0];
    if (!keys.empty() && write(p[1], keys.data(), keys.size()) < 0)
      throw std::runtime_error("write");
    ::close(p[1]);
    Settings settings;
    settings.fast = fast;
    Endpoints e;
    e.inFd = keys_;
    e.outFd = fileno(out_);
    e.term = "xterm-256color";
    backend_ = makeTerminalBackendOn(settings, e);
  }
  ~Terminal() {
    // The backend goes first because it still writes its closing bytes to the file; both
    // descriptors belong to this class, not to the backend.
    backend_.reset();
    std::fclose(out_);
    ::close(keys_);
  }
  ConsoleBackend& backend() { return *backend_; }
  // Ends the backend while the file is still open, so that sent() can read the closing bytes. The
  // destructor's reset() then has nothing to do.
  void end() { backend_.reset(); }
  // Everything sent since the last call.
  std::string sent() {
    // Seeking by 0 only reports the offset, which the backend's writes have moved forward. pread()
    // leaves it alone, so later output still goes to the end. With read_ at 100 and the offset at
    // 120, bytes 100 to 119 are returned.
    const long end = lseek(fileno(out_), 0, SEEK_CUR);
    std::string bytes(static_cast<size_t>(end - read_), '\0');
    if (pread(fileno(out_), bytes.data(), bytes.size(), read_) < 0) return {};
    read_ = end;
    return bytes;
  }

 private:
  FILE* out_ = std::tmpfile();
  int keys_ = -1;
  long read_ = 0;
  std::unique_ptr<ConsoleBackend> backend_;
};

// Takes the screen by value, so the caller's copy stays as it was and {} stands for a blank one.
ScreenBuffer withCell(ScreenBuffer s, int x, int y, uint8_t ch, uint8_t attr) {
  s.at(x, y) = Cell{ch, attr};
  return s;
}

TEST(TerminalDisplayTest, ASmallChangeSendsTheShortestSequence) {
  struct Case {
    const char* what;
    std::function<void(ScreenBuffer&)> change;
    int cursorX, cursorY;
    std::string bytes;
  };
  const Case cases[] = {
      {"nothing changed", [](ScreenBuffer&) {}, 10, 5, ""},
      {"a digit typed where the cursor stands",
       [](ScreenBuffer& s) {
         s.at(10, 5) = Cell{'7', 0x07};
       },
       11, 5, "7"},
      {"a digit in another colour",
       [](ScreenBuffer& s) {
         s.at(10, 5) = Cell{'7', 0x02};
       },
       11, 5, "\x1b[32m7"},
      {"a digit typed before another: the cursor steps back",
       [](ScreenBuffer& s) {
         s.at(10, 5) = Cell{'7', 0x07};
         s.at(11, 5) = Cell{'1', 0x07};
       },
       11, 5, "71\b"},
      {"a cell elsewhere, the cursor back where it was",
       [](ScreenBuffer& s) {
         s.at(40, 12) = Cell{0x86, 0x07};
       },
       10, 5, "\x1b[12;40H\xd0\x96\x1b[5;10H"},
      {"a gap of unchanged cells is written over when shorter",
       [](ScreenBuffer& s) {
         s.at(10, 5) = Cell{'a', 0x07};
         s.at(12, 5) = Cell{'b', 0x07};
       },
       13, 5, "a b"},
      {"blink off needs the reset, then the colours",
       [](ScreenBuffer& s) {
         s.at(10, 5) = Cell{'a', 0x87};
         s.at(11, 5) = Cell{'b', 0x07};
       },
       12, 5, "\x1b[5ma\x1b(B\x1b[m\x1b[37m\x1b[40mb"},
      {"the cursor hidden", [](ScreenBuffer&) {}, 0, 0, "\x1b[?25l"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Terminal t(false);
    // A blank screen with one mark in light grey, so that the terminal's
    // look is light grey on black when the change comes.
    const ScreenBuffer blank = withCell({}, 1, 25, '.', 0x07);
    t.backend().present(blank, 10, 5);
    t.sent();
    ScreenBuffer changed = blank;
    c.change(changed);
    t.backend().present(changed, c.cursorX, c.cursorY);
    EXPECT_EQ(t.sent(), c.bytes);
  }
}

TEST(TerminalDisplayTest, AFullRedrawIsSentOnceThenOnlyChanges) {
  Terminal t(false);
  ScreenBuffer busy;
  for (int y = 1; y <= kScreenLines; ++y)
    for (int x = 1; x <= kScreenColumns; ++x)
      busy.at(x, y) = Cell{static_cast<uint8_t>(0x80 + (x + y) % 32),
                           static_cast<uint8_t>((y % 8) << 4 | (x % 15 + 1))};
  t.backend().present(busy, 1, 1);
  EXPECT_LT(t.sent().size(), 16000u);
  t.backend().present(busy, 1, 1);
  EXPECT_EQ(t.sent(), "");
}

// Three pictures, one after another, as an animation draws them.
const ScreenBuffer kFrames[3] = {withCell({}, 1, 1, 0x86, 0x07),   // Ж
                                 withCell({}, 1, 1, 0x99, 0x07),   // Щ
                                 withCell({}, 1, 1, 0x9F, 0x07)};  // Я

TEST(TerminalDisplayTest, UnderFastOnlyThePictureAKeyWaitFindsIsSent) {
  Terminal t(true, "q");
  for (const ScreenBuffer& frame : kFrames)
    t.backend().present(frame, 2, 1);
  // The key is already in the pipe, yet the held picture has to go out before it is returned. The
  // first two frames were replaced while held and must leave no trace.
  EXPECT_EQ(t.backend().readKey(), (PcKey{'q', 0}));
  const std::string sent = t.sent();
  EXPECT_EQ(sent.find("Ж"), std::string::npos);
  EXPECT_EQ(sent.find("Щ"), std::string::npos);
  EXPECT_NE(sent.find("Я"), std::string::npos);
}

// The key in the pipe is not read here, so the frames have to go out without a key wait.
TEST(TerminalDisplayTest, WithoutFastEveryFrameIsSent) {
  Terminal t(false, "q");
  for (const ScreenBuffer& frame : kFrames) {
    t.backend().present(frame, 2, 1);
    t.backend().sound(SoundEvent{SoundEvent::Pause, 1});
  }
  const std::string sent = t.sent();
  EXPECT_NE(sent.find("Ж"), std::string::npos);
  EXPECT_NE(sent.find("Щ"), std::string::npos);
  EXPECT_NE(sent.find("Я"), std::string::npos);
}

TEST(TerminalDisplayTest, UnderFastALongRunOfPicturesStillShowsNowAndThen) {
  // A cycle that runs until a key is pressed never waits: a picture goes
  // out once the frame interval has passed.
  Terminal t(true);
  t.backend().present(kFrames[0], 2, 1);
  // Asking whether a key is there is no wait for one: it must not send the held first frame, as
  // the search for Ж below confirms.
  EXPECT_FALSE(t.backend().keyWaiting());
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  t.backend().present(kFrames[1], 2, 1);
  const std::string sent = t.sent();
  EXPECT_EQ(sent.find("Ж"), std::string::npos);
  EXPECT_NE(sent.find("Щ"), std::string::npos);
}

TEST(TerminalDisplayTest, TheEndTurnsAttributesOffAndTheCursorOn) {
  Terminal t(false);
  // 0x8E and the cursor at 0, 0 leave blinking, a colour and a hidden cursor behind, so the end
  // has all of them to undo.
  t.backend().present(withCell({}, 1, 1, 'x', 0x8E), 0, 0);  // blinking yellow, no cursor
  t.sent();
  t.end();
  const std::string sent = t.sent();
  const size_t reset = sent.find("\x1b(B\x1b[m\x1b[?12l\x1b[?25h");
  ASSERT_NE(reset, std::string::npos);
  EXPECT_LT(reset, sent.find("\x1b[?1049l"));  // before the normal screen comes back
}

}  // namespace
}  // namespace orv::terminal
