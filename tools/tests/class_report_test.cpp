// zadanie grade on a class folder (one folder per student, each with its own
// tasks and name.txt) and the reports: the points and the expert column, the
// answers found in folders or listed on standard input, the CSV, Moodle,
// spreadsheet (read back by openpyxl) and HTML (rendered by Chromium)
// outputs, and names that a spreadsheet would take for formulas.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
#include "platform/testing/tmux.h"
#include "tools/answer_grading.h"
#include "tools/reports/report_writers.h"
#include "tools/tests/zadanie_testing.h"
#include "tools/zadanie_cli.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using linalg::MatrixRecord;
using linalg::testing::answerImageOf;
using linalg::testing::imageOf;
using linalg::testing::matrix;
using orv::testing::readFile;
using orv::testing::shellQuote;
using orv::testing::TempDir;
using orv::testing::writeFile;
using testing::parseCsv;
using testing::ToolRun;
using testing::zadanie;

// A class folder as zadanie generate writes it, answered:
//   ivanov   "Иванов Иван": task 1 right (no expert), task 2 right (2 expert runs)
//   petrov   a name a spreadsheet would take for a formula: task 1 wrong,
//            task 2 right with no expert mark
//   sidorov  no name.txt: nothing answered
//   smirnov  a name with an escape sequence; task 1 a pipe, task 2 a link to
//            /dev/zero
// Every student has tasks of their own: petrov's task 1 is not ivanov's.
class ClassOfFour : public ::testing::Test {
 protected:
  void SetUp() override {
    classDir_ = dir_.path() + "/class";
    const MatrixRecord rankA = matrix("Найдите ранг матрицы.", "1 2; 2 4");
    const MatrixRecord rankB = matrix("Найдите ранг матрицы.", "1 2; 3 4");
    const MatrixRecord det = matrix("Вычислите определитель матрицы.", "2 1; 1 1");
    student("ivanov", "Иванов Иван\n", rankA, det);
    answer("ivanov", "Alo1", answerImageOf(rankA, 0) + answerImageOf(matrix("ранг = 1", "1 2"), 0));
    answer("ivanov", "Alo2",
           answerImageOf(det, 2) + answerImageOf(matrix("определитель = 1", "2 1; 0 1/2"), 2));
    student("petrov", "=HYPERLINK(\"http://x\")\n", rankB, det);
    // ivanov's right answer, but petrov's task has rank 2.
    answer("petrov", "Alo1", answerImageOf(rankB, 0) + answerImageOf(matrix("ранг = 1", "1 2"), 0));
    answer("petrov", "Alo2", imageOf(det) + imageOf(matrix("определитель = 1", "2 1; 0 1/2")));
    student("sidorov", "", rankA, det);
    student("smirnov", "Смирнов\x1b[31m\r\nsecond line\n", rankA, det);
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
      "Смирнов←[31m            1     -     error    -       unknown  " +
          c + "smirnov/Alo1 is not a regular file\n" +
          "Смирнов←[31m            2     -     error    -       unknown  " + c +
          "smirnov/Alo2 is not a regular file\n"
          "6 answers: 3 right, 1 not right, 2 not graded\n"
          "\n"
          "points (10 a task)\n"
          "student                 1   2   total\n"
          "Иванов Иван             10  10  20 of 20\n"
          "=HYPERLINK(\"http://x\")  0   10  10 of 20\n"
          "sidorov                 -   -   0 of 20\n"
          "Смирнов←[31m            x   x   0 of 20\n");
}

// Under a Russian locale the table's words and the HTML report are in
// Russian; the rows' values stay as they are.
TEST_F(ClassOfFour, TheReportsInTheUsersLanguage) {
  const orv::testing::ScopedLanguage russian("ru");
  const std::string html = classDir() + "/../report.html";
  const ToolRun r = zadanie({"grade", "--html", html, classDir()});
  EXPECT_TRUE(r.out.starts_with("студент ")) << r.out;
  EXPECT_NE(r.out.find("ответов: 6; верно: 3, неверно: 1, не оценено: 2\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("баллы (10 за задание)\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("20 из 20\n"), std::string::npos) << r.out;
  const std::string page = orv::testing::readFile(classDir() + "/..", "report.html").value_or("");
  EXPECT_NE(page.find("<html lang=\"ru\">"), std::string::npos);
  EXPECT_NE(page.find("<h1>Отчёт по группе</h1>"), std::string::npos);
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

// --- the report files ----------------------------------------------------------------------

// Runs a shell command; its standard output, and its exit status in *status.
std::string commandOutput(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
    out.append(chunk, n);
  const int result = ::pclose(pipe);
  *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return out;
}

TEST(SpreadsheetText, FormulasAreNeutralised) {
  const struct {
    const char* text;
    const char* cell;
  } cases[] = {
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
      {"+1", "'+1"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tx", "'\tx"},
      {"\r=1", "'\r=1"},
      {"Иванов", "Иванов"},
      {"a=b", "a=b"},
      {"'quoted", "'quoted"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(reports::spreadsheetText(c.text), c.cell) << c.text;
}

TEST_F(ClassOfFour, CsvAndMoodleImport) {
  const ToolRun r = zadanie({"grade", "--csv", "--moodle", out("moodle.csv"), classDir()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "");
  const auto rows = parseCsv(r.out);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"student", "task", "kind", "verdict", "message",
                                               "points", "expert"}));
  EXPECT_EQ(rows[2][6], "2");
  EXPECT_EQ(rows[3], (std::vector<std::string>{
                         "'=HYPERLINK(\"http://x\")", "1", "ранг", "1",
                         "Ваша результирующая  матрица  не  эквивалентна  исходной.", "0", "0"}));
  EXPECT_EQ(rows[4][6], "unknown");
  EXPECT_EQ(rows[5][0], "Смирнов←[31m");
  EXPECT_EQ(rows[5][3], "error");
  EXPECT_EQ(readFile(out(""), "moodle.csv"),
            "Identifier,Name,Task 1,Task 2,Total\r\n"
            "ivanov,Иванов Иван,10,10,20\r\n"
            "petrov,\"'=HYPERLINK(\"\"http://x\"\")\",0,10,10\r\n"
            "sidorov,sidorov,,,0\r\n"
            "smirnov,Смирнов←[31m,,,0\r\n");
}

// The spreadsheet as a library reads it: the summary first, the rows after,
// numbers as numbers, and no cell a formula.
TEST_F(ClassOfFour, SpreadsheetReadsBack) {
  const ToolRun r = zadanie({"grade", "--xlsx", out("grades.xlsx"), classDir()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "");
  int status = -1;
  const std::string cells =
      commandOutput("/usr/bin/python3 " + shellQuote(ORV_TOOLS_TESTS_DIR "/read_xlsx.py") + " " +
                        shellQuote(out("grades.xlsx")),
                    &status);
  ASSERT_EQ(status, 0) << cells;
  std::vector<std::string> summary, answers;
  std::istringstream in(cells);
  for (std::string line; std::getline(in, line);) {
    EXPECT_EQ(line.find("\tf\t"), std::string::npos) << "a formula: " << line;
    (line.starts_with("Summary\t") ? summary : answers).push_back(line);
  }
  EXPECT_EQ(summary, (std::vector<std::string>{
                         "Summary\tA1\ts\tIdentifier",
                         "Summary\tB1\ts\tName",
                         "Summary\tC1\ts\tTask 1",
                         "Summary\tD1\ts\tTask 2",
                         "Summary\tE1\ts\tTotal",
                         "Summary\tA2\ts\tivanov",
                         "Summary\tB2\ts\tИванов Иван",
                         "Summary\tC2\tn\t10",
                         "Summary\tD2\tn\t10",
                         "Summary\tE2\tn\t20",
                         "Summary\tA3\ts\tpetrov",
                         "Summary\tB3\ts\t'=HYPERLINK(\"http://x\")",
                         "Summary\tC3\tn\t0",
                         "Summary\tD3\tn\t10",
                         "Summary\tE3\tn\t10",
                         "Summary\tA4\ts\tsidorov",
                         "Summary\tB4\ts\tsidorov",
                         "Summary\tC4\ts\t-",
                         "Summary\tD4\ts\t-",
                         "Summary\tE4\tn\t0",
                         "Summary\tA5\ts\tsmirnov",
                         "Summary\tB5\ts\tСмирнов←[31m",
                         "Summary\tC5\ts\tx",
                         "Summary\tD5\ts\tx",
                         "Summary\tE5\tn\t0",
                         "Summary\tA7\ts\t6 answers: 3 right, 1 not right, 2 not graded",
                     }));
  ASSERT_EQ(answers.size(), 7u * 7u);                  // the header and six rows of seven cells
  EXPECT_EQ(answers[7 * 2 + 6], "Answers\tG3\tn\t2");  // ivanov's expert runs on task 2
  EXPECT_EQ(answers[7 * 3], "Answers\tA4\ts\t'=HYPERLINK(\"http://x\")");
  EXPECT_EQ(answers[7 * 4 + 6], "Answers\tG5\ts\tunknown");
  EXPECT_EQ(answers[7 * 5 + 3], "Answers\tD6\ts\terror");
}

// The HTML report as Chromium renders it: a screenshot with the colours of
// the table and the charts, and the page's own content, no script in it.
TEST_F(ClassOfFour, HtmlReportInChromium) {
  const ToolRun r = zadanie({"grade", "--html", out("report.html"), classDir()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "");
  const std::string page = readFile(out(""), "report.html").value_or("");
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("=HYPERLINK(&quot;http://x&quot;)"), std::string::npos);
  EXPECT_NE(page.find("Смирнов←[31m"), std::string::npos);

  int status = -1;
  const std::string chromium = commandOutput("command -v chromium", &status);
  ASSERT_EQ(status, 0) << "Debian's chromium is needed (scripts/packages.txt)";
  // Chromium's own sandbox does not start as root; the users are not root.
  std::string command =
      "timeout 120 chromium --headless --disable-gpu --disable-quic "
      "--no-first-run --disable-background-networking "
      "--disable-component-update --disable-sync --hide-scrollbars "
      "--user-data-dir=" +
      shellQuote(out("profile")) + (::geteuid() == 0 ? " --no-sandbox" : "");
  const std::string url = "file://" + out("report.html");
  const std::string dom =
      commandOutput(command + " --dump-dom " + shellQuote(url) + " 2>/dev/null", &status);
  ASSERT_EQ(status, 0);
  std::size_t charts = 0;
  for (std::size_t at = dom.find("<svg"); at != std::string::npos; at = dom.find("<svg", at + 1))
    ++charts;
  EXPECT_EQ(charts, 3u);
  EXPECT_NE(dom.find("Иванов Иван"), std::string::npos);

  commandOutput(command + " --window-size=1000,1300 --screenshot=" + shellQuote(out("report.png")) +
                    " " + shellQuote(url) + " 2>/dev/null",
                &status);
  ASSERT_EQ(status, 0);
  // ORV_REPORT_SCREENSHOT=FILE keeps the screenshot for a person to look at.
  if (const char* keep = std::getenv("ORV_REPORT_SCREENSHOT"); keep != nullptr)
    fs::copy_file(out("report.png"), keep, fs::copy_options::overwrite_existing);
  const std::string counts =
      commandOutput("/usr/bin/python3 " + shellQuote(ORV_TOOLS_TESTS_DIR "/png_colours.py") + " " +
                        shellQuote(out("report.png")) + " 8fd694 f4a3a3 a0a0a0 6a8fd8 cccccc",
                    &status);
  ASSERT_EQ(status, 0) << counts;
  std::istringstream in(counts);
  int width = 0, height = 0;
  in >> width >> height;
  EXPECT_EQ(width, 1000);
  EXPECT_EQ(height, 1300);
  for (std::string colour; in >> colour;) {
    int pixels = 0;
    in >> pixels;
    // Each colour paints at least a cell or a bar.
    EXPECT_GT(pixels, 200) << colour;
  }
}

}  // namespace
}  // namespace tools
