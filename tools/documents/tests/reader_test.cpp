// The documents as a reader gets them: the HTML pages printed to PDF by
// Chromium headless, the LaTeX documents compiled by pdflatex and lualatex,
// and the text of every PDF read back with pdftotext, where every step of
// the solution must be found in its order. A page is also rendered to PNG.
//
// Chromium is the "chromium" on PATH, or the program named by the
// environment variable ORV_CHROMIUM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "linalg/testing/records.h"
#include "platform/testing/harness.h"
#include "tools/documents/tests/samples.h"
#include "tools/documents/worked_solution.h"
#include "tools/tests/zadanie_testing.h"

namespace tools::documents {
namespace {

namespace fs = std::filesystem;

// Runs a program with its arguments, no shell, output to `log`; its exit code.
int runProgram(const std::vector<std::string>& args, const std::string& log) {
  // After the fork the child only redirects its output and starts the program, while the parent
  // waits for it, so the log is complete when this function returns.
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Standard output and errors share the log. If it cannot be opened, the program still runs and
    // writes to the test's own output.
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    // execvp wants a null-terminated array of plain pointers. They point into args, which outlives
    // the call.
    std::vector<char*> argv;
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit leaves at once, without running the exit handlers or
    // flushing the buffers copied from the test process; 127 is the shell's code for a command not
    // found.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A program ended by a signal has no exit code; 128 keeps it from passing for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// A file that cannot be opened gives empty text, so a missing log does not hide the failure being
// reported.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A variable set to nothing counts as unset. The bare name is looked up on PATH by execvp, while a
// value with a slash is used as a path.
std::string chromium() {
  const char* set = std::getenv("ORV_CHROMIUM");
  return set != nullptr && *set != '\0' ? set : "chromium";
}

// Each test gets a fresh folder that holds its documents, PDFs, logs and browser profile. The
// usual path is to write a document with zadanie, turn it into a PDF with chromiumTo or latex,
// then read it back with textOf and compare with expectInOrder.
class Reader : public ::testing::Test {
 protected:
  // The page printed to PDF (A4, no header and footer) or shot as PNG.
  void chromiumTo(const std::string& page, const std::string& option) {
    // The profile lies in the test's folder, so runs do not depend on the user's own browser
    // settings. The caller's option decides whether a PDF or a picture is made.
    std::vector<std::string> args = {chromium(),
                                     "--headless",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--no-pdf-header-footer",
                                     "--user-data-dir=" + dir_.path() + "/profile",
                                     "--window-size=1000,1400"};
    // Chromium does not start as root with its sandbox.
    if (geteuid() == 0) args.push_back("--no-sandbox");
    args.push_back(option);
    args.push_back("file://" + page);
    // A failed ASSERT returns from this helper only; the calling test goes on, and its next check
    // fails as well.
    ASSERT_EQ(runProgram(args, dir_.path() + "/chromium.log"), 0)
        << slurp(dir_.path() + "/chromium.log");
  }
  // The engine names the PDF after the source and puts it in the test's folder: s.tex gives s.pdf.
  // The two options make it stop at the first error instead of waiting for input. At most 4000
  // characters of the log are shown.
  void latex(const std::string& engine, const std::string& tex) {
    ASSERT_EQ(runProgram({engine, "-interaction=nonstopmode", "-halt-on-error",
                          "-output-directory=" + dir_.path(), tex},
                         dir_.path() + "/latex.log"),
              0)
        << slurp(dir_.path() + "/latex.log").substr(0, 4000);
  }
  // The text of pages first..last of a PDF (0: to the end), blanks removed.
  std::string textOf(const std::string& pdf, int first = 1, int last = 0) {
    // With last left at 0 no -l is passed and pdftotext reads to the end, so textOf(pdf, 2) is
    // page 2 and all that follow.
    std::vector<std::string> args = {"pdftotext", "-f", std::to_string(first)};
    if (last > 0) {
      args.push_back("-l");
      args.push_back(std::to_string(last));
    }
    args.push_back(pdf);
    args.push_back(dir_.path() + "/text.txt");
    EXPECT_EQ(runProgram(args, dir_.path() + "/pdftotext.log"), 0);
    return compact(slurp(dir_.path() + "/text.txt"));
  }
  // Line breaks and spacing in a PDF depend on the layout, so they are dropped from both the page
  // and the phrase: "Задание 1" is compared as "Задание1". Going byte by byte is sound in UTF-8,
  // where no byte of a Cyrillic letter equals an ASCII blank.
  static std::string compact(const std::string& text) {
    std::string out;
    for (char c : text)
      if (c != ' ' && c != '\n' && c != '\t' && c != '\f' && c != '\r') out += c;
    return out;
  }
  // Every text in order, each after the one before it.
  static void expectInOrder(const std::string& text, const std::vector<std::string>& parts) {
    // Counts bytes of the compacted text. "Запись 1" compacts to 13 bytes, so a find at 20 moves
    // the start to 33. A phrase that is not found leaves it in place, so one miss does not fail
    // the phrases after it.
    std::size_t at = 0;
    for (const std::string& part : parts) {
      const std::size_t found = text.find(compact(part), at);
      EXPECT_NE(found, std::string::npos) << "not found after " << at << ": " << part;
      if (found != std::string::npos) at = found + compact(part).size();
    }
  }
  // Any text on the error output fails the test, even when the exit code is 0.
  int zadanie(const std::vector<std::string>& args) {
    const tools::testing::ToolRun run = tools::testing::zadanie(args);
    EXPECT_EQ(run.err, "");
    return run.code;
  }
  std::string path(const std::string& name) const { return dir_.path() + "/" + name; }

  orv::testing::TempDir dir_;
};

// What a reader must find of a solution: every step's comment (once each
// time it changes), the notices, and the verdict.
std::vector<std::string> expectedTexts(const WorkedSolution& s) {
  std::vector<std::string> parts = {"Задание"};
  for (const WorkedStep& step : s.steps) {
    // A step without a comment gives a reader no phrase to look for. Equal comments in a row are
    // each listed, so the page must show them as many times.
    if (step.kind == WorkedStep::Kind::Step && !step.comment.empty()) parts.push_back(step.comment);
    // A notice is looked for by its first line alone, so its lines must not be empty.
    if (step.kind == WorkedStep::Kind::Message) parts.push_back(step.lines.front());
  }
  parts.push_back("Ответ");
  parts.push_back("Проверка «" + s.keyword + "» принимает ответ");
  return parts;
}

TEST_F(Reader, EverySolutionPrintedFromHtmlAndFromLatex) {
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE("Zadanie" + std::to_string(k));
    std::string why;
    // Solved here in the test process for the expected texts, and again by the command below for
    // the document, so the page is checked against the solver and not against itself.
    const auto solution = solveTask(testing::sampleTask(k), &why);
    ASSERT_TRUE(solution) << why;
    // The names repeat in each round, so the PDFs of one sample replace those of the one before.
    const std::string html = path("s.html");
    const std::string tex = path("s.tex");
    ASSERT_EQ(zadanie({"solve", testing::samplePath(k), "--html", html, "--tex", tex}), 0);
    const std::vector<std::string> parts = expectedTexts(*solution);

    chromiumTo(html, "--print-to-pdf=" + path("html.pdf"));
    expectInOrder(textOf(path("html.pdf")), parts);

    latex("pdflatex", tex);
    expectInOrder(textOf(path("s.pdf")), parts);
  }
}

TEST_F(Reader, LualatexSetsTheSameDocument) {
  std::string why;
  const auto solution = solveTask(testing::sampleTask(6), &why);
  ASSERT_TRUE(solution);
  ASSERT_EQ(zadanie({"solve", testing::samplePath(6), "--tex", path("s.tex")}), 0);
  latex("lualatex", path("s.tex"));
  expectInOrder(textOf(path("s.pdf")), expectedTexts(*solution));
}

TEST_F(Reader, SheetsStartEachStudentOnANewPage) {
  for (const char* s : {"01", "02"}) {
    fs::create_directories(path("class/") + s);
    // Copies samples 1 and 4 under their own numbers, which gives the headings "Задание 1" and
    // "Задание 4".
    for (int k : {1, 4})
      fs::copy_file(testing::samplePath(k), path("class/") + s + "/Zadanie" + std::to_string(k));
  }
  orv::testing::writeFile(path("class/01"), "name.txt", "Иванова Анна\n");
  orv::testing::writeFile(path("class/02"), "name.txt", "Петров Пётр\n");
  ASSERT_EQ(zadanie({"sheet", path("class"), "--html", path("sheets.html"), "--tex",
                     path("sheets.tex"), "--date", "01.09.2027"}),
            0);
  const std::vector<std::string> first = {
      "Задания: Иванова Анна", "01.09.2027", "Задание 1",
      "Найдите ранг матрицы.", "Задание 4",  "Решите систему линейных уравнений."};
  chromiumTo(path("sheets.html"), "--print-to-pdf=" + path("sheets-html.pdf"));
  latex("pdflatex", path("sheets.tex"));
  for (const std::string& pdf : {path("sheets-html.pdf"), path("sheets.pdf")}) {
    SCOPED_TRACE(pdf);
    // Page 1 alone must hold all of the first student's sheet and nothing of the second's. The
    // second student is then looked for from page 2 on.
    const std::string page1 = textOf(pdf, 1, 1);
    expectInOrder(page1, first);
    EXPECT_EQ(page1.find(compact("Петров Пётр")), std::string::npos);
    expectInOrder(textOf(pdf, 2), {"Задания: Петров Пётр", "Задание 1", "Задание 4"});
  }
}

TEST_F(Reader, AnAnswerPrintedAndAPageRendered) {
  std::string why;
  const auto solution = solveTask(testing::sampleTask(2), &why);
  ASSERT_TRUE(solution);
  std::string bytes;
  for (const linalg::MatrixRecord& m : solution->fairCopy)
    bytes += linalg::testing::imageOf(m);
  // Written without an expert mark. The answer is the solution's own fair copy, so its records
  // appear as "Запись 1", "Запись 2" and so on.
  orv::testing::writeFile(dir_.path(), "Alo2", bytes);
  ASSERT_EQ(zadanie({"show", path("Alo2"), "--html", path("alo.html"), "--tex", path("alo.tex")}),
            0);
  const std::vector<std::string> parts = {"Работа студента: Alo2", "Запись 1", "Запись 2",
                                          "Проверка «опре»"};
  chromiumTo(path("alo.html"), "--print-to-pdf=" + path("alo-html.pdf"));
  expectInOrder(textOf(path("alo-html.pdf")), parts);
  latex("pdflatex", path("alo.tex"));
  expectInOrder(textOf(path("alo.pdf")), parts);

  chromiumTo(path("alo.html"), "--screenshot=" + path("alo.png"));
  const std::string png = slurp(path("alo.png"));
  // A floor on the size catches an empty or nearly empty picture; the eight bytes below are the
  // PNG signature. The signature holds no null byte, so comparing with a plain literal covers it
  // whole.
  ASSERT_GT(png.size(), 10000u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

}  // namespace
}  // namespace tools::documents
