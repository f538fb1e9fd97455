/*
 * Starts the tutor from the command line, or reads a teacher code and prints its hash as a
 * settings line. The options are described in a ProgramStart, whose beforeConsole hook checks them
 * and fills in the Launch; the program body then builds the tutor from that same Launch. Prompts
 * and errors go to standard error, so standard output of the hash command holds just the settings
 * line.
 */
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "common/messages.h"
#include "platform/run_program.h"
#include "platform/settings.h"
#include "systutor/program.h"
#include "systutor/teacher_code.h"

namespace {

constexpr const char* kUsage = orv::trLater(
    "Usage: systutor [OPTION]...\n"
    "  or:  systutor --hash-teacher-code\n"
    "The tutor for solving a system of linear equations by elimination.\n");

// The longest line --hash-teacher-code reads; a code is at most 15
// characters, so a longer line is no code (standard input may be a device).
constexpr std::size_t kLongestCodeLine = 1024;

// One line from standard input, without echo when it is a terminal; nullopt
// when it is longer than kLongestCodeLine bytes.
std::optional<std::string> readSecretLine() {
  termios saved{};
  // Echo is switched off only when the current terminal settings could be saved, since they are
  // needed to put it back.
  const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (tty) {
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    // TCSAFLUSH also discards input typed before the switch, so nothing entered with echo on ends
    // up in the code.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::optional<std::string> line = std::string();
  for (int c = std::cin.get(); c != EOF && c != '\n'; c = std::cin.get()) {
    // Tested before appending, so a line of exactly 1024 bytes passes and the next byte rejects
    // it. Leaving by break, not return, still reaches the restoring of the terminal below.
    if (line->size() == kLongestCodeLine) {
      line.reset();
      break;
    }
    *line += static_cast<char>(c);
  }
  // Drops the carriage return of a line that ended in CR LF.
  if (line && line->ends_with('\r')) line->pop_back();
  if (tty) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The Enter key was not echoed either, so the cursor is still on the prompt's line.
    std::cerr << '\n';
  }
  return line;
}

// "--seed N": N from 0 to 2^32 - 1.
std::optional<uint32_t> seedOf(const std::string& value) {
  char* end = nullptr;
  const unsigned long n = std::strtoul(value.c_str(), &end, 10);
  // The end pointer rejects trailing characters, as in 12x; the empty text needs its own test
  // because strtoul also stops at its terminator.
  if (value.empty() || *end != '\0' || n > 0xffffffffUL) return std::nullopt;
  return static_cast<uint32_t>(n);
}

// --hash-teacher-code: the settings line of a code read without echo.
int printTeacherCodeHash() {
  std::cerr << "Teacher code: " << std::flush;
  const std::optional<std::string> code = readSecretLine();
  if (!code) {
    std::cerr << "systutor: " << orv::tr("that is no teacher code: the line is too long") << '\n';
    return 1;
  }
  if (code->empty()) {
    std::cerr << "systutor: " << orv::tr("an empty teacher code cannot be set") << '\n';
    return 1;
  }
  // The hash is taken over code page 866 bytes, so this conversion must stay the same for stored
  // hashes to keep matching.
  const std::string hash = systutor::hashTeacherCode(orv::toCp866(*code));
  if (hash.empty()) {
    std::cerr << "systutor: the code could not be hashed\n";
    return 1;
  }
  std::cout << "teacher-code-hash = " << hash << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  systutor::Launch launch;
  orv::ProgramStart start;
  start.settings = systutor::tutorSettings();
  start.options = {
      {"--seed", orv::trLater("N"),
       orv::trLater("the same random system for every run with this N")},
      {"--teacher", "",
       orv::trLater("ask for the teacher code first (without echo) and,\n"
                    "when it matches, start in teacher mode")},
      {"--hash-teacher-code", "",
       orv::trLater("read a teacher code without echo and print\n"
                    "its settings line 'teacher-code-hash = ...'")},
  };
  start.commonOptions = orv::kPrinterOptions | orv::kSetOption;
  start.beforeConsole = [&launch](const orv::Settings& s) -> std::optional<int> {
    // Handled first, so the hash can be made without a look at the seed or at the teacher code
    // already in the settings.
    if (s.options.contains("--hash-teacher-code")) return printTeacherCodeHash();
    if (const auto seed = s.options.find("--seed"); seed != s.options.end()) {
      launch.seed = seedOf(seed->second);
      if (!launch.seed) {
        std::cerr << "systutor: " << orv::tr("option --seed needs a number") << "\n";
        return 2;
      }
    }
    launch.teacher = s.options.contains("--teacher");
    if (const std::string why = systutor::teacherCodeOf(s).refusal(); !why.empty()) {
      std::cerr << "systutor: " << orv::fillIn(orv::tr("teacher mode is off: %s"), {why}) << '\n';
      // A refused code is just a warning for an ordinary run; it ends the start with 1 when
      // --teacher asked for that mode, so launch.teacher has to be set before this test.
      if (launch.teacher) return 1;
    }
    return std::nullopt;
  };
  // The launch is complete once the settings are read, before the body runs.
  return orv::runProgram(
      argc, argv, "systutor", kUsage,
      [&launch](const orv::Settings& s) { return systutor::tutorProgram(launch)(s); }, start);
}
