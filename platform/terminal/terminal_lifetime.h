// Giving the terminal back on every way out. While a terminal session is
// armed, the termination signals (SIGTERM, SIGHUP, SIGINT, SIGQUIT) and the
// crash signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE) first put the terminal
// modes back and send the reset sequence, then take their previous action.
// A normal exit() runs the exit hook, which does the full restore.
//
// SIGWINCH and SIGCONT are turned into a byte on a wake-up pipe, so that a
// thread waiting in poll() notices a resize at once.
#pragma once

#include <termios.h>

#include <string>

namespace orv::terminal {

class Lifetime {
 public:
  // Installs the handlers (before the screen library starts, so that it
  // leaves them alone). Only one session at a time.
  Lifetime();
  ~Lifetime();  // disarms and puts the previous handlers back
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  // From now on a signal restores `fd` to `saved` (when given) and
  // writes `reset` to it.
  void arm(int fd, const termios* saved, const std::string& reset);
  void disarm();

  // Called on exit() while armed.
  void setExitHook(void (*hook)());

  // The read end of the wake-up pipe, and whether a resize (or a return from
  // a stop) came since the last call.
  int wakeFd() const;
  bool takeResize();
  bool takeContinue();
  void drainWake();
};

}  // namespace orv::terminal
