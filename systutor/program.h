// The tutor's run: start-up, the main loop and the farewell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/program.h"
#include "platform/settings.h"

namespace systutor {

// The tutor's own options (the teacher code comes from the settings).
struct Launch {
  std::optional<uint32_t> seed;  // --seed N: the same system every run
  bool teacher = false;          // --teacher: ask for the code first, without echo
};

// The rules of the tutor's settings (its options --seed N, --teacher and
// --hash-teacher-code come from their help in main): the teacher code
// itself is never a setting (a file holds its hash, and the command line,
// which every user sees in ps, nothing of it), and the hash of the
// system-wide file fixes it for every user.
orv::ProgramSettings tutorSettings();

// The program's main logic for runOnConsole.
orv::ProgramMain tutorProgram(Launch launch);

// The main loop alone, on a run already set up; for tests.
void mainLoop();

}  // namespace systutor
