// Grading a class into its reports: the rows to a stream as they are graded
// (the readable table with its summary and totals, or CSV), and on request
// the spreadsheet, the Moodle import and the HTML page, each written whole
// at the end through the safe replace.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/answer_grading.h"

namespace tools::reports {

enum class GradeFormat { Table, Csv };

// The report files asked for; an empty path asks for none.
struct ReportFiles {
  std::string xlsx;
  std::string moodle;
  std::string html;
};

struct GradeResult {
  ClassSummary summary;
  std::vector<std::string> fileErrors;  // one per report file that could not be written
};

// `everyStudent` names the students' folders that stand in the totals and
// the reports whether or not they answered (the folders of a class folder).
GradeResult writeClassGrades(std::ostream& out, GradeFormat format, const TaskPlace& tasks,
                             const std::vector<std::string>& answerPaths,
                             const ReportFiles& files = {},
                             const std::vector<std::string>& everyStudent = {});

// The students' folders of a class folder (those that hold a task file), in
// the order of their names; empty for a folder that is not a class folder.
std::vector<std::string> studentFolders(const std::string& classFolder);

// Every answer file (named Alo and one character) under `folder` and its
// subfolders, in the order of their paths; links to folders are not
// followed. *why tells of a folder that could not be read.
std::vector<std::string> answersUnder(const std::string& folder, std::string* why);

}  // namespace tools::reports
