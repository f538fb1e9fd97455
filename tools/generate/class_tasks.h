// The tasks of a class: one certified task of a kind for every student, no
// two alike, the same for the same seed on every machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "linalg/matrix/matrix_record.h"
#include "tools/generate/task_kinds.h"

namespace tools::generate {

struct GeneratedTask {
  linalg::MatrixRecord task;
  // The fair copy after the task that the checks accept; its last record is
  // the answer.
  std::vector<linalg::MatrixRecord> answer;
};

struct ClassTaskRequest {
  const TaskKind* kind = nullptr;
  Shape shape;
  int count = 0;
  std::uint64_t seed = 0;
  std::int64_t maxEntry = 99;
};

// Candidates drawn for each task asked for before the generation gives up.
inline constexpr int kCandidatesPerTask = 400;

// `request.count` tasks, in the order of the students; nothing, with the
// reason in *why, when the candidates drawn did not give as many distinct
// certified tasks (a bound or a size too tight for the kind).
std::optional<std::vector<GeneratedTask>> generateClassTasks(const ClassTaskRequest& request,
                                                             std::string* why);

}  // namespace tools::generate
