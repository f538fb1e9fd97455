// The command line as every program answers it: what it asks for, the help
// text, and the help in Russian from the catalogue of the build tree.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/messages.h"
#include "platform/testing/harness.h"

namespace {

using orv::CommandLineRequest;

// --keys takes a value and --fast takes none; the argument cases below lean on that difference.
const orv::ProgramHelp kDemo{"demo",
                             "Usage: demo [OPTION]...\nDoes a demonstration.\n",
                             {{"--fast", "", "no pauses"}, {"--keys", "SCRIPT", "run on keys"}},
                             {},
                             {},
                             false};

// Lays the arguments out as main receives them, with the program name first and a null pointer
// last. args is taken by value because argv needs writable characters, and it must stay unchanged
// while the pointers into its strings are in use.
CommandLineRequest examine(std::vector<std::string> args, const orv::ProgramHelp& help = kDemo,
                           std::string* refused = nullptr) {
  std::vector<char*> argv{const_cast<char*>("demo")};
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  // The count leaves out the closing null: --fast -h makes four pointers and an argc of 3.
  return orv::examineCommandLine(static_cast<int>(argv.size()) - 1, argv.data(), help, refused);
}

// The arguments are read from left to right and the first that decides wins, so --help before
// --bogus is help while -q before --help is a refusal. The refused name is cut to the option
// itself: --bogus=1 is reported as --bogus and -xvf as -x. A lone - is an operand.
TEST(CommandLine, WhatTheArgumentsAskFor) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    CommandLineRequest request;
    const char* refused;
  } kCases[] = {
      {"nothing", {}, CommandLineRequest::Run, ""},
      {"known options and operands",
       {"--fast", "x", "-", "--keys", "ab"},
       CommandLineRequest::Run,
       ""},
      {"value given inline", {"--keys=--help"}, CommandLineRequest::Run, ""},
      {"-h is the help", {"--fast", "-h"}, CommandLineRequest::Help, ""},
      {"--help", {"--help", "--bogus"}, CommandLineRequest::Help, ""},
      {"--version", {"--version", "-h"}, CommandLineRequest::Version, ""},
      {"the value of an option is no option", {"--keys", "--help"}, CommandLineRequest::Run, ""},
      {"nothing after --", {"--", "-h", "--bogus"}, CommandLineRequest::Run, ""},
      {"unknown long option", {"--fast", "--bogus=1"}, CommandLineRequest::Refused, "--bogus"},
      {"unknown short option", {"-xvf"}, CommandLineRequest::Refused, "-x"},
      {"refused before a later --help", {"-q", "--help"}, CommandLineRequest::Refused, "-q"},
  };
  for (const auto& c : kCases) {
    std::string refused;
    EXPECT_EQ(examine(c.args, kDemo, &refused), c.request) << c.name;
    EXPECT_EQ(refused, c.refused) << c.name;
  }
  // A program with switches of its own (printfilter's -L60) leaves them alone.
  orv::ProgramHelp withSwitches = kDemo;
  withSwitches.ownSwitches = true;
  // -L60 gets through now, but -h is still the help and an unknown long option is still refused.
  EXPECT_EQ(examine({"-L60", "/HP"}, withSwitches), CommandLineRequest::Run);
  EXPECT_EQ(examine({"-L60", "-h"}, withSwitches), CommandLineRequest::Help);
  EXPECT_EQ(examine({"-L60", "--bogus"}, withSwitches), CommandLineRequest::Refused);
}

TEST(CommandLine, HelpInTheGnuLayout) {
  orv::ProgramHelp help = kDemo;
  // The line break in the description has to continue in the description column, after 30 blanks.
  help.options.push_back({"--printer", "DEST", "where PRN prints:\na file, or |command"});
  // Six blanks and 22 characters of option leave just two blanks before that column.
  help.scriptedOptions = {{"--screen-out-ansi", "FILE", "the screen with its colours"}};
  help.epilogue = "Settings come from files.\n";
  const std::string text = orv::helpText(help);
  EXPECT_EQ(text,
            "Usage: demo [OPTION]...\n"
            "  or:  demo --version\n"
            "Does a demonstration.\n"
            "\n"
            "Options:\n"
            "      --fast                  no pauses\n"
            "      --keys SCRIPT           run on keys\n"
            "      --printer DEST          where PRN prints:\n"
            "                              a file, or |command\n"
            "  -h, --help                  show this help and end\n"
            "      --version               show the version and end\n"
            "\n"
            "Scripted runs, without a terminal:\n"
            "      --screen-out-ansi FILE  the screen with its colours\n"
            "\n"
            "Settings come from files.\n"
            "\n"
            "Full documentation: man demo\n"
            "Report faults to: orvandel@example.org\n");
}

TEST(CommandLine, RefusalNamesTheOptionAndTheUsageLine) {
  std::ostringstream err;
  // Only the first line of the usage text goes into the refusal, not the description after it.
  EXPECT_EQ(orv::refuseOption(kDemo, "-x", err), 2);
  EXPECT_EQ(err.str(),
            "demo: unknown option '-x'\n"
            "Usage: demo [OPTION]...\n"
            "Try 'demo --help' for more information.\n");
  // Among the words left over, - passes as an operand and -style is refused; after -- even -x is
  // an operand.
  EXPECT_EQ(orv::refuseLeftOptions({"file", "-", "-style"}, kDemo), 2);
  EXPECT_EQ(orv::refuseLeftOptions({"file", "--", "-x"}, kDemo), std::nullopt);
}

// Places are filled in one pass from left to right: a %s inside a value is not filled again,
// places without a value stay as they are, and values without a place are dropped.
TEST(CommandLine, NamesFilledIntoAMessage) {
  const struct {
    const char* text;
    std::initializer_list<std::string_view> values;
    const char* filled;
  } kCases[] = {
      {"cannot open %s: %s", {"LPT1", "no printer"}, "cannot open LPT1: no printer"},
      {"a name with %s in it: %s", {"%s", "x"}, "a name with %s in it: x"},
      {"more places %s %s", {"one"}, "more places one %s"},
      {"no place", {"one"}, "no place"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(orv::fillIn(c.text, c.values), c.filled) << c.text;
}

// The catalogue of the build tree, found beside the test binary as beside
// the programs: the common texts come in Russian, in UTF-8 whatever LC_CTYPE
// is, and back in English without a Russian locale.
TEST(CommandLine, MessagesInTheUsersLanguage) {
  // It has no options of its own, so the heading and the help line looked for below can only be
  // common texts.
  const orv::ProgramHelp help{"demo", "Usage: demo [OPTION]...\n", {}, {}, {}, false};
  {
    const orv::testing::ScopedLanguage russian("ru");
    const std::string text = orv::helpText(help);
    EXPECT_NE(text.find("  -h, --help                  показать эту справку и выйти"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Параметры:"), std::string::npos) << text;
  }
  // The block has already put the Russian setting back; English is still set here, since the
  // process itself may run in another language.
  const orv::testing::ScopedLanguage english("");
  EXPECT_NE(orv::helpText(help).find("show this help and end"), std::string::npos);
}

}  // namespace
