// The tutor's run: start-up, the main loop and the farewell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/program.h"

namespace systutor {

// What main() found on the command line besides the common options.
struct Launch {
  std::optional<uint32_t> seed;  // --seed N: the same system every run
  bool teacher = false;          // --teacher: ask for the code first, without echo
  // "--set teacher-code=CODE" was given: only the command line may set the
  // code in the clear (a settings file holds its hash).
  bool codeOnCommandLine = false;
};

// The program's main logic for runOnConsole.
orv::ProgramMain tutorProgram(Launch launch);

// The main loop alone, on a run already set up; for tests.
void mainLoop();

}  // namespace systutor
