// The printed layout of the fair copy and the print offer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "common/cp866.h"
#include "linalg/program.h"
#include "linalg/testing/records.h"
#include "linalg/testing/workbench_fixture.h"
#include "linalg/workbench/printing.h"
#include "platform/codepage.h"

namespace linalg {
namespace {

using testing::F;
using testing::matrixOf;
using testing::Workbench;
using namespace orv::literals;

// One row of the layout table. The code page 866 output of printedMatrix is converted to UTF-8
// before it is compared with printed, so the expected text can be written as plain literals; what
// names the failing row.
struct LayoutCase {
  const char* what;
  MatrixRecord m;
  std::string printed;  // UTF-8
};

// Takes the record by value, so the text is set on a copy and the caller's matrix stays as it was.
MatrixRecord withText(MatrixRecord m, std::string_view cp866) {
  m.setText(cp866);
  return m;
}

// The labels follow unknownLabels and not the row number: with 2, 1 in front, row 1 prints as X2=
// and row 2 as X1=. A two-row matrix uses only the first two entries.
MatrixRecord solution() {
  MatrixRecord m = matrixOf({{F(1), F(-1, 2)}, {F(0), F(3)}}, "Частное решение"_cp);
  m.unknownLabels = {2, 1, 3, 4, 5, 6};
  return m;
}

// 2 - 1 leaves one column, so only the first of the four values is printed. The width limits the
// number of columns only: the printed cell is still padded to eight characters, not thirty.
MatrixRecord wideCells() {
  MatrixRecord m = matrixOf({{F(1), F(2), F(3), F(4)}}, "Фунд"_cp);
  m.cellWidth = 30;  // 78 div 30 = 2 columns, less one for the labels
  return m;
}

// leftColumn counts from 1, so with 4 the values 4, 5 and 6 are printed and the three columns to
// their left are left out.
MatrixRecord scrolled() {
  MatrixRecord m = matrixOf({{F(1), F(2), F(3), F(4), F(5), F(6)}}, "B"_cp);
  m.leftColumn = 4;
  return m;
}

// Every expected text has the same frame: the text line, which is there even when empty, one line
// for each row, then two blank lines. Cells take exactly eight characters with no gap between
// them, so -12345678 loses its last digit and runs straight into 123/4567.
std::vector<LayoutCase> layoutCases() {
  return {
      {"cells padded to eight characters", matrixOf({{F(1), F(-7, 12)}, {F(0), F(5)}}, "A"_cp),
       "A\r\n1       -7/12   \r\n0       5       \r\n\r\n\r\n"},
      {"a nine-character cell is cut", matrixOf({{F(-12345678), F(123, 4567)}}, ""_cp),
       "\r\n-1234567123/4567\r\n\r\n\r\n"},
      {"a system prints its right-hand side after an equals sign",
       matrixOf({{F(1), F(2), F(3)}}, "Система"_cp),
       "Система\r\n1       2        = 3       \r\n\r\n\r\n"},
      {"the lower-case word counts too", withText(matrixOf({{F(1), F(2)}}), "Решите систему"_cp),
       "Решите систему\r\n1        = 2       \r\n\r\n\r\n"},
      {"a word in capitals only is no system", matrixOf({{F(1), F(2)}}, "СИСТЕМА"_cp),
       "СИСТЕМА\r\n1       2       \r\n\r\n\r\n"},
      {"a solution labels its rows", solution(),
       "Частное решение\r\nX2=      1       -1/2    \r\nX1=      0       3       \r\n\r\n\r\n"},
      {"the cell width decides how many columns print", wideCells(),
       "Фунд\r\nX1=      1       \r\n\r\n\r\n"},
      {"printing starts at the first column shown", scrolled(),
       "B\r\n4       5       6       \r\n\r\n\r\n"},
  };
}

TEST(PrintLayout, OneMatrix) {
  for (const LayoutCase& c : layoutCases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(orv::cp866ToUtf8(printedMatrix(c.m)), c.printed);
  }
}

// The records are linked by hand through next, without a workbench. The closing "\r\r\n" comes
// once, after the last matrix, and not after each one.
TEST(PrintLayout, FairCopyInListOrder) {
  MatrixRecord a = matrixOf({{F(1)}}, "a"_cp);
  MatrixRecord b = matrixOf({{F(2)}}, "b"_cp);
  MatrixRecord c = matrixOf({{F(3)}}, "c"_cp);
  a.next = &b;
  b.next = &c;
  EXPECT_EQ(printedFairCopy(&a),
            "a\r\n1       \r\n\r\n\r\n"
            "b\r\n2       \r\n\r\n\r\n"
            "c\r\n3       \r\n\r\n\r\n"
            "\r\r\n");
}

// A missing file gives nullopt, which keeps "nothing was printed" apart from an empty printout.
// Binary mode leaves the "\r\n" pairs as they were written.
std::optional<std::string> fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A printout as text: the three heading lines (the time, which changes,
// as "<time>" once it is checked for its form) and the rest.
struct Printout {
  std::string heading;
  std::string body;
};
// Cuts the text after its fourth "\r\n": three heading lines and the blank line below them. With
// fewer line ends the heading stays empty and the whole text becomes the body, so a failed
// comparison shows what was really printed.
Printout splitPrintout(const std::string& text) {
  Printout p;
  size_t at = 0;
  for (int line = 0; line < 4; ++line) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) return {"", text};
    std::string shown = text.substr(at, end - at);
    if (line == 1) {
      const std::regex when("Дата: [0-9]{2}\\.[0-9]{2}\\.[0-9]{4} [0-9]{2}:[0-9]{2}");
      // A date line of the wrong form is kept as it is, so the heading comparison fails and shows
      // it.
      shown = std::regex_match(shown, when) ? "Дата: <time>" : shown;
    }
    p.heading += shown + "\n";
    at = end + 2;
  }
  p.body = text.substr(at);
  return p;
}

// Each test gets its own temporary folder, and the printer is a file in it that does not exist
// until something is printed.
class PrintOffer : public ::testing::Test {
 protected:
  // Reads printerFile at the time of the call, so a test that changes the path must do so before
  // it builds the settings.
  orv::Settings printerSettings() {
    orv::Settings s = testing::fastSettings();
    s.printer = printerFile;
    s.values["student"] = "Иван Петров";
    return s;
  }
  // Must stay declared before printerFile, whose initializer calls dir.path().
  orv::testing::TempDir dir;
  std::string printerFile = dir.path() + "/printer.txt";
};

// At the first question any key but Y declines, as x shows; after a Y, n or N at the second
// question still stops the printing. The file must not even be created.
TEST_F(PrintOffer, DeclinedPrintsNothing) {
  for (const char* script : {"n", "x", "yn", "yN"}) {
    SCOPED_TRACE(script);
    Workbench bench(blankRecord(0), {}, printerSettings());
    bench.keys(script);
    offerPrinting();
    EXPECT_FALSE(fileText(printerFile).has_value());
    EXPECT_EQ(bench.console().backend().keysLeft(), 0u);
  }
}

TEST_F(PrintOffer, PrintsEveryFairCopyMatrix) {
  Workbench bench(blankRecord(0), {}, printerSettings());
  // The second matrix is the current one, yet printing starts from the head of the list.
  bench.setFair({matrixOf({{F(1), F(2)}}, "Задание"_cp), matrixOf({{F(3)}}, "Ответ"_cp)}, 2);
  std::vector<std::string> questions;
  // The hook runs before each key is taken, so it records the question that the key answers. The
  // 37 columns read are wider than the second question, hence its trailing blanks.
  bench.console().backend().setBeforeKeyHook(
      [&](size_t) { questions.push_back(bench.console().text(21, 22, 57, 22)[0]); });
  wb().taskDigit = '3';
  bench.keys("Yxy");  // a key other than Y or N asks again
  offerPrinting();
  EXPECT_EQ(questions, (std::vector<std::string>{"На принтер распечатывать ? ( Y / N ) ",
                                                 "Принтер включите ? ( Y / N )         ",
                                                 "Принтер включите ? ( Y / N )         "}));
  const Printout printed = splitPrintout(fileText(printerFile).value_or(""));
  // Who, when and what first: the student, the time, the task file and its
  // statement (the text line of the first fair-copy matrix).
  EXPECT_EQ(printed.heading, "Студент: Иван Петров\nДата: <time>\nЗадание: Zadanie3 Задание\n\n");
  EXPECT_EQ(printed.body,
            "Задание\r\n1       2       \r\n\r\n\r\n"
            "Ответ\r\n3       \r\n\r\n\r\n\r\r\n");
  EXPECT_EQ(bench.beeps(70), 3);  // the blue wipe only
  EXPECT_EQ(bench.beeps(50), 6);  // two red wipes
}

TEST_F(PrintOffer, PrinterThatCannotBeOpenedIsReported) {
  // The parent folders do not exist, so opening the file fails.
  printerFile = dir.path() + "/no/such/folder/printer.txt";
  Workbench bench(blankRecord(0), {}, printerSettings());
  bench.keys("yy<Enter>");
  offerPrinting();
  EXPECT_EQ(bench.console().backend().keysLeft(), 0u);
  EXPECT_EQ(bench.console().text(21, 23, 66, 23)[0],
            "Распечатать не удалось. Нажмите любую клавишу.");
  EXPECT_NE(bench.console().text(3, 24, 78, 24)[0].find("cannot open " + printerFile),
            std::string::npos);
}

// A printer command that fails: what it says is shown in the panel, under
// the notice, and nothing of it lands anywhere else on the screen.
TEST_F(PrintOffer, FailingPrinterCommandIsReportedWithItsMessage) {
  // The leading "|" makes the setting a command. The first case exits without reading the
  // printout, and its own message is still the reason given. The second writes to both streams:
  // the last line that is not blank wins, trimmed. The third says nothing, so the exit code is
  // reported instead.
  struct Case {
    const char* command;
    const char* reason;  // line 5 of the panel
  } cases[] = {
      {"|echo 'lp: Error - No default destination.' >&2; exit 1",
       "lp: Error - No default destination."},
      {"|cat >/dev/null; echo first >&2; echo; echo '  last words  '; exit 3", "last words"},
      {"|exit 4", "the printer command ended with code 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    orv::Settings settings = printerSettings();
    settings.printer = c.command;
    Workbench bench(blankRecord(0), {}, settings);
    bench.keys("yy<Enter>");
    offerPrinting();
    EXPECT_EQ(bench.console().backend().keysLeft(), 0u);
    EXPECT_EQ(bench.console().text(21, 23, 66, 23)[0],
              "Распечатать не удалось. Нажмите любую клавишу.");
    EXPECT_EQ(testing::infoLine(bench.console().screen(), 5), std::string(" ") + c.reason);
  }
}

// The whole program: the bundled system task, printed at the end of work.
TEST_F(PrintOffer, SystemTaskPrintedAtTheEndOfWork) {
  // The keys stop right after the two print questions, before the one about writing the answer, so
  // the run ends for want of keys and scriptEnded is true.
  orv::testing::RunOptions options;
  options.settings = printerSettings();
  options.prepare = [](const std::string& runDir) {
    MatrixRecord task =
        matrixOf({{F(1), F(1), F(6)}, {F(2), F(-1), F(3, 2)}}, "Решите систему уравнений."_cp);
    const auto image = toImage(task);
    orv::testing::writeFile(runDir, "Zadanie4", std::string(image.begin(), image.end()));
  };
  const auto run = orv::testing::run(linalgMain, "4<Esc>yy", {}, options);
  EXPECT_TRUE(run.scriptEnded);
  const Printout printed = splitPrintout(fileText(printerFile).value_or(""));
  EXPECT_EQ(printed.heading,
            "Студент: Иван Петров\nДата: <time>\nЗадание: Zadanie4 Решите систему уравнений.\n\n");
  EXPECT_EQ(printed.body,
            "Решите систему уравнений.\r\n"
            "1       1        = 6       \r\n"
            "2       -1       = 3/2     \r\n"
            "\r\n\r\n\r\r\n");
}

}  // namespace
}  // namespace linalg
