// mktask: the older name of "zadanie make" and "zadanie show".
//
//   mktask SOURCE TASKFILE   write TASKFILE (one 453-byte record)
//   mktask --show FILE       print every record of FILE
#include <iostream>
#include <string>
#include <vector>

#include "orvandel/version.h"
#include "platform/command_line.h"
#include "tools/zadanie_cli.h"

int main(int argc, char** argv) {
  orv::startMessages();
  if (orvandel::asksForVersion(argc, argv)) {
    std::cout << orvandel::versionLine("mktask") << std::endl;
    return 0;
  }
  return tools::mktaskMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
