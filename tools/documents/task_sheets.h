// The task sheets of a class: one part per student, starting on a new page,
// with the name, the date, and each task's statement and matrix with room
// to write beside it.
//
// A class folder holds a folder per student with its task files Zadanie<c>
// and, when known, the student's name in name.txt (UTF-8, one line); a
// folder that holds task files itself is taken as one student's. Folders
// without task files (the teacher's key/) are passed over.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "linalg/matrix/matrix_record.h"
#include "tools/documents/document.h"

namespace tools::documents {

struct StudentTasks {
  std::string name;  // UTF-8, from name.txt, else the folder's name
  std::vector<std::pair<std::string, linalg::MatrixRecord>> tasks;  // task character, record
};

// The students of a class folder in the order of their folders' names, or
// nullopt with *why when the folder cannot be read, holds no task file, or
// a task file cannot be read.
std::optional<std::vector<StudentTasks>> readClass(const std::string& folder, std::string* why);

Document sheetsDocument(const std::vector<StudentTasks>& students, const std::string& date);

// Today's date as "dd.mm.yyyy" in local time.
std::string today();

}  // namespace tools::documents
