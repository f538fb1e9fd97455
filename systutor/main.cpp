/*
 * Reads the tutor's own command line and hands the rest to the common program runner. Options for
 * the tutor are collected in a Launch, which tutorProgram carries into the run; other arguments
 * are passed on in their order. Hashing a teacher code is a separate short path that prints one
 * line and exits without starting the tutor.
 */
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "platform/run_program.h"
#include "platform/settings.h"
#include "systutor/program.h"
#include "systutor/teacher_code.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: systutor [--fast] [--printer DEST] [--printer-cp866] [--seed N] [--teacher]\n"
    "       systutor --hash-teacher-code\n"
    "The tutor for solving a system of linear equations by elimination.\n"
    "  --seed N              the same random system for every run with this N\n"
    "  --teacher             ask for the teacher code first (without echo) and, when it\n"
    "                        matches, start in teacher mode\n"
    "  --hash-teacher-code   read a teacher code without echo and print the line\n"
    "                        'teacher-code-hash = ...' for systutor.conf\n"
    "  --set teacher-code=CODE   the teacher code for this run\n";

// One line from standard input, without echo when it is a terminal.
std::string readSecretLine() {
  // `saved` is filled only when tcgetattr succeeds, so both the change and the restore depend on
  // `tty`.
  termios saved{};
  const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (tty) {
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    // TCSAFLUSH also discards input typed before echo went off.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  if (tty) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The user's Enter was not echoed, so the line is ended here, on stderr to keep standard
    // output clear for the hash.
    std::cerr << '\n';
  }
  return line;
}

std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// A clear code in the settings file is not used: say so.
void warnAboutClearCode() {
  std::ifstream in(orv::settingsFilePath("systutor"));
  std::string line;
  // A file that cannot be opened yields no lines, and so no warning.
  while (std::getline(in, line)) {
    const std::string text = trim(line);
    const auto eq = text.find('=');
    if (text.empty() || text[0] == '#' || eq == std::string::npos) continue;
    // The whole key is compared, so a 'teacher-code-hash' line does not match.
    if (trim(text.substr(0, eq)) == "teacher-code")
      std::cerr << "systutor: the line 'teacher-code' of " << orv::settingsFilePath("systutor")
                << " is ignored; write 'teacher-code-hash' (systutor --hash-teacher-code)\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  systutor::Launch launch;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Acts as soon as it is met: later arguments are not looked at.
    if (arg == "--hash-teacher-code") {
      std::cerr << "Teacher code: " << std::flush;
      const std::string hash = systutor::hashTeacherCode(orv::toCp866(readSecretLine()));
      if (hash.empty()) {
        std::cerr << "systutor: the code could not be hashed\n";
        return 1;
      }
      std::cout << "teacher-code-hash = " << hash << '\n';
      return 0;
    }
    if (arg == "--teacher") {
      launch.teacher = true;
      continue;
    }
    if (arg == "--seed" || arg.starts_with("--seed=")) {
      std::string value;
      // A final "--seed" without a value leaves `value` empty, which the check below refuses. In
      // the other form, substr(7) skips "--seed=", so "--seed=42" gives "42".
      if (arg == "--seed" && i + 1 < argc)
        value = argv[++i];
      else if (arg != "--seed")
        value = arg.substr(7);
      char* end = nullptr;
      const unsigned long n = std::strtoul(value.c_str(), &end, 10);
      // `end` must reach the end of the text, so "12x" is refused; the upper limit keeps the cast
      // to 32 bits exact.
      if (value.empty() || *end != '\0' || n > 0xffffffffUL) {
        std::cerr << "systutor: option --seed needs a number\n";
        return 2;
      }
      launch.seed = static_cast<uint32_t>(n);
      continue;
    }
    // Only notes where the code came from. The argument is still passed on below, and a separate
    // value follows in the next round.
    if ((arg == "--set" && i + 1 < argc && std::string(argv[i + 1]).starts_with("teacher-code=")) ||
        arg.starts_with("--set=teacher-code="))
      launch.codeOnCommandLine = true;
    rest.push_back(argv[i]);
  }
  warnAboutClearCode();
  return orv::runProgram(static_cast<int>(rest.size()), rest.data(), "systutor", kUsage,
                         systutor::tutorProgram(launch));
}
