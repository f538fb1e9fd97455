// zadanie: the teacher's command for the task and answer files of linalg
// (see tools/zadanie_cli.h).
#include <iostream>
#include <string>
#include <vector>

#include "orvandel/version.h"
#include "platform/command_line.h"
#include "tools/zadanie_cli.h"

int main(int argc, char** argv) {
  orv::startMessages();
  if (orvandel::asksForVersion(argc, argv)) {
    std::cout << orvandel::versionLine("zadanie") << std::endl;
    return 0;
  }
  return tools::zadanieMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
