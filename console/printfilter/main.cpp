/*
 * Program entry that passes its arguments on and returns the resulting exit code.
 */
#include "console/printfilter/printfilter.h"

int main(int argc, char** argv) {
  return printfilter::printfilterMain(argc, argv);
}
