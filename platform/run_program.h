// The main() of a text-mode program (library orv_program, which brings the
// terminal backend):
//
//   int main(int argc, char** argv) {
//     return orv::runProgram(argc, argv, "blank", "Usage: blank\n...", blank::blankMain);
//   }
#pragma once

#include <string_view>

#include "platform/program.h"

namespace orv {

// --version (before "--") prints "<program> (Orvandel) <version>" and ends
// with 0; --help shows that line under the usage's first one. Otherwise
// parseSettings, the terminal backend, runOnConsole, then the terminal
// restored before an error is printed on stderr as "<program>: <message>".
// Any other exception ends the program the same way with exit code 1.
int runProgram(int argc, char** argv, std::string_view programName, std::string_view usage,
               const ProgramMain& body);

}  // namespace orv
