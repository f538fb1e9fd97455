// The printed layout of the fair copy and the print offer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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

// One row of the layout table: printedMatrix(m), converted from CP866, must equal printed byte for
// byte, with padding and line ends included. The what text only names the case in a failure.
struct LayoutCase {
  const char* what;
  MatrixRecord m;
  std::string printed;  // UTF-8
};

// Works on its own copy and returns it, so a matrix can be given another text inside the case
// table's initializer.
MatrixRecord withText(MatrixRecord m, std::string_view cp866) {
  m.setText(cp866);
  return m;
}

// The first two labels are swapped so that the output tells labels from row numbers: the first row
// must print as X2= and the second as X1=.
MatrixRecord solution() {
  MatrixRecord m = matrixOf({{F(1), F(-1, 2)}, {F(0), F(3)}}, "Частное решение"_cp);
  m.unknownLabels = {2, 1, 3, 4, 5, 6};
  return m;
}

// The text alone makes this a labelled layout, and the labels use up one of the columns that fit.
// Of the four cells only the first prints, still padded to eight characters and not to thirty.
MatrixRecord wideCells() {
  MatrixRecord m = matrixOf({{F(1), F(2), F(3), F(4)}}, "Фунд"_cp);
  m.cellWidth = 30;  // 78 div 30 = 2 columns, less one for the labels
  return m;
}

MatrixRecord scrolled() {
  MatrixRecord m = matrixOf({{F(1), F(2), F(3), F(4), F(5), F(6)}}, "B"_cp);
  m.leftColumn = 4;
  return m;
}

// Each expected string is the text line, the rows, and two empty lines after the last row. Cells
// fill exactly eight characters: -7/12 gets three blanks, while -12345678 loses its last digit and
// runs straight into 123/4567, which is already eight long. In a system " = " goes in front of the
// last cell of a row.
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

// The records are linked by hand through next alone, which is all the expected order rests on. The
// closing "\r\r\n" comes once, after the last matrix, and not after each one.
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

// Gives nullopt when the file cannot be opened, which keeps "nothing was printed" apart from an
// empty file. Binary mode leaves the "\r\n" pairs as they were written.
std::optional<std::string> fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stands in for the printer with a file in a temporary folder, so a test can read back what was
// printed or see that no file was made.
class PrintOffer : public ::testing::Test {
 protected:
  // Copies printerFile at the time of the call, so a test that wants another path must set it
  // before building its Workbench.
  orv::Settings printerSettings() {
    orv::Settings s = testing::fastSettings();
    s.printer = printerFile;
    return s;
  }
  orv::testing::TempDir dir;
  // Has to stay below dir: members are initialized in declaration order, and this path is built
  // from dir.
  std::string printerFile = dir.path() + "/printer.txt";
};

// n and x decline at the first question; yn and yN accept it and decline the second. The printer
// file must not even be created, and no key may be left over.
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
  bench.setFair({matrixOf({{F(1), F(2)}}, "Задание"_cp), matrixOf({{F(3)}}, "Ответ"_cp)}, 2);
  std::vector<std::string> questions;
  // The hook runs before each key is delivered, so it records the question that key answers. The
  // 37 columns read fit the longer first question, which is why the second one is expected with
  // trailing blanks.
  bench.console().backend().setBeforeKeyHook(
      [&](size_t) { questions.push_back(bench.console().text(21, 22, 57, 22)[0]); });
  bench.keys("Yxy");  // a key other than Y or N asks again
  offerPrinting();
  EXPECT_EQ(questions, (std::vector<std::string>{"На принтер распечатывать ? ( Y / N ) ",
                                                 "Принтер включите ? ( Y / N )         ",
                                                 "Принтер включите ? ( Y / N )         "}));
  // Compared without conversion, unlike printedMatrix's CP866 result: the printer file holds UTF-8
  // here.
  EXPECT_EQ(fileText(printerFile),
            "Задание\r\n1       2       \r\n\r\n\r\n"
            "Ответ\r\n3       \r\n\r\n\r\n\r\r\n");
  // A wipe sounds three tones, so one blue wipe gives 3 at 70 and two red ones give 6 at 50.
  EXPECT_EQ(bench.beeps(70), 3);  // the blue wipe only
  EXPECT_EQ(bench.beeps(50), 6);  // two red wipes
}

TEST_F(PrintOffer, PrinterThatCannotBeOpenedIsReported) {
  // The parent folders do not exist, so opening the file for writing fails.
  printerFile = dir.path() + "/no/such/folder/printer.txt";
  Workbench bench(blankRecord(0), {}, printerSettings());
  // Two keys accept both questions; the third dismisses the failure message, so an empty queue
  // shows that the message waited for it.
  bench.keys("yy<Enter>");
  offerPrinting();
  EXPECT_EQ(bench.console().backend().keysLeft(), 0u);
  EXPECT_EQ(bench.console().text(21, 23, 66, 23)[0],
            "Распечатать не удалось. Нажмите любую клавишу.");
}

// The whole program: the bundled system task, printed at the end of work.
TEST_F(PrintOffer, SystemTaskPrintedAtTheEndOfWork) {
  orv::testing::RunOptions options;
  options.settings = printerSettings();
  options.prepare = [](const std::string& runDir) {
    MatrixRecord task =
        matrixOf({{F(1), F(1), F(6)}, {F(2), F(-1), F(3, 2)}}, "Решите систему уравнений."_cp);
    const auto image = toImage(task);
    // The digit in the file name must match the first key of the script below, which chooses the
    // task.
    orv::testing::writeFile(runDir, "Zadanie4", std::string(image.begin(), image.end()));
  };
  // 4 opens the task, Esc ends the work, and the two y answer the print questions.
  const auto run = orv::testing::run(linalgMain, "4<Esc>yy", {}, options);
  EXPECT_TRUE(run.scriptEnded);
  EXPECT_EQ(fileText(printerFile),
            "Решите систему уравнений.\r\n"
            "1       1        = 6       \r\n"
            "2       -1       = 3/2     \r\n"
            "\r\n\r\n\r\r\n");
}

}  // namespace
}  // namespace linalg
