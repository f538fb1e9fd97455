// The teacher's command zadanie and its older name mktask, as functions of
// their arguments (without the program name) and their output streams, so
// that the tests run them in-process.
//
//   zadanie make SOURCE TASKFILE      mktask SOURCE TASKFILE
//   zadanie show FILE                 mktask --show FILE
//   zadanie check TASKFILE ANSWERFILE
//   zadanie grade [--csv] TASKDIR ANSWER...
//   zadanie generate KIND ... OUTDIR  (tools/generate/generate_command.h)
//
// Exit codes: 0 done (check: every check says success; grade: every answer
// graded), 1 a source with errors, a file too short or a verdict other than
// success (check), an answer that could not be graded (grade), 2 a bad
// argument or a path that is not a regular file (check: any file that cannot
// be read).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

int zadanieMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int mktaskMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
