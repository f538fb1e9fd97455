// A real terminal for end-to-end tests: a tmux server of the test's own,
// whose socket lives in the test's folder, driven with send-keys and read
// with capture-pane.
//
//   orv::testing::Tmux tmux(dir.path(), "linalg");
//   tmux.start(orv::testing::shellQuote(LINALG_BINARY) + " --fast");
//   ASSERT_TRUE(tmux.waitFor("Номер Вашего задания =")) << tmux.screen();
//   tmux.keys("5");
#pragma once

#include <optional>
#include <string>

#include "platform/shell_quote.h"

namespace orv::testing {

// A text quoted for the shell (single quotes), as the programs quote it.
using orv::shellQuote;
// The standard output of a shell command.
std::string capture(const std::string& command);
// The exit code of a shell command (128 + N when the shell reports a program
// ended by signal N), or -1 when the shell itself did not exit.
int shellExitCode(const std::string& command);

// The text of the file at `path` once the shell has written it whole (it
// exists and ends with a line break); nullopt after `ms` milliseconds. For
// what a command line in the session writes, such as "echo $? > status".
std::optional<std::string> waitForLines(const std::string& path, int ms = 10000);

class Tmux {
 public:
  // A server named after `name` and this process, its socket in `dir`, so
  // that it goes away with the folder; the destructor stops it.
  Tmux(const std::string& dir, const std::string& name);
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // A tmux command line (its arguments); its exit code.
  int run(const std::string& args);
  // The session "e2e" at 80x25 running the shell command `command`.
  int start(const std::string& command);
  // The visible screen of the session as text.
  std::string screen();
  // send-keys with these arguments ("Enter", "F5", "-l text" ...).
  void keys(const std::string& args);
  // Types `text` literally.
  void type(const std::string& text);
  // Waits until the screen shows `text`; false after `ms` milliseconds.
  bool waitFor(const std::string& text, int ms = 10000);

 private:
  std::string prefix_;
};

}  // namespace orv::testing
