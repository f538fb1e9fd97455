#include "console/printfilter/keyboard.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace printfilter {
namespace {

int gTtyFd = -1;
struct termios gSaved;

// With SIGTTOU blocked, so that a filter sent to the background meanwhile is
// not stopped on its way out.
void restoreTerminal() {
  if (gTtyFd < 0) return;
  sigset_t ttou, before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  tcsetattr(gTtyFd, TCSANOW, &gSaved);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void onSignal(int sig) {
  restoreTerminal();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

Keyboard::Keyboard() {
  // Text typed on the terminal itself is read line by line as the terminal
  // gives it (Ctrl-D ends it); taking the keys would starve that reading.
  if (isatty(STDIN_FILENO)) return;
  int fd = open("/dev/tty", O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct termios t;
  // Only a filter in the terminal's foreground owns its keys: one started in
  // the background (printfilter < text &) would be stopped by the terminal
  // as soon as it touched them, so it runs without Esc.
  if (tcgetattr(fd, &t) != 0 || tcgetpgrp(fd) != getpgrp()) {
    close(fd);
    return;
  }
  gSaved = t;
  gTtyFd = fd;
  fd_ = fd;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
    std::signal(sig, onSignal);
  t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &t);
}

Keyboard::~Keyboard() {
  if (fd_ < 0) return;
  restoreTerminal();
  gTtyFd = -1;
  close(fd_);
}

bool Keyboard::escPressed() {
  if (fd_ < 0 || tcgetpgrp(fd_) != getpgrp()) return false;
  bool esc = false;
  unsigned char bytes[64];
  ssize_t n;
  while ((n = read(fd_, bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (bytes[i] != 27) continue;
      bool followed = i + 1 < n;
      if (!followed) {
        // A key sequence sends its next byte at once; Esc alone sends none.
        struct pollfd p = {fd_, POLLIN, 0};
        followed = poll(&p, 1, 30) > 0;
      }
      if (!followed) esc = true;
    }
  }
  return esc;
}

}  // namespace printfilter
