// The kinds of task that zadanie generate makes: one row per kind, joining
// its statement (which names its check by the check's keyword), the shapes
// it allows, the builder of its candidates, the expert that certifies them
// and where that expert leaves its result.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "linalg/experts/experts.h"
#include "linalg/matrix/matrix_record.h"
#include "tools/generate/task_builders.h"

namespace tools::generate {

// What a size given on the command line means for a kind.
enum class SizeMeaning {
  Square,  // --size n: n x n
  System,  // --size n: n equations in n unknowns, n x (n+1)
  Any,     // --size n: n x n, and --rows/--cols give any other shape
};

struct TaskKind {
  std::string_view name;       // as typed after "zadanie generate"
  std::string_view statement;  // code page 866, with the keyword of its check
  SizeMeaning sizes;
  Shape defaultShape;
  // Why `shape` does not suit the kind (English, for the command line);
  // nullptr when it does. Shapes are already within 1..6.
  const char* (*refuse)(Shape shape);
  Builder build;
  linalg::ExpertOutcome (*expert)(linalg::MatrixRecord& m);
  // The fair copy after the task (its last record the answer) in the forms
  // the checks accept, read from the workbench after a finished run of the
  // expert on `task`; empty when the run left no result.
  std::vector<linalg::MatrixRecord> (*answer)(const linalg::MatrixRecord& task);
};

std::span<const TaskKind> taskKinds();
const TaskKind* findTaskKind(std::string_view name);
// The names of every kind, separated by ", ".
std::string taskKindNames();

// The task record of a kind: its statement and the cells of `cells`.
linalg::MatrixRecord taskRecord(const TaskKind& kind, const IntMatrix& cells);

}  // namespace tools::generate
