// Program lifetime for the text-mode programs: settings from the command
// line, the program runner with its way out (halt, input/output errors), the
// record budget ("heap"), files and printer devices.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class Console;

// Settings every text-mode program understands. A program's own options
// stay in `args` for the program to read.
//
// They come from the command line and from the program's settings file
// $XDG_CONFIG_HOME/orvandel/<program>.conf (~/.config when XDG_CONFIG_HOME is
// unset): lines "key = value", "#" starts a comment line. The keys fast,
// printer, printer-cp866 and records are the long options without "--"
// (fast and printer-cp866 take yes/no, true/false, on/off or 1/0); any other
// key is a lasting setting of the program itself, read with settingValue().
// The command line wins over the file; "--set KEY=VALUE" sets a program
// setting for one run. No file is needed.
struct Settings {
  bool fast = false;                   // --fast: no pauses, no tones
  std::optional<std::string> printer;  // --printer DEST: a file path or "|command"
  bool printerCp866 = false;           // --printer-cp866: printed text stays code page 866
  long recordBudget = 1000;            // --records N: room for 453-byte records
  std::vector<std::string> args;       // what is left after the common options
  std::map<std::string, std::string, std::less<>> values;  // program settings

  // A program setting, or `fallback` when it is not set.
  std::string value(std::string_view key, std::string_view fallback = {}) const;
};

// Thrown by halt(): ends the program with an exit code, unwinding.
struct ProgramExit {
  int code;
};

// An input/output error that ends the program: the runner restores the
// terminal, prints "<program>: <message>" on stderr and exits with `code`.
struct IoError : std::runtime_error {
  IoError(std::string message, int code) : std::runtime_error(std::move(message)), code(code) {}
  int code;  // the DOS run-time error number: 2 not found, 100 read, 101 write, ...
};

[[noreturn]] void halt(int code);
[[noreturn]] void ioError(const std::string& message, int code);

// The settings of the running program (defaults when none runs).
const Settings& settings();
// settings().value(key, fallback): a lasting setting of the running program.
std::string settingValue(std::string_view key, std::string_view fallback = {});
// Makes `s` (nullptr: the defaults) what settings() gives and returns the
// previous one; for the runner and the test harness.
const Settings* exchangeCurrentSettings(const Settings* s);

// The main logic of a text-mode program: draws through con(), reads keys,
// returns its exit code (or calls halt).
using ProgramMain = std::function<int(const Settings&)>;

// Parses the settings file and the common options. Returns nullopt after
// answering --help (with `usage` and the common options on stdout;
// *exitCode 0) or after a bad option or settings file (a message on stderr;
// *exitCode 2). Only unknown options starting with "--" are errors; other
// arguments ("-x", "/X", names) stay in args, in order; after "--" every
// argument stays in args.
std::optional<Settings> parseSettings(int argc, char** argv, std::string_view programName,
                                      std::string_view usage, int* exitCode);
// The text --help shows after a program's usage.
std::string_view commonOptionsHelp();
// The settings file of a program: $XDG_CONFIG_HOME/orvandel/<program>.conf.
std::string settingsFilePath(std::string_view programName);

struct RunResult {
  int exitCode = 0;
  std::string error;         // the input/output error that ended the run, if any
  bool scriptEnded = false;  // the headless key script ran out (exit code 0)
};
// Runs `body` with con() set to `console` and settings() to `s`: applies the
// record budget, turns halt() into its exit code, an IoError into its code
// and message and the end of a headless key script into exit code 0. Other
// exceptions pass through. con() and settings() are put back afterwards.
// Used by runProgram and by the test harness.
RunResult runOnConsole(Console& console, const Settings& s, const ProgramMain& body);

// Used by each program's main() (library orv_program): parseSettings, the
// terminal backend, runOnConsole, then the terminal restored before an error
// is printed on stderr as "<program>: <message>". Any other exception ends
// the program the same way with exit code 1.
int runProgram(int argc, char** argv, std::string_view programName, std::string_view usage,
               const ProgramMain& body);

// --- record budget -------------------------------------------------------------
// Room for further 453-byte records: the "free memory" a program may query.
class RecordBudget {
 public:
  static RecordBudget& instance();
  void reset(long records) { left_ = records; }
  long left() const { return left_; }
  // Takes one record; false (and nothing taken) when none is left.
  bool take() {
    if (left_ <= 0) return false;
    --left_;
    return true;
  }

 private:
  long left_ = 1000;
};

// --- files ------------------------------------------------------------------------
// File names are code page 866 text as the program has it; on disk they are
// UTF-8 (control codes kept as they are), in the current directory.
std::string diskName(std::string_view cp866Name);
bool fileExists(std::string_view cp866Name);
// The whole content, or nullopt when the file does not exist. Other failures,
// a name that is not a regular file (a pipe, a device) included, raise
// IoError (code 100).
std::optional<std::string> readWholeFile(std::string_view cp866Name);
// Writes `bytes` to a temporary file in the same folder and renames it over
// `cp866Name`, so that the old file survives any failure. Raises IoError
// (code 101) when it cannot.
void replaceFile(std::string_view cp866Name, std::string_view bytes);
// Same, but reports failure instead of raising.
bool tryReplaceFile(std::string_view cp866Name, std::string_view bytes, std::string* why = nullptr);

// --- printer devices ----------------------------------------------------------------
// A text stream to "PRN", "LPT1" or a named file. Devices resolve through
// --printer DEST (a path, or "|command"); without it through `lp` when it is
// on PATH, else to a file named after the device in the current directory.
// Text is written as code page 866 and converted to UTF-8 unless
// --printer-cp866 is set (device targets only; plain files get the bytes).
// A device file is appended to, so that several printouts of a run all stay;
// a plain file is created or overwritten. Printing through a command ignores
// SIGPIPE from then on, so that a command that ends early makes write()
// fail instead of ending the program.
// What a printer stream is given: code page 866 text (converted on the way as
// the settings say), or raw bytes such as printer control sequences, passed
// through unchanged.
enum class PrintText { Cp866, Raw };

class PrintStream {
 public:
  ~PrintStream();
  bool write(std::string_view cp866);
  bool close();  // flushes; false when anything failed

 private:
  friend std::unique_ptr<PrintStream> openPrinter(std::string_view, std::string*, PrintText);
  PrintStream() = default;
  FILE* file_ = nullptr;
  bool pipe_ = false;
  bool convert_ = false;
  bool failed_ = false;
};
bool isPrinterDevice(std::string_view name);  // "PRN", "LPT1" (any case)
// How a printer device resolves, without opening it: the --printer setting,
// else the lp command when it is on PATH, else the file named after the
// device in the current directory.
struct PrinterTarget {
  enum Kind { File, Command } kind = File;
  std::string where;  // the file path or the shell command
};
PrinterTarget resolvePrinter(std::string_view deviceName);
// The command used for printing when there is no --printer setting, or an
// empty string when `lp` is not on PATH. Tests replace the lookup: with a
// value, that value is the answer ("" meaning no lp); nullopt puts the PATH
// lookup back.
std::string lpCommand();
void setLpCommandForTesting(std::optional<std::string> command);
// nullptr (and the reason in *why) when it cannot be opened.
std::unique_ptr<PrintStream> openPrinter(std::string_view name, std::string* why = nullptr,
                                         PrintText text = PrintText::Cp866);

}  // namespace orv
