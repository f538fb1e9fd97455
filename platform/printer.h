// Printer devices of the text-mode programs: a text stream to "PRN", "LPT1"
// or a named file.
//
// Devices resolve through --printer DEST (a path, or "|command"); without it
// through `lp` when it is on PATH, else to a file named after the device in
// the current directory. Text is written as code page 866 and converted to
// UTF-8 unless --printer-cp866 is set (device targets only; plain files get
// the bytes). A device file is appended to, so that several printouts of a
// run all stay; a plain file is created or overwritten. Printing through a
// command ignores SIGPIPE from then on, so that a command that ends early
// makes write() fail instead of ending the program.
#pragma once

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// What a printer stream is given: code page 866 text (converted on the way as
// the settings say), or raw bytes such as printer control sequences, passed
// through unchanged.
enum class PrintText { Cp866, Raw };

// What becomes of the standard output and error of a printer command. A
// full-screen program captures them, so that nothing the command says
// (such as "lp: Error - No default destination.") lands on its screen, and
// shows the reason itself; a command-line program leaves them to the user.
enum class CommandOutput { Inherit, Capture };

class PrintStream {
 public:
  ~PrintStream();
  bool write(std::string_view cp866);
  bool close();  // flushes; false when anything failed
  // After a close() that failed: why, in one line (UTF-8): the last line
  // the printer command wrote when it was captured, else what failed.
  const std::string& failure() const { return failure_; }

 private:
  friend std::unique_ptr<PrintStream> openPrinter(std::string_view, std::string*, PrintText,
                                                  CommandOutput);
  PrintStream() = default;
  bool startCommand(const std::string& command, CommandOutput output, std::string* why);
  FILE* file_ = nullptr;
  bool pipe_ = false;
  bool convert_ = false;
  bool failed_ = false;
  int child_ = -1;            // the captured command's process, else -1
  FILE* captured_ = nullptr;  // what it wrote on standard output and error
  std::string failure_;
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
// The title lp gives the jobs of this run in the print queue (UTF-8), such
// as "linalg Zadanie4"; without one, lp shows "stdin".
void setPrintJobTitle(std::string title);
// What a printout starts with besides its title: the date and time of
// `when` in local time ("02.01.2027 14:05"), and the name of the user the
// program runs as, from the system's user database (the full name, else the
// login name; "" when the user is unknown), in UTF-8.
std::string printoutTime(std::time_t when);
std::string systemUserName();

// nullptr (and the reason in *why) when it cannot be opened.
std::unique_ptr<PrintStream> openPrinter(std::string_view name, std::string* why = nullptr,
                                         PrintText text = PrintText::Cp866,
                                         CommandOutput output = CommandOutput::Inherit);

}  // namespace orv
