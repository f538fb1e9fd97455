/*
 * Answers the command line before a program starts its own work: it prints the help or the
 * version, refuses an unknown option, or tells the caller to go on. answerCommandLine and
 * answerHelpOrVersion first call startMessages, so that the texts looked up afterwards are
 * translated; then examineCommandLine turns the arguments into a request and answer carries it
 * out. The same OptionHelp lists serve to recognise long options and to lay out the help, so the
 * two stay in step. Values of options are only passed over here, not read.
 */
#include "platform/command_line.h"

#include <unistd.h>

#include <limits.h>
#include <clocale>
#include <iostream>

#include "common/messages.h"
#include "orvandel/version.h"
#include "platform/codepage.h"

namespace orv {

namespace {

constexpr std::size_t kTextColumn = 30;  // where the text of an option starts (0-based)

// Lays out one option as rows that each end in a newline. An empty name gives rows of text only,
// which continue the option above. An empty text is not looked up, because gettext keeps the
// catalogue's header under the empty key.
void appendOption(std::string& out, const OptionHelp& o) {
  std::string left;
  if (!o.name.empty()) {
    // Both forms are six columns wide ("  -h, " and six blanks), so the long names line up.
    left = o.shortName.empty() ? "      " : "  " + std::string(o.shortName) + ", ";
    left += o.name;
    // tr takes a C string, and a string_view need not end in a null character, hence the copy into
    // a std::string.
    if (o.takesValue()) left += " " + std::string(tr(std::string(o.argument).c_str()));
  }
  // The text is translated whole, then laid out a line at a time.
  const std::string text = o.text.empty() ? "" : tr(std::string(o.text).c_str());
  std::size_t start = 0;
  bool first = true;
  // The test comes last so that an option without text still prints its name. A text ending in a
  // newline leaves start equal to its size, so no blank row follows.
  do {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    std::string row = first ? left : "";
    // Counted in characters, not bytes, since a translated Cyrillic letter takes two bytes in
    // UTF-8. At least one blank must fit before the text: a left part of 29 characters gets one, a
    // left part of 30 takes a row of its own.
    if (utf8Length(row) + 1 > kTextColumn && !line.empty()) {
      out += row + "\n";
      row.clear();
    }
    // This unsigned subtraction cannot wrap: a row of 30 characters or more was emptied just
    // above.
    if (!line.empty()) row += std::string(kTextColumn - utf8Length(row), ' ');
    out += row + line + "\n";
    first = false;
    if (end == std::string::npos) break;
    start = end + 1;
  } while (start < text.size());
}

const OptionHelp* findOption(const std::vector<OptionHelp>& options, std::string_view name) {
  for (const OptionHelp& o : options)
    if (o.name == name) return &o;
  return nullptr;
}

// The translation of `english` with its "%s" replaced by `program`.
std::string withProgram(const char* english, std::string_view program) {
  return fillIn(tr(english), {program});
}

// The common options, by the CommonOption bit that brings them.
struct CommonOptionHelp {
  unsigned bit;
  OptionHelp help;
};
// commonOptionHelp walks this table, so its order is the order shown. kPrinterOptions, 2 | 4 = 6,
// picks the second and third entries.
const CommonOptionHelp kCommonOptions[] = {
    {kFastOption, {"--fast", "", trLater("no pauses and no tones")}},
    {kPrinterOption,
     {"--printer", trLater("DEST"),
      trLater("where PRN and LPT1 print: a file, or |command\n"
              "(default: lp when installed, else a file\n"
              "named PRN or LPT1)")}},
    {kPrinterCp866Option,
     {"--printer-cp866", "", trLater("print code page 866 bytes instead of UTF-8")}},
    {kRecordsOption,
     {"--records", trLater("N"), trLater("room for N further matrices (default 1000)")}},
    {kSetOption, {"--set", trLater("KEY=VALUE"), trLater("a setting of the program for this run")}},
};
const OptionHelp kScriptedRunOptions[] = {
    {"--keys", trLater("SCRIPT"), trLater("run on these keys, e.g. \"1<F8><Down*2><Enter>\"")},
    {"--keys-file", trLater("FILE"),
     trLater("the same with the keys from FILE\n(- for standard input; line ends are no keys)")},
    {"--screen-out", trLater("FILE"),
     trLater("when the run ends, write the 80x25 screen to FILE\nas UTF-8 text (- for standard "
             "output)")},
    {"--screen-out-ansi", trLater("FILE"), trLater("the same with the colours as ANSI escapes")},
};

}  // namespace

std::string installPrefix() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink writes no terminating null, so the string below is built from the returned length.
  if (n <= 0) return {};
  const std::string exe(path, static_cast<std::size_t>(n));
  const std::size_t programSlash = exe.rfind('/');
  // A slash at 0 means the program lies in the root folder, with no folder above its own; the
  // search from programSlash - 1 would also wrap around.
  if (programSlash == std::string::npos || programSlash == 0) return {};
  const std::size_t folderSlash = exe.rfind('/', programSlash - 1);
  if (folderSlash == std::string::npos) return {};
  // For /usr/bin/linalg the slashes are at 8 and 4, so the first 4 characters, "/usr", remain. For
  // /bin/linalg the second slash is at 0 and substr would give "", which means an unknown prefix,
  // so "/" is returned instead.
  return folderSlash == 0 ? std::string("/") : exe.substr(0, folderSlash);
}

// The extern declaration in the header gives this pointer external linkage; a const defined
// without it would be visible in this file only.
const char* const kSettingsHelp = trLater(
    "Settings (the options without \"--\", as \"key = value\" lines) are also read\n"
    "from the settings files the manual page names; the command line wins.\n");

const char* const kQtOptionsHelp = trLater(
    "Qt's options (-platform NAME, -style NAME, -geometry WxH+X+Y, ...) are taken\n"
    "as every Qt program takes them.\n");

std::vector<OptionHelp> commonOptionHelp(unsigned bits) {
  std::vector<OptionHelp> help;
  for (const CommonOptionHelp& o : kCommonOptions)
    if ((bits & o.bit) != 0) help.push_back(o.help);
  return help;
}

std::vector<OptionHelp> scriptedRunOptionHelp() {
  return {std::begin(kScriptedRunOptions), std::end(kScriptedRunOptions)};
}

std::string usageLine(const ProgramHelp& help) {
  const std::string usage = tr(std::string(help.usage).c_str());
  // Without a newline find gives npos, and substr then returns the whole usage.
  return usage.substr(0, usage.find('\n'));
}

std::string tryHelpLine(std::string_view program) {
  return withProgram(trLater("Try '%s --help' for more information."), program);
}

std::string localeDir() {
  const std::string prefix = installPrefix();
  if (prefix.empty()) return {};
  // The root prefix is dropped so that the result is "/share/locale" and not "//share/locale".
  return (prefix == "/" ? std::string() : prefix) + "/share/locale";
}

void startMessages() {
  std::setlocale(LC_MESSAGES, "");
  // With an unknown prefix nothing is bound, and gettext keeps its default folder.
  if (const std::string dir = localeDir(); !dir.empty()) bindtextdomain(kTextDomain, dir.c_str());
  bind_textdomain_codeset(kTextDomain, "UTF-8");
  // The C library's own messages (perror, strerror) in the same encoding,
  // whatever LC_CTYPE is: under the "C" of a program without a terminal
  // they would otherwise come as question marks.
  bind_textdomain_codeset("libc", "UTF-8");
}

std::string optionsHelpText(const std::vector<OptionHelp>& options) {
  std::string out;
  for (const OptionHelp& o : options)
    appendOption(out, o);
  return out;
}

std::string helpText(const ProgramHelp& help) {
  const std::string usage = tr(std::string(help.usage).c_str());
  // The usage is cut at its first newline so that the "or:" line can stand between the usage line
  // and the description.
  const std::size_t lineEnd = usage.find('\n');
  std::string out = usage.substr(0, lineEnd) + "\n";
  out += withProgram(trLater("  or:  %s --version"), help.program) + "\n";
  if (lineEnd != std::string::npos) out += usage.substr(lineEnd + 1);
  if (!out.ends_with('\n')) out += '\n';

  out += "\n" + std::string(tr("Options:")) + "\n";
  out += optionsHelpText(help.options);
  appendOption(out, {"--help", "", trLater("show this help and end"), "-h"});
  appendOption(out, {"--version", "", trLater("show the version and end")});
  if (!help.scriptedOptions.empty()) {
    out += "\n" + std::string(tr("Scripted runs, without a terminal:")) + "\n";
    out += optionsHelpText(help.scriptedOptions);
  }
  if (!help.epilogue.empty()) {
    const std::string epilogue = tr(std::string(help.epilogue).c_str());
    out += "\n" + epilogue;
    if (!epilogue.ends_with('\n')) out += '\n';
  }
  out += "\n";
  out += withProgram(trLater("Full documentation: man %s"), help.program) + "\n";
  out += withProgram(trLater("Report faults to: %s"), orvandel::kBugAddress) + "\n";
  return out;
}

// Reads from left to right and stops at the first argument that decides: "--bogus --help" is
// refused, while "--help --bogus" shows the help. `refused` may be null and is written only when
// the result is Refused.
CommandLineRequest examineCommandLine(int argc, char** argv, const ProgramHelp& help,
                                      std::string* refused) {
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") return CommandLineRequest::Help;
    if (arg == "--version") return CommandLineRequest::Version;
    if (arg.size() < 2 || arg[0] != '-') continue;  // an operand
    // ownSwitches spares only arguments with a single dash; an unknown "--" option is still
    // refused.
    if (arg[1] != '-' && help.ownSwitches) continue;
    // "--printer=out.txt" is looked up as "--printer"; without a '=' the name is the whole
    // argument.
    const std::string_view name = arg.substr(0, arg.find('='));
    const OptionHelp* option = nullptr;
    if (name.starts_with("--")) {
      option = findOption(help.options, name);
      if (option == nullptr) option = findOption(help.scriptedOptions, name);
    }
    if (option == nullptr) {
      // A long option is named without its value, a short one by its first letter: "-xvf" is
      // reported as "-x".
      if (refused != nullptr) *refused = std::string(arg[1] == '-' ? name : arg.substr(0, 2));
      return CommandLineRequest::Refused;
    }
    // Name and argument are equal only when no "=value" is attached, so "--printer out.txt" skips
    // the next argument and "--printer=out.txt" does not. With nothing following, the loop simply
    // ends.
    if (option->takesValue() && name == arg) ++i;  // its value follows
  }
  return CommandLineRequest::Run;
}

int refuseOption(const ProgramHelp& help, std::string_view option, std::ostream& err) {
  err << help.program << ": " << withProgram(trLater("unknown option '%s'"), option) << "\n"
      << usageLine(help) << "\n"
      << tryHelpLine(help.program) << std::endl;
  return 2;
}

namespace {

// Answers what `request` asks but running.
std::optional<int> answer(CommandLineRequest request, const ProgramHelp& help,
                          std::string_view refused) {
  switch (request) {
    case CommandLineRequest::Help:
      std::cout << helpText(help) << std::flush;
      return 0;
    case CommandLineRequest::Version:
      std::cout << orvandel::versionLine(help.program) << std::endl;
      return 0;
    case CommandLineRequest::Refused:
      return refuseOption(help, refused, std::cerr);
    case CommandLineRequest::Run:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv, const ProgramHelp& help) {
  startMessages();
  std::string refused;
  const CommandLineRequest request = examineCommandLine(argc, argv, help, &refused);
  return answer(request, help, refused);
}

std::optional<int> answerHelpOrVersion(int argc, char** argv, const ProgramHelp& help) {
  startMessages();
  const CommandLineRequest request = examineCommandLine(argc, argv, help);
  // Returning here also means that answer is never asked to refuse, so the empty name passed below
  // is not shown.
  if (request == CommandLineRequest::Refused) return std::nullopt;  // the toolkit's, maybe
  return answer(request, help, {});
}

// Meant for the arguments the toolkit did not take. Unlike examineCommandLine it consults no
// option list: the first argument that starts with '-' and is longer than that is refused, and
// named in full.
std::optional<int> refuseLeftOptions(const std::vector<std::string>& left,
                                     const ProgramHelp& help) {
  for (const std::string& arg : left) {
    if (arg == "--") break;
    if (arg.size() > 1 && arg[0] == '-') return refuseOption(help, arg, std::cerr);
  }
  return std::nullopt;
}

}  // namespace orv
