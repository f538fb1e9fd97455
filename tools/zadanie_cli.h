// The teacher's command zadanie and its older name mktask, as functions of
// their arguments (without the program name) and their output streams, so
// that the tests run them in-process.
//
//   zadanie make [--no-check] SOURCE TASKFILE   mktask [--no-check] SOURCE TASKFILE
//   zadanie show FILE                           mktask --show FILE
//   zadanie check TASKFILE ANSWERFILE
//   zadanie grade [OPTION...] CLASSDIR [ANSWER...]   (tools/reports/grade_command.h)
//   zadanie grade [OPTION...] TASKDIR ANSWER...
//   zadanie generate KIND ... OUTDIR  (tools/generate/generate_command.h)
//
// Exit codes: 0 done (check: every check says success; grade: every answer
// graded), 1 a source with errors or a statement that asks for no check
// (make), a file too short or a verdict other than success (check), an
// answer that could not be graded (grade), 2 a bad
// argument or a path that is not a regular file (check: any file that cannot
// be read).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

// Standard input (grade's list of answers, '-') is std::cin, or `in`.
int zadanieMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int zadanieMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);
int mktaskMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
