#include "common/messages.h"
#include "linalg/program.h"
#include "platform/run_program.h"

int main(int argc, char** argv) {
  orv::ProgramStart start;
  start.commonOptions = orv::kPrinterOptions | orv::kRecordsOption;
  return orv::runProgram(
      argc, argv, "linalg",
      orv::trLater("Usage: linalg [OPTION]...\n"
                   "The linear-algebra workbench. At the prompt type the task character c;\n"
                   "the task is read from the file Zadanie<c> in the current directory and\n"
                   "the fair copy is saved to Alo<c> at the end of work.\n"),
      linalg::linalgMain, start);
}
