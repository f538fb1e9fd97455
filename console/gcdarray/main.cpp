/*
 * Runs gcdarray::gcdarrayMain through orv::runProgram; the usage text repeats the limits 2..20 and
 * 1..32769 from gcdarray.h, so change them together.
 */
#include "common/messages.h"
#include "console/gcdarray/gcdarray.h"
#include "platform/run_program.h"

int main(int argc, char** argv) {
  return orv::runProgram(
      argc, argv, "gcdarray",
      orv::trLater("Usage: gcdarray [OPTION]...\n"
                   "Asks for a count n (2..20) and n numbers (1..32769) and shows their\n"
                   "greatest common divisor as Nod(...)=g.\n"),
      gcdarray::gcdarrayMain);
}
