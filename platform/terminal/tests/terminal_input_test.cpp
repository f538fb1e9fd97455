// The key reader on a pipe: the escape delay, non-blocking checks, flushing
// and the end of input, with real time.
#include "platform/terminal/terminal_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace orv::terminal {
namespace {

using Clock = std::chrono::steady_clock;

class TerminalInputTest : public ::testing::Test {
 protected:
  // Longer than the real delay, so that the timing checks below hold on a
  // loaded machine too.
  static constexpr int kDelay = 300;
  void SetUp() override {
    ASSERT_EQ(pipe(keys_), 0);
    ASSERT_EQ(pipe(wake_), 0);
  }
  void TearDown() override {
    for (int fd : {keys_[0], keys_[1], wake_[0], wake_[1]})
      if (fd >= 0) close(fd);
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(write(keys_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void closeKeys() {
    close(keys_[1]);
    keys_[1] = -1;
  }
  int keys_[2] = {-1, -1};
  int wake_[2] = {-1, -1};
  Input make() { return Input(keys_[0], wake_[0], kDelay); }
};

long msSince(Clock::time_point t) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

TEST_F(TerminalInputTest, SequenceComesAtOnceLoneEscAfterTheDelay) {
  Input in = make();
  type("\x1b[A");
  auto t0 = Clock::now();
  ASSERT_EQ(in.wait(-1), Input::Wait::Key);
  EXPECT_EQ(in.take(), (PcKey{0, 72}));
  EXPECT_LT(msSince(t0), kDelay);

  type("\x1b");
  t0 = Clock::now();
  ASSERT_EQ(in.wait(-1), Input::Wait::Key);
  EXPECT_EQ(in.take(), (PcKey{27, 0}));
  const long waited = msSince(t0);
  EXPECT_GE(waited, kDelay - 5);
  EXPECT_LT(waited, 10 * kDelay);
}

TEST_F(TerminalInputTest, PollNeverBlocksAndSettlesAnOldEsc) {
  Input in = make();
  auto t0 = Clock::now();
  EXPECT_FALSE(in.poll());
  EXPECT_LT(msSince(t0), kDelay);
  type("\x1b");
  EXPECT_FALSE(in.poll());  // might still start a sequence
  usleep((kDelay + 10) * 1000);
  EXPECT_TRUE(in.poll());
  EXPECT_EQ(in.take(), (PcKey{27, 0}));
}

TEST_F(TerminalInputTest, WaitWithATimeout) {
  Input in = make();
  auto t0 = Clock::now();
  EXPECT_EQ(in.wait(30), Input::Wait::Timeout);
  EXPECT_GE(msSince(t0), 25);
}

TEST_F(TerminalInputTest, FlushDropsWaitingKeysAndAHalfSequence) {
  Input in = make();
  type("ab\x1b[1;5");
  in.flush();
  EXPECT_FALSE(in.hasKey());
  type("A");  // a plain key now: the half sequence went with the flush
  ASSERT_EQ(in.wait(200), Input::Wait::Key);
  EXPECT_EQ(in.take(), (PcKey{'A', 0}));
}

TEST_F(TerminalInputTest, WakeUpEndsAWait) {
  Input in = make();
  ASSERT_EQ(write(wake_[1], "x", 1), 1);
  EXPECT_EQ(in.wait(-1), Input::Wait::Wakeup);
}

TEST_F(TerminalInputTest, EndOfInputIsReportedKeysBeforeItAreNotLost) {
  Input in = make();
  type("q");
  closeKeys();
  ASSERT_EQ(in.wait(-1), Input::Wait::Key);
  EXPECT_EQ(in.take(), (PcKey{'q', 0}));
  EXPECT_EQ(in.wait(-1), Input::Wait::Closed);
  EXPECT_TRUE(in.closed());
}

}  // namespace
}  // namespace orv::terminal
