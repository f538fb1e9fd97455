// The teacher's command: check and grade against the workbench's own
// verdicts on the same files, the class table and its CSV, the files it
// refuses, and the older name mktask.
#include "tools/tests/zadanie_testing.h"
#include "tools/zadanie_cli.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "linalg/checks/tests/verdict_cases.h"
#include "linalg/checks/verdict.h"
#include "linalg/main_loop.h"
#include "linalg/matrix/matrix_record.h"
#include "linalg/testing/program_run.h"
#include "linalg/testing/records.h"
#include "linalg/tests/checker_fixture.h"
#include "platform/files/tests/file_testing.h"
#include "platform/testing/harness.h"
#include "tools/answer_grading.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using linalg::MatrixRecord;
using linalg::testing::imageOf;
using linalg::testing::matrix;
using orv::testing::TempDir;
using orv::testing::writeFile;
using testing::parseCsv;
using testing::ToolRun;
using testing::zadanie;

ToolRun mktask(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = mktaskMain(args, out, err);
  return {code, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    out.push_back(line);
  return out;
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A record as the workbench reads it from a file.
MatrixRecord fromFile(const std::string& bytes, std::size_t index) {
  MatrixRecord m = linalg::fromImage(reinterpret_cast<const uint8_t*>(bytes.data()) +
                                     index * linalg::kRecordBytes);
  linalg::repairRecord(m);
  return m;
}

// The message of every verdict the workbench shows for the fair copy of an
// answer file (its first record as the task, the last as the answer), read
// from line 3 of the panel at each verdict's key.
// *lastCode, when given, is the code of the last verdict.
std::vector<std::string> workbenchMessages(const std::string& answerBytes,
                                           int* lastCode = nullptr) {
  const std::size_t records = answerBytes.size() / linalg::kRecordBytes;
  std::vector<MatrixRecord> answers;
  for (std::size_t i = 1; i < records; ++i)
    answers.push_back(fromFile(answerBytes, i));
  linalg::testing::CheckBench b(fromFile(answerBytes, 0), {});
  for (const MatrixRecord& a : answers)
    linalg::wb().fairCurrent = linalg::insertCopyAfter(linalg::wb().fairCurrent, a);
  linalg::runAnswerChecks();
  if (lastCode != nullptr) *lastCode = linalg::wb().verdictCode;
  // A right orthogonalization reads two keys on the same panel.
  std::vector<std::string> messages;
  for (const auto& panel : b.atKeys)
    if (messages.empty() || trimmed(panel[2]) != messages.back())
      messages.push_back(trimmed(panel[2]));
  return messages;
}

// The task file and the answer file of a case: the answer file is the fair
// copy, the task and then the answer (the task alone when nothing was
// copied).
struct Files {
  TempDir dir;
  std::string task, answer, answerBytes;
  Files(const MatrixRecord& t, const std::vector<MatrixRecord>& after) {
    task = dir.path() + "/Zadanie1";
    answer = dir.path() + "/Alo1";
    writeFile(dir.path(), "Zadanie1", imageOf(t));
    answerBytes = imageOf(t);
    for (const MatrixRecord& a : after)
      answerBytes += imageOf(a);
    writeFile(dir.path(), "Alo1", answerBytes);
  }
};

// Every verdict case of every check: zadanie check prints the code of the
// case and the message the workbench shows on the same files.
TEST(ZadanieCheck, EveryVerdictAsTheWorkbenchGivesIt) {
  for (const auto& table : linalg::testing::kVerdictTables) {
    for (const auto& c : table.cases()) {
      SCOPED_TRACE(std::string(table.check) + ": " + c.what);
      const bool nothingCopied = imageOf(c.task) == imageOf(c.answer);
      MatrixRecord task = c.task;
      if (!nothingCopied && task.text().find(orv::toCp866(table.keyword)) == std::string::npos)
        task.setText(orv::toCp866(table.keyword));
      Files f(task, nothingCopied ? std::vector<MatrixRecord>{} : std::vector{c.answer});
      const ToolRun r = zadanie({"check", f.task, f.answer});
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.code, c.code == 0 ? 0 : 1);
      const std::vector<std::string> workbench = workbenchMessages(f.answerBytes);
      ASSERT_EQ(workbench.size(), 1u);
      EXPECT_EQ(r.out, std::string(table.keyword) + " " + std::to_string(c.code) + " " +
                           workbench[0] + "\n");
    }
  }
}

TEST(ZadanieCheck, StatementsAndChangedTasks) {
  // Every digit of the line counts for the rank, the value after the last
  // "=" for the determinant.
  const MatrixRecord rankAndDet = matrix("Найти ранг и определитель матрицы", "2 0; 0 1");
  const MatrixRecord answer = matrix("ранг = определитель = 2", "2 0; 0 1");
  struct Case {
    const char* what;
    MatrixRecord task;
    std::vector<MatrixRecord> fair;  // the answer file, the task first
    int code;
    std::vector<std::string> out;
  };
  const std::string rankRight = "ранг 0 Вас можно поздравить с успешным нахождением ранга матрицы.";
  const Case cases[] = {
      {"two keywords, both right",
       rankAndDet,
       {rankAndDet, answer},
       0,
       {rankRight, "опре 0 Вас можно поздравить с успешным нахождением определителя матрицы."}},
      {"two keywords, one wrong",
       rankAndDet,
       {rankAndDet, matrix("ранг = определитель = 3", "2 0; 0 1")},
       1,
       {"ранг 4 В  Вашем  ответе  допущена численная  ошибка. Это  плохо.",
        "опре 5 В Вашем ответе допущена   численная   ошибка.  Это плохо."}},
      // The student changed the task to one the answer fits: the answer is
      // checked against the task as set.
      {"changed task",
       matrix("ранг", "1 2; 2 4"),
       {matrix("ранг", "1 2; 2 5"), matrix("ранг = 2", "1 2; 0 1")},
       1,
       {"task changed: the answer file does not start with the task as set",
        "ранг 1 Ваша результирующая  матрица  не  эквивалентна  исходной."}},
      // Right for the task as set, but the task was changed on the way.
      {"changed statement",
       matrix("ранг", "1 2; 2 4"),
       {matrix("Найти", "1 2; 2 4"), matrix("ранг = 1", "1 2")},
       1,
       {"task changed: the answer file does not start with the task as set",
        "ранг 0 Вас можно поздравить с успешным нахождением ранга матрицы."}},
      {"no check asked for",
       matrix("Найти матрицу", "1"),
       {matrix("Найти матрицу", "1")},
       1,
       {"no check: the statement of the task asks for none"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    writeFile(dir.path(), "Zadanie1", imageOf(c.task));
    std::string fair;
    for (const MatrixRecord& m : c.fair)
      fair += imageOf(m);
    writeFile(dir.path(), "Alo1", fair);
    const ToolRun r = zadanie({"check", dir.path() + "/Zadanie1", dir.path() + "/Alo1"});
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(lines(r.out), c.out);
  }
}

// A task whose 32-bit elimination wraps: the checks judge it exactly, and
// zadanie prints the workbench's code and message.
TEST(ZadanieCheck, OverflowingTaskAsTheWorkbenchShowsIt) {
  const MatrixRecord task = matrix("ранг", "2147483647 2; 3 2147483647");
  Files f(task, {matrix("ранг = 2", "2147483647 2; 3 2147483647")});
  const ToolRun r = zadanie({"check", f.task, f.answer});
  int lastCode = -1;
  const std::vector<std::string> workbench = workbenchMessages(f.answerBytes, &lastCode);
  ASSERT_EQ(workbench.size(), 1u);
  const std::string code = std::to_string(lastCode);
  EXPECT_EQ(r.out, "ранг " + code + " " + workbench[0] + "\n");
  EXPECT_EQ(r.code, code == "0" ? 0 : 1);
}

// The workbench on the first case of the table above shows the same two
// messages in the same order.
TEST(ZadanieCheck, TwoKeywordsInTheWorkbenchOrder) {
  const MatrixRecord task = matrix("определитель и ранг", "2 0; 0 1");
  Files f(task, {matrix("ранг = определитель = 2", "2 0; 1 1")});
  const ToolRun r = zadanie({"check", f.task, f.answer});
  std::vector<std::string> messages;
  for (const std::string& line : lines(r.out))
    messages.push_back(line.substr(line.find(' ', line.find(' ') + 1) + 1));
  EXPECT_EQ(messages, workbenchMessages(f.answerBytes));
  EXPECT_TRUE(r.out.starts_with("ранг 0 ")) << r.out;
}

// The checks that take the eigenvalues from the student's polynomial search
// the whole fair copy, as on the workbench: the polynomial line stands in a
// record between the task and the answer.
TEST(ZadanieCheck, TheFairCopyIsSearchedForThePolynomial) {
  const MatrixRecord jordan = matrix("Постройте жорданову форму", "3 1 0; -1 1 0; 0 0 2");
  const MatrixRecord poly = matrix("F(x)=-x^3+6x^2-12x+8", "1");
  const struct {
    const char* what;
    std::vector<MatrixRecord> after;
    int code;
  } cases[] = {
      {"polynomial, then the form", {poly, matrix("Ответ", "2 0 0; 0 2 1; 0 0 2")}, 0},
      {"the blocks in another order", {poly, matrix("Ответ", "2 1 0; 0 2 0; 0 0 2")}, 0},
      {"the rows in another order", {poly, matrix("Ответ", "0 2 1; 0 0 2; 2 0 0")}, 2},
      {"no polynomial", {matrix("Ответ", "2 0 0; 0 2 1; 0 0 2")}, linalg::kSearchFailed + 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Files f(jordan, c.after);
    const ToolRun r = zadanie({"check", f.task, f.answer});
    int lastCode = -1;
    const std::vector<std::string> workbench = workbenchMessages(f.answerBytes, &lastCode);
    ASSERT_EQ(workbench.size(), 1u);
    EXPECT_EQ(lastCode, c.code);
    EXPECT_EQ(r.out, "жорд " + std::to_string(c.code) + " " + workbench[0] + "\n");
  }
}

TEST(ZadanieCheck, FilesItCannotGradeEndWithCodeTwo) {
  TempDir dir;
  const std::string task = imageOf(matrix("ранг", "1 2; 3 4"));
  const std::string answer = task + imageOf(matrix("ранг = 2", "1 2; 0 -2"));
  writeFile(dir.path(), "Zadanie1", task);
  writeFile(dir.path(), "whole", answer);
  writeFile(dir.path(), "truncated", answer.substr(0, answer.size() - 1));
  writeFile(dir.path(), "short", task.substr(0, 100));
  fs::create_directory(dir.path() + "/folder");
  ASSERT_EQ(::mkfifo((dir.path() + "/pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.path() + "/zero");
  struct Case {
    std::string task, answer, error;
  };
  const std::string d = dir.path() + "/";
  const Case cases[] = {
      {d + "Zadanie1", d + "truncated",
       d + "truncated is truncated: it ends with a part of a record"},
      {d + "Zadanie1", d + "short", d + "short is shorter than one record"},
      {d + "short", d + "whole", d + "short is shorter than one record"},
      {d + "Zadanie1", d + "missing", "cannot read " + d + "missing: No such file or directory"},
      {d + "missing", d + "whole", "cannot read " + d + "missing: No such file or directory"},
      // Neither blocks nor reads without end.
      {d + "Zadanie1", d + "folder", d + "folder is not a regular file"},
      {d + "pipe", d + "whole", d + "pipe is not a regular file"},
      {d + "Zadanie1", d + "zero", d + "zero is not a regular file"},
  };
  for (const Case& c : cases) {
    const ToolRun r = zadanie({"check", c.task, c.answer});
    EXPECT_EQ(r.code, 2) << c.error;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zadanie: " + c.error + "\n");
  }
  EXPECT_EQ(zadanie({"check", d + "Zadanie1", d + "whole"}).code, 0);
  // Nothing read was changed.
  EXPECT_EQ(orv::testing::readFile(dir.path(), "whole"), answer);
}

// --- grade ---------------------------------------------------------------------------------

// A class: two tasks; answers right, wrong, with a changed task, truncated,
// to a task that has no file, and a name that names no task.
class ClassFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const MatrixRecord rank = matrix("Найти ранг матрицы", "1 2; 2 4");
    const MatrixRecord det = matrix("Найти определитель", "2 1; 1 1");
    fs::create_directories(root() + "/tasks");
    writeFile(root() + "/tasks", "Zadanie1", imageOf(rank));
    writeFile(root() + "/tasks", "Zadanie2", imageOf(det));
    answer("student-01", "Alo1", imageOf(rank) + imageOf(matrix("ранг = 1", "1 2")));
    answer("student-01", "Alo2", imageOf(det) + imageOf(matrix("определитель = 2", "2 1; 0 1/2")));
    answer("student-02", "Alo1",
           imageOf(matrix("Найти ранг матрицы", "1 2; 2 5")) + imageOf(matrix("ранг = 2", "1 2")));
    answer("student-02", "Alo2", (imageOf(det) + imageOf(det)).substr(0, 700));
    answer("student-02", "Alo9", imageOf(rank));
    answer("student-02", "Alo1.bak", imageOf(rank));
    // A folder name a spreadsheet must get back whole.
    answer("Иванов, \"Ваня\"", "Alo2",
           imageOf(det) + imageOf(matrix("определитель = 1", "2 1; 0 1/2")));
  }
  std::string root() const { return dir_.path(); }
  void answer(const std::string& student, const std::string& name, const std::string& bytes) {
    fs::create_directories(root() + "/class/" + student);
    writeFile(root() + "/class/" + student, name, bytes);
    paths_.push_back(root() + "/class/" + student + "/" + name);
  }
  std::vector<std::string> gradeArgs(std::vector<std::string> options) const {
    options.push_back(root() + "/tasks");
    options.insert(options.end(), paths_.begin(), paths_.end());
    return options;
  }

 private:
  TempDir dir_;
  std::vector<std::string> paths_;
};

TEST_F(ClassFolder, TableWithEveryRowAndTheSummary) {
  const ToolRun r = zadanie(gradeArgs({"grade"}));
  EXPECT_EQ(r.code, 1);  // three answers were not graded
  EXPECT_EQ(r.err, "");
  const std::string c = root() + "/class/";
  EXPECT_EQ(r.out,
            "student         task  kind  verdict  points  expert   message\n"
            "student-01      1     ранг  0        10      unknown  Вас можно поздравить с успешным "
            "нахождением ранга матрицы.\n"
            "student-01      2     опре  5        0       unknown  В Вашем ответе допущена   "
            "численная   ошибка.  Это плохо.\n"
            "student-02      1     task  changed  -       unknown  the answer file does not start "
            "with the task as set\n"
            "student-02      1     ранг  4        0       unknown  В  Вашем  ответе  допущена "
            "численная  ошибка. Это  плохо.\n"
            "student-02      2     -     error    -       unknown  " +
                c + "student-02/Alo2 is truncated: it ends with a part of a record\n" +
                "student-02      9     -     error    -       unknown  no task: cannot read " +
                root() + "/tasks/Zadanie9: No such file or directory\n" +
                "student-02      ?     -     error    -       unknown  " + c +
                "student-02/Alo1.bak: an answer file is named Alo and the task character\n" +
                "Иванов, \"Ваня\"  2     опре  0        10      unknown  Вас можно поздравить с "
                "успешным нахождением определителя матрицы.\n"
                "7 answers: 2 right, 2 not right, 3 not graded\n"
                "\n"
                "points (10 a task)\n"
                "student         1   2   9   ?   total\n"
                "student-01      10  0   -   -   10 of 20\n"
                "student-02      0   x   x   x   0 of 20\n"
                "Иванов, \"Ваня\"  -   10  -   -   10 of 20\n");
}

TEST_F(ClassFolder, CsvReadsBackAsTheTable) {
  const ToolRun r = zadanie(gradeArgs({"grade", "--csv"}));
  EXPECT_EQ(r.code, 1);
  const auto records = parseCsv(r.out);
  ASSERT_EQ(records.size(), 9u);
  EXPECT_EQ(records[0], (std::vector<std::string>{"student", "task", "kind", "verdict", "message",
                                                  "points", "expert"}));
  EXPECT_EQ(records[2],
            (std::vector<std::string>{"student-01", "2", "опре", "5",
                                      "В Вашем ответе допущена   численная   ошибка.  Это плохо.",
                                      "0", "unknown"}));
  EXPECT_EQ(records[3][3], "changed");
  EXPECT_EQ(records[6][3], "error");
  EXPECT_EQ(records[8], (std::vector<std::string>{
                            "Иванов, \"Ваня\"", "2", "опре", "0",
                            "Вас можно поздравить с успешным нахождением определителя матрицы.",
                            "10", "unknown"}));
  for (const auto& record : records)
    EXPECT_EQ(record.size(), 7u);
}

// Each row leaves before the next answer file is read: an answer removed
// once the rows before it are out is graded as the missing file it now is.
TEST_F(ClassFolder, RowsLeaveAsTheAnswersAreGraded) {
  const std::vector<std::string> args = gradeArgs({});
  const std::vector<std::string> answers(args.begin() + 1, args.end());
  std::vector<GradeRow> rows;
  const ClassSummary summary = gradeClass({args[0]}, answers, [&](const GradedAnswer& answer) {
    if (rows.empty()) fs::remove(answers[1]);
    for (const GradeRow& row : rowsOf(answer))
      rows.push_back(row);
  });
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].verdict, "0");
  EXPECT_EQ(rows[1].verdict, "error");
  EXPECT_EQ(rows[1].message, "cannot read " + answers[1] + ": No such file or directory");
  EXPECT_EQ(summary.answers, 7);
  EXPECT_EQ(summary.notGraded, 4);
}

TEST(ZadanieGrade, EveryAnswerGradedGivesCodeZero) {
  TempDir dir;
  fs::create_directories(dir.path() + "/s1");
  const std::string task = imageOf(matrix("ранг", "1 0; 0 1"));
  writeFile(dir.path(), "Zadanie3", task);
  writeFile(dir.path() + "/s1", "Alo3", task + imageOf(matrix("ранг = 1", "1 0")));
  const ToolRun r = zadanie({"grade", dir.path(), dir.path() + "/s1/Alo3"});
  EXPECT_EQ(r.code, 0);  // graded, though not right
  EXPECT_EQ(lines(r.out).at(2), "1 answer: 0 right, 1 not right, 0 not graded");
}

// --- the command line ------------------------------------------------------------------------

TEST(ZadanieCommandLine, HelpForEveryCommandAndBadArguments) {
  for (const char* command : {"make", "show", "check", "grade"}) {
    const ToolRun r = zadanie({command, "--help"});
    EXPECT_EQ(r.code, 0) << command;
    EXPECT_TRUE(r.out.starts_with(std::string("Usage: zadanie ") + command)) << r.out;
  }
  EXPECT_EQ(zadanie({"--help"}).code, 0);
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{}, "zadanie: a command is needed"},
      {{"frob"}, "zadanie: unknown command frob"},
      {{"check", "a"}, "zadanie: check needs two files"},
      {{"show"}, "zadanie: show needs one file"},
      {{"make", "a", "b", "c"}, "zadanie: make needs two files"},
      {{"grade"}, "zadanie: grade needs a class folder or TASKDIR"},
      {{"grade", "--tsv", "/", "x"}, "zadanie: unknown option --tsv"},
      {{"grade", "/no/such/folder", "x"}, "zadanie: /no/such/folder is not a folder"},
      // A control code of an argument is never echoed raw.
      {{"\x1b[2J"}, "zadanie: unknown command ←[2J"},
  };
  for (const Case& c : cases) {
    const ToolRun r = zadanie(c.args);
    EXPECT_EQ(r.code, 2) << c.error;
    EXPECT_EQ(lines(r.err).at(0), c.error);
  }
}

// make and show, under both names: a round trip, control codes shown as
// glyphs (and read back as the same codes), paths that are not regular
// files refused.
TEST(ZadanieMakeShow, RoundTripUnderBothNames) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  writeFile(dir.path(), "source", "Найти ранг\n1 -1/2\n0 3\n");
  EXPECT_EQ(zadanie({"make", d + "source", d + "Zadanie1"}).code, 0);
  EXPECT_EQ(mktask({d + "source", d + "Zadanie2"}).code, 0);
  EXPECT_EQ(orv::testing::readFile(dir.path(), "Zadanie1"),
            orv::testing::readFile(dir.path(), "Zadanie2"));
  const ToolRun shown = zadanie({"show", d + "Zadanie1"});
  EXPECT_EQ(shown.code, 0);
  EXPECT_EQ(shown.out, "Найти ранг\n1 -1/2\n0 3\n# expert: unknown (no mark)\n");
  EXPECT_EQ(mktask({"--show", d + "Zadanie1"}).out, shown.out);
  // What show prints is a source again: the comment line is skipped.
  writeFile(dir.path(), "shown", shown.out);
  EXPECT_EQ(zadanie({"make", d + "shown", d + "Zadanie4"}).code, 0);
  EXPECT_EQ(orv::testing::readFile(dir.path(), "Zadanie4"),
            orv::testing::readFile(dir.path(), "Zadanie1"));

  // A statement with ESC [ 2 J and a bell in it.
  MatrixRecord hostile = matrix("", "1");
  hostile.setText("\x1b[2J\x07ok");
  writeFile(dir.path(), "hostile", imageOf(hostile) + imageOf(hostile));
  const ToolRun r = zadanie({"show", d + "hostile"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "←[2J•ok\n1\n\n←[2J•ok\n1\n# expert: unknown (no mark)\n");
  writeFile(dir.path(), "again", lines(r.out)[0] + "\n1\n");
  EXPECT_EQ(zadanie({"make", "--no-check", d + "again", d + "Zadanie3"}).code, 0);
  EXPECT_EQ(orv::testing::readFile(dir.path(), "Zadanie3"), imageOf(hostile));
}

// The expert mark of an answer file, after its first record: the runs of
// the session that saved it.
TEST(ZadanieMakeShow, TellsWhetherTheExpertWasUsed) {
  TempDir dir;
  const MatrixRecord task = matrix("Найти ранг", "1 2");
  struct Case {
    std::string bytes;
    const char* line;  // the last line shown
  } cases[] = {
      {linalg::testing::answerImageOf(task, 0) + linalg::testing::answerImageOf(task, 0),
       "# expert: not used"},
      {linalg::testing::answerImageOf(task, 3) + linalg::testing::answerImageOf(task, 3),
       "# expert: used, runs: 3"},
      {linalg::testing::answerImageOf(task, 70000), "# expert: used, runs: 70000"},
      {imageOf(task), "# expert: unknown (no mark)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    writeFile(dir.path(), "Alo1", c.bytes);
    const ToolRun r = zadanie({"show", dir.path() + "/Alo1"});
    EXPECT_EQ(r.code, 0);
    ASSERT_FALSE(lines(r.out).empty());
    EXPECT_EQ(lines(r.out).back(), c.line);
    EXPECT_EQ(lines(r.out)[0], "Найти ранг");
  }
}

TEST(ZadanieMakeShow, PathsThatAreNotRegularFiles) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  writeFile(dir.path(), "source", "Найти ранг\n1\n");
  writeFile(dir.path(), "huge", "Найти ранг\n1\n" + std::string(1 << 20, '\n'));
  fs::create_directory(d + "folder");
  ASSERT_EQ(::mkfifo((d + "pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", d + "zero");
  fs::create_symlink("/dev/null", d + "null");
  struct Case {
    std::vector<std::string> args;
    bool mktaskName;
    int code;
    std::string error;
  };
  const Case cases[] = {
      {{"show", d + "folder"}, false, 2, "zadanie: " + d + "folder is not a regular file"},
      {{"show", d + "pipe"}, false, 2, "zadanie: " + d + "pipe is not a regular file"},
      {{"--show", d + "zero"}, true, 2, "mktask: " + d + "zero is not a regular file"},
      {{"make", d + "folder", d + "out"},
       false,
       2,
       "zadanie: " + d + "folder is not a regular file"},
      {{d + "pipe", d + "out"}, true, 2, "mktask: " + d + "pipe is not a regular file"},
      // The task file replaces a regular file only.
      {{"make", d + "source", d + "null"},
       false,
       2,
       "zadanie: " + d + "null is not a regular file"},
      {{d + "source", d + "folder"}, true, 2, "mktask: " + d + "folder is not a regular file"},
      // A source is a text a teacher writes, never a megabyte.
      {{"make", d + "huge", d + "out"},
       false,
       1,
       "zadanie: " + d + "huge is larger than 1048576 bytes"},
      // As before: what cannot be read or is too short.
      {{"show", d + "source"}, false, 1, "zadanie: " + d + "source is shorter than one record"},
      {{"--show", d + "missing"},
       true,
       1,
       "mktask: cannot read " + d + "missing: No such file or directory"},
  };
  for (const Case& c : cases) {
    const ToolRun r = c.mktaskName ? mktask(c.args) : zadanie(c.args);
    EXPECT_EQ(r.code, c.code) << c.error;
    EXPECT_EQ(r.err, c.error + "\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(fs::exists(d + "out"));
  EXPECT_TRUE(fs::is_character_file(d + "null"));
}

// make replaces the task file safely: what stands beside it under any name
// is left alone, and a write that fails leaves the old task as it was and
// no temporary file.
TEST(ZadanieMakeShow, ReplacesTheTaskFileAndNothingElse) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  writeFile(dir.path(), "source", "Найти ранг\n1 2\n");
  writeFile(dir.path(), "Zadaniek", "old task");
  fs::create_directory(d + "Zadaniek.mktask-tmp");
  writeFile(dir.path(), "Zadaniem.mktask-tmp", "a teacher's notes");
  writeFile(dir.path(), "Zadaniem", "old task m");
  const auto listing = [&dir] { return orv::files::testing::folderListing(dir.path()); };
  auto expected = listing();

  ToolRun failed;
  {
    const orv::files::testing::FileSizeLimit limit(100);  // less than one record
    failed = zadanie({"make", d + "source", d + "Zadaniek"});
  }
  EXPECT_EQ(failed.code, 1);
  EXPECT_EQ(failed.err, "zadanie: cannot write " + d + "Zadaniek: File too large\n");
  EXPECT_EQ(listing(), expected);

  TempDir alone;
  ASSERT_EQ(zadanie({"make", d + "source", alone.path() + "/Zadaniek"}).code, 0);
  const std::string task = *orv::testing::readFile(alone.path(), "Zadaniek");
  for (const char* name : {"Zadaniek", "Zadaniem"}) {
    EXPECT_EQ(zadanie({"make", d + "source", d + name}).code, 0) << name;
    expected[name] = task;
    EXPECT_EQ(listing(), expected) << name;
  }
}

// A statement with no keyword of a check makes a task that no check judges:
// make says so, names the keywords and writes nothing, unless --no-check.
TEST(ZadanieMakeShow, AStatementNoCheckJudges) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  writeFile(dir.path(), "capital", "Ранг матрицы\n1 2\n");
  writeFile(dir.path(), "plain", "Найдите ранг матрицы\n1 2\n");
  const std::string warning =
      ": " + d +
      "capital: warning: the statement holds no keyword of a check, so no check will judge the "
      "task; the keywords are урав, ранг, жорд, обра, собс, хара, опре, орто (case-sensitive). "
      "Nothing was written; --no-check writes it anyway.\n";
  const struct {
    bool mktaskName;
    std::vector<std::string> args;
    int code;
    std::string err;
    const char* written;
  } cases[] = {
      {false, {"make", d + "capital", d + "Zadanie1"}, 1, "zadanie" + warning, nullptr},
      {true, {d + "capital", d + "Zadanie1"}, 1, "mktask" + warning, nullptr},
      {false, {"make", "--no-check", d + "capital", d + "Zadanie2"}, 0, "", "Zadanie2"},
      {false, {"make", d + "capital", d + "Zadanie3", "--no-check"}, 0, "", "Zadanie3"},
      {true, {"--no-check", d + "capital", d + "Zadanie4"}, 0, "", "Zadanie4"},
      {false, {"make", d + "plain", d + "Zadanie5"}, 0, "", "Zadanie5"},
  };
  for (const auto& c : cases) {
    const ToolRun r = c.mktaskName ? mktask(c.args) : zadanie(c.args);
    EXPECT_EQ(r.code, c.code) << c.args.back();
    EXPECT_EQ(r.err, c.err);
    if (c.written != nullptr) {
      EXPECT_TRUE(fs::exists(d + c.written)) << c.written;
    }
  }
  EXPECT_FALSE(fs::exists(d + "Zadanie1"));
}

// Paths in the messages of make, show and check show their control codes
// as the screen's glyphs, never raw (an escape sequence in a file name must
// not reach the terminal).
TEST(ZadanieCommandLine, ControlCodesOfPathsAreShownEscaped) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  writeFile(dir.path(), "source", "Найти ранг\n1\n");
  writeFile(dir.path(), "Zadanie1", imageOf(matrix("ранг", "1")));
  writeFile(dir.path(), "bad\x1b[2J", "Найти ранг\n1 x\n");
  writeFile(dir.path(), "short\x07", "short");
  fs::create_directory(d + "folder\x1b]0;title\x07");
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"show", d + "\x1b[2Jmissing"},
       "zadanie: cannot read " + d + "←[2Jmissing: No such file or directory"},
      {{"show", d + "short\x07"}, "zadanie: " + d + "short• is shorter than one record"},
      {{"check", d + "\x1b[2J", d + "Zadanie1"},
       "zadanie: cannot read " + d + "←[2J: No such file or directory"},
      {{"check", d + "Zadanie1", d + "short\x07"},
       "zadanie: " + d + "short• is shorter than one record"},
      {{"make", d + "\x1b[2J", d + "Zadanie2"},
       "zadanie: cannot read " + d + "←[2J: No such file or directory"},
      {{"make", d + "source", d + "folder\x1b]0;title\x07"},
       "zadanie: " + d + "folder←]0;title• is not a regular file"},
  };
  for (const auto& c : cases) {
    const ToolRun r = zadanie(c.args);
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(r.err, c.error + "\n");
  }
  // The line of a source error names the source by its visible path too.
  const ToolRun bad = zadanie({"make", d + "bad\x1b[2J", d + "Zadanie2"});
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(bad.err.starts_with("zadanie: " + d + "bad←[2J: ")) << bad.err;
  EXPECT_EQ(bad.err.find('\x1b'), std::string::npos);
}

// A fair copy that holds only the task, copied and left alone, earns no
// points on any bundled task: the criteria the task already meets (an
// equivalent matrix, independent rows) are no work of the student's.
TEST(GradePoints, TheTaskLeftAloneEarnsNothing) {
  for (int n = 1; n <= 8; ++n) {
    const std::string bytes = linalg::testing::bundledTask(ORV_SAMPLES_DIR, n);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(linalg::kRecordBytes)) << n;
    const MatrixRecord task = linalg::fromImage(reinterpret_cast<const uint8_t*>(bytes.data()));
    const MatrixRecord fair[] = {task, task};
    const AnswerGrade g = gradeRecords(task, fair);
    EXPECT_EQ(answerPoints(g).text(), "0") << n;
  }
}

// The points rule: a task is worth 10, shared among its checks; a check
// with criteria earns the part its criteria held, never the whole share
// unless right.
TEST(GradePoints, TheRuleOnEveryKindOfOutcome) {
  const auto line = [](int code, int criteria = 0, int held = 0) {
    return CheckLine{"k", code, "", criteria, held};
  };
  constexpr int kWrong = 1;
  const struct {
    const char* what;
    std::vector<CheckLine> checks;
    bool taskChanged;
    bool graded;
    const char* points;
    const char* full;
  } cases[] = {
      {"right, judged as a whole", {line(0)}, false, true, "10", "10"},
      {"wrong, judged as a whole", {line(kWrong)}, false, true, "0", "10"},
      {"right, every criterion held", {line(0, 3, 3)}, false, true, "10", "10"},
      {"two of three criteria held", {line(kWrong, 3, 2)}, false, true, "6.67", "10"},
      {"every criterion held, yet not right", {line(kWrong, 3, 3)}, false, true, "6.67", "10"},
      {"no criterion held", {line(kWrong, 2, 0)}, false, true, "0", "10"},
      {"one criterion of one", {line(kWrong, 1, 1)}, false, true, "0", "10"},
      {"two checks, one right", {line(0), line(kWrong, 4, 1)}, false, true, "6.25", "10"},
      {"three checks, all right", {line(0), line(0), line(0)}, false, true, "10", "10"},
      {"three checks, one right", {line(0), line(kWrong), line(kWrong)}, false, true, "3.33", "10"},
      {"a changed task", {line(0)}, true, true, "0", "10"},
      {"no check asked for", {}, false, true, "0", "0"},
      {"not graded", {}, false, false, "0", "0"},
  };
  for (const auto& c : cases) {
    AnswerGrade g;
    g.checks = c.checks;
    g.taskChanged = c.taskChanged;
    if (!c.graded) g.error = "unreadable";
    EXPECT_EQ(answerPoints(g).text(), c.points) << c.what;
    EXPECT_EQ(fullPoints(g).text(), c.full) << c.what;
  }
  // Exact sums: three thirds make the whole.
  Points sum;
  for (int i = 0; i < 3; ++i)
    sum += Points{10, 3};
  EXPECT_EQ(sum.text(), "10");
  EXPECT_EQ((Points{1, 200}).text(), "0.01");
  EXPECT_EQ((Points{1, 2}).text(), "0.5");
}

}  // namespace
}  // namespace tools
