#include <unistd.h>

#include <string_view>

#include "common/messages.h"
#include "console/blank/blank.h"
#include "platform/run_program.h"

namespace {

constexpr const char* kUsage = orv::trLater(
    "Usage: blank [OPTION]... [ARGUMENT]...\n"
    "Clears the screen and ends with exit code 0; arguments that are no options\n"
    "are ignored. Without a terminal on standard output there is nothing to\n"
    "clear, and it ends at once.\n");

// True when the arguments before "--" ask for a scripted run.
bool asksForScriptedRun(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") return false;
    for (const orv::OptionHelp& option : orv::scriptedRunOptionHelp())
      if (arg.substr(0, arg.find('=')) == option.name) return true;
  }
  return false;
}

}  // namespace

// The screen is cleared only when standard output is a terminal or the run
// is scripted; --help, --version and a refused option are answered first.
int main(int argc, char** argv) {
  const orv::ProgramHelp help = orv::consoleProgramHelp("blank", kUsage, {});
  if (const auto answered = orv::answerCommandLine(argc, argv, help)) return *answered;
  // Without a terminal on standard output (a script, cron, output to a
  // file) there is no screen to clear: nothing to do, and that is success.
  if (!asksForScriptedRun(argc, argv) && !isatty(STDOUT_FILENO)) return 0;
  return orv::runProgram(argc, argv, "blank", kUsage, blank::blankMain);
}
