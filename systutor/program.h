// The tutor's run: start-up, the main loop and the farewell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/program.h"

namespace systutor {

// The tutor's own options (the teacher code comes from the settings).
struct Launch {
  std::optional<uint32_t> seed;  // --seed N: the same system every run
  bool teacher = false;          // --teacher: ask for the code first, without echo
};

// The program's main logic for runOnConsole.
orv::ProgramMain tutorProgram(Launch launch);

// The main loop alone, on a run already set up; for tests.
void mainLoop();

}  // namespace systutor
