// The commands of zadanie that write documents:
//
//   zadanie solve TASKFILE [--html FILE] [--tex FILE]
//   zadanie sheet DIR [--html FILE] [--tex FILE] [--date DATE]
//   zadanie show FILE [--html OUT] [--tex OUT] [--task TASKFILE]
//
// Each takes its arguments without the command's name. Exit codes: 0 done,
// 1 an input that cannot be used (not a task file, no expert for its kind,
// an unreadable file) or an output that cannot be written, 2 a bad argument
// or a path that is not a regular file. A document is written whole by safe
// replace or not at all.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools::documents {

extern const char* const kSolveUsage;
extern const char* const kSheetUsage;
// The part of show's usage that tells of its documents.
extern const char* const kShowDocumentUsage;

int solveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int sheetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// Whether show's arguments ask for a document (--html or --tex).
bool showsDocument(const std::vector<std::string>& args);
int showDocumentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools::documents
