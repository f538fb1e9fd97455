// The terminal backend: shows the console on a real terminal through
// ncursesw and turns the terminal's key sequences into PC keys.
#pragma once

#include <memory>

#include "platform/console.h"
#include "platform/settings.h"

namespace orv {

// Takes over the terminal (raw mode, no signals from Ctrl-C, no echo) and
// installs the handlers that give it back on SIGTERM, SIGHUP, SIGINT,
// SIGQUIT and on crashes. Destroying the backend restores the terminal and
// leaves the program's last screen on the terminal's normal screen.
// With settings.fast, pauses and tones are skipped.
std::unique_ptr<ConsoleBackend> makeTerminalBackend(const Settings& settings);

}  // namespace orv
