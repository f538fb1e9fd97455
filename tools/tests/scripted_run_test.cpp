// Scripted runs of the real programs (--keys, --keys-file, --screen-out,
// --screen-out-ansi): the screen files equal what the headless harness
// shows for the same script, the files the program writes stay, and a bad
// script is refused with its position.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "console/students/students.h"
#include "linalg/program.h"
#include "linalg/testing/program_run.h"
#include "platform/screen_out.h"
#include "platform/testing/harness.h"
#include "platform/testing/tmux.h"
#include "tools/tests/zadanie_testing.h"

namespace {

using orv::testing::readFile;
using orv::testing::TempDir;
using orv::testing::writeFile;

std::string sampleTask(int n) {
  return linalg::testing::bundledTask(ORV_SAMPLES_DIR, n);
}

// Runs `binary` with `options` in `dir` through the shell, standard output
// and error to the files "stdout" and "stderr" there; its exit code.
int runIn(const std::string& dir, const std::string& binary, const std::string& options) {
  const std::string command =
      "cd '" + dir + "' && '" + binary + "' " + options + " >stdout 2>stderr </dev/null";
  return orv::testing::shellExitCode(command);
}

struct Program {
  const char* name;
  const char* binary;
  orv::ProgramMain body;
  const char* file;  // a file the run prepares, and its bytes
  std::string bytes;
};

TEST(ScriptedRun, ScreenFilesEqualTheHarnessScreen) {
  struct Case {
    const char* what;
    Program program;
    const char* script;
    const char* written;  // a file the script makes the program write
  };
  const Case cases[] = {
      {"linalg, a sample task",
       {"linalg", LINALG_BINARY, linalg::linalgMain, "Zadanie1", sampleTask(1)},
       "1",
       nullptr},
      {"linalg, an expert step",
       {"linalg", LINALG_BINARY, linalg::linalgMain, "Zadanie1", sampleTask(1)},
       "1<F8><F1><Enter>",
       nullptr},
      {"linalg, a Cyrillic task character and an answer written",
       {"linalg", LINALG_BINARY, linalg::linalgMain, "Zadanieж", sampleTask(2)},
       "ж<Esc><Enter*4>y",
       "Aloж"},
      {"students, one added and written",
       {"students", STUDENTS_BINARY, students::studentsMain, "unused", ""},
       "<Enter>Иван<Enter>Petrov<Enter>1990<Enter>7<Enter><Down*6><Enter>",
       "N_251"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    orv::testing::RunOptions options;
    options.prepare = [&](const std::string& dir) {
      writeFile(dir, c.program.file, c.program.bytes);
    };
    const auto expected = orv::testing::run(c.program.body, c.script, {}, options);

    TempDir dir;
    writeFile(dir.path(), c.program.file, c.program.bytes);
    writeFile(dir.path(), "keys", std::string(c.script) + "\n");
    EXPECT_EQ(runIn(dir.path(), c.program.binary,
                    "--keys-file keys --screen-out screen.txt --screen-out-ansi screen.ans"),
              expected.exitCode);
    EXPECT_EQ(readFile(dir.path(), "stderr"), "");
    EXPECT_EQ(readFile(dir.path(), "screen.txt"),
              orv::testing::screenPicture(expected.screen, 1, 1, 80, 25) + "\n");
    EXPECT_EQ(readFile(dir.path(), "screen.ans"), orv::screenOutAnsi(expected.screen));
    if (c.written != nullptr) {
      ASSERT_TRUE(expected.file(c.written).has_value());
      EXPECT_EQ(readFile(dir.path(), c.written), expected.file(c.written));
    }
  }
}

// The screen goes to standard output with "-", after the run: nothing else
// is written there.
TEST(ScriptedRun, ScreenToStandardOutput) {
  TempDir dir;
  writeFile(dir.path(), "Zadanie1", sampleTask(1));
  EXPECT_EQ(runIn(dir.path(), LINALG_BINARY, "--keys '1<F8><F1><Enter>' --screen-out -"), 0);
  const auto out = readFile(dir.path(), "stdout");
  ASSERT_TRUE(out.has_value());
  EXPECT_TRUE(out->starts_with("╔═══Черновик")) << *out;
  EXPECT_NE(out->find("Отметим строку 1 домножив ее на -2."), std::string::npos) << *out;
  EXPECT_EQ(std::count(out->begin(), out->end(), '\n'), 25);
}

// A Jordan run whose root finding finds no record left, as a new user meets
// it: the task made by "zadanie make", then the program on a key script. The
// run stops at the error beep and the expert menu comes back, the
// polynomial line still shown; nothing says that eigenvalues are missing or
// that the form was built.
TEST(ScriptedRun, AJordanRunWithoutARecordForItsRootsStops) {
  TempDir dir;
  writeFile(dir.path(), "j.src", "Жорданова форма матрицы\n2 1 0\n0 2 0\n0 0 3\n");
  const tools::testing::ToolRun made = tools::testing::zadanie(
      {"make", "--no-check", dir.path() + "/j.src", dir.path() + "/Zadaniej"});
  ASSERT_EQ(made.code, 0) << made.err;
  EXPECT_EQ(runIn(dir.path(), LINALG_BINARY,
                  "--fast --records 16 --keys 'j<F8><F6><Enter*42>' --screen-out -"),
            0);
  const auto screen = readFile(dir.path(), "stdout");
  ASSERT_TRUE(screen.has_value());
  EXPECT_NE(screen->find("║F(x)=-x^3+7x^2-16x+12"), std::string::npos) << *screen;
  EXPECT_NE(
      screen->find("│F5  -ортогонализирую систему векторов   Esc -возврат к предыдущему меню"),
      std::string::npos)
      << *screen;
  EXPECT_EQ(screen->find("Не все указаны собственные значения."), std::string::npos) << *screen;
  EXPECT_EQ(screen->find("Построение жордановой формы закончено."), std::string::npos) << *screen;
}

TEST(ScriptedRun, BadScriptEndsWithItsPositionAndCodeTwo) {
  struct Case {
    const char* binary;
    const char* options;
    const char* message;
  };
  const Case cases[] = {
      {LINALG_BINARY, "--keys '1<F8><F13>' --screen-out s",
       "linalg: --keys: key script: unknown key <F13> at character 6\n"},
      {STUDENTS_BINARY, "--keys '<Down*x>' --screen-out s",
       "students: --keys: key script: bad repeat count in <Down*x> at character 1\n"},
      {STUDENTS_BINARY, "--keys-file missing",
       "students: cannot read the key script missing: No such file or directory\n"},
      // What is no regular file is refused at once: it neither aborts the
      // program nor waits for a writer.
      {LINALG_BINARY, "--keys-file folder",
       "linalg: the key script folder is not a regular file\n"},
      {LINALG_BINARY, "--keys-file fifo", "linalg: the key script fifo is not a regular file\n"},
      {STUDENTS_BINARY, "--keys-file /dev/zero",
       "students: the key script /dev/zero is not a regular file\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeFile(dir.path(), "Zadanie1", sampleTask(1));
    std::filesystem::create_directory(dir.path() + "/folder");
    ASSERT_EQ(::mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
    EXPECT_EQ(runIn(dir.path(), c.binary, c.options), 2) << c.message;
    const auto err = readFile(dir.path(), "stderr");
    ASSERT_TRUE(err.has_value());
    EXPECT_TRUE(err->starts_with(c.message)) << *err;
    EXPECT_FALSE(readFile(dir.path(), "s").has_value());
  }
}

}  // namespace

// A class answered by scripted runs of the real linalg, each student in a
// folder of their own with the bundled tasks: right, wrong (a number off
// by one), answered without an answer line, and not answered at all. The
// class folder grades into one table with the points of each.
TEST(ScriptedRun, AClassAnsweredByTheRealLinalgIsGraded) {
  TempDir dir;
  const std::string classDir = dir.path() + "/class";
  const struct {
    const char* folder;
    const char* script;  // empty: the student does not answer
    const char* verdict;
    const char* points;
  } students[] = {
      {"01", "2c<Home><Up>определитель = 8 <Down><Esc>c<Esc>n<Enter>y", "0", "10"},
      {"02", "2c<Home><Up>определитель = 7 <Down><Esc>c<Esc>n<Enter>y", "5", "0"},
      {"03", "2<Esc><Enter*4>y", "3", "0"},
      {"04", "", nullptr, nullptr},
  };
  for (const auto& s : students) {
    const std::string folder = classDir + "/" + s.folder;
    std::filesystem::create_directories(folder);
    writeFile(folder, "Zadanie1", sampleTask(1));
    writeFile(folder, "Zadanie2", sampleTask(2));
    writeFile(folder, "name.txt", std::string("Student ") + s.folder + "\n");
    if (*s.script != '\0') {
      EXPECT_EQ(runIn(folder, LINALG_BINARY,
                      std::string("--fast --keys '") + s.script + "' --screen-out screen"),
                0)
          << s.folder;
    }
  }
  const tools::testing::ToolRun graded = tools::testing::zadanie({"grade", "--csv", classDir});
  EXPECT_EQ(graded.code, 0) << graded.err;
  std::istringstream csv(graded.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(csv, line);)
    rows.push_back(line);
  ASSERT_EQ(rows.size(), 4u) << graded.out;
  const auto records = tools::testing::parseCsv(graded.out);
  ASSERT_EQ(records.size(), rows.size()) << graded.out;
  std::size_t row = 1;
  for (const auto& s : students) {
    if (s.verdict == nullptr) continue;
    SCOPED_TRACE(s.folder);
    const std::string& r = rows[row];
    const std::vector<std::string>& fields = records[row++];
    EXPECT_TRUE(r.starts_with(std::string("Student ") + s.folder + ",2,опре," + s.verdict + ","))
        << r;
    // The points, then the expert runs: a number where linalg marks its
    // records, "unknown" where it does not.
    ASSERT_EQ(fields.size(), 7u) << r;
    EXPECT_EQ(fields[5], s.points) << r;
    EXPECT_TRUE(fields[6] == "unknown" || fields[6] == "0") << r;
  }
}
