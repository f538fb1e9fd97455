#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "systutor/commands.h"
#include "systutor/logic/printout.h"

namespace systutor {

using namespace orv::literals;
using orv::con;

void printCommand() {
  Tutor& t = tutor();
  printRun(t.teacherMode ? std::string("Преподаватель"_cp) : session().surname);
}

namespace {

// Tells the student, in the status line the main loop draws next, that the
// printout did not go and why (what the printer command said, or what
// failed).
void printingFailed(const std::string& why) {
  beep();
  session().notice = std::string("Распечатать не удалось: "_cp) + orv::toCp866(why);
}

}  // namespace

void printRun(const std::string& firstLine) {
  std::string why;
  orv::setPrintJobTitle("systutor");
  std::unique_ptr<orv::PrintStream> printer =
      orv::openPrinter("LPT1", &why, orv::PrintText::Cp866, orv::CommandOutput::Capture);
  if (!printer) {
    printingFailed(why);
    return;
  }
  std::vector<std::string> lines = printoutLines(tutor(), firstLine);
  // Who (the first line), then when and what.
  const std::vector<std::string> heading = {
      std::string("Дата: "_cp) + orv::printoutTime(std::time(nullptr)),
      std::string("Задание: \"Система линейных уравнений\""_cp), ""};
  lines.insert(lines.begin() + 1, heading.begin(), heading.end());
  for (const std::string& line : lines)
    if (!printer->write(line + "\r\n")) break;
  printer->write("\r\r\n");
  const bool ok = printer->close();
  // Whatever the printer command did, the screen is the program's again.
  con().repaint();
  if (!ok) printingFailed(printer->failure());
}

}  // namespace systutor
