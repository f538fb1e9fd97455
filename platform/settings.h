// Settings of the text-mode programs: the common options of the command
// line, the program's settings file, and the settings of the running
// program.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Settings every text-mode program understands. A program's own options
// stay in `args` for the program to read.
//
// They come from three layers, weakest first: the system-wide settings file
// <sysconfdir>/orvandel/<program>.conf (systemSettingsFilePath), the user's
// $XDG_CONFIG_HOME/orvandel/<program>.conf (~/.config when XDG_CONFIG_HOME is
// unset), then the command line. A file holds lines "key = value", "#"
// starts a comment line. The keys fast, printer, printer-cp866 and records
// are the long options without "--" (fast and printer-cp866 take yes/no,
// true/false, on/off or 1/0); any other key is a lasting setting of the
// program itself, read with settingValue(). A later layer wins; "--set
// KEY=VALUE" sets a program setting for one run. No file is needed.
//
// A settings file is read only when it is a regular file (a link to one
// included) of at most files::kSettingsFileBytes; one that is not, or that
// cannot be read, or holds a line that is no setting, ends the program with
// a message naming it (exit code 2), so that nothing runs on settings other
// than the ones written.
enum class SettingLayer { System, User, CommandLine };

struct Settings {
  bool fast = false;                   // --fast: no pauses, no tones
  std::optional<std::string> printer;  // --printer DEST: a file path or "|command"
  bool printerCp866 = false;           // --printer-cp866: printed text stays code page 866
  long recordBudget = 1000;            // --records N: room for 453-byte records
  // A scripted run (command line only, never from the settings file): the
  // program runs on the headless console with these keys (--keys SCRIPT, or
  // the text of --keys-file FILE without its line ends), in the notation of
  // platform/headless.h; keyScriptOrigin names where they came from.
  std::optional<std::string> keyScript;
  std::string keyScriptOrigin;
  // Where the last screen goes when the run ends ("-": standard output): as
  // UTF-8 text, and with its colours as ANSI escapes.
  std::optional<std::string> screenOut;
  std::optional<std::string> screenOutAnsi;
  std::vector<std::string> args;                           // what is left after the common options
  std::map<std::string, std::string, std::less<>> values;  // program settings
  // The layer each program setting in `values` came from.
  std::map<std::string, SettingLayer, std::less<>> layers;
  // The settings of ProgramSettings::lockedBySystem that the system-wide file
  // holds, each with "" when that file may be trusted with it (it and its
  // folder writable by nobody but their owner, the file owned by root or by
  // the folder's owner), else why not. Such a setting is the system file's
  // value or nothing: a user's file or "--set" never replaces it.
  std::map<std::string, std::string, std::less<>> systemLocks;
  // The program's own options given (see ProgramOption), by name with its
  // "--": their values, "" for one without; the last one given wins.
  std::map<std::string, std::string, std::less<>> options;

  // A program setting, or `fallback` when it is not set.
  std::string value(std::string_view key, std::string_view fallback = {}) const;
};

// The settings of the running program (defaults when none runs).
const Settings& settings();
// settings().value(key, fallback): a lasting setting of the running program.
std::string settingValue(std::string_view key, std::string_view fallback = {});
// Makes `s` (nullptr: the defaults) what settings() gives and returns the
// previous one; for the runner and the test harness.
const Settings* exchangeCurrentSettings(const Settings* s);

// A long option of the program itself ("--seed"), which parseSettings
// takes beside the common ones into Settings::options. One that takes a
// value takes it as the common options do ("--seed 5" or "--seed=5"); a
// missing value is kept as "" for the program to report.
struct ProgramOption {
  std::string_view name;  // with its "--"
  bool takesValue = false;
};
// A program setting the settings file may not hold (only "--set" gives
// it): a line of it is ignored with the warning "<program>: the line
// '<key>' of <file> is ignored; <hint>" on stderr. The hint is English,
// marked with trLater and translated when shown.
struct RefusedSetting {
  std::string_view key;
  std::string_view hint;
};
// What a program adds to the common settings.
struct ProgramSettings {
  std::vector<ProgramOption> options = {};
  std::vector<RefusedSetting> refusedInFile = {};
  // Program settings "--set" may not give: one given ends the parse with
  // "--set <key> is not taken; <hint>" (exit code 2).
  std::vector<RefusedSetting> refusedOnCommandLine = {};
  // Program settings that the system-wide file, where it holds them, fixes
  // for every user (see Settings::systemLocks): the same key in the user's
  // file is ignored with a warning, and "--set" of it is refused.
  std::vector<std::string_view> lockedBySystem = {};
};

// Parses the settings file and the common options. Returns nullopt after
// answering --help (with `usage` and the common options on stdout;
// *exitCode 0) or after a bad option or settings file (a message on stderr;
// *exitCode 2; a --keys-file that cannot be read is a bad option too).
// Only unknown options starting with "--" are errors; other arguments ("-x",
// "/X", names) stay in args, in order; after "--" every argument stays in
// args. `own` holds the program's own options and refused settings.
std::optional<Settings> parseSettings(int argc, char** argv, std::string_view programName,
                                      std::string_view usage, int* exitCode,
                                      const ProgramSettings& own = {});
// What parseSettings shows after the usage for --help: the common options
// and the scripted-run ones (platform/command_line.h), and where settings
// come from.
std::string commonOptionsHelp();
// The user's settings file of a program: $XDG_CONFIG_HOME/orvandel/<program>.conf.
std::string settingsFilePath(std::string_view programName);
// The system-wide settings file of a program: <root>/orvandel/<program>.conf
// under systemSettingsRoot().
std::string systemSettingsFilePath(std::string_view programName);
// The folder that holds the system-wide "orvandel" folder: the sysconfdir
// of the install the running program belongs to (/etc for an install under
// /usr, PREFIX/etc for one under another PREFIX, found from the program's own
// place). No environment variable moves it, so that what a user can set
// never reaches the settings an administrator fixed.
const std::string& systemSettingsRoot();
// Makes `root` the system settings root and returns the previous one; for
// tests, which put a temporary folder there.
std::string exchangeSystemSettingsRoot(std::string root);

}  // namespace orv
