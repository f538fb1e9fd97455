// What the tests of zadanie share: a run of the command in-process, and a
// reader of the CSV it writes (csv_reader.h).
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tools/tests/csv_reader.h"
#include "tools/zadanie_cli.h"

namespace tools::testing {

struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

// zadanie with `args`, `input` on its standard input.
inline ToolRun zadanie(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int code = zadanieMain(args, in, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace tools::testing
