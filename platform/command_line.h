// The command line of every program as GNU programs present it: messages in
// the user's language, --help listing only the options a program takes, -h
// as --help, an unknown option refused with the usage line and exit code 2.
//
// Conventions:
// - Texts given here are the English keys of the message catalogue (UTF-8);
//   they are translated when shown, so they may be given before
//   startMessages() has run (mark such literals with orv::trLater).
// - Arguments after "--" are never options. An argument "-" or one that does
//   not start with "-" is an operand and left alone.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Sets the language of the messages from the environment (LC_ALL,
// LC_MESSAGES, LANG, LANGUAGE) and finds the catalogues beside the program:
// <dir of the program>/../share/locale, which is the installed tree under
// any prefix and the build tree alike. Translations come back in UTF-8
// whatever LC_CTYPE is. LC_CTYPE itself is left as it is. Safe to call more
// than once.
void startMessages();
// The folder the catalogues are looked for in.
std::string localeDir();
// The install prefix of the running program, as the kernel names the program:
// the folder above the one it runs from ("/usr" for /usr/bin/linalg, the
// build folder for build/bin/linalg, "/" for /bin/linalg); "" when it cannot
// be known. The catalogues, the system-wide settings and the bundled tasks are
// found from it, so that an install under any prefix finds its own.
std::string installPrefix();

// An option of the command line, as --help shows it.
struct OptionHelp {
  std::string_view name;            // with its "--"; "" for a line that only goes on the text above
  std::string_view argument;        // "N", "DEST", ... or "" for a flag
  std::string_view text;            // what it does (English, translated when shown)
  std::string_view shortName = {};  // "-h", or "" for a long option alone
  bool takesValue() const { return !argument.empty(); }
};

// The help of one program: the usage (its first line is the usage line;
// then what the program does), its options in groups, and the text after
// them (settings, files).
struct ProgramHelp {
  std::string_view program;
  std::string_view usage;
  std::vector<OptionHelp> options;          // "Options:", above -h/--help and --version
  std::vector<OptionHelp> scriptedOptions;  // "Scripted runs, without a terminal:"
  std::string_view epilogue;
  // "-X" arguments are the program's own switches (printfilter's DOS ones),
  // left alone like operands; -h is still --help.
  bool ownSwitches = false;
};

// The common options of the suite, which a program takes only when it uses
// them (every text-mode program takes --fast).
enum CommonOption : unsigned {
  kFastOption = 1,          // --fast: the console's pauses and tones
  kPrinterOption = 2,       // --printer: it prints
  kPrinterCp866Option = 4,  // --printer-cp866: it prints text
  kRecordsOption = 8,       // --records: it keeps matrix records
  kSetOption = 16,          // --set: it reads settings of its own
};
inline constexpr unsigned kPrinterOptions = kPrinterOption | kPrinterCp866Option;
// The help of the common options of `bits`, in a fixed order.
std::vector<OptionHelp> commonOptionHelp(unsigned bits);
// The help of the options of a scripted run (--keys, --screen-out, ...).
std::vector<OptionHelp> scriptedRunOptionHelp();
// Where settings come from, for the end of --help.
extern const char* const kSettingsHelp;
// The options of Qt, which the windowed programs take as every Qt program
// does, for the end of their --help.
extern const char* const kQtOptionsHelp;

// The whole --help text, translated: usage line, "  or:  PROGRAM --version",
// what the program does, the options (long ones at column 7, texts from
// column 31), and where to report faults.
std::string helpText(const ProgramHelp& help);
// The lines of `options` as helpText() lays them out, translated.
std::string optionsHelpText(const std::vector<OptionHelp>& options);

// What the command line asks before anything else.
enum class CommandLineRequest { Run, Help, Version, Refused };
// Looks at the arguments before "--": --help or -h asks for the help,
// --version for the version (the first of them wins); an option that is not
// one of help.options or help.scriptedOptions, a short one included, is
// refused: `*refused` names it. A value-taking option passes over its value
// ("--keys --help" runs on the keys "--help").
CommandLineRequest examineCommandLine(int argc, char** argv, const ProgramHelp& help,
                                      std::string* refused = nullptr);

// The first line of the translated usage.
std::string usageLine(const ProgramHelp& help);
// "Try 'PROGRAM --help' for more information.", translated.
std::string tryHelpLine(std::string_view program);

// The refusal on stderr: "PROGRAM: unknown option 'X'", the usage line and
// "Try 'PROGRAM --help' for more information."; returns the exit code 2.
int refuseOption(const ProgramHelp& help, std::string_view option, std::ostream& err);

// Answers --help (stdout, 0), --version (stdout, 0) and a refused option
// (stderr, 2); nullopt when the program is to run.
std::optional<int> answerCommandLine(int argc, char** argv, const ProgramHelp& help);

// For a program whose toolkit takes options of its own (Qt's -platform,
// -style, ...; help.ownSwitches set): answers --help and --version before
// the toolkit starts, nullopt otherwise. After the toolkit has taken its
// options, refuseLeftOptions refuses the first argument left that looks like
// an option (2), nullopt when there is none.
std::optional<int> answerHelpOrVersion(int argc, char** argv, const ProgramHelp& help);
std::optional<int> refuseLeftOptions(const std::vector<std::string>& left, const ProgramHelp& help);

}  // namespace orv
