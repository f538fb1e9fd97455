/*
 * Passes faculty::facultyMain to orv::runProgram with the command line, name and usage text; the
 * value returned becomes the exit code.
 */
#include "common/messages.h"
#include "console/faculty/faculty.h"
#include "platform/run_program.h"

int main(int argc, char** argv) {
  return orv::runProgram(
      argc, argv, "faculty",
      orv::trLater("Usage: faculty [OPTION]...\n"
                   "Builds a university with its chain of faculties, shows the name of the\n"
                   "second faculty and waits for a key.\n"),
      faculty::facultyMain);
}
