// zadanie grade: the arguments, where the answers come from (files,
// folders searched through, a list on standard input) and the reports.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools::reports {

// The usage text of zadanie grade, in the user's language.
const char* gradeUsage();

// zadanie grade with its arguments (after "grade"); the exit code.
int gradeCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);

}  // namespace tools::reports
