#include <unistd.h>

#include <cstring>
#include <vector>

#include "console/blank/blank.h"
#include "platform/run_program.h"

// Every argument is ignored, unknown options included; only --help and
// --version are answered, as in every program of the suite. The screen is
// cleared only when standard output is a terminal.
int main(int argc, char** argv) {
  static char kHelp[] = "--help";
  static char kVersion[] = "--version";
  static char kEnd[] = "--";
  std::vector<char*> args{argv[0]};
  bool help = false;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    help = help || std::strcmp(argv[i], "--help") == 0;
    version = version || std::strcmp(argv[i], "--version") == 0;
  }
  // Without a terminal on standard output (a script, cron, output to a
  // file) there is no screen to clear: nothing to do, and that is success.
  if (!help && !version && !isatty(STDOUT_FILENO)) return 0;
  args.push_back(version ? kVersion : help ? kHelp : kEnd);
  args.push_back(nullptr);
  return orv::runProgram(static_cast<int>(args.size()) - 1, args.data(), "blank",
                         "Usage: blank [anything]\n"
                         "Clears the screen and ends with exit code 0; arguments are ignored.\n",
                         blank::blankMain);
}
