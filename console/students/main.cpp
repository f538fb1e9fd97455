/*
 * Hands the command line, the program's name, its usage text and studentsMain to runProgram and
 * returns the exit code that gives.
 */
#include "common/messages.h"
#include "console/students/students.h"
#include "platform/run_program.h"

int main(int argc, char** argv) {
  return orv::runProgram(
      argc, argv, "students",
      orv::trLater("Usage: students [OPTION]...\n"
                   "Keeps a list of students: add, delete, browse, search, and write it to\n"
                   "the file N_251 in the current directory or load a list file.\n"),
      students::studentsMain);
}
