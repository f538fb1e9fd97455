/*
 * Passes studentsMain, the program's name and its usage text to orv::runProgram, and returns that
 * call's result as the exit code.
 */
#include "console/students/students.h"
#include "platform/run_program.h"

int main(int argc, char** argv) {
  return orv::runProgram(argc, argv, "students",
                         "Usage: students\n"
                         "Keeps a list of students: add, delete, browse, search, and write it to\n"
                         "the file N_251 in the current directory or load a list file.\n",
                         students::studentsMain);
}
