/*
 * Runs the filter as a program: standard input goes through filterStream to standard output, a
 * printer or a file. The arguments are first split between the common settings parser and
 * parseOptions, and the settings are put in force before a printer is opened. Whichever output is
 * chosen sits behind one Sink, wrapped so that a failed write is remembered. The output is closed
 * or flushed before the exit code is settled, because that step can fail too.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"
#include "console/printfilter/keyboard.h"
#include "console/printfilter/printfilter.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/settings.h"

namespace printfilter {
namespace {

constexpr const char* kUsage = orv::trLater(
    "Usage: printfilter [/EPSON|/HP|/ASCII|/PS] [/Ln] [/Tn] [/O[name]] < text\n"
    "Prints standard input on a printer of the chosen kind (ASCII by default),\n"
    "expanding tabs (/Tn, default 8; /T0 leaves tabs as they are), breaking pages\n"
    "after n+1 lines (/Ln, default 59) and turning ESC 1..8 into bold and italic.\n"
    "/O sends the output to standard output, /Oname to that device or file\n"
    "instead of LPT1. Options may start with / or -. Esc on the terminal stops.\n"
    "Unknown switches are ignored.\n"
    "Exit code 0 after a complete run, 1 when stopped or the output failed,\n"
    "2 for an unknown option.\n");

// The help and options: --printer is the one common option the filter takes.
orv::ProgramHelp programHelp() {
  return {"printfilter", kUsage, orv::commonOptionHelp(orv::kPrinterOption), {}, {}, true};
}

// The suite's own long option goes to the settings parser; every other
// argument is the filter's, kept in order after "--" (an unknown "--x" has
// been refused before).
std::vector<char*> sortArguments(int argc, char** argv) {
  // For example `-x --printer P /HP` comes back as the program name, `--printer P`, `--`, `-x /HP`
  // and a closing null.
  constexpr std::string_view kPrinter = "--printer";
  // Static and writable, because a plain char pointer to it is returned inside the vector and has
  // to stay valid after the call.
  static char kEnd[] = "--";
  std::vector<char*> common{argv[0]};
  std::vector<char*> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Without a '=' the find gives npos and the name is the whole argument, so `--printer=P` and
    // `--printer P` both match.
    const std::string_view name = arg.substr(0, arg.find('='));
    if (name == kPrinter) {
      if (name == arg && i + 1 == argc) {
        // The value is missing: the arguments as they stand get the message.
        std::vector<char*> asGiven(argv, argv + argc);
        asGiven.push_back(nullptr);
        return asGiven;
      }
      common.push_back(argv[i]);
      // The value is taken along unexamined, so one that starts with / or - is not mistaken for an
      // option of the filter.
      if (name == arg) common.push_back(argv[++i]);
    } else {
      rest.push_back(argv[i]);
    }
  }
  common.push_back(kEnd);
  common.insert(common.end(), rest.begin(), rest.end());
  common.push_back(nullptr);
  return common;
}

}  // namespace

int printfilterMain(int argc, char** argv) {
  const orv::ProgramHelp help = programHelp();
  if (const auto answered = orv::answerCommandLine(argc, argv, help)) return *answered;
  int exitCode = 0;
  std::vector<char*> args = sortArguments(argc, argv);
  // The closing null is in the vector but does not count as an argument, hence the size less one.
  auto settings = orv::parseSettings(static_cast<int>(args.size()) - 1, args.data(), "printfilter",
                                     orv::helpText(help), &exitCode);
  if (!settings) return exitCode;
  orv::exchangeCurrentSettings(&*settings);  // the printer devices follow --printer
  Options options = parseOptions(settings->args);

  Filter::Sink send;
  std::unique_ptr<orv::PrintStream> printer;
  std::FILE* file = nullptr;
  std::string why;
  if (options.output == Options::Output::StandardOutput) {
    send = [](std::string_view s) {
      return std::fwrite(s.data(), 1, s.size(), stdout) == s.size();
    };
  } else if (options.output == Options::Output::Device ||
             orv::isPrinterDevice(options.outputName)) {
    printer = orv::openPrinter(options.outputName, &why, orv::PrintText::Raw);
    if (!printer) {
      std::fprintf(stderr, "printfilter: %s\n",
                   orv::fillIn(orv::tr("cannot open %s: %s"), {options.outputName, why}).c_str());
      return 1;
    }
    // The sink refers to the pointer and does not own it: std::function needs a copyable callable,
    // and the printer has to stay here to be closed below.
    send = [&](std::string_view s) { return printer->write(s); };
  } else {
    // Binary mode keeps the line ends and control bytes as the filter made them; an existing file
    // is emptied.
    file = std::fopen(orv::diskName(options.outputName).c_str(), "wb");
    if (!file) {
      std::perror(("printfilter: " + options.outputName).c_str());
      return 1;
    }
    send = [&](std::string_view s) { return std::fwrite(s.data(), 1, s.size(), file) == s.size(); };
  }

  // filterStream returns 1 for Esc as well as for failed output. This flag tells the two apart, so
  // that only a failure gets a message.
  bool writeFailed = false;
  const Filter::Sink output = [&](std::string_view s) {
    const bool ok = send(s);
    if (!ok) writeFailed = true;
    return ok;
  };

  Keyboard keyboard;
  int code = filterStream(stdin, options, output, [&] { return keyboard.escPressed(); });

  // Buffered bytes may leave the program only here. With `/O > /dev/full` a short text can pass
  // fwrite and fail in fflush, which turns a 0 from filterStream into 1.
  bool closed = true;
  if (printer) closed = printer->close();
  if (file) closed = std::fclose(file) == 0;
  if (options.output == Options::Output::StandardOutput) closed = std::fflush(stdout) == 0;
  if (!closed) writeFailed = true;
  if (writeFailed) {
    const std::string where = options.output == Options::Output::StandardOutput
                                  ? orv::tr("standard output")
                                  : options.outputName;
    std::fprintf(stderr, "printfilter: %s\n",
                 orv::fillIn(orv::tr("cannot write %s"), {where}).c_str());
    code = 1;
  }
  return code;
}

}  // namespace printfilter
