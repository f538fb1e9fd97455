// The headless run of an expert on a candidate task, and its judgement.
#include "tools/generate/certification.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "common/fraction.h"
#include "linalg/checks/answer_checks.h"
#include "linalg/workbench/startup.h"
#include "linalg/workbench/state.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/program.h"
#include "platform/settings.h"

namespace tools::generate {

using linalg::MatrixRecord;
using linalg::wb;

namespace {

// Thrown from a key read to end a run that can no longer be certified.
struct RunAbandoned {};

// The keyboard of a certification run: Enter at every wait, and before each
// key a look at what the expert has shown; the screen itself is never
// looked at.
class EnterKeys final : public orv::ConsoleBackend {
 public:
  explicit EnterKeys(std::function<bool()> beforeKey)
      : enter_(orv::parseKeyScript("<Enter>").front()), beforeKey_(std::move(beforeKey)) {}

  void present(const orv::ScreenBuffer&, int, int) override {}
  orv::PcKey readKey() override {
    if (++keys_ > Certifier::kMaxKeys || !beforeKey_()) throw RunAbandoned{};
    return enter_;
  }
  bool keyWaiting() override { return true; }
  void waitKey() override {}
  void flushKeys() override {}
  void sound(const orv::SoundEvent&) override {}
  void restart() { keys_ = 0; }

 private:
  orv::PcKey enter_;
  std::function<bool()> beforeKey_;
  int keys_ = 0;
};

int digits(std::int64_t v) {
  int n = 1;
  for (v = v < 0 ? -v : v; v >= 10; v /= 10)
    ++n;
  return n;
}

// The cells of a record as last judged, so that a record that did not change
// since the last wait is not judged again.
struct Seen {
  const MatrixRecord* record;
  std::int16_t rows, columns;
  decltype(MatrixRecord::numerators) numerators;
  decltype(MatrixRecord::denominators) denominators;
  bool same(const MatrixRecord& m) const {
    return rows == m.rows && columns == m.columns && numerators == m.numerators &&
           denominators == m.denominators;
  }
};

}  // namespace

Refusal judgeCells(const MatrixRecord& m, std::int64_t maxEntry) {
  const int rows = std::clamp<int>(m.rows, 0, linalg::kMaxSize);
  const int columns = std::clamp<int>(m.columns, 0, linalg::kMaxSize);
  const int width = std::max<int>(1, m.cellWidth);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) {
      const auto [n, d] = orv::lowestTerms(m.num(r, c), m.den(r, c));
      if ((n < 0 ? -n : n) > maxEntry || d > maxEntry) return Refusal::TooLarge;
      const int shown = (n < 0 ? 1 : 0) + digits(n) + (d != 1 && n != 0 ? 1 + digits(d) : 0);
      if (shown >= width) return Refusal::TooWide;
    }
  return Refusal::None;
}

struct Certifier::Session {
  orv::Settings settings;
  EnterKeys* keys = nullptr;
  std::unique_ptr<orv::Console> console;
  std::vector<Seen> seen;
  Refusal broken = Refusal::None;
  std::int64_t maxEntry = 0;

  // Judges every draft matrix that changed since the last wait.
  bool drawnSoFarIsNice() {
    for (const MatrixRecord* m = wb().draftFirst; m != nullptr; m = m->next) {
      auto at =
          std::find_if(seen.begin(), seen.end(), [m](const Seen& s) { return s.record == m; });
      if (at != seen.end() && at->same(*m)) continue;
      if (const Refusal r = judgeCells(*m, maxEntry); r != Refusal::None) {
        broken = r;
        return false;
      }
      const Seen now{m, m->rows, m->columns, m->numerators, m->denominators};
      if (at == seen.end())
        seen.push_back(now);
      else
        *at = now;
    }
    return true;
  }

  // The expert of `kind` on `task` from the workbench's start, on the
  // current console: the records it leaves as the answer, or nothing with
  // the reason in `refusal`.
  std::optional<std::vector<MatrixRecord>> run(const TaskKind& kind, const MatrixRecord& task,
                                               Refusal& refusal) {
    linalg::startWorkbench(task);
    seen.clear();
    broken = Refusal::None;
    keys->restart();
    linalg::ExpertOutcome outcome = linalg::ExpertOutcome::Left;
    try {
      outcome = kind.expert(*wb().draftCurrent);
    } catch (const RunAbandoned&) {
      refusal = broken == Refusal::None ? Refusal::NotFinished : broken;
      return std::nullopt;
    }
    if (outcome != linalg::ExpertOutcome::Finished) {
      refusal = Refusal::NotFinished;
      return std::nullopt;
    }
    if (!drawnSoFarIsNice()) {
      refusal = broken;
      return std::nullopt;
    }
    std::vector<MatrixRecord> answer = kind.answer(task);
    if (answer.empty()) {
      refusal = Refusal::NoResult;
      return std::nullopt;
    }
    return answer;
  }
};

Certifier::Certifier(std::int64_t maxEntry)
    : session_(std::make_unique<Session>()), maxEntry_(maxEntry) {
  Session& s = *session_;
  s.maxEntry = maxEntry;
  s.settings.fast = true;
  auto keys = std::make_unique<EnterKeys>([&s] { return s.drawnSoFarIsNice(); });
  s.keys = keys.get();
  s.console = std::make_unique<orv::Console>(std::move(keys));
}

Certifier::~Certifier() = default;

std::optional<std::vector<MatrixRecord>> Certifier::certify(const TaskKind& kind,
                                                            const MatrixRecord& task) {
  Session& s = *session_;
  refusal_ = judgeCells(task, maxEntry_);
  if (refusal_ != Refusal::None) return std::nullopt;

  std::optional<std::vector<MatrixRecord>> answer;
  orv::runOnConsole(*s.console, s.settings, [&](const orv::Settings&) {
    answer = s.run(kind, task, refusal_);
    return 0;
  });
  // The workbench's windows are the session console's.
  linalg::resetWorkbench();
  if (!answer) return std::nullopt;
  for (MatrixRecord& m : *answer)
    m.next = m.prev = nullptr;

  std::vector<MatrixRecord> fair{task};
  fair.insert(fair.end(), answer->begin(), answer->end());
  const linalg::AnswerRecords records{task, std::span<const MatrixRecord>(fair)};
  for (const linalg::AnswerCheck& check : linalg::checksAskedFor(task.text())) {
    if (linalg::judgeAnswer(check, records).code != linalg::kVerdictRight) {
      refusal_ = Refusal::CheckRefused;
      return std::nullopt;
    }
  }
  refusal_ = Refusal::None;
  return answer;
}

}  // namespace tools::generate
