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
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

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
