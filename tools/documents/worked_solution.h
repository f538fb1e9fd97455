// The worked solution of a task: the expert of the task's kind run without
// a screen, exactly as the student meets it at F8 on the task (the same
// texts, the same steps, the same stops), with every wait it made recorded,
// and the answer it leaves checked by the checks of the workbench.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "linalg/matrix/matrix_record.h"
#include "linalg/workbench/expert_kind.h"
#include "tools/answer_grading.h"
#include "tools/documents/document.h"

namespace tools::documents {

// One wait of the run: what stood before the student when the expert waited
// for a key. Texts are UTF-8 as the screen shows them.
struct WorkedStep {
  enum class Kind { Theory, Step, Message };
  Kind kind = Kind::Step;
  std::string comment;               // Step: the text line of the matrix at work
  std::vector<std::string> lines;    // Theory: the page; Message: its lines
  bool warning = false;              // Message: it stands on red
  std::vector<MatrixView> matrices;  // Step: the matrix at work (and its partner in paired mode)
};

// How the run came to its end.
enum class RunEnd {
  Finished,      // its own end: the last step, a closing message or a refusal
  TooLarge,      // the numbers left the 32-bit range; the notice is the last step
  OutOfRecords,  // no record was left for a matrix it needed
  Repeats,       // it showed the same step again and again (the student must leave it)
  TooLong,       // it did not end within kMaxWaits waits
};

inline constexpr int kMaxWaits = 5000;

struct WorkedSolution {
  std::string statement;  // UTF-8
  std::string keyword;    // the keyword of the task's kind ("ранг")
  linalg::ExpertKind expert = linalg::kRankExpert;
  MatrixView task;
  std::vector<WorkedStep> steps;
  RunEnd end = RunEnd::Finished;
  // The fair copy the student leaves by copying the expert's last matrix
  // (after what the expert copied itself), and the checks on it.
  std::vector<linalg::MatrixRecord> fairCopy;
  AnswerGrade grade;
};

// The keyword of the first kind of task that `statement` (code page 866)
// asks for, and the expert of that kind; nullopt when it asks for none.
struct TaskKind {
  std::string keyword;  // UTF-8
  linalg::ExpertKind expert;
};
std::optional<TaskKind> taskKindOf(std::string_view statement);

// Runs the expert of the task's kind on `task` (read from a task file and
// repaired). nullopt, with the reason in *why, when the statement names no
// kind of task that has an expert.
std::optional<WorkedSolution> solveTask(const linalg::MatrixRecord& task, std::string* why);

// The worked solution as a document: the task, the theory, every step with
// its matrices, the stop where the expert stopped, and the result with the
// answer in the fair-copy form and the checks' verdict.
Document solutionDocument(const WorkedSolution& solution);

}  // namespace tools::documents
