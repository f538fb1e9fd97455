#include "platform/terminal/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/terminal/final_screen.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_lifetime.h"
#include "platform/terminal/terminal_session.h"

namespace orv {

namespace terminal {

namespace {

bool codesetIsUtf8() {
  const char* cs = nl_langinfo(CODESET);
  return cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

// ncursesw writes wide characters through the C library, which needs a
// UTF-8 character type. Returns the setting to put back afterwards.
std::string useUtf8Locale() {
  const char* before = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = before ? before : "C";
  if (std::setlocale(LC_CTYPE, "") && codesetIsUtf8()) return saved;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) && codesetIsUtf8()) return saved;
  }
  return saved;
}

void sleepMs(int ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

FilePtr openDup(int fd, const char* mode) {
  const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (copy < 0)
    throw std::runtime_error(std::string("cannot use the terminal: ") + std::strerror(errno));
  FILE* f = fdopen(copy, mode);
  if (!f) {
    close(copy);
    throw std::runtime_error(std::string("cannot use the terminal: ") + std::strerror(errno));
  }
  return FilePtr(f);
}

class TerminalBackend;
TerminalBackend* g_active = nullptr;
void shutdownActive();

class TerminalBackend final : public ConsoleBackend {
 public:
  TerminalBackend(const Settings& settings, const Endpoints& e, int ownedFd)
      : fast_(settings.fast), inFd_(e.inFd), outFd_(e.outFd), ownedFd_(ownedFd) {
    if (isatty(outFd_)) {
      ttyFd_ = outFd_;
    } else if (isatty(inFd_)) {
      ttyFd_ = inFd_;
    }
    fallbackRows_ = e.fallbackRows;
    fallbackColumns_ = e.fallbackColumns;
    haveSaved_ = ttyFd_ >= 0 && tcgetattr(ttyFd_, &saved_) == 0;
    savedLocale_ = useUtf8Locale();
    try {
      lifetime_ = std::make_unique<Lifetime>();
      outFile_ = openDup(outFd_, "w");
      inFile_ = openDup(inFd_, "r");
      display_ = std::make_unique<Display>(outFile_.get(), inFile_.get(), e.term);
      int rows = 0, columns = 0;
      querySize(rows, columns);
      display_->resize(rows, columns);
      lifetime_->arm(ttyFd_ >= 0 ? ttyFd_ : outFd_, haveSaved_ ? &saved_ : nullptr,
                     display_->resetSequence());
      g_active = this;
      lifetime_->setExitHook(shutdownActive);
      input_ =
          std::make_unique<Input>(inFd_, lifetime_->wakeFd(), Input::escapeDelayFromEnvironment());
    } catch (...) {
      release();
      throw;
    }
    open_ = true;
  }

  ~TerminalBackend() override { shutdown(); }

  // Gives the terminal back and leaves the last screen on it.
  void shutdown() {
    if (!open_) return;
    open_ = false;
    if (g_active == this) g_active = nullptr;
    lifetime_->disarm();
    display_->end();
    std::fflush(outFile_.get());
    if (presented_) {
      int rows = 0, columns = 0;
      querySize(rows, columns);
      writeAll(finalScreenBytes(display_->lastScreen(), display_->lastCursorX(),
                                display_->lastCursorY(), rows, columns, display_->brightColors()));
    }
    if (haveSaved_) tcsetattr(ttyFd_, TCSADRAIN, &saved_);
    release();
  }

  // Under --fast the pauses between the frames of an animation are gone,
  // so its frames would only cost bytes: a picture is then held and sent
  // when the program waits for a key, or once kFastFrameMs have passed since
  // the terminal was last brought up to date or a key was taken (so a long
  // run of pictures, such as a cycle until a key is pressed, still shows).
  void repaint() override { display_->redraw(); }

  void present(const ScreenBuffer& screen, int cursorX, int cursorY) override {
    handleEvents();
    presented_ = true;
    display_->hold(screen, cursorX, cursorY);
    if (fast_ && !frameDue()) return;
    showHeld();
    if (!display_->bigEnough()) waitForSize();
  }

  PcKey readKey() override {
    while (true) {
      handleEvents();
      showHeld();
      if (!display_->bigEnough()) waitForSize();
      if (input_->hasKey()) {
        lastUpdate_ = Clock::now();
        return input_->take();
      }
      if (input_->wait(-1) == Input::Wait::Closed && !input_->hasKey()) quitBySignal(SIGHUP);
    }
  }

  void waitKey() override {
    while (true) {
      handleEvents();
      showHeld();
      if (!display_->bigEnough()) waitForSize();
      if (input_->poll()) {
        lastUpdate_ = Clock::now();
        return;
      }
      if (input_->wait(-1) == Input::Wait::Closed && !input_->hasKey()) quitBySignal(SIGHUP);
    }
  }

  bool keyWaiting() override {
    handleEvents();
    if (frameDue()) showHeld();
    return input_->poll();
  }

  void flushKeys() override {
    handleEvents();
    input_->flush();
  }

  void sound(const SoundEvent& event) override {
    if (fast_) return;
    switch (event.kind) {
      case SoundEvent::ToneOn:
        display_->ring();
        break;
      case SoundEvent::ToneOff:
        break;
      case SoundEvent::Pause:
        display_->flush();
        if (event.value > 0) sleepMs(event.value);
        break;
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kFastFrame = std::chrono::milliseconds(100);
  static constexpr auto kResizeGrace = std::chrono::milliseconds(400);

  bool frameDue() const { return Clock::now() - lastUpdate_ >= kFastFrame; }

  // Sends the held picture, if any.
  void showHeld() {
    if (!display_->holding()) return;
    display_->show();
    lastUpdate_ = Clock::now();
  }

  void release() {
    if (g_active == this) g_active = nullptr;
    input_.reset();
    display_.reset();
    outFile_.reset();
    inFile_.reset();
    lifetime_.reset();
    if (ownedFd_ >= 0) close(ownedFd_);
    ownedFd_ = -1;
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
  }

  void writeAll(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = write(outFd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }

  void querySize(int& rows, int& columns) {
    winsize ws{};
    if (ttyFd_ >= 0 && ioctl(ttyFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      rows = ws.ws_row;
      columns = ws.ws_col;
    } else {
      rows = fallbackRows_;
      columns = fallbackColumns_;
    }
  }

  // A resize or a return from a stop: take the new size and draw again.
  void handleEvents() {
    const bool continued = lifetime_->takeContinue();
    const bool resized = lifetime_->takeResize();
    lifetime_->drainWake();
    if (!continued && !resized) return;
    if (continued) display_->resume();
    int rows = 0, columns = 0;
    querySize(rows, columns);
    display_->resize(rows, columns);
    if (!presented_) return;
    if (display_->bigEnough()) {
      display_->present(display_->lastScreen(), display_->lastCursorX(), display_->lastCursorY());
    } else {
      display_->showSizeMessage();
    }
  }

  // Shows the size message until the terminal is big enough again. Keys
  // typed meanwhile are dropped; Ctrl-C ends the program. A key may be typed
  // for the screen that follows while the window is being made bigger, before
  // the terminal reports its new size (terminals hold resizes back for up to
  // a quarter of a second): so the message takes a key only when no resize to
  // a big enough size comes within kResizeGrace of it. Otherwise the key is
  // left for the program.
  void waitForSize() {
    while (!display_->bigEnough()) {
      display_->showSizeMessage();
      const Input::Wait w = input_->wait(-1);
      if (input_->hasKey()) {
        waitForWakeup(kResizeGrace);
        handleEvents();
        if (display_->bigEnough()) break;
      }
      while (input_->hasKey()) {
        if (input_->take().ch == 3) quitBySignal(SIGINT);
      }
      if (w == Input::Wait::Closed) quitBySignal(SIGHUP);
      handleEvents();
    }
    display_->present(display_->lastScreen(), display_->lastCursorX(), display_->lastCursorY());
  }

  // Waits up to `limit` for a resize or a return from a stop.
  void waitForWakeup(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return;
      pollfd wake{lifetime_->wakeFd(), POLLIN, 0};
      const int n = ::poll(&wake, 1, static_cast<int>(left));
      // A signal writes its byte before poll() returns EINTR: the next poll sees it.
      if (n > 0 || (n < 0 && errno != EINTR)) return;
    }
  }

  // Ctrl-C at the size message, or the terminal gone: the program ends as
  // that signal would end it (exit status 128 + signal), with the terminal
  // given back first. This works from any call, so nobody has to catch it.
  [[noreturn]] void quitBySignal(int sig) {
    presented_ = false;  // the program did not finish: no last screen
    shutdown();          // also puts the signal handlers back as they were
    raise(sig);
    std::exit(128 + sig);  // the signal is ignored here: end all the same
  }

  bool fast_;
  int inFd_, outFd_;
  int ownedFd_;
  int ttyFd_ = -1;
  int fallbackRows_ = kScreenLines, fallbackColumns_ = kScreenColumns;
  bool haveSaved_ = false;
  termios saved_{};
  std::string savedLocale_;
  std::unique_ptr<Lifetime> lifetime_;
  FilePtr outFile_, inFile_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<Input> input_;
  bool open_ = false;
  bool presented_ = false;
  Clock::time_point lastUpdate_ = Clock::now();
};

void shutdownActive() {
  if (g_active) g_active->shutdown();
}

}  // namespace

std::unique_ptr<ConsoleBackend> makeTerminalBackendOn(const Settings& settings,
                                                      const Endpoints& endpoints) {
  return std::make_unique<TerminalBackend>(settings, endpoints, -1);
}

}  // namespace terminal

std::unique_ptr<ConsoleBackend> makeTerminalBackend(const Settings& settings) {
  terminal::Endpoints e;
  int owned = -1;
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    e.inFd = STDIN_FILENO;
    e.outFd = STDOUT_FILENO;
  } else {
    // Input or output redirected: the screen and the keys still belong to
    // the controlling terminal.
    owned = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (owned < 0) {
      throw std::runtime_error(std::string("this program needs a terminal (/dev/tty: ") +
                               std::strerror(errno) + ")");
    }
    e.inFd = e.outFd = owned;
  }
  // On failure the backend has closed `owned` already.
  return std::make_unique<terminal::TerminalBackend>(settings, e, owned);
}

}  // namespace orv
