/*
 * Checks how the settings of a run are put together from a system-wide file, the user's file and
 * the command line, a later source winning unless the program declares a setting locked or
 * refused. The tests write the files through ConfigHome, pass arguments to parse, and compare the
 * returned Settings and the captured messages. An empty result means that the program must end,
 * with the exit code stored through the pointer: 0 after help, 2 after an error. Warnings about
 * ignored lines do not stop the parsing.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/harness.h"

namespace {

namespace fs = std::filesystem;
using orv::Settings;
using orv::testing::TempDir;
using orv::testing::writeFile;

using ConfigHome = orv::testing::SettingsFolders;

// Builds an argv as main would receive it, program name first. args is taken by value so that the
// strings behind the char pointers are writable and live until parseSettings returns; own keeps
// its default for a program without options of its own.
std::optional<Settings> parse(std::vector<std::string> args, int* exitCode,
                              const orv::ProgramSettings& own = {}) {
  std::vector<char*> argv;
  static char program[] = "prog";
  argv.push_back(program);
  for (std::string& a : args)
    argv.push_back(a.data());
  return orv::parseSettings(static_cast<int>(argv.size()), argv.data(), "prog",
                            "Usage: prog [file]\n", exitCode, own);
}

TEST(Settings, CommonOptionsAreTakenAndTheRestKeptInOrder) {
  ConfigHome home;
  struct Case {
    std::vector<std::string> args;
    bool fast;
    std::optional<std::string> printer;
    bool cp866;
    long records;
    std::vector<std::string> rest;
  };
  // Values come either as the next argument or after '='. Arguments that are no long options, such
  // as /E and -x, are left to the program. '--' ends the options and is itself dropped, so the
  // '--fast' after it lands in rest and fast stays false.
  const std::vector<Case> cases = {
      {{}, false, std::nullopt, false, 1000, {}},
      {{"--fast"}, true, std::nullopt, false, 1000, {}},
      {{"--printer", "out.txt", "x"}, false, "out.txt", false, 1000, {"x"}},
      {{"--printer=|lpr -P a"}, false, "|lpr -P a", false, 1000, {}},
      {{"--printer-cp866", "--records", "7"}, false, std::nullopt, true, 7, {}},
      {{"--records=0"}, false, std::nullopt, false, 0, {}},
      {{"/E", "-x", "name", "--fast", "/a"},
       true,
       std::nullopt,
       false,
       1000,
       {"/E", "-x", "name", "/a"}},
      {{"--", "--fast", "--what"}, false, std::nullopt, false, 1000, {"--fast", "--what"}},
  };
  for (const Case& tc : cases) {
    int code = -1;
    const auto s = parse(tc.args, &code);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(s->fast, tc.fast);
    EXPECT_EQ(s->printer, tc.printer);
    EXPECT_EQ(s->printerCp866, tc.cp866);
    EXPECT_EQ(s->recordBudget, tc.records);
    EXPECT_EQ(s->args, tc.rest);
  }
}

TEST(Settings, BadOptionsEndWithCodeTwoAndAMessage) {
  ConfigHome home;
  // Besides an unknown option, these cover missing and empty values, a number that is not one or
  // is negative, a flag given a value, and --set without '=' or without a key. 'records=x' shows
  // that --set checks the value of a common setting too.
  const std::vector<std::vector<std::string>> cases = {
      {"--frobnicate"},
      {"--printer"},
      {"--records"},
      {"--records", "many"},
      {"--records=-1"},
      {"--fast=yes"},
      {"--set", "noeq"},
      {"--set", "=x"},
      {"--printer="},
      {"--set", "records=x"},
      // A scripted run: a script, a readable file and an output are needed,
      // and one script only.
      {"--keys"},
      {"--keys-file"},
      {"--keys-file="},
      {"--keys-file", "/no/such/file"},
      {"--screen-out"},
      {"--screen-out-ansi="},
      {"--keys", "a", "--keys", "b"},
  };
  for (const auto& args : cases) {
    int code = -1;
    ::testing::internal::CaptureStderr();
    const auto s = parse(args, &code);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s.has_value()) << args[0];
    EXPECT_EQ(code, 2) << args[0];
    EXPECT_TRUE(err.starts_with("prog: ")) << err;
  }
}

TEST(Settings, ScriptedRunOptions) {
  ConfigHome home;
  TempDir dir;
  // Line ends in a file are no keys: a script may stand on several lines.
  writeFile(dir.path(), "keys", "1<F8>\r\n<Enter>\nЖ\n");
  int code = -1;
  const auto inline_ = parse({"--keys", "1<Esc>", "--screen-out", "-", "x"}, &code);
  ASSERT_TRUE(inline_.has_value());
  EXPECT_EQ(inline_->keyScript, "1<Esc>");
  // The origin is the option's name or the file's path, so a message about the script can say
  // where it came from, as in 'demo: --keys: key script: ...'.
  EXPECT_EQ(inline_->keyScriptOrigin, "--keys");
  EXPECT_EQ(inline_->screenOut, "-");
  EXPECT_EQ(inline_->screenOutAnsi, std::nullopt);
  EXPECT_EQ(inline_->args, std::vector<std::string>{"x"});

  const auto fromFile =
      parse({"--keys-file=" + dir.path() + "/keys", "--screen-out-ansi", "s.ans"}, &code);
  ASSERT_TRUE(fromFile.has_value());
  // Both \r\n and \n are removed, the last one included, so '1<F8>' and '<Enter>' join without a
  // gap.
  EXPECT_EQ(fromFile->keyScript, "1<F8><Enter>Ж");
  EXPECT_EQ(fromFile->keyScriptOrigin, dir.path() + "/keys");
  EXPECT_EQ(fromFile->screenOutAnsi, "s.ans");

  const auto plain = parse({}, &code);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->keyScript, std::nullopt);
  EXPECT_EQ(plain->screenOut, std::nullopt);
}

TEST(Settings, HelpShowsUsageAndCommonOptions) {
  ConfigHome home;
  int code = -1;
  ::testing::internal::CaptureStdout();
  // The unknown option after --help is not reported. The result is empty although nothing failed,
  // so a caller has to go by the code, 0 here, to tell help from an error.
  const auto s = parse({"x", "--help", "--frobnicate"}, &code);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(s.has_value());
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(out.starts_with("Usage: prog [file]\n")) << out;
  EXPECT_NE(out.find("--printer DEST"), std::string::npos);
  EXPECT_NE(out.find("--fast"), std::string::npos);
  EXPECT_NE(out.find("--keys SCRIPT"), std::string::npos);
  EXPECT_NE(out.find("--screen-out-ansi FILE"), std::string::npos);
}

TEST(Settings, SettingsFileGivesDefaultsAndProgramSettingsTheCommandLineWins) {
  ConfigHome home;
  // Lines starting with # and blank lines are skipped, and blanks around key and value are cut, so
  // '  1234 ' gives '1234'. Keys that are not common settings are kept for the program to ask for
  // through value().
  home.writeUser("prog",
                 "# lasting settings\n"
                 "fast = yes\n"
                 "records = 12\n"
                 "printer = /tmp/printout\n"
                 "\n"
                 "teacherCode =  1234 \n");
  int code = -1;
  const auto s = parse({"--records", "3", "--set", "colour=blue"}, &code);
  ASSERT_TRUE(s.has_value());
  EXPECT_TRUE(s->fast);
  EXPECT_EQ(s->recordBudget, 3);
  EXPECT_EQ(s->printer, "/tmp/printout");
  EXPECT_EQ(s->value("teacherCode"), "1234");
  EXPECT_EQ(s->value("colour"), "blue");
  EXPECT_EQ(s->value("missing", "fallback"), "fallback");
}

TEST(Settings, BrokenSettingsFileIsReportedWithItsLine) {
  ConfigHome home;
  // Lines count from 1, so the bad one is number 2. The good line before it does not save the run:
  // there is no result at all.
  home.writeUser("prog", "fast = yes\nthis line has no equals sign\n");
  int code = -1;
  ::testing::internal::CaptureStderr();
  const auto s = parse({}, &code);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(s.has_value());
  EXPECT_EQ(code, 2);
  EXPECT_NE(err.find("prog.conf:2:"), std::string::npos) << err;
}

}  // namespace

namespace {

// A program with the options --seed N and --teacher, whose file may not
// hold the setting "code".
const orv::ProgramSettings kOwn{.options = {{"--seed", true}, {"--teacher", false}},
                                .refusedInFile = {{"code", "write 'code-hash'"}}};

TEST(Settings, AProgramsOwnOptionsAreTakenInOnePass) {
  ConfigHome home;
  // The comparator std::less<> is part of the map's type, which has to match that of
  // Settings::options for EXPECT_EQ to compile.
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string, std::less<>> options;
    std::vector<std::string> rest;
  };
  // Options are stored under their full name, dashes included. When one is repeated the last
  // counts, so '--seed 1 --seed=2' gives 2. A common option such as --fast does not show up in
  // this map.
  const Case cases[] = {
      {{"--seed", "5", "x"}, {{"--seed", "5"}}, {"x"}},
      {{"--seed=5", "--fast"}, {{"--seed", "5"}}, {}},
      {{"--seed", "1", "--seed=2"}, {{"--seed", "2"}}, {}},
      // A missing value is left to the program to report.
      {{"--seed"}, {{"--seed", ""}}, {}},
      {{"--teacher"}, {{"--teacher", ""}}, {}},
      {{"--", "--teacher"}, {}, {"--teacher"}},
  };
  for (const Case& c : cases) {
    int code = -1;
    const auto s = parse(c.args, &code, kOwn);
    ASSERT_TRUE(s.has_value()) << c.args[0];
    EXPECT_EQ(s->options, c.options) << c.args[0];
    EXPECT_EQ(s->args, c.rest) << c.args[0];
  }
  // A flag of its own takes no value, and another program's option is unknown.
  const std::vector<std::vector<std::string>> bad = {{"--teacher=1"}, {"--seed", "1", "--x"}};
  for (const auto& args : bad) {
    int code = -1;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(parse(args, &code, kOwn).has_value()) << args[0];
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
  }
  int code = -1;
  ::testing::internal::CaptureStderr();
  // Without kOwn the same --seed is unknown: which options are taken depends on the
  // ProgramSettings passed in.
  EXPECT_FALSE(parse({"--seed", "1"}, &code).has_value());
  ::testing::internal::GetCapturedStderr();
}

TEST(Settings, ARefusedSettingIsIgnoredInTheFileWithAWarningAndTakenFromTheCommandLine) {
  ConfigHome home;
  home.writeUser("prog", "code = abc\nlevel = 3\n");
  int code = -1;
  ::testing::internal::CaptureStderr();
  // A refused key in the file is no error: its line is dropped with a warning, and the rest, here
  // level, still counts.
  const auto fromFile = parse({}, &code, kOwn);
  const std::string warning = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(fromFile.has_value());
  EXPECT_FALSE(fromFile->values.contains("code"));
  EXPECT_EQ(fromFile->value("level"), "3");
  EXPECT_EQ(fromFile->layers.at("level"), orv::SettingLayer::User);
  EXPECT_NE(warning.find("prog: the line 'code' of "), std::string::npos) << warning;
  EXPECT_NE(warning.find("is ignored; write 'code-hash'"), std::string::npos) << warning;
  // The warning names the key but must not repeat its value, which would put it on the screen.
  EXPECT_EQ(warning.find("abc"), std::string::npos) << warning;

  ::testing::internal::CaptureStderr();
  // The refusal holds for the file alone, so --set may give code. The file is read again and its
  // warning comes with it, hence the second capture.
  const auto fromCommandLine = parse({"--set", "code=xyz", "--set", "fast=1"}, &code, kOwn);
  ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(fromCommandLine.has_value());
  EXPECT_EQ(fromCommandLine->value("code"), "xyz");
  EXPECT_EQ(fromCommandLine->layers.at("code"), orv::SettingLayer::CommandLine);
}

}  // namespace

namespace {

using orv::SettingLayer;

TEST(Settings, TheSystemFileThenTheUsersThenTheCommandLine) {
  ConfigHome home;
  home.writeSystem("prog",
                   "fast = yes\nrecords = 5\nprinter = /tmp/system\n"
                   "level = system\ncolour = system\nshape = system\n");
  home.writeUser("prog", "records = 7\nlevel = user\ncolour = user\n");
  int code = -1;
  // A layer replaces only what it names: records goes from 5 to 7 in the user's file, fast stays
  // as the system file has it, and level passes from system to user to command.
  const auto s = parse({"--set", "level=command", "--printer", "/tmp/command"}, &code);
  ASSERT_TRUE(s.has_value());
  EXPECT_TRUE(s->fast);
  EXPECT_EQ(s->recordBudget, 7);
  EXPECT_EQ(s->printer, "/tmp/command");
  const std::map<std::string, std::pair<std::string, SettingLayer>> expected = {
      {"level", {"command", SettingLayer::CommandLine}},
      {"colour", {"user", SettingLayer::User}},
      {"shape", {"system", SettingLayer::System}},
  };
  for (const auto& [key, want] : expected) {
    EXPECT_EQ(s->value(key), want.first) << key;
    EXPECT_EQ(s->layers.at(key), want.second) << key;
  }
  // A lock needs a key listed in lockedBySystem, and no ProgramSettings are passed here.
  EXPECT_TRUE(s->systemLocks.empty());
}

// What no settings file can sensibly be is refused before anything is read
// from it: the program ends with the file's name, whichever layer it is.
TEST(Settings, ASettingsFileThatIsNoSmallRegularFileEndsTheRunNamingIt) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    const char* message;
  };
  // Opening a FIFO for reading can wait for a writer, and /dev/zero has no end, so the kind of
  // file must be settled before reading. The link shows that its target is judged. 64 * 1024 + 1
  // is one byte over the bound of 65536.
  const Case cases[] = {
      {"a folder", [](const std::string& p) { fs::create_directories(p); },
       " is not a regular file"},
      {"a FIFO nobody writes to",
       [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       " is not a regular file"},
      {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       " is not a regular file"},
      {"a file of 64 KiB and one byte",
       [](const std::string& p) {
         writeFile(fs::path(p).parent_path(), fs::path(p).filename().string(),
                   std::string(64 * 1024 + 1, '#'));
       },
       " is larger than 65536 bytes"},
  };
  for (const bool system : {false, true}) {
    for (const Case& c : cases) {
      // A new home for each case, since the folder, FIFO or link made by the previous one would
      // still occupy its path.
      ConfigHome home;
      const std::string path = system ? home.systemFile("prog") : home.userFile("prog");
      fs::create_directories(fs::path(path).parent_path());
      c.make(path);
      int code = -1;
      ::testing::internal::CaptureStderr();
      const auto s = parse({}, &code);
      const std::string err = ::testing::internal::GetCapturedStderr();
      EXPECT_FALSE(s.has_value()) << c.what;
      EXPECT_EQ(code, 2) << c.what;
      EXPECT_EQ(err, "prog: " + path + c.message + "\n") << c.what;
    }
  }
  // At the bound a file is still read.
  ConfigHome home;
  // 'level = 3\n' is 10 bytes, so 65526 marks bring the file to exactly 65536. They form one
  // comment line without a line end.
  home.writeUser("prog", "level = 3\n" + std::string(64 * 1024 - 10, '#'));
  int code = -1;
  const auto s = parse({}, &code);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->value("level"), "3");
}

TEST(Settings, AKeyScriptThatIsNoRegularFileIsABadOption) {
  TempDir dir;
  fs::create_directories(dir.path() + "/folder");
  ASSERT_EQ(::mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
  // A missing settings file is passed over, but a script that was asked for must be there; the
  // last row expects the system's own text for a missing file.
  const std::pair<std::string, std::string> cases[] = {
      {dir.path() + "/folder", "is not a regular file"},
      {dir.path() + "/fifo", "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {dir.path() + "/missing", "No such file or directory"},
  };
  ConfigHome home;
  for (const auto& [path, message] : cases) {
    int code = -1;
    ::testing::internal::CaptureStderr();
    const auto s = parse({"--keys-file", path}, &code);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s.has_value()) << path;
    EXPECT_EQ(code, 2) << path;
    EXPECT_NE(err.find("the key script " + path), std::string::npos) << err;
    EXPECT_NE(err.find(message), std::string::npos) << err;
  }
}

// A program whose setting "code-hash" the system-wide file fixes, and whose
// setting "code" is never taken from the command line.
const orv::ProgramSettings kLocking{
    .refusedOnCommandLine = {{"code", "ask for it"}},
    .lockedBySystem = {"code-hash"},
};

TEST(Settings, ALockedSettingOfTheSystemFileIsReplacedByNothingAUserSets) {
  ConfigHome home;
  // Without the lock the user's file would win over this one. The lock turns that round for
  // code-hash, while level is taken from the user's file as usual.
  home.writeSystem("prog", "code-hash = system\n");
  home.writeUser("prog", "code-hash = user\nlevel = 2\n");
  int code = -1;
  ::testing::internal::CaptureStderr();
  const auto s = parse({}, &code, kLocking);
  const std::string warning = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->value("code-hash"), "system");
  EXPECT_EQ(s->layers.at("code-hash"), SettingLayer::System);
  EXPECT_EQ(s->value("level"), "2");
  EXPECT_EQ(s->systemLocks, (std::map<std::string, std::string, std::less<>>{{"code-hash", ""}}));
  EXPECT_EQ(warning, "prog: the line 'code-hash' of " + home.userFile("prog") + " is ignored; " +
                         home.systemFile("prog") + " sets it for every user\n");

  // Two different rules refuse these: code-hash is fixed by the system file, and code is barred by
  // refusedOnCommandLine. In '--set=code=abc' the first '=' ends the option and the second ends
  // the key. The values mine and abc must not appear in the message.
  const std::vector<std::string> refused[] = {{"--set", "code-hash=mine"}, {"--set=code=abc"}};
  for (const auto& args : refused) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(parse(args, &code, kLocking).has_value()) << args.back();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2) << args.back();
    // Standard error also holds the warning about the user's file, so the text is searched and not
    // compared whole.
    EXPECT_NE(err.find(" is not taken; "), std::string::npos) << err;
    EXPECT_EQ(err.find("mine"), std::string::npos) << err;
    EXPECT_EQ(err.find("abc"), std::string::npos) << err;
  }
}

// The warning and the refusal tell the files and the setting in the user's
// language, each filled in where the translation puts it.
TEST(Settings, LockedSettingMessagesInTheUsersLanguage) {
  ConfigHome home;
  home.writeSystem("prog", "code-hash = system\n");
  home.writeUser("prog", "code-hash = user\n");
  const orv::testing::ScopedLanguage russian("ru");
  const std::string warning = "prog: строка «code-hash» файла " + home.userFile("prog") +
                              " пропущена; " + home.systemFile("prog") +
                              " задаёт эту настройку для всех пользователей\n";
  int code = -1;
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(parse({}, &code, kLocking).has_value());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), warning);
  ::testing::internal::CaptureStderr();
  // The refusal comes after the same warning as before, because the files are read before the
  // --set is judged.
  EXPECT_FALSE(parse({"--set", "code-hash=mine"}, &code, kLocking).has_value());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            warning + "prog: --set code-hash не принимается; " + home.systemFile("prog") +
                " задаёт эту настройку для всех пользователей\n"
                "По команде «prog --help» можно получить дополнительную информацию.\n");
  EXPECT_EQ(code, 2);
}

TEST(Settings, WithoutTheSystemFileTheUsersLockedSettingCounts) {
  ConfigHome home;
  home.writeUser("prog", "code-hash = user\n");
  int code = -1;
  // A key in lockedBySystem is locked only when the system file sets it. With no such file the
  // usual order holds: the user's value, then --set over it.
  auto s = parse({}, &code, kLocking);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->value("code-hash"), "user");
  EXPECT_TRUE(s->systemLocks.empty());
  s = parse({"--set", "code-hash=command"}, &code, kLocking);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->value("code-hash"), "command");
}

// The system file is trusted with a locked setting only when no other user
// could have written it: otherwise the lock holds all the same, with the
// reason it cannot be trusted for the program to refuse the setting.
TEST(Settings, ASystemFileOthersMayWriteLocksItsSettingsUntrusted) {
  struct Case {
    const char* what;
    std::function<void(const ConfigHome&)> spoil;
    std::string (*spoiled)(const ConfigHome&);
  };
  // The folder matters as much as the file, because whoever may write to it can put another file
  // in its place.
  const Case cases[] = {
      {"the file writable by all",
       [](const ConfigHome& h) { fs::permissions(h.systemFile("prog"), fs::perms(0666)); },
       [](const ConfigHome& h) { return h.systemFile("prog"); }},
      {"the file writable by its group",
       [](const ConfigHome& h) { fs::permissions(h.systemFile("prog"), fs::perms(0664)); },
       [](const ConfigHome& h) { return h.systemFile("prog"); }},
      {"the folder writable by all",
       [](const ConfigHome& h) {
         fs::permissions(fs::path(h.systemFile("prog")).parent_path(), fs::perms(0777));
       },
       [](const ConfigHome& h) { return fs::path(h.systemFile("prog")).parent_path().string(); }},
  };
  for (const Case& c : cases) {
    ConfigHome home;
    home.writeSystem("prog", "code-hash = system\n");
    c.spoil(home);
    int code = -1;
    const auto s = parse({}, &code, kLocking);
    ASSERT_TRUE(s.has_value()) << c.what;
    // The value and the lock both stay; the only change is the reason stored with the lock, and
    // acting on it is left to the program.
    EXPECT_EQ(s->value("code-hash"), "system") << c.what;
    EXPECT_EQ(s->systemLocks.at("code-hash"),
              c.spoiled(home) + " may be written by other users than its owner")
        << c.what;
  }
  // Another user's file in the administrator's folder (only root can make one).
  if (::geteuid() == 0) {
    ConfigHome home;
    home.writeSystem("prog", "code-hash = system\n");
    // Only the file changes hands. Its folder, made by this run as root, still belongs to root, so
    // the new owner is neither root nor the folder's owner.
    ASSERT_EQ(::chown(home.systemFile("prog").c_str(), 4242, 4242), 0);
    int code = -1;
    const auto s = parse({}, &code, kLocking);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->systemLocks.at("code-hash"),
              home.systemFile("prog") + " belongs neither to root nor to the owner of its folder");
  }
}

}  // namespace
