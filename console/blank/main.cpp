#include <unistd.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "console/blank/blank.h"
#include "platform/run_program.h"

namespace {

// The options of a scripted run, which blank takes as every program does.
bool isScriptedRunOption(std::string_view arg, bool* takesNext) {
  for (std::string_view name : {"--keys", "--keys-file", "--screen-out", "--screen-out-ansi"}) {
    if (arg == name) {
      *takesNext = true;
      return true;
    }
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
      *takesNext = false;
      return true;
    }
  }
  return false;
}

}  // namespace

// Every other argument is ignored, unknown options included; only --help and
// --version are answered, as in every program of the suite. The screen is cleared only
// when standard output is a terminal or the run is scripted.
int main(int argc, char** argv) {
  static char kHelp[] = "--help";
  static char kVersion[] = "--version";
  static char kEnd[] = "--";
  std::vector<char*> args{argv[0]};
  bool help = false;
  bool version = false;
  bool scripted = false;
  for (int i = 1; i < argc; ++i) {
    bool takesNext = false;
    if (std::strcmp(argv[i], "--help") == 0) {
      help = true;
    } else if (std::strcmp(argv[i], "--version") == 0) {
      version = true;
    } else if (isScriptedRunOption(argv[i], &takesNext)) {
      scripted = true;
      args.push_back(argv[i]);
      if (takesNext && i + 1 < argc) args.push_back(argv[++i]);
    }
  }
  // Without a terminal on standard output (a script, cron, output to a
  // file) there is no screen to clear: nothing to do, and that is success.
  if (!help && !version && !scripted && !isatty(STDOUT_FILENO)) return 0;
  args.push_back(version ? kVersion : help ? kHelp : kEnd);
  args.push_back(nullptr);
  return orv::runProgram(static_cast<int>(args.size()) - 1, args.data(), "blank",
                         "Usage: blank [anything]\n"
                         "Clears the screen and ends with exit code 0; arguments are ignored, but\n"
                         "for those of a scripted run (--keys, --screen-out, ...).\n",
                         blank::blankMain);
}
