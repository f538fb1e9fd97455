// The workbench program: start-up, the task prompt, the rounds of work with
// the print offer and the end of work, and the answer file.
#pragma once

#include "platform/program.h"

namespace linalg {

// The program: returns its exit code. Resets the whole state first, so it
// can run many times in one process.
int linalgMain(const orv::Settings& settings);

}  // namespace linalg
