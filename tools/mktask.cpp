// mktask: the older name of "zadanie make" and "zadanie show".
//
//   mktask SOURCE TASKFILE   write TASKFILE (one 453-byte record)
//   mktask --show FILE       print every record of FILE
#include <iostream>
#include <string>
#include <vector>

#include "tools/zadanie_cli.h"

int main(int argc, char** argv) {
  return tools::mktaskMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
