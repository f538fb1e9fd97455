#include "platform/run_program.h"

#include <exception>
#include <iostream>
#include <memory>

#include "orvandel/version.h"
#include "platform/console.h"
#include "platform/settings.h"
#include "platform/terminal/terminal_backend.h"

namespace orv {

namespace {

// The usage with "  or:  <program> --version" after its first line.
std::string usageWithVersion(std::string_view usage, std::string_view programName) {
  const std::size_t lineEnd = usage.find('\n');
  std::string text(usage.substr(0, lineEnd));
  text += "\n  or:  " + std::string(programName) + " --version\n";
  if (lineEnd != std::string_view::npos) text += usage.substr(lineEnd + 1);
  return text;
}

}  // namespace

int runProgram(int argc, char** argv, std::string_view programName, std::string_view usage,
               const ProgramMain& body) {
  if (orvandel::asksForVersion(argc, argv)) {
    std::cout << orvandel::versionLine(programName) << std::endl;
    return 0;
  }
  int exitCode = 0;
  const std::optional<Settings> s =
      parseSettings(argc, argv, programName, usageWithVersion(usage, programName), &exitCode);
  if (!s) return exitCode;

  std::string error;
  try {
    auto console = std::make_unique<Console>(makeTerminalBackend(*s));
    try {
      const RunResult r = runOnConsole(*console, *s, body);
      exitCode = r.exitCode;
      error = r.error;
    } catch (const std::exception& e) {
      exitCode = 1;
      error = e.what();
    } catch (const ScriptEnded&) {
      exitCode = 0;
    }
    try {
      console->refresh();  // what the program left on the screen stays there
    } catch (const std::exception&) {
      // The screen cannot be shown any more; the exit code and message still can.
    }
    console.reset();  // the terminal is given back before anything is printed
  } catch (const std::exception& e) {
    exitCode = 1;
    error = e.what();
  }
  if (!error.empty()) {
    // The last screen has left the cursor on a fresh line for what follows.
    std::cerr << programName << ": " << error << std::endl;
  }
  return exitCode;
}

}  // namespace orv
