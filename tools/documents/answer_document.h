// A student's answer file as a document: the task, every fair-copy record
// in order with its text line and matrix, the verdict of the checks and
// whether the expert was used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "linalg/matrix/matrix_record.h"
#include "tools/answer_grading.h"
#include "tools/documents/document.h"

namespace tools::documents {

struct StudentAnswer {
  std::string fileName;                    // UTF-8, made safe to show
  std::vector<linalg::MatrixRecord> fair;  // the records in order, repaired; not empty
  // The expert runs of the session that wrote the file, when the file
  // carries the workbench's mark.
  std::optional<std::uint32_t> expertRuns;
  // The task as set, when the teacher gave it; else the first record stands for it.
  std::optional<linalg::MatrixRecord> task;
};

// Reads an answer file; nullopt with *why when it cannot be read, holds no
// whole record, ends with a part of one or holds more than a fair copy.
std::optional<StudentAnswer> readStudentAnswer(const std::string& path, std::string* why);

Document answerDocument(const StudentAnswer& answer);

}  // namespace tools::documents
