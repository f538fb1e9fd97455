#include "tools/documents/worked_solution.h"

#include <array>
#include <memory>
#include <utility>

#include "common/cp866.h"
#include "common/messages.h"
#include "linalg/checks/answer_checks.h"
#include "linalg/experts/expert_framework.h"
#include "linalg/experts/experts.h"
#include "linalg/matrix/polynomial.h"
#include "linalg/workbench/startup.h"
#include "linalg/workbench/state.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "tools/documents/matrix_view.h"

namespace tools::documents {

namespace {

// Enter at every wait, typed ahead as the run reads them: the student who
// goes on to the end.
constexpr std::string_view kEnters = "<Enter*64>";

// Thrown by the observer to end a run that will not end by itself.
struct RunHalted {
  RunEnd end;
};

std::vector<std::string> screenLines(const std::vector<std::string_view>& cp866) {
  std::vector<std::string> lines;
  for (std::string_view line : cp866)
    lines.push_back(screenText(line));
  return lines;
}

// Records the waits of a run.
class StepRecorder {
 public:
  explicit StepRecorder(std::vector<WorkedStep>& steps) : steps_(steps) {}

  void seen(const linalg::ExpertWait& wait) {
    using linalg::ExpertWait;
    WorkedStep step;
    switch (wait.kind) {
      case ExpertWait::Kind::Theory:
        step.kind = WorkedStep::Kind::Theory;
        step.lines = screenLines(wait.lines);
        break;
      case ExpertWait::Kind::Message:
        step.kind = WorkedStep::Kind::Message;
        step.lines = screenLines(wait.lines);
        step.warning = wait.red;
        break;
      case ExpertWait::Kind::Step:
        if (linalg::wb().draftCurrent != nullptr) step = stepOf(*linalg::wb().draftCurrent);
        break;
    }
    if (!steps_.empty() && sameStep(steps_.back(), step)) {
      // The run waits on the same picture again: once more may be a pause,
      // a third time it goes round without end.
      if (++repeats_ >= 2) throw RunHalted{RunEnd::Repeats};
      return;
    }
    repeats_ = 0;
    if (steps_.size() >= static_cast<std::size_t>(kMaxWaits)) throw RunHalted{RunEnd::TooLong};
    const linalg::MatrixRecord* current = linalg::wb().draftCurrent;
    if (step.kind == WorkedStep::Kind::Step && current != nullptr &&
        linalg::isPolynomialLine(current->text()))
      polynomial_ = *current;
    steps_.push_back(std::move(step));
  }

  // The last matrix whose text line held a polynomial ("F(x)=...").
  const std::optional<linalg::MatrixRecord>& polynomial() const { return polynomial_; }

 private:
  static WorkedStep stepOf(const linalg::MatrixRecord& m) {
    const linalg::WorkbenchState& s = linalg::wb();
    WorkedStep step;
    step.kind = WorkedStep::Kind::Step;
    step.comment = lineOf(m);
    step.matrices.push_back(viewOf(m, {.marks = true, .augmented = s.augmentedView}));
    if (s.pairedMode == '1' && m.next != nullptr)
      step.matrices.push_back(viewOf(*m.next, {.marks = false}));
    return step;
  }
  static bool sameStep(const WorkedStep& a, const WorkedStep& b) {
    return a.kind == b.kind && a.comment == b.comment && a.lines == b.lines &&
           a.warning == b.warning && a.matrices == b.matrices;
  }

  std::vector<WorkedStep>& steps_;
  int repeats_ = 0;
  std::optional<linalg::MatrixRecord> polynomial_;
};

// Restores the observer of the waits on every way out.
class ObserverScope {
 public:
  explicit ObserverScope(linalg::WaitObserver observer)
      : previous_(linalg::observeWaits(std::move(observer))) {}
  ~ObserverScope() { linalg::observeWaits(std::move(previous_)); }
  ObserverScope(const ObserverScope&) = delete;
  ObserverScope& operator=(const ObserverScope&) = delete;

 private:
  linalg::WaitObserver previous_;
};

RunEnd endOf(linalg::ExpertOutcome outcome) {
  switch (outcome) {
    case linalg::ExpertOutcome::TooLarge:
      return RunEnd::TooLarge;
    case linalg::ExpertOutcome::OutOfRecords:
      return RunEnd::OutOfRecords;
    case linalg::ExpertOutcome::Finished:
    case linalg::ExpertOutcome::Left:
      break;
  }
  return RunEnd::Finished;
}

bool sameRecord(const linalg::MatrixRecord& a, const linalg::MatrixRecord& b) {
  return linalg::toImage(a) == linalg::toImage(b);
}

}  // namespace

std::optional<TaskKind> taskKindOf(std::string_view statement) {
  for (const linalg::AnswerCheck& check : linalg::answerChecks())
    if (linalg::asksFor(statement, check))
      return TaskKind{orv::fromCp866(check.keyword), check.layout.expert};
  return std::nullopt;
}

std::optional<WorkedSolution> solveTask(const linalg::MatrixRecord& task, std::string* why) {
  const std::optional<TaskKind> kind = taskKindOf(task.text());
  if (!kind) {
    if (why != nullptr)
      *why = orv::tr("the statement of the task names no kind of task that has an expert");
    return std::nullopt;
  }
  WorkedSolution solution;
  solution.statement = lineOf(task);
  solution.keyword = kind->keyword;
  solution.expert = kind->expert;
  solution.task =
      viewOf(task, {.marks = false, .augmented = kind->expert == linalg::kSystemExpert});

  // The workbench on a console without a screen, pauses never slept.
  orv::Settings settings;
  settings.fast = true;
  auto backend = std::make_unique<orv::HeadlessBackend>(kEnters);
  orv::HeadlessBackend& keys = *backend;
  keys.setBeforeKeyHook([&keys](std::size_t) {
    if (keys.keysLeft() < 8) keys.addKeys(kEnters);
  });
  orv::Console console(std::move(backend));
  StepRecorder recorder(solution.steps);
  const orv::RunResult run = orv::runOnConsole(console, settings, [&](const orv::Settings&) {
    // The screen as start-up clears it, and the workbench on the task.
    console.startTextMode();
    console.window(1, 2, 80, 24);
    console.clrScr();
    linalg::startWorkbench(task);
    const ObserverScope observing([&recorder](const linalg::ExpertWait& w) { recorder.seen(w); });
    try {
      solution.end = endOf(linalg::expertOf(kind->expert)(*linalg::wb().draftCurrent));
    } catch (const RunHalted& halted) {
      solution.end = halted.end;
    }
    return 0;
  });
  if (run.scriptEnded) solution.end = RunEnd::TooLong;

  // The fair copy: what the run put there, the last polynomial the run
  // showed (the checks of the eigenvalues look for it), and the matrix at
  // work as the student copies it at the last step.
  for (const linalg::MatrixRecord* m = linalg::wb().fairFirst; m != nullptr; m = m->next)
    solution.fairCopy.push_back(*m);
  const linalg::MatrixRecord* last = linalg::wb().draftCurrent;
  if (recorder.polynomial() && (last == nullptr || !sameRecord(*recorder.polynomial(), *last)) &&
      !sameRecord(*recorder.polynomial(), solution.fairCopy.back()))
    solution.fairCopy.push_back(*recorder.polynomial());
  if (last != nullptr && !sameRecord(*last, solution.fairCopy.back()))
    solution.fairCopy.push_back(*last);
  for (linalg::MatrixRecord& m : solution.fairCopy)
    m.next = m.prev = nullptr;
  solution.grade = gradeRecords(task, solution.fairCopy);
  return solution;
}

}  // namespace tools::documents
