// The way out of a text-mode program (halt, input/output errors) and the
// runner core that runs a program's main logic on a console.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/settings.h"

namespace orv {

class Console;

// Thrown by halt(): ends the program with an exit code, unwinding.
struct ProgramExit {
  int code;
};

// An input/output error that ends the program: the runner restores the
// terminal, prints "<program>: <message>" on stderr and exits with `code`.
struct IoError : std::runtime_error {
  IoError(std::string message, int code) : std::runtime_error(std::move(message)), code(code) {}
  int code;  // the DOS run-time error number: 2 not found, 100 read, 101 write, ...
};

[[noreturn]] void halt(int code);
[[noreturn]] void ioError(const std::string& message, int code);

// The main logic of a text-mode program: draws through con(), reads keys,
// returns its exit code (or calls halt).
using ProgramMain = std::function<int(const Settings&)>;

struct RunResult {
  int exitCode = 0;
  std::string error;         // the input/output error that ended the run, if any
  bool scriptEnded = false;  // the headless key script ran out (exit code 0)
};
// Runs `body` with con() set to `console` and settings() to `s`: applies the
// record budget, turns halt() into its exit code, an IoError into its code
// and message and the end of a headless key script into exit code 0. Other
// exceptions pass through. con() and settings() are put back afterwards.
// Used by runProgram (platform/run_program.h) and by the test harness.
RunResult runOnConsole(Console& console, const Settings& s, const ProgramMain& body);

}  // namespace orv
