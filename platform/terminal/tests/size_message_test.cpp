// The size message on a pseudo-terminal: Ctrl-C there ends the program, but
// a key typed while the window is being made big enough again belongs to
// the program's screen, even when the terminal reports the new size a
// little after the key.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/terminal/terminal_session.h"

namespace orv::terminal {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal of a given size whose screen output is read and thrown
// away, so that the backend never blocks on a full buffer.
class PseudoTerminal {
 public:
  PseudoTerminal(int columns, int rows) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
      throw std::runtime_error("no pseudo-terminal");
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("no pseudo-terminal");
    setSize(columns, rows, false);
    drain_ = std::thread([this] {
      char buffer[4096];
      while (!stop_ && ::read(master_, buffer, sizeof buffer) > 0) {
      }
    });
  }
  ~PseudoTerminal() {
    stop_ = true;
    ::close(slave_);  // the reader sees the end
    drain_.join();
    ::close(master_);
  }
  // The new size, told to the program as the terminal does (SIGWINCH).
  void setSize(int columns, int rows, bool tell = true) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(columns);
    ws.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(master_, TIOCSWINSZ, &ws);
    if (tell) ::kill(::getpid(), SIGWINCH);
  }
  void type(const char* bytes) {
    if (::write(master_, bytes, std::strlen(bytes)) < 0) throw std::runtime_error("write");
  }
  std::unique_ptr<ConsoleBackend> backend() {
    Settings settings;
    settings.fast = true;
    Endpoints e;
    e.inFd = e.outFd = slave_;
    e.term = "xterm-256color";
    return makeTerminalBackendOn(settings, e);
  }

 private:
  int master_ = -1, slave_ = -1;
  std::atomic<bool> stop_ = false;
  std::thread drain_;
};

TEST(TerminalSizeMessage, ACtrlCTypedJustBeforeTheResizeArrivesGoesToTheProgram) {
  for (const auto lag : {0ms, 50ms, 200ms}) {
    PseudoTerminal pty(60, 20);
    auto backend = pty.backend();
    std::thread user([&] {
      std::this_thread::sleep_for(50ms);  // the message is up
      pty.type("\x03");
      std::this_thread::sleep_for(lag);
      pty.setSize(80, 25);
    });
    backend->present(ScreenBuffer{}, 1, 1);
    const PcKey key = backend->readKey();  // shows the size message first
    user.join();
    EXPECT_EQ(key.ch, 3) << lag.count() << " ms";
  }
}

TEST(TerminalSizeMessageDeathTest, CtrlCAtTheMessageEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        PseudoTerminal pty(60, 20);
        auto backend = pty.backend();
        std::thread user([&] {
          std::this_thread::sleep_for(50ms);
          pty.type("x\x03");
        });
        user.detach();
        backend->present(ScreenBuffer{}, 1, 1);
        backend->readKey();
        std::exit(0);  // not reached
      },
      ::testing::KilledBySignal(SIGINT), "");
}

}  // namespace
}  // namespace orv::terminal
