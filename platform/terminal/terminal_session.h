// Opening the terminal backend on given descriptors, for tests and
// benchmarks that run it on a pseudo-terminal or a file.
#pragma once

#include <memory>

#include "platform/console.h"
#include "platform/settings.h"

namespace orv::terminal {

struct Endpoints {
  int inFd = -1;               // keys come from here
  int outFd = -1;              // the screen goes here
  const char* term = nullptr;  // terminal type; $TERM when null
  // The size to assume when `outFd` cannot tell (a file or a pipe).
  int fallbackRows = kScreenLines;
  int fallbackColumns = kScreenColumns;
};

// The descriptors stay open and belong to the caller.
std::unique_ptr<ConsoleBackend> makeTerminalBackendOn(const Settings& settings,
                                                      const Endpoints& endpoints);

}  // namespace orv::terminal
