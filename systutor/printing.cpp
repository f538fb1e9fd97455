#include <memory>

#include "common/cp866.h"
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

void printRun(const std::string& firstLine) {
  std::unique_ptr<orv::PrintStream> printer = orv::openPrinter("LPT1");
  if (!printer) return;
  for (const std::string& line : printoutLines(tutor(), firstLine))
    if (!printer->write(line + "\r\n")) break;
  printer->write("\r\r\n");
  printer->close();
}

}  // namespace systutor
