// zadanie solve, sheet and show --html/--tex as a teacher runs them: the
// files they write, and every bad input refused with a message, a non-zero
// exit and no file left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "linalg/matrix/matrix_record.h"
#include "linalg/testing/records.h"
#include "platform/testing/harness.h"
#include "tools/documents/tests/samples.h"
#include "tools/documents/worked_solution.h"
#include "tools/tests/zadanie_testing.h"

namespace tools::documents {
namespace {

namespace fs = std::filesystem;
using testing::samplePath;
using testing::sampleTask;

using Result = tools::testing::ToolRun;
using tools::testing::zadanie;

// readFile takes a folder and a name, so the path is split here. A file that cannot be read comes
// back as empty text, and the caller's search for a phrase then fails as an ordinary expectation.
std::string read(const std::string& path) {
  return orv::testing::readFile(fs::path(path).parent_path().string(),
                                fs::path(path).filename().string())
      .value_or("");
}

// Joins the records' images end to end with nothing between them, as a file of several records.
// With expertRuns set, each record is written as an answer carrying that count; without it the
// images bear no mark.
std::string imageOf(const std::vector<linalg::MatrixRecord>& records,
                    std::optional<std::uint32_t> expertRuns = std::nullopt) {
  std::string bytes;
  for (const linalg::MatrixRecord& m : records)
    bytes +=
        expertRuns ? linalg::testing::answerImageOf(m, *expertRuns) : linalg::testing::imageOf(m);
  return bytes;
}

// Lists folders as well as files, sorted so that a test can compare the whole list with a literal.
std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SolveCommand, WritesBothDocuments) {
  const orv::testing::TempDir dir;
  const std::string html = dir.path() + "/rank.html";
  const std::string tex = dir.path() + "/rank.tex";
  const Result r = zadanie({"solve", samplePath(1), "--html", html, "--tex", tex});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(read(html).find("Ранг исходной матрицы = 2."), std::string::npos);
  EXPECT_NE(read(tex).find("Ранг исходной матрицы = 2."), std::string::npos);
  // The exact list also catches a helper file left beside the two documents.
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"rank.html", "rank.tex"}));
}

// Each bad input: its exit code, a part of its message, and nothing written.
TEST(SolveCommand, RefusesBadInput) {
  const orv::testing::TempDir dir;
  const std::string d = dir.path();
  orv::testing::writeFile(d, "short", "not a task");
  // One whole record and two bytes more: the file starts like a task, but its length fits no whole
  // number of records.
  orv::testing::writeFile(d, "partial", imageOf({sampleTask(1)}) + "xx");
  linalg::MatrixRecord plain = sampleTask(1);
  // The matrix of sample 1 stays valid and only the statement changes, so the refusal must come
  // from the missing keyword. Record text is held in CP866, hence the conversion.
  plain.setText(orv::toCp866("Просто матрица."));
  orv::testing::writeFile(d, "nokind", imageOf({plain}));
  fs::create_directory(d + "/folder");
  const std::string out = d + "/out.html";
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string message;
  };
  // In this table exit code 1 goes with files that cannot be read, written or understood, and 2
  // with a wrong command line, which includes a folder named where a file is due. An unknown
  // option and a repeated one are both refused before anything is written.
  const Case cases[] = {
      {{"solve", d + "/short", "--html", out}, 1, "is not a task file"},
      {{"solve", d + "/partial", "--html", out}, 1, "is not a task file"},
      {{"solve", d + "/missing", "--html", out}, 1, "cannot read"},
      {{"solve", d + "/folder", "--html", out}, 2, "is not a regular file"},
      {{"solve", d + "/nokind", "--html", out}, 1, "names no kind of task that has an expert"},
      {{"solve", samplePath(1), "--html", d + "/no/such/folder.html"}, 1, "cannot"},
      {{"solve", samplePath(1), "--html", d + "/folder"}, 2, "is not a regular file"},
      {{"solve", samplePath(1)}, 2, "--html FILE or --tex FILE is needed"},
      {{"solve", samplePath(1), "--pdf", out}, 2, "unknown option --pdf"},
      {{"solve", samplePath(1), "--html"}, 2, "--html needs a value"},
      {{"solve", samplePath(1), "--html", out, "--html", out}, 2, "--html is given twice"},
      {{"solve", "--html", out}, 2, "solve needs one task file"},
  };
  for (const Case& c : cases) {
    // Indexing args[1] needs at least two arguments in each case; a new case with "solve" alone
    // would read past the end.
    SCOPED_TRACE(c.args[1] + " " + c.message);
    const Result r = zadanie(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The cases share one output path and nothing deletes it between them, so a file left by one
    // case would also fail the cases after it.
    EXPECT_FALSE(fs::exists(out));
  }
  // Only the four inputs made above may remain: no out.html, and no folder "no" created on the way
  // to a missing path.
  EXPECT_EQ(filesIn(d), (std::vector<std::string>{"folder", "nokind", "partial", "short"}));
  EXPECT_TRUE(fs::is_empty(d + "/folder"));
}

TEST(SolveCommand, ReplacesAnOldDocumentWhole) {
  const orv::testing::TempDir dir;
  orv::testing::writeFile(dir.path(), "old.html", "old");
  const Result r = zadanie({"solve", samplePath(2), "--html", dir.path() + "/old.html"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The page must begin with its own first line, so the old bytes are neither kept in front nor
  // appended to. The file list below shows that no backup or temporary copy stays behind.
  EXPECT_TRUE(read(dir.path() + "/old.html").starts_with("<!DOCTYPE html>"));
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"old.html"}));
}

TEST(ShowCommand, AnAnswerAsADocument) {
  const orv::testing::TempDir dir;
  std::string why;
  const auto solution = solveTask(sampleTask(1), &why);
  ASSERT_TRUE(solution);
  // The expert's own fair copy plays the student's answer, marked with 3 expert runs. That 3 must
  // come out again in the page as "(вызовов: 3)".
  orv::testing::writeFile(dir.path(), "Alo1", imageOf(solution->fairCopy, 3));
  const std::string html = dir.path() + "/alo1.html";
  Result r = zadanie({"show", dir.path() + "/Alo1", "--html", html, "--task", samplePath(1)});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string page = read(html);
  for (const char* part :
       {"Работа студента: Alo1", "Запись 1", "(ответ)", "Ранг исходной матрицы = 2.",
        "Проверка «ранг»", "Студент пользовался услугами эксперта (вызовов: 3)."})
    EXPECT_NE(page.find(part), std::string::npos) << part;

  // Without the mark the document does not guess; against another task the
  // answer is a changed task.
  orv::testing::writeFile(dir.path(), "Alo1", imageOf(solution->fairCopy));
  // The answer still solves sample 1 but is now compared with sample 2, so the first record no
  // longer matches the task and the work does not count. The html path is reused, so this run must
  // replace the earlier page.
  r = zadanie({"show", dir.path() + "/Alo1", "--html", html, "--task", samplePath(2)});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(read(html).find("в нём нет отметки"), std::string::npos);
  EXPECT_NE(read(html).find("не засчитывается"), std::string::npos);

  // The text form is as it was.
  r = zadanie({"show", dir.path() + "/Alo1"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.out.starts_with("Найдите ранг матрицы."));

  // Five bytes cannot hold a record. The run must fail before it creates alo2.html.
  orv::testing::writeFile(dir.path(), "Alo2", "short");
  r = zadanie({"show", dir.path() + "/Alo2", "--html", dir.path() + "/alo2.html"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("shorter than one record"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path() + "/alo2.html"));
}

TEST(SheetCommand, OnePartPerStudentInFolderOrder) {
  const orv::testing::TempDir dir;
  const std::string d = dir.path();
  const std::string task1 = imageOf({sampleTask(1)});
  const std::string task2 = imageOf({sampleTask(2)});
  // "02" is made before "01" on purpose: the order on the page must then come from sorting the
  // folder names, not from the order of creation.
  for (const char* s : {"02", "01"}) {
    fs::create_directories(d + "/class/" + s);
    orv::testing::writeFile(d + "/class/" + s, "Zadanie1", task1);
    orv::testing::writeFile(d + "/class/" + s, "Zadanie2", task2);
    // Shares the task prefix but ends in .txt, so it must be skipped; the search for "Задание
    // 1.txt" below proves that it is.
    orv::testing::writeFile(d + "/class/" + s, "Zadanie1.txt", "source");
  }
  // Only 01 gets a name file, so one run covers both headings: the name from name.txt, and the
  // folder name "02" where there is none.
  orv::testing::writeFile(d + "/class/01", "name.txt", "Иванова Анна\n");
  // This folder holds no task file. It must be passed over without failing the class, though given
  // alone it is an error, as checked further down.
  fs::create_directories(d + "/class/key");
  orv::testing::writeFile(d + "/class/key", "01.txt", "key");
  const std::string html = d + "/sheets.html";
  const std::string tex = d + "/sheets.tex";
  Result r = zadanie({"sheet", d + "/class", "--html", html, "--tex", tex, "--date", "01.09.2027"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string page = read(html);
  const auto anna = page.find("Задания: Иванова Анна");
  const auto second = page.find("Задания: 02");
  ASSERT_NE(anna, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(anna, second);
  EXPECT_NE(page.find("01.09.2027"), std::string::npos);
  EXPECT_NE(page.find("Вычислите определитель матрицы."), std::string::npos);
  // The break belongs to the second student's heading section. The search spans the tag, the line
  // break and the heading, so a change in how sections are laid out in HTML shows up here.
  EXPECT_NE(page.find("<section class=\"page-break\">\n<h2>Задания: 02"), std::string::npos);
  EXPECT_EQ(page.find("Задание 1.txt"), std::string::npos);
  EXPECT_NE(read(tex).find("\\clearpage"), std::string::npos);

  // One folder of task files is one student's sheet.
  r = zadanie({"sheet", d + "/class/02", "--html", html});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(read(html).find("Задания: 02"), std::string::npos);
  // Named by the folder also when its path ends with a slash, as the grades name it.
  r = zadanie({"sheet", d + "/class/02/", "--html", html});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(read(html).find("Задания: 02"), std::string::npos);

  // A folder without task files, and a task file that is none.
  r = zadanie({"sheet", d + "/class/key", "--html", d + "/x.html"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("holds no task files"), std::string::npos);
  // An empty file with a task name counts as a task file and fails to read. Although 01 is in
  // order, readClass then returns nothing for the whole class, so no sheet is written for anyone.
  orv::testing::writeFile(d + "/class/02", "Zadanie3", "");
  r = zadanie({"sheet", d + "/class", "--html", d + "/x.html"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("shorter than one record"), std::string::npos);
  // Both failing runs above were given x.html, so this one check covers the two of them.
  EXPECT_FALSE(fs::exists(d + "/x.html"));
}

TEST(DocumentCommands, HelpTellsOfThem) {
  // Help is expected on standard output, both for the program and for each document command.
  EXPECT_NE(zadanie({"--help"}).out.find("zadanie solve TASKFILE"), std::string::npos);
  EXPECT_NE(zadanie({"solve", "--help"}).out.find("--tex FILE"), std::string::npos);
  EXPECT_NE(zadanie({"sheet", "--help"}).out.find("--date DATE"), std::string::npos);
  EXPECT_NE(zadanie({"show", "--help"}).out.find("--html OUT"), std::string::npos);
}

}  // namespace
}  // namespace tools::documents
