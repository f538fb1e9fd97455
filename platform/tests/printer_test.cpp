/*
 * Checks where printed output goes and in which encoding it arrives. The settings reach the
 * printer code through a HeadlessConsole and the lp command through a process-wide override, so
 * both are set up before resolvePrinter or openPrinter is called. An opened printer takes write
 * and then close, and the outcome of a command is known only at close. Destinations are files in a
 * temporary folder or commands, so the tests can compare the bytes that arrived.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/settings.h"
#include "platform/testing/harness.h"

namespace {

namespace fs = std::filesystem;
using orv::Settings;
using orv::testing::InTempDir;
using orv::testing::readFile;
using orv::testing::writeFile;

// Gives each test its own temporary folder and lifts the lp override at the end. The destructor
// runs even after a failed ASSERT has left the test body, so the next test does not inherit the
// override.
class Printer : public ::testing::Test {
 protected:
  ~Printer() override { orv::setLpCommandForTesting(std::nullopt); }
  InTempDir here;
};

TEST_F(Printer, DeviceNames) {
  for (const char* name : {"PRN", "prn", "LPT1", "Lpt1"})
    EXPECT_TRUE(orv::isPrinterDevice(name));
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
  // The rows follow the precedence: the setting wins over lp, a leading '|' marks a command and is
  // cut off, and with neither the output goes to a file named after the device.
  const std::vector<Case> cases = {
      {"out.txt", "lp -s", orv::PrinterTarget::File, "out.txt"},
      {"|lpr -P office", "lp -s", orv::PrinterTarget::Command, "lpr -P office"},
      {std::nullopt, "lp -s", orv::PrinterTarget::Command, "lp -s"},
      {std::nullopt, "", orv::PrinterTarget::File, "LPT1"},
  };
  for (const Case& tc : cases) {
    Settings s;
    s.printer = tc.setting;
    orv::testing::HeadlessConsole hc("", s);
    orv::setLpCommandForTesting(tc.lp);
    const orv::PrinterTarget t = orv::resolvePrinter("LPT1");
    EXPECT_EQ(t.kind, tc.kind);
    EXPECT_EQ(t.where, tc.where);
  }
}

// Through lp on PATH, a job carries the title the program gave it, as one
// word whatever it holds, so that the print queue does not show "stdin".
TEST_F(Printer, LpJobsCarryTheirTitle) {
  // This lp writes its arguments one per line to args in its own folder, and drains its input so
  // that the writer does not meet a closed pipe.
  writeFile(here.path(), "lp",
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\ncat >/dev/null\n");
  fs::permissions(here.path() + "/lp", fs::perms::owner_all);
  const orv::testing::ScopedEnvironment path("PATH", here.path() + ":/usr/bin:/bin");
  orv::setLpCommandForTesting(std::nullopt);
  orv::setPrintJobTitle("linalg Zadanie4 it's $(x)");
  // An apostrophe cannot stand inside single quotes, so it becomes '\'': close, an escaped quote,
  // open again. Within the quotes the shell leaves $(x) as plain text.
  EXPECT_EQ(orv::lpCommand(), "lp -s -t 'linalg Zadanie4 it'\\''s $(x)'");
  orv::testing::HeadlessConsole hc("", Settings{});
  auto printer = orv::openPrinter("PRN");
  ASSERT_NE(printer, nullptr);
  EXPECT_TRUE(printer->write("x"));
  EXPECT_TRUE(printer->close());
  EXPECT_EQ(readFile(here.path(), "args"), "-s\n-t\nlinalg Zadanie4 it's $(x)\n");
  orv::setPrintJobTitle("");
  EXPECT_EQ(orv::lpCommand(), "lp -s");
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
  // Each case prints two jobs. Printer files are appended to and keep both, while 'cat > piped'
  // empties its file at each start and keeps only the second.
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
    // The first two cases share the name printout, and as jobs are appended, the first case's text
    // would otherwise precede the second's.
    fs::remove(tc.file);
  }
}

TEST_F(Printer, RawBytesPassUnconverted) {
  Settings s;
  s.printer = "printout";
  orv::testing::HeadlessConsole hc("", s);
  // The literal is split because a hex escape takes in every hex digit that follows, and 'E' is
  // one.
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
  s.printer = "elsewhere";
  orv::testing::HeadlessConsole hc("", s);
  const std::string text = orv::utf8ToCp866("Ответ");
  // The old text has 26 bytes and the new one 5, so writing without truncating would leave a tail.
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
  p->write("x");
  EXPECT_FALSE(p->close());  // the command failed

  std::string why;
  EXPECT_EQ(orv::openPrinter("no/such/folder/file", &why), nullptr);
  EXPECT_NE(why.find("no/such/folder/file"), std::string::npos);
}

// A printer command of a full-screen program: what it writes on its standard
// output and error is kept from the terminal, and the last line of it is the
// reason of a failure.
TEST_F(Printer, ACapturedCommandKeepsItsOutputAndTellsWhyItFailed) {
  // The reason is the last line that is not blank, tidied: '\tlast\tline \r' becomes 'last line',
  // without the outer blanks and with the inner tab as a space. A failed command that wrote
  // nothing is described by its exit code or its abnormal end.
  struct Case {
    std::string command;
    bool ok;
    std::string failure;
  } cases[] = {
      {"|cat > printed; echo 'request id is lp-1'", true, ""},
      {"|cat > printed; echo 'lp: Error - No default destination.' >&2; exit 1", false,
       "lp: Error - No default destination."},
      {"|cat > printed; printf 'first\\n\\tlast\\tline \\r\\n\\n' >&2; exit 2", false, "last line"},
      {"|cat > printed; exit 3", false, "the printer command ended with code 3"},
      {"|cat > printed; kill -9 $$", false, "the printer command did not end normally"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Settings s;
    s.printer = c.command;
    orv::testing::HeadlessConsole hc("", s);
    // Our own standard output and error, to see that nothing reaches them.
    std::fflush(nullptr);
    const int savedOut = ::dup(1), savedErr = ::dup(2);
    FILE* ours = std::tmpfile();
    ASSERT_NE(ours, nullptr);
    ::dup2(::fileno(ours), 1);
    ::dup2(::fileno(ours), 2);
    auto p = orv::openPrinter("LPT1", nullptr, orv::PrintText::Cp866, orv::CommandOutput::Capture);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->write("text"));
    // Checked only after descriptors 1 and 2 are restored, as a failure message printed now would
    // go to the temporary file.
    const bool ok = p->close();
    std::fflush(nullptr);
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    ::close(savedOut);
    ::close(savedErr);
    // The duplicated descriptors share one file offset with ours, so output from this process or
    // from the command would have moved it from 0.
    EXPECT_EQ(std::ftell(ours), 0L);
    std::fclose(ours);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(p->failure(), c.failure);
    EXPECT_EQ(readFile(here.path(), "printed"), "text");
  }
}

}  // namespace
