/*
 * Passes the usage text and tabcalcMain to orv::runProgram and returns its result as the exit
 * status; the tables, the screen and the keys are all handled below tabcalcMain.
 */
#include "common/messages.h"
#include "platform/run_program.h"
#include "tabcalc/program.h"

int main(int argc, char** argv) {
  return orv::runProgram(
      argc, argv, "tabcalc",
      orv::trLater("Usage: tabcalc [OPTION]...\n"
                   "A table calculator: a data table of 40 x 40 whole numbers and a template\n"
                   "table of 6 x 6 formulas applied at the current data cell (F4), with key\n"
                   "macros (F5, F6, F7) and both tables saved (F8) and loaded (F9) by name.\n"
                   "F2 and F3 switch between the tables, Ctrl-C ends.\n"),
      tabcalc::tabcalcMain);
}
