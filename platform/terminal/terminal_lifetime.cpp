/*
 * Holds the process-wide state and the signal handlers that put a terminal back when the process
 * is ended from outside or crashes. A handler receives no object, so all of it sits in one global
 * that the Lifetime methods fill and clear. The constructor creates the pipe before it installs
 * the handlers that write to it, arm() then makes the restore effective, and the destructor
 * disarms, returns the old actions and closes the pipe last.
 */
#include "platform/terminal/terminal_lifetime.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace orv::terminal {

namespace {

constexpr int kRestoreSignals[] = {SIGTERM, SIGHUP,  SIGINT, SIGQUIT,
                                   SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
constexpr int kWakeSignals[] = {SIGWINCH, SIGCONT};

// Everything a signal handler touches lives here, set up before it is armed.
struct Guard {
  volatile sig_atomic_t installed = 0;
  // Set only while fd, saved and reset belong together; installed spans the longer time from
  // constructor to destructor.
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;
  int fd = -1;
  bool haveSaved = false;
  termios saved{};
  char reset[512] = {};
  size_t resetLength = 0;
  int wake[2] = {-1, -1};
  struct sigaction old[NSIG] = {};
  // Marks the signals really taken over, so the destructor leaves alone those that stayed ignored.
  bool replaced[NSIG] = {};
  void (*exitHook)() = nullptr;
};
Guard g;

// Only async-signal-safe calls from here on.
void restoreFromSignal() {
  if (!g.armed) return;
  // Cleared before the work starts, so the reset is not sent twice and the exit hook finds nothing
  // left to do.
  g.armed = 0;
  if (g.haveSaved) tcsetattr(g.fd, TCSANOW, &g.saved);
  size_t done = 0;
  while (done < g.resetLength) {
    ssize_t n = write(g.fd, g.reset + done, g.resetLength - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

void onRestoreSignal(int sig, siginfo_t* info, void*) {
  const int savedErrno = errno;
  restoreFromSignal();
  // Take the action that was there before us.
  sigaction(sig, &g.old[sig], nullptr);
  g.replaced[sig] = false;
  // A positive si_code means the kernel raised the fault itself. A SIGSEGV sent with kill() has no
  // faulting instruction to repeat, so it needs the raise(). The signal is blocked while its
  // handler runs, so the raised one is delivered after the return, to the previous action.
  const bool fault =
      (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE) && info != nullptr && info->si_code > 0;
  // A fault repeats by itself when the instruction runs again; anything
  // else is sent once more.
  if (!fault) raise(sig);
  errno = savedErrno;
}

void onWakeSignal(int sig) {
  const int savedErrno = errno;
  if (sig == SIGWINCH) g.resized = 1;
  if (sig == SIGCONT) {
    g.continued = 1;
    g.resized = 1;
  }
  if (g.wake[1] >= 0) {
    char b = 1;
    // A full pipe may refuse the byte without harm: the flags are already set, and the unread
    // bytes keep the read end readable.
    [[maybe_unused]] ssize_t n = write(g.wake[1], &b, 1);
  }
  errno = savedErrno;
}

void atExit() {
  if (g.armed && g.exitHook) g.exitHook();
}

}  // namespace

Lifetime::Lifetime() {
  if (g.installed) throw std::logic_error("a terminal session is already running");
  if (pipe2(g.wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
  }
  sigset_t mask;
  sigemptyset(&mask);
  for (int sig : kRestoreSignals)
    sigaddset(&mask, sig);

  for (int sig : kRestoreSignals) {
    struct sigaction current {};
    sigaction(sig, nullptr, &current);
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) continue;
    struct sigaction sa {};
    sa.sa_sigaction = onRestoreSignal;
    sa.sa_mask = mask;
    sa.sa_flags = SA_SIGINFO;
    if (sigaction(sig, &sa, &g.old[sig]) == 0) g.replaced[sig] = true;
  }
  for (int sig : kWakeSignals) {
    struct sigaction sa {};
    sa.sa_handler = onWakeSignal;
    sigemptyset(&sa.sa_mask);
    // Restarts interrupted reads and writes elsewhere in the program; poll() is not restarted by
    // it and still returns EINTR.
    sa.sa_flags = SA_RESTART;
    if (sigaction(sig, &sa, &g.old[sig]) == 0) g.replaced[sig] = true;
  }
  static bool atExitRegistered = false;
  // An atexit registration cannot be withdrawn, so later sessions share the first one.
  if (!atExitRegistered) {
    std::atexit(atExit);
    atExitRegistered = true;
  }
  g.resized = 0;
  g.continued = 0;
  g.installed = 1;
}

Lifetime::~Lifetime() {
  disarm();
  for (int sig = 1; sig < NSIG; ++sig) {
    if (g.replaced[sig]) {
      sigaction(sig, &g.old[sig], nullptr);
      g.replaced[sig] = false;
    }
  }
  for (int& fd : g.wake) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  g.exitHook = nullptr;
  g.installed = 0;
}

void Lifetime::arm(int fd, const termios* saved, const std::string& reset) {
  // Disarmed while the fields change, so a signal in between does not send a half-copied reset.
  g.armed = 0;
  g.fd = fd;
  g.haveSaved = saved != nullptr;
  if (saved) g.saved = *saved;
  g.resetLength = std::min(reset.size(), sizeof g.reset);
  std::memcpy(g.reset, reset.data(), g.resetLength);
  g.armed = 1;
}

void Lifetime::disarm() {
  g.armed = 0;
}

void Lifetime::setExitHook(void (*hook)()) {
  g.exitHook = hook;
}

int Lifetime::wakeFd() const {
  return g.wake[0];
}

bool Lifetime::takeResize() {
  if (!g.resized) return false;
  // Cleared before the caller acts, so a resize that arrives during the handling is reported by
  // the next call.
  g.resized = 0;
  return true;
}

bool Lifetime::takeContinue() {
  if (!g.continued) return false;
  g.continued = 0;
  return true;
}

void Lifetime::drainWake() {
  char buf[64];
  // The loop ends when the empty pipe gives EAGAIN; with a blocking read end it would hang here.
  while (read(g.wake[0], buf, sizeof buf) > 0) {
  }
}

}  // namespace orv::terminal
