// The main() of a text-mode program (library orv_program, which brings the
// terminal backend):
//
//   int main(int argc, char** argv) {
//     return orv::runProgram(argc, argv, "blank", "Usage: blank\n...", blank::blankMain);
//   }
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "platform/program.h"
#include "platform/settings.h"

namespace orv {

// First the command line is answered (platform/command_line.h): --version
// (before "--") prints "<program> (Orvandel) <version>" and ends with 0;
// --help or -h shows the help of consoleProgramHelp() and ends with 0; an
// option the program does not take ends with the usage line and 2. Otherwise
// parseSettings, the console backend, runOnConsole, then the terminal
// restored before an error is printed on stderr as "<program>: <message>".
// Any other exception ends the program the same way with exit code 1.
//
// A scripted run (--keys, --keys-file) takes the headless backend instead
// of the terminal: the program reads the script's keys and ends when it
// ends or when the script is spent (exit code 0 then, as the program
// unwinds; files it wrote stay). A bad script ends with its message and
// position on stderr and exit code 2 before the program starts. With
// --screen-out or --screen-out-ansi the last screen is written when the run
// ends, after the terminal is given back (see platform/screen_out.h); a
// screen that cannot be written turns exit code 0 into 1.
int runProgram(int argc, char** argv, std::string_view programName, std::string_view usage,
               const ProgramMain& body);

// What a program adds to that start: its own long options with their help
// (parsed with the common ones into Settings::options), the common options
// it takes besides --fast (CommonOption bits), the settings its file may not hold, and a step on
// the parsed settings before the console starts (an option that needs no console, a check of the
// program's own options or settings). When the step gives an exit code the program ends there with
// it.
struct ProgramStart {
  std::vector<OptionHelp> options;  // own options, help texts for the catalogue
  unsigned commonOptions = 0;       // CommonOption bits
  ProgramSettings settings;         // refused settings (own options come from `options`)
  std::function<std::optional<int>(const Settings&)> beforeConsole;
};

// The help of a text-mode program: its usage, its own options, the common
// ones it takes, the scripted-run options, where settings come from.
ProgramHelp consoleProgramHelp(std::string_view programName, std::string_view usage,
                               const ProgramStart& start);
int runProgram(int argc, char** argv, std::string_view programName, std::string_view usage,
               const ProgramMain& body, const ProgramStart& start);

}  // namespace orv
