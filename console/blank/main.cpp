#include "console/blank/blank.h"

int main(int argc, char** argv) {
  return orv::runProgram(argc, argv, "blank",
                         "Usage: blank [anything]\n"
                         "Clears the screen and ends with exit code 0; arguments are ignored.\n",
                         blank::blankMain);
}
