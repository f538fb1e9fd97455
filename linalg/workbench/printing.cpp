// Printing the fair copy on the printer device.
#include "linalg/workbench/printing.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "common/cp866.h"
#include "common/fraction.h"
#include "common/line_input.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/task_files.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/settings.h"

namespace linalg {

using namespace orv::literals;

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t kPrintedCell = 8;

bool contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// The search is case-sensitive, so the word is looked for with a small and with a capital first
// letter.
bool isSystem(const MatrixRecord& m) {
  return contains(m.text(), "сист"_cp) || contains(m.text(), "Сист"_cp);
}

}  // namespace

std::string printedMatrix(const MatrixRecord& m) {
  std::string out(m.text());
  out += kLineEnd;
  const bool solution = solutionView(m);
  const bool system = isSystem(m);
  const int width = m.cellWidth < 1 ? 1 : m.cellWidth;
  // The number of columns follows the cell width of the screen, not the printed width: cellWidth 6
  // gives 78 / 6 = 13, or 12 in solution view, where the label takes a place.
  const int perLine = 78 / width - (solution ? 1 : 0);
  const int first = m.leftColumn < 1 ? 1 : m.leftColumn;
  // Printing starts at the column the matrix is scrolled to. With first 3, perLine 13 and 10
  // columns, last is min(15, 10) = 10.
  const int last = std::min<int>(first + perLine - 1, std::min<int>(m.columns, kMaxSize));
  const int rows = std::min<int>(m.rows, kMaxSize);
  for (int r = 1; r <= rows; ++r) {
    if (solution) {
      out += "X" + std::to_string(m.unknownLabels[r - 1]) + "=      ";
    }
    for (int c = first; c <= last; ++c) {
      std::string cell = orv::formatFraction(m.num(r, c), m.den(r, c));
      // resize pads and cuts alike: a text of 4 characters gains four spaces, one of 10 loses its
      // last two.
      cell.resize(kPrintedCell, ' ');
      out += cell;
      if (system && c == m.columns - 1) out += " = ";
    }
    out += kLineEnd;
  }
  out += kLineEnd;
  out += kLineEnd;
  return out;
}

std::string printoutHeading(std::string_view student, std::string_view when,
                            std::string_view taskFile, std::string_view statement) {
  std::string out;
  out += std::string("Студент: "_cp) + std::string(student) + std::string(kLineEnd);
  out += std::string("Дата: "_cp) + std::string(when) + std::string(kLineEnd);
  out += std::string("Задание: "_cp) + std::string(taskFile) + " " + std::string(statement) +
         std::string(kLineEnd);
  out += kLineEnd;
  return out;
}

std::string studentName() {
  std::string name = orv::settingValue("student");
  if (name.empty()) name = orv::systemUserName();
  return orv::toCp866(name);
}

// An empty list (null) still gives the closing carriage return and line end.
std::string printedFairCopy(const MatrixRecord* first) {
  std::string out;
  for (const MatrixRecord* m = first; m != nullptr; m = m->next)
    out += printedMatrix(*m);
  out += "\r";
  out += kLineEnd;
  return out;
}

namespace {

// The student is told when the printout did not reach the printer, and why.
void printingFailed(const std::string& why) {
  orv::errorBeep();
  selectInfo();
  orv::con().setTextAttr(0x07);
  putText(20, 4, "Распечатать не удалось. Нажмите любую клавишу."_cp);
  // The reason is converted before it is cut, so 76 counts single-byte characters and no letter is
  // split. The clear then starts right after the text and removes what an earlier message left on
  // the line.
  clearFrom(putText(2, 5, orv::toCp866(why).substr(0, 76)), 5);
  readKey();
}

}  // namespace

void offerPrinting() {
  if (!answersYes(askInPanel(false, {"На принтер распечатывать ? ( Y / N ) "_cp}))) return;
  // Any key other than yes or no repeats the question, wipe included.
  for (;;) {
    const orv::KeyCode k = askInPanel(true, {"Принтер включите ? ( Y / N ) "_cp});
    if (answersNo(k)) return;
    if (answersYes(k)) break;
  }
  const WorkbenchState& s = wb();
  std::string why;
  orv::setPrintJobTitle("linalg " + orv::diskName(taskFileName(s.taskDigit)));
  std::unique_ptr<orv::PrintStream> printer =
      orv::openPrinter("PRN", &why, orv::PrintText::Cp866, orv::CommandOutput::Capture);
  bool ok = printer != nullptr;
  if (ok) {
    // The heading quotes the text line of the first fair-copy matrix, or nothing when the list is
    // empty.
    const std::string statement(s.fairFirst != nullptr ? s.fairFirst->text() : std::string_view());
    ok = printer->write(printoutHeading(studentName(), orv::printoutTime(std::time(nullptr)),
                                        taskFileName(s.taskDigit), statement) +
                        printedFairCopy(s.fairFirst));
    // close stands on the left of && so that it runs even after a failed write. The failure text
    // is asked for only after it, since closing can fail too; when the printer did not open, why
    // keeps what openPrinter put there.
    ok = printer->close() && ok;
    if (!ok) why = printer->failure();
  }
  // Whatever the printer command did, the screen is the program's again.
  orv::con().repaint();
  if (!ok) printingFailed(why);
}

}  // namespace linalg
