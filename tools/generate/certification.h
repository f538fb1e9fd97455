// Certifying a generated task: the expert of its kind runs on it without a
// screen, every wait answered with Enter, and the task is kept only when
//   - the expert came to its own end (no "too large" stop, no shortage of
//     records, no wait beyond kMaxKeys),
//   - every number of every matrix it showed, at every wait, and of the task
//     fits its cell with a blank to spare and is at most the bound in
//     numerator and denominator,
//   - and every check that the statement asks for accepts the expert's own
//     result, as the fair copy the kind's answer reader makes of it.
//
// Each run makes the Certifier's own headless console and fast settings
// current and puts back what was current before; the workbench state is
// reset before and after every run, so that no run sees another's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "linalg/matrix/matrix_record.h"
#include "tools/generate/task_kinds.h"

namespace tools::generate {

// Why a candidate was not certified.
enum class Refusal {
  None,
  NotFinished,   // the expert stopped, was left or ran out of keys
  TooWide,       // a number does not fit its cell
  TooLarge,      // a numerator or denominator beyond the bound
  NoResult,      // the expert left no result where its kind looks
  CheckRefused,  // a check did not accept the expert's result
};

class Certifier {
 public:
  // Waits answered before a run counts as hanging.
  static constexpr int kMaxKeys = 20000;

  explicit Certifier(std::int64_t maxEntry);
  ~Certifier();
  Certifier(const Certifier&) = delete;
  Certifier& operator=(const Certifier&) = delete;

  // The fair copy after the task (last record the answer) when `task`
  // is certified for `kind`; nothing, with the reason in refusal(), when not.
  std::optional<std::vector<linalg::MatrixRecord>> certify(const TaskKind& kind,
                                                           const linalg::MatrixRecord& task);
  Refusal refusal() const { return refusal_; }

 private:
  struct Session;
  std::unique_ptr<Session> session_;
  std::int64_t maxEntry_;
  Refusal refusal_ = Refusal::None;
};

// Whether every cell of `m` (within its rows and columns) fits its cell width
// with a blank to spare and is at most `maxEntry` in numerator and
// denominator, in lowest terms; else which of the two it breaks.
Refusal judgeCells(const linalg::MatrixRecord& m, std::int64_t maxEntry);

}  // namespace tools::generate
