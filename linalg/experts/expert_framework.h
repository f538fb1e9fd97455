// What every expert shares: the run with its counter and its end, the theory
// pages and their prompt line, the step wait with its copy into the fair copy,
// the refusals and closing messages, and the stop when the exact arithmetic
// can no longer be trusted.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/cp866.h"
#include "common/fraction.h"
#include "common/keys.h"
#include "linalg/experts/experts.h"
#include "linalg/matrix/matrix_record.h"
#include "linalg/workbench/state.h"

namespace linalg {

// A log line from code page 866 pieces, numbers and fractions.
inline void appendPart(std::string& out, std::string_view text) {
  out += text;
}
inline void appendPart(std::string& out, int n) {
  out += std::to_string(n);
}
void appendPart(std::string& out, orv::Fraction f);
template <typename... Parts>
std::string logText(const Parts&... parts) {
  std::string out;
  (appendPart(out, parts), ...);
  return out;
}

// What a run shows the student where it waits for a key, for an observer
// that follows a run without a screen. A step is draftCurrent as it stands
// (its text line is the comment, its marks and multipliers the rows or
// columns at work); a theory page and a message give their lines (code page
// 866) and a message whether it stands on red.
struct ExpertWait {
  enum class Kind { Theory, Step, Message };
  Kind kind;
  std::vector<std::string_view> lines;
  bool red = false;
};
// Called at every wait of the runs that follow, before the key is read; an
// empty observer (the default) sees nothing. Returns the observer it
// replaces. The observer may throw to end the run at that wait.
using WaitObserver = std::function<void(const ExpertWait&)>;
WaitObserver observeWaits(WaitObserver observer);
// Tells the observer that the run waits at a step; the step waits call it,
// and so does a run that reads its key there itself.
void reportStep();

// The closing message of an expert whose task was solved before it was
// called (it had nothing to demonstrate).
inline constexpr std::string_view kAlreadySolved = [] {
  using namespace orv::literals;
  return "Задача уже решена. Прошу ко мне в таких случаях необращаться. Будьте здоровы!"_cp;
}();

// Thrown inside a run to end it at once with `outcome`, after its notice
// was given; the run's boundary (runExpert) catches it.
struct ExpertStop {
  ExpertOutcome outcome;
};

// Runs one expert: adds 1 to its counter, clears the wrap flag, runs `body`
// and returns how the run ended: what `body` returned, or the outcome of the
// stop that ended it. End at any key read of the run takes it to its end:
// every later wait goes on as Enter would (see readKey), and the last screen
// then waits for one key.
ExpertOutcome runExpert(ExpertKind kind, const std::function<ExpertOutcome()>& body);

// The outcome of a run that ends at a wait: Left when Esc ended that wait.
constexpr ExpertOutcome endedAt(bool escPressed) {
  return escPressed ? ExpertOutcome::Left : ExpertOutcome::Finished;
}

// Takes the outcome of an inner run (an expert that a run calls): an inner
// run stopped on its numbers or on the record budget has given its notice,
// and the calling run stops with the same outcome. Finished and Left are
// returned, for the caller to go on or end as its steps say.
ExpertOutcome passOnStop(ExpertOutcome inner);

// The notice of the numbers grown too large, shown and acknowledged, when
// any computation of the run wrapped; then the run stops (TooLarge).
void checkWrap();
// The notice of the spent record budget: the error beep, then the run stops
// (OutOfRecords).
[[noreturn]] void stopOnBudget();

// The prompt line under the fixed theory pages, in green at `line`.
void promptLine(int line);
// Writes the lines of a fixed page from (x, 1) of the panel on; the lines
// after the first start at column 1.
void theoryPage(std::initializer_list<std::string_view> cp866Lines, int x = 1);

// Blue (or red) wipe of the keyboard-and-theory panel and a message at
// (x, y); then one key. True when that key was Esc.
struct PanelText {
  int x;
  int y;
  std::string_view cp866;
};
bool panelMessage(bool red, std::initializer_list<PanelText> texts);
inline bool panelMessage(bool red, int x, int y, std::string_view cp866) {
  return panelMessage(red, {PanelText{x, y, cp866}});
}

// The line of the draft window just above row r of `m` (draftRowLine), where
// the step waits put the cursor.
int waitLine(const MatrixRecord& m, int r);

// Redraws the draft window with draftCurrent in view, and the titles.
void showDraft();

// Reads one key with the cursor at column 37 of draft line `line`. Esc:
// returns true. C or c copies draftCurrent into the fair copy and the run
// goes on; under a pager expert "?" and "/" open the pager again.
bool stepWait(int line);
// A key read inside a demonstration (no copy), cursor as for stepWait.
bool demoWait(int line);

// Copies draftCurrent after fairCurrent as the C command does.
void copyDraftToFair();

// The theory pager over the help text buffer's first lines; returns on Enter
// or Esc, true on Esc. Starts at wb().expert.pagerTop.
bool theoryPager();
// Puts a pager expert's theory page into the help buffer's first lines,
// with the prompt line after them.
void loadPagerPage(std::span<const std::string_view> cp866Lines);
// Starts a pager expert's page: its lines are already in the help buffer.
void startPager(int lines, int promptLine, int lastTop);

}  // namespace linalg
