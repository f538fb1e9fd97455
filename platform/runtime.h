// Program lifetime for the text-mode programs: settings from the command
// line, the program runner with its way out (halt, input/output errors), the
// record budget ("heap"), files and printer devices.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class Console;

// Settings every text-mode program understands. Program-specific options
// stay in `args` for the program to read.
struct Settings {
  bool fast = false;                   // --fast: no pauses, no tones
  std::optional<std::string> printer;  // --printer DEST: a file path or "|command"
  bool printerCp866 = false;           // --printer-cp866: printed text stays code page 866
  long recordBudget = 1000;            // --records N: room for 453-byte records
  std::vector<std::string> args;       // what is left after the common options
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

// The settings of the running program.
const Settings& settings();

// The main logic of a text-mode program: draws through con(), reads keys,
// returns its exit code (or calls halt).
using ProgramMain = std::function<int(const Settings&)>;

// Parses the common options. Returns nullopt after answering --help (with
// `usage` and the common options; *exitCode 0) or a bad option (*exitCode 2).
std::optional<Settings> parseSettings(int argc, char** argv, std::string_view programName,
                                      std::string_view usage, int* exitCode);

struct RunResult {
  int exitCode = 0;
  std::string error;  // the input/output error that ended the run, if any
};
// Runs `body` with con() set to `console` and settings() to `s`: applies the
// record budget, turns halt() into its exit code and an IoError into its code
// and message. Used by runProgram and by the test harness.
RunResult runOnConsole(Console& console, const Settings& s, const ProgramMain& body);

// Used by each program's main(): parseSettings, the terminal backend,
// runOnConsole, then the terminal restored before an error is printed on
// stderr as "<program>: <message>".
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
// The whole content, or nullopt when the file does not exist. Other failures
// raise IoError (code 100).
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
class PrintStream {
 public:
  ~PrintStream();
  bool write(std::string_view cp866);
  bool close();  // flushes; false when anything failed

 private:
  friend std::unique_ptr<PrintStream> openPrinter(std::string_view, std::string*);
  PrintStream() = default;
  FILE* file_ = nullptr;
  bool pipe_ = false;
  bool convert_ = false;
  bool failed_ = false;
};
bool isPrinterDevice(std::string_view name);  // "PRN", "LPT1" (any case)
// nullptr (and the reason in *why) when it cannot be opened.
std::unique_ptr<PrintStream> openPrinter(std::string_view name, std::string* why = nullptr);

}  // namespace orv
