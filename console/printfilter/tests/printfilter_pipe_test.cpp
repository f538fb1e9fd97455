// Runs the real printfilter binary as a filter in a pipe.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A folder of its own for each test: ctest runs the tests side by side.
std::string dir() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string d = testing::TempDir() + "printfilter_" + info->name() + "/";
  std::filesystem::create_directories(d);
  return d;
}

// Removes the test's folder when the test is over.
class PrintFilterPipe : public testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir()); }
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int run(const std::string& args, const std::string& input, const std::string& extra = "") {
  std::string in = dir() + "pf_input.txt";
  std::ofstream(in, std::ios::binary) << input;
  // Standard input comes from the file; nothing waits for a terminal.
  std::string cmd =
      "cd " + dir() + " && " PRINTFILTER_BINARY " " + args + " < " + in + extra + " 2>/dev/null";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PrintFilterPipe, PostScriptToStandardOutput) {
  std::string out = dir() + "pf_out.ps";
  ASSERT_EQ(run("/PS /O", "Hello world\n", " > " + out), 0);
  std::string ps = slurp(out);
  EXPECT_EQ(ps.rfind("\x04%!PS-Adobe-3.0\r\n", 0), 0u);
  EXPECT_NE(ps.find("(Hello world) show\r\nnewl\r\n"), std::string::npos);
}

TEST_F(PrintFilterPipe, NamedOutputFileInUpperCase) {
  std::remove((dir() + "OUT.TXT").c_str());
  ASSERT_EQ(run("-epson -oout.txt",
                "a\x1b"
                "3b\n"),
            0);
  EXPECT_EQ(slurp(dir() + "OUT.TXT"),
            "a\x1b"
            "Eb\r\n\r\n\x0c");
}

TEST_F(PrintFilterPipe, DefaultDeviceThroughThePrinterSetting) {
  std::string target = dir() + "pf_printer.out";
  std::remove(target.c_str());
  ASSERT_EQ(run("--printer " + target, "x\n"), 0);
  EXPECT_EQ(slurp(target), "x\r\n\r\n\x0c");
}

// Unknown switches of the filter are ignored; the suite's own long option
// still works among them.
TEST_F(PrintFilterPipe, UnknownOptionsAreIgnored) {
  std::string target = dir() + "pf_printer.out";
  std::remove(target.c_str());
  ASSERT_EQ(run("-x /EPSON plain --printer " + target + " /also=1",
                "a\x1b"
                "3b\n"),
            0);
  EXPECT_EQ(slurp(target),
            "a\x1b"
            "Eb\r\n\r\n\x0c");
}

// -h is the help; a long option the filter does not take is refused with
// the usage line, before anything is printed.
TEST_F(PrintFilterPipe, HelpAndUnknownLongOptions) {
  const std::string out = dir() + "pf_answer.txt";
  const struct {
    const char* args;
    int exitCode;
    const char* answer;
  } kCases[] = {
      {"-h", 0, "Usage: printfilter [/EPSON"},
      {"/HP --help", 0, "Usage: printfilter [/EPSON"},
      {"/O --fast", 2, "printfilter: unknown option '--fast'\nUsage: printfilter [/EPSON"},
  };
  for (const auto& c : kCases) {
    const std::string cmd =
        "echo x | " PRINTFILTER_BINARY " " + std::string(c.args) + " > " + out + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.args;
    EXPECT_EQ(slurp(out).rfind(c.answer, 0), 0u) << c.args << ": " << slurp(out);
  }
}

TEST_F(PrintFilterPipe, UnopenableOutputExitsWithOne) {
  EXPECT_EQ(run("/O/no/such/dir/file", "x\n"), 1);
}

// Output that cannot be written ends with 1 and says so.
TEST_F(PrintFilterPipe, FailedWriteIsTold) {
  const std::string err = dir() + "pf_err.txt";
  const std::string cmd = "echo x | " PRINTFILTER_BINARY " /O > /dev/full 2> " + err;
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(slurp(err), "printfilter: cannot write standard output\n");
}

}  // namespace
