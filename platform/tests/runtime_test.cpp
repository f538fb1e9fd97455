/*
 * Drives the platform layer from option parsing through the console runner to file replacement and
 * printing, with real files in throwaway folders. Small helper classes redirect process-wide state
 * (the XDG_CONFIG_HOME variable, the working directory, the lp command) and undo it in their
 * destructors, so a helper has to exist before the code that reads that state runs. Settings tests
 * send argument lists through parse. Runner tests pass a lambda as the program and inspect the
 * result its ending is turned into. Printer tests make their settings current through a
 * HeadlessConsole, then read back the file where the printout landed.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/testing/harness.h"

namespace {

namespace fs = std::filesystem;
using orv::Settings;
using orv::testing::readFile;
using orv::testing::TempDir;
using orv::testing::writeFile;

// Points XDG_CONFIG_HOME at a folder of its own for the test's lifetime.
class ConfigHome {
 public:
  ConfigHome() {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied into a string because the pointer from getenv may go stale once setenv changes the
    // same variable.
    if (old != nullptr) old_ = old;
    had_ = old != nullptr;
    ::setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
  }
  // The body runs before dir_ is destroyed, so the variable no longer names the folder by the time
  // TempDir goes away.
  ~ConfigHome() {
    if (had_) {
      ::setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
  }
  // For program "prog" the text lands in orvandel/prog.conf below the redirected folder. It has to
  // be written before parse is called with that program name.
  void write(const std::string& program, const std::string& text) {
    fs::create_directories(dir_.path() + "/orvandel");
    writeFile(dir_.path() + "/orvandel", program + ".conf", text);
  }

 private:
  TempDir dir_;
  std::string old_;
  // Tells a variable that was unset from one set to an empty text; old_ is empty in both cases,
  // but the destructor must restore them differently.
  bool had_ = false;
};

// Changes into a fresh folder for the test's lifetime.
class InTempDir {
 public:
  // previous_ is filled in the initializer list, thus before the body changes folder; reading it
  // afterwards would remember the temporary folder instead.
  InTempDir() : previous_(fs::current_path()) { fs::current_path(dir_.path()); }
  // Steps out before dir_ is destroyed, so the process is not left standing in a folder that is
  // going away.
  ~InTempDir() { fs::current_path(previous_); }
  const std::string& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  fs::path previous_;
};

// Takes args by value because argv needs writable characters. The pointers in argv reach into that
// copy and are good until this function returns.
std::optional<Settings> parse(std::vector<std::string> args, int* exitCode) {
  std::vector<char*> argv;
  // A writable array, since argv holds char* and a string literal does not convert to that.
  static char program[] = "prog";
  argv.push_back(program);
  // The reference matters: with a copy per turn, each stored pointer would dangle as soon as its
  // turn ended.
  for (std::string& a : args)
    argv.push_back(a.data());
  return orv::parseSettings(static_cast<int>(argv.size()), argv.data(), "prog",
                            "Usage: prog [file]\n", exitCode);
}

// --- settings ------------------------------------------------------------------------

TEST(Settings, CommonOptionsAreTakenAndTheRestKeptInOrder) {
  // An empty settings folder keeps a prog.conf of the user running the tests from changing the
  // expected defaults.
  ConfigHome home;
  struct Case {
    std::vector<std::string> args;
    bool fast;
    std::optional<std::string> printer;
    bool cp866;
    // 1000 is what comes back when neither the command line nor a settings file names a number.
    long records;
    std::vector<std::string> rest;
  };
  // In "/E -x name --fast /a" just --fast is taken out; words with a slash or a single dash pass
  // through in their order. After "--" even --fast is an ordinary argument, so the last row
  // expects fast to stay false and the "--" itself to be gone.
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
    // Starts at a value no case expects, so a parse that leaves the code unset is noticed.
    int code = -1;
    const auto s = parse(tc.args, &code);
    // ASSERT rather than EXPECT, because the checks below dereference s.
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
  // The rows fail in different ways: an unknown option, a missing value, a word or a negative
  // number for a count, a value given to a switch, --set without an equals sign or without a name,
  // an empty destination, and a known name set to a bad value.
  const std::vector<std::vector<std::string>> cases = {
      {"--frobnicate"}, {"--printer"},          {"--records"},     {"--records", "many"},
      {"--records=-1"}, {"--fast=yes"},         {"--set", "noeq"}, {"--set", "=x"},
      {"--printer="},   {"--set", "records=x"},
  };
  for (const auto& args : cases) {
    int code = -1;
    ::testing::internal::CaptureStderr();
    const auto s = parse(args, &code);
    // Ends the capture inside the loop, as gtest allows one stderr capture at a time and the next
    // turn starts another.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s.has_value()) << args[0];
    EXPECT_EQ(code, 2) << args[0];
    EXPECT_TRUE(err.starts_with("prog: ")) << err;
  }
}

TEST(Settings, HelpShowsUsageAndCommonOptions) {
  ConfigHome home;
  int code = -1;
  ::testing::internal::CaptureStdout();
  // The unknown option after --help is not complained about: help wins and the code is 0, not 2.
  const auto s = parse({"x", "--help", "--frobnicate"}, &code);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(s.has_value());
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(out.starts_with("Usage: prog [file]\n")) << out;
  EXPECT_NE(out.find("--printer DEST"), std::string::npos);
  EXPECT_NE(out.find("--fast"), std::string::npos);
}

TEST(Settings, SettingsFileGivesDefaultsAndProgramSettingsTheCommandLineWins) {
  ConfigHome home;
  // Mixes a comment, a blank line, names the parser knows and one it does not. The spaces around
  // 1234 must be trimmed on both sides.
  home.write("prog",
             "# lasting settings\n"
             "fast = yes\n"
             "records = 12\n"
             "printer = /tmp/printout\n"
             "\n"
             "teacherCode =  1234 \n");
  int code = -1;
  // records is given twice, 12 in the file and 3 here, and 3 must win; fast and printer come from
  // the file alone.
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
  home.write("prog", "fast = yes\nthis line has no equals sign\n");
  int code = -1;
  ::testing::internal::CaptureStderr();
  const auto s = parse({}, &code);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(s.has_value());
  EXPECT_EQ(code, 2);
  EXPECT_NE(err.find("prog.conf:2:"), std::string::npos) << err;
}

// --- the runner ------------------------------------------------------------------------

TEST(RunOnConsole, TurnsEachWayOutIntoAnExitCode) {
  struct Case {
    const char* name;
    orv::ProgramMain body;
    int exitCode;
    std::string error;
    // True when the program asked for a key after the script was used up.
    bool scriptEnded;
  };
  // Codes given to halt and ioError come out unchanged, except that an error with code 0 becomes
  // 1, so that a failure cannot look like success.
  const std::vector<Case> cases = {
      {"return", [](const Settings&) { return 4; }, 4, "", false},
      {"halt", [](const Settings&) -> int { orv::halt(3); }, 3, "", false},
      {"io error", [](const Settings&) -> int { orv::ioError("cannot read Zadanie3", 100); }, 100,
       "cannot read Zadanie3", false},
      {"io error without a code still fails",
       [](const Settings&) -> int { orv::ioError("broken", 0); }, 1, "broken", false},
      {"script ran out",
       [](const Settings&) -> int {
         // The script "x" holds one key. The second readKey finds none and unwinds the program, so
         // 9 is never returned and the exit code is 0.
         orv::con().readKey();
         orv::con().readKey();
         return 9;
       },
       0, "", true},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    // A new console for each row, because a run uses up the key script.
    orv::Console console(std::make_unique<orv::HeadlessBackend>("x"));
    const orv::RunResult r = orv::runOnConsole(console, Settings{}, tc.body);
    EXPECT_EQ(r.exitCode, tc.exitCode);
    EXPECT_EQ(r.error, tc.error);
    EXPECT_EQ(r.scriptEnded, tc.scriptEnded);
    EXPECT_EQ(orv::currentConsole(), nullptr);  // put back
  }
}

TEST(RunOnConsole, ProgramSeesItsConsoleSettingsAndRecordBudget) {
  Settings s;
  s.recordBudget = 2;
  s.values["teacherCode"] = "77";
  orv::Console console(std::make_unique<orv::HeadlessBackend>(""));
  const orv::RunResult r = orv::runOnConsole(console, s, [&](const Settings& given) {
    // Addresses are compared, not contents: the program must see the very console it was started
    // on, and settings() must be the object it was handed.
    EXPECT_EQ(&orv::con(), &console);
    EXPECT_EQ(&orv::settings(), &given);
    EXPECT_EQ(orv::settingValue("teacherCode"), "77");
    // A budget of 2 allows two takes; the third is refused and the count stays at 0 instead of
    // going to -1.
    auto& budget = orv::RecordBudget::instance();
    EXPECT_EQ(budget.left(), 2);
    EXPECT_TRUE(budget.take());
    EXPECT_TRUE(budget.take());
    EXPECT_FALSE(budget.take());
    EXPECT_EQ(budget.left(), 0);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0);
  // Once the run is over its settings are no longer current, so the 77 is gone and the fallback
  // comes back.
  EXPECT_EQ(orv::settingValue("teacherCode", "none"), "none");
}

TEST(Harness, RunsInAFreshFolderAndReportsScreenFilesAndSounds) {
  const fs::path before = fs::current_path();
  std::string seenDir;
  std::vector<std::string> screens;
  orv::testing::RunOptions options;
  options.prepare = [](const std::string& dir) { writeFile(dir, "input", "in"); };
  // Called before each key request, including the one that finds the script empty. Hence a one-key
  // script yields two pictures.
  options.beforeKey = [&](orv::Console& c, std::size_t) {
    screens.push_back(orv::testing::screenPicture(c.screen(), 1, 1, 10, 1));
  };
  const auto r = orv::testing::run(
      [&](const Settings& s) {
        seenDir = fs::current_path().string();
        auto& con = orv::con();
        con.write(s.args.at(0));
        con.readKey();
        // The screen holds one byte per character, so the letter is converted first and moves the
        // cursor by one column: four characters from column 1 end at column 5.
        con.write(orv::utf8ToCp866("Ж"));
        // Joins "in" from the prepared file with "put", which proves that prepare ran first and
        // that both names resolve inside the run's folder.
        orv::replaceFile("out", *orv::readWholeFile("input") + "put");
        con.tone(70, 25);
        con.readKey();
        return 5;
      },
      "a", {"arg"}, options);
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(fs::path(seenDir), fs::path(r.dir));
  EXPECT_EQ(r.exitCode, 0);  // the second key never came
  EXPECT_TRUE(r.scriptEnded);
  EXPECT_EQ(r.line(1), "argЖ");
  EXPECT_EQ(r.cursorX, 5);
  EXPECT_EQ(r.file("out"), "input");
  EXPECT_EQ(r.sounds.size(), 3u);
  EXPECT_EQ(screens, (std::vector<std::string>{"arg", "argЖ"}));
  const std::string dir = r.dir;
  {
    const auto copy = r;  // the folder lives as long as any copy
    EXPECT_TRUE(fs::exists(dir));
  }
}

// --- files ------------------------------------------------------------------------------

TEST(Files, NamesAreUtf8OnDiskAndReadsTellMissingFromBroken) {
  InTempDir here;
  // Programs hold names in code page 866, while the disk has them in UTF-8.
  const std::string name = orv::utf8ToCp866("Задание1");
  EXPECT_EQ(orv::diskName(name), "Задание1");
  EXPECT_FALSE(orv::fileExists(name));
  EXPECT_EQ(orv::readWholeFile(name), std::nullopt);
  // The length is given because a plain literal would stop at the zero byte and lose the "b".
  writeFile(here.path(), "Задание1", std::string("a\0b", 3));
  EXPECT_TRUE(orv::fileExists(name));
  EXPECT_EQ(orv::readWholeFile(name), std::string("a\0b", 3));

  // A missing file gives nullopt, but a folder throws: something is there and cannot be read as a
  // file.
  fs::create_directory("folder");
  EXPECT_FALSE(orv::fileExists("folder"));
  try {
    orv::readWholeFile("folder");
    ADD_FAILURE() << "reading a folder must fail";
  } catch (const orv::IoError& e) {
    EXPECT_EQ(e.code, 100);
  }
  // A pipe nobody writes to fails at once instead of waiting for a writer.
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  // Existing and being readable are separate questions: the pipe counts as existing here, yet
  // reading it below throws.
  EXPECT_TRUE(orv::fileExists("pipe"));
  try {
    orv::readWholeFile("pipe");
    ADD_FAILURE() << "reading a pipe must fail";
  } catch (const orv::IoError& e) {
    EXPECT_EQ(e.code, 100);
    EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos);
  }
}

TEST(Files, ReplaceWritesNewFilesAndKeepsThePermissionsOfOldOnes) {
  InTempDir here;
  orv::replaceFile("new", "one");
  EXPECT_EQ(readFile(here.path(), "new"), "one");
  // umask can be read only by setting it, so it is set to 0 and put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat("new", &st), 0);
  // With a mask of 022 this expects 0666 & ~022 = 0644.
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

  // Under a mask of 022 a file created afresh would get 0644, so finding 0640 afterwards shows
  // that the old mode was carried over.
  ASSERT_EQ(::chmod("new", 0640), 0);
  orv::replaceFile("new", "two");
  EXPECT_EQ(readFile(here.path(), "new"), "two");
  ASSERT_EQ(::stat("new", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST(Files, FailedReplaceKeepsTheOldFile) {
  InTempDir here;
  writeFile(here.path(), "answer", "old answer");

  // A write that runs out of room midway (the file size limit stands in for
  // a full disk).
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Without this, crossing the size limit would kill the process by signal; ignored, the write
  // fails with an error instead.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  // Starts from the old limits so that the hard limit stays put; lowering just the soft one lets
  // it be raised again afterwards.
  struct rlimit small = old;
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string why;
  // The result is kept and checked after the limit is restored, since gtest's own output may go to
  // a file under the same limit.
  const bool ok = orv::tryReplaceFile("answer", std::string(100, 'n'), &why);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(ok);
  EXPECT_NE(why.find("answer"), std::string::npos) << why;
  EXPECT_EQ(readFile(here.path(), "answer"), "old answer");
  // One entry means that the half-written replacement was removed as well.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  // A folder that cannot be written into, through replaceFile's IoError.
  if (::geteuid() != 0) {
    // Root passes over permission bits, so a read-only folder would not stop it and this part is
    // skipped for root.
    fs::create_directory("locked");
    writeFile(here.path() + "/locked", "answer", "old");
    ::chmod("locked", 0555);
    try {
      orv::replaceFile("locked/answer", "new");
      ADD_FAILURE() << "replacing in a read-only folder must fail";
    } catch (const orv::IoError& e) {
      // 101 marks a failed write; failed reads above carry 100.
      EXPECT_EQ(e.code, 101);
    }
    ::chmod("locked", 0755);
    EXPECT_EQ(readFile(here.path() + "/locked", "answer"), "old");
  }
}

// --- printers --------------------------------------------------------------------------

class Printer : public ::testing::Test {
 protected:
  // The lp command is shared by the whole process; clearing the override keeps one test's command
  // out of the next.
  ~Printer() override { orv::setLpCommandForTesting(std::nullopt); }
  InTempDir here;
};

TEST_F(Printer, DeviceNames) {
  for (const char* name : {"PRN", "prn", "LPT1", "Lpt1"})
    EXPECT_TRUE(orv::isPrinterDevice(name));
  // The whole name has to match, so a device name with an extension or another port number is an
  // ordinary file.
  for (const char* name : {"PRN.txt", "LPT2", "LPT", "", "printer"})
    EXPECT_FALSE(orv::isPrinterDevice(name));
}

TEST_F(Printer, DevicesResolveThroughTheSettingThenLpThenAFile) {
  struct Case {
    std::optional<std::string> setting;
    std::string lp;
    orv::PrinterTarget::Kind kind;
    std::string where;
  };
  // The setting comes before lp, and a leading bar makes it a command, with the bar dropped. An
  // empty lp text means there is no lp, and the printout goes to a file named after the device.
  const std::vector<Case> cases = {
      {"out.txt", "lp -s", orv::PrinterTarget::File, "out.txt"},
      {"|lpr -P office", "lp -s", orv::PrinterTarget::Command, "lpr -P office"},
      {std::nullopt, "lp -s", orv::PrinterTarget::Command, "lp -s"},
      {std::nullopt, "", orv::PrinterTarget::File, "LPT1"},
  };
  for (const Case& tc : cases) {
    Settings s;
    s.printer = tc.setting;
    // Makes s the current settings, which resolvePrinter consults, for as long as hc lives.
    orv::testing::HeadlessConsole hc("", s);
    orv::setLpCommandForTesting(tc.lp);
    const orv::PrinterTarget t = orv::resolvePrinter("LPT1");
    EXPECT_EQ(t.kind, tc.kind);
    EXPECT_EQ(t.where, tc.where);
  }
}

TEST_F(Printer, PrintedTextIsUtf8UnlessKeptInCodePage866) {
  const std::string text = orv::utf8ToCp866("Матрица\r\n");
  struct Case {
    std::optional<std::string> setting;
    bool cp866;
    std::string lp;
    std::string file;  // where the printout lands
    std::string expected;
  };
  // Each row prints two jobs. A file destination is appended to and shows the text twice; a
  // command is started anew for each job and its ">" empties the file, so the text shows once.
  const std::vector<Case> cases = {
      {"printout", false, "", "printout", "Матрица\r\nМатрица\r\n"},  // appended
      {"printout", true, "", "printout", text + text},
      {"|cat > piped", false, "", "piped", "Матрица\r\n"},
      {std::nullopt, false, "", "PRN", "Матрица\r\nМатрица\r\n"},
      {std::nullopt, false, "cat > fromlp", "fromlp", "Матрица\r\n"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.file);
    Settings s;
    s.printer = tc.setting;
    s.printerCp866 = tc.cp866;
    orv::testing::HeadlessConsole hc("", s);
    orv::setLpCommandForTesting(tc.lp);
    for (int job = 0; job < 2; ++job) {
      std::string why;
      auto p = orv::openPrinter("PRN", &why);
      ASSERT_NE(p, nullptr) << why;
      EXPECT_TRUE(p->write(text));
      EXPECT_TRUE(p->close());
    }
    EXPECT_EQ(readFile(here.path(), tc.file), tc.expected);
    // Rows share the name "printout"; a file left over would be appended to and spoil the next
    // row.
    fs::remove(tc.file);
  }
}

TEST_F(Printer, RawBytesPassUnconverted) {
  Settings s;
  s.printer = "printout";
  orv::testing::HeadlessConsole hc("", s);
  // The literal is split because a hex escape runs on through hex digits, and E is one of them.
  const std::string control =
      "\x1B"
      "E\x8F\xAE";  // a printer sequence, then bytes >= 128
  auto p = orv::openPrinter("LPT1", nullptr, orv::PrintText::Raw);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->write(control));
  EXPECT_TRUE(p->close());
  EXPECT_EQ(readFile(here.path(), "printout"), control);
}

TEST_F(Printer, PlainFilesGetTheBytesAndAreOverwritten) {
  Settings s;
  // The setting redirects devices alone; the ordinary name below must ignore it, so "elsewhere"
  // must not appear.
  s.printer = "elsewhere";
  orv::testing::HeadlessConsole hc("", s);
  const std::string text = orv::utf8ToCp866("Ответ");
  // Longer than the new text, so that a file overwritten without being shortened would show its
  // old tail.
  writeFile(here.path(), "list.txt", "old content that is longer");
  auto p = orv::openPrinter("list.txt");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->write(text));
  EXPECT_TRUE(p->close());
  EXPECT_EQ(readFile(here.path(), "list.txt"), text);
  EXPECT_FALSE(fs::exists("elsewhere"));
}

TEST_F(Printer, FailuresAreReported) {
  Settings s;
  s.printer = "|exit 3";
  orv::testing::HeadlessConsole hc("", s);
  auto p = orv::openPrinter("LPT1");
  ASSERT_NE(p, nullptr);
  // The result is not checked, because the command reads nothing and may be gone already; its exit
  // status shows at close.
  p->write("x");
  EXPECT_FALSE(p->close());  // the command failed

  std::string why;
  EXPECT_EQ(orv::openPrinter("no/such/folder/file", &why), nullptr);
  EXPECT_NE(why.find("no/such/folder/file"), std::string::npos);
}

}  // namespace
