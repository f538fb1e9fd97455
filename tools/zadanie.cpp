// zadanie: the teacher's command for the task and answer files of linalg
// (see tools/zadanie_cli.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/zadanie_cli.h"

int main(int argc, char** argv) {
  return tools::zadanieMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
