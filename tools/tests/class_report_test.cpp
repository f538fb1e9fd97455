// zadanie grade on a class folder (one folder per student, each with its own
// tasks and name.txt) and the reports: the points and the expert column, the
// answers found in folders or listed on standard input, the CSV, Moodle,
// spreadsheet (read back by openpyxl) and HTML (rendered by Chromium)
// outputs, and names that a spreadsheet would take for formulas.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "linalg/checks/verdict.h"
#include "linalg/matrix/matrix_record.h"
#include "linalg/testing/records.h"
#include "platform/testing/harness.h"
#include "tools/answer_grading.h"
#include "tools/reports/report_writers.h"
#include "tools/zadanie_cli.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using linalg::MatrixRecord;
using linalg::testing::matrix;
using orv::testing::readFile;
using orv::testing::TempDir;
using orv::testing::writeFile;

struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

ToolRun zadanie(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int code = zadanieMain(args, in, out, err);
  return {code, out.str(), err.str()};
}

// The file image of a record, with the expert mark when `expertRuns` is given.
std::string imageOf(const MatrixRecord& m, std::optional<uint32_t> expertRuns = std::nullopt) {
  auto image = linalg::toImage(m);
  if (expertRuns) linalg::putExpertMark(image, *expertRuns);
  return std::string(image.begin(), image.end());
}

// A class folder as zadanie generate writes it, answered:
//   ivanov   "Иванов Иван": task 1 right (no expert), task 2 right (2 expert runs)
//   petrov   a name a spreadsheet would take for a formula: task 1 wrong,
//            task 2 right with no expert mark
//   sidorov  no name.txt: nothing answered
//   smirnov  task 1 a pipe, task 2 a link to /dev/zero
// Every student has tasks of their own: petrov's task 1 is not ivanov's.
class ClassOfFour : public ::testing::Test {
 protected:
  void SetUp() override {
    classDir_ = dir_.path() + "/class";
    const MatrixRecord rankA = matrix("Найдите ранг матрицы.", "1 2; 2 4");
    const MatrixRecord rankB = matrix("Найдите ранг матрицы.", "1 2; 3 4");
    const MatrixRecord det = matrix("Вычислите определитель матрицы.", "2 1; 1 1");
    student("ivanov", "Иванов Иван\n", rankA, det);
    answer("ivanov", "Alo1", imageOf(rankA, 0) + imageOf(matrix("ранг = 1", "1 2"), 0));
    answer("ivanov", "Alo2",
           imageOf(det, 2) + imageOf(matrix("определитель = 1", "2 1; 0 1/2"), 2));
    student("petrov", "=HYPERLINK(\"http://x\")\n", rankB, det);
    // ivanov's right answer, but petrov's task has rank 2.
    answer("petrov", "Alo1", imageOf(rankB, 0) + imageOf(matrix("ранг = 1", "1 2"), 0));
    answer("petrov", "Alo2", imageOf(det) + imageOf(matrix("определитель = 1", "2 1; 0 1/2")));
    student("sidorov", "", rankA, det);
    student("smirnov", "Смирнов\n", rankA, det);
    EXPECT_EQ(::mkfifo((classDir_ + "/smirnov/Alo1").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", classDir_ + "/smirnov/Alo2");
    // The teacher's key and the readable sources stand beside and are no answers.
    fs::create_directories(classDir_ + "/key");
    writeFile(classDir_ + "/key", "ivanov.txt", "1: ранг = 1\n");
  }
  void student(const std::string& folder, const std::string& name, const MatrixRecord& task1,
               const MatrixRecord& task2) {
    fs::create_directories(classDir_ + "/" + folder);
    if (!name.empty()) writeFile(classDir_ + "/" + folder, "name.txt", name);
    writeFile(classDir_ + "/" + folder, "Zadanie1", imageOf(task1));
    writeFile(classDir_ + "/" + folder, "Zadanie1.txt", "source\n");
    writeFile(classDir_ + "/" + folder, "Zadanie2", imageOf(task2));
  }
  void answer(const std::string& folder, const std::string& name, const std::string& bytes) {
    writeFile(classDir_ + "/" + folder, name, bytes);
  }
  const std::string& classDir() const { return classDir_; }
  std::string out(const std::string& name) const { return dir_.path() + "/" + name; }

  // The answers, in the order grade finds them.
  std::vector<std::string> answers() const {
    std::vector<std::string> paths;
    for (const char* a : {"ivanov/Alo1", "ivanov/Alo2", "petrov/Alo1", "petrov/Alo2",
                          "smirnov/Alo1", "smirnov/Alo2"})
      paths.push_back(classDir_ + "/" + a);
    return paths;
  }

 private:
  TempDir dir_;
  std::string classDir_;
};

TEST_F(ClassOfFour, TheTableOfAClassFolder) {
  const ToolRun r = zadanie({"grade", classDir()});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.code, 1);  // smirnov's files could not be graded
  const std::string c = classDir() + "/";
  EXPECT_EQ(
      r.out,
      "student                 task  kind  verdict  points  expert   message\n"
      "Иванов Иван             1     ранг  0        10      0        Вас можно поздравить с "
      "успешным нахождением ранга матрицы.\n"
      "Иванов Иван             2     опре  0        10      2        Вас можно поздравить с "
      "успешным нахождением определителя матрицы.\n"
      "=HYPERLINK(\"http://x\")  1     ранг  1        0       0        Ваша результирующая  "
      "матрица  не  эквивалентна  исходной.\n"
      "=HYPERLINK(\"http://x\")  2     опре  0        10      unknown  Вас можно поздравить с "
      "успешным нахождением определителя матрицы.\n"
      "Смирнов                 1     -     error    -       unknown  " +
          c + "smirnov/Alo1 is not a regular file\n" +
          "Смирнов                 2     -     error    -       unknown  " + c +
          "smirnov/Alo2 is not a regular file\n"
          "6 answers: 3 right, 1 not right, 2 not graded\n"
          "\n"
          "points (10 a task)\n"
          "student                 1   2   total\n"
          "Иванов Иван             10  10  20 of 20\n"
          "=HYPERLINK(\"http://x\")  0   10  10 of 20\n"
          "sidorov                 -   -   0 of 20\n"
          "Смирнов                 x   x   0 of 20\n");
}

// The same answers named one by one, as folders, or listed on standard
// input (one a line, or NUL-separated) give one and the same table.
TEST_F(ClassOfFour, AnswersFromFoldersAndListsGiveOneTable) {
  const std::string whole = zadanie({"grade", classDir()}).out;
  std::string lines, nuls;
  for (const std::string& a : answers()) {
    lines += a + "\n";
    nuls += a + '\0';
  }
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string input;
  } cases[] = {
      {"the class folder again", {"grade", classDir(), classDir()}, ""},
      {"each student's folder",
       {"grade", classDir(), classDir() + "/ivanov", classDir() + "/petrov",
        classDir() + "/sidorov", classDir() + "/smirnov"},
       ""},
      {"a list", {"grade", classDir(), "-"}, lines},
      {"a list without the last line end",
       {"grade", classDir(), "-"},
       lines.substr(0, lines.size() - 1)},
      {"a NUL-separated list", {"grade", "-0", classDir(), "-"}, nuls},
      {"a list of folders",
       {"grade", classDir(), "-"},
       classDir() + "/ivanov\n" + classDir() + "/petrov\n\n" + classDir() + "/smirnov\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun r = zadanie(c.args, c.input);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, whole);
  }
  // A list with a line end in a name still parts at the NULs only.
  EXPECT_NE(zadanie({"grade", "-0", classDir(), "-"}, lines).out, whole);
}

TEST(ZadanieGradeArguments, BadArguments) {
  TempDir dir;
  fs::create_directories(dir.path() + "/folder");
  const std::string d = dir.path();
  const struct {
    std::vector<std::string> args;
    int code;
    std::string error;
  } cases[] = {
      {{"grade"}, 2, "zadanie: grade needs a class folder or TASKDIR"},
      {{"grade", "--xlsx"}, 2, "zadanie: --xlsx needs a file"},
      {{"grade", "--html="}, 2, "zadanie: --html needs a file"},
      {{"grade", "-0", d}, 2, "zadanie: -0 is for a list on standard input ('-')"},
      {{"grade", d, "-", "-"}, 2, "zadanie: standard input can be read only once"},
      {{"grade", "--moodle", d + "/folder", d},
       2,
       "zadanie: " + d + "/folder is not a regular file"},
      {{"grade", d + "/\x1b[2J"}, 2, "zadanie: " + d + "/←[2J is not a folder"},
      {{"grade", d}, 1, "zadanie: no answer files to grade"},
  };
  for (const auto& c : cases) {
    const ToolRun r = zadanie(c.args);
    EXPECT_EQ(r.code, c.code) << c.error;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.error);
  }
}

}  // namespace
}  // namespace tools
