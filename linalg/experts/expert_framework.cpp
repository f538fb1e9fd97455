/*
 * Carries an expert run from its start to its outcome, together with the pages, messages and key
 * waits on the way. A stop is thrown as ExpertStop, caught by the innermost runExpert and turned
 * into an outcome, which passOnStop throws again in the calling run. The waits tell the observer
 * what is on show before they read a key. Nested runs share one ExpertRun in the workbench state,
 * and a pager expert must call loadPagerPage, startPager and theoryPager in that order.
 */
#include "linalg/experts/expert_framework.h"

#include <algorithm>

#include "common/cp866.h"
#include "common/fraction.h"
#include "common/line_input.h"
#include "linalg/experts/experts.h"
#include "linalg/workbench/menu_texts.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/window_commands.h"
#include "platform/console.h"

namespace linalg {

using namespace orv::literals;

namespace {

WaitObserver& waitObserver() {
  static WaitObserver observer;
  return observer;
}

void report(const ExpertWait& wait) {
  if (waitObserver()) waitObserver()(wait);
}

}  // namespace

WaitObserver observeWaits(WaitObserver observer) {
  // Handing back the former observer lets a caller put it in place again afterwards.
  return std::exchange(waitObserver(), std::move(observer));
}

void reportStep() {
  report({ExpertWait::Kind::Step, {}});
}

void appendPart(std::string& out, orv::Fraction f) {
  out += orv::formatFraction(f);
}

ExpertOutcome runExpert(ExpertKind kind, const std::function<ExpertOutcome()>& body) {
  WorkbenchState& s = wb();
  auto& uses = s.expertUses[static_cast<size_t>(kind)];
  // Counted in unsigned 16 bits, so 32767 is followed by -32768.
  uses = static_cast<int16_t>(static_cast<uint16_t>(uses) + 1u);
  ExpertRun& e = wb().expert;
  // An inner run (the determinant inside the characteristic polynomial) has
  // no pager of its own; the outer one gets its pager back afterwards.
  const ExpertRun outer = e;
  // Keeps "?" in an inner run from opening the theory of the outer one.
  e.pagerActive = false;
  // An inner run clears the flag as well, so a caller has to checkWrap its own results before it
  // starts one.
  orv::clearArithmeticWrapped();
  ExpertOutcome outcome = ExpertOutcome::Finished;
  ++e.depth;
  try {
    outcome = body();
  } catch (const ExpertStop& stop) {
    outcome = stop.outcome;
  } catch (...) {
    --e.depth;
    throw;
  }
  --e.depth;
  if (e.depth == 0 && e.toEnd) {
    // A run taken to its end with End: its last screen, the closing message
    // included, stays until a key is pressed.
    e.toEnd = false;
    // toEnd must be false by now, or this read would go on as Enter instead of waiting.
    readKey();
  }
  // Only the pager fields are copied back. Restoring the whole of outer would lose a toEnd set by
  // End inside the inner run, which has to reach the outermost run.
  e.pagerActive = outer.pagerActive;
  e.pagerLines = outer.pagerLines;
  e.pagerPrompt = outer.pagerPrompt;
  e.pagerLastTop = outer.pagerLastTop;
  e.pagerTop = outer.pagerTop;
  return outcome;
}

ExpertOutcome passOnStop(ExpertOutcome inner) {
  if (inner == ExpertOutcome::TooLarge || inner == ExpertOutcome::OutOfRecords)
    throw ExpertStop{inner};
  return inner;
}

// Tests a flag that stays set from the computation that wrapped, so one call can cover several
// operations. It belongs after a change and before its result is shown or built on.
void checkWrap() {
  if (!orv::arithmeticWrapped()) return;
  showDraft();
  panelMessage(true, 10, 3, "Числа слишком велики для точного счета. Эксперт остановлен."_cp);
  throw ExpertStop{ExpertOutcome::TooLarge};
}

void stopOnBudget() {
  orv::errorBeep();
  throw ExpertStop{ExpertOutcome::OutOfRecords};
}

void promptLine(int line) {
  selectInfo();
  orv::con().setTextAttr(0x02);
  putText(1, line, helpBuffer()[kHelpLines - 1]);
  orv::con().setTextAttr(0x07);
}

// Draws and reports the page but reads no key; the wait is left to the caller.
void theoryPage(std::initializer_list<std::string_view> lines, int x) {
  selectInfo();
  orv::con().setTextAttr(0x07);
  // The page is written line after line from (x, 1): the lines after the
  // first start at the left edge.
  int y = 1;
  for (std::string_view line : lines) {
    putText(y == 1 ? x : 1, y, line);
    ++y;
  }
  report({ExpertWait::Kind::Theory, std::vector<std::string_view>(lines)});
}

bool panelMessage(bool red, std::initializer_list<PanelText> texts) {
  selectInfo();
  wipe(red);
  orv::con().setTextAttr(0x07);
  // Written as a text window writes: a message too long for its line goes on
  // at the start of the next.
  for (const PanelText& t : texts) {
    orv::con().gotoXY(t.x, t.y);
    orv::con().write(t.cp866);
  }
  ExpertWait wait{ExpertWait::Kind::Message, {}, red};
  for (const PanelText& t : texts)
    wait.lines.push_back(t.cp866);
  // Reported before the read, so an observer that throws ends the run without a key being taken.
  report(wait);
  return readKey() == orv::key::Esc;
}

int waitLine(const MatrixRecord& m, int r) {
  return draftRowLine(m, r) - 1;
}

void showDraft() {
  // Scrolling comes first, as the redraw paints from the position it leaves.
  keepInView(1);
  redrawWindow(wb().draftWindow);
  updateTitles();
}

namespace {

orv::KeyCode readAt(int line) {
  orv::Console& c = orv::con();
  c.selectWindow(wb().draftWindow);
  c.gotoXY(37, std::clamp(line, 1, kWindowLines));
  reportStep();
  return readKey();
}

}  // namespace

bool demoWait(int line) {
  return readAt(line) == orv::key::Esc;
}

// One key ends the wait whatever it is: after a copy or a reopened theory page the run goes on
// without asking again.
bool stepWait(int line) {
  WorkbenchState& s = wb();
  const orv::KeyCode k = readAt(line);
  if (k == orv::key::Esc) return true;
  if (typedLetter('C') || typedLetter('c')) {
    copyDraftToFair();
  } else if (wb().expert.pagerActive && (k == '?' || k == '/')) {
    theoryPager();
    // Leaving the reopened page with Esc does not end the run.
    s.lastKey = orv::key::Enter;
    s.lastKeyExtended = false;
  }
  return false;
}

void copyDraftToFair() {
  WorkbenchState& s = wb();
  const int16_t active = s.activeWindow;
  // The copy takes its direction from the active window, so the draft is made active for the call
  // and the former focus put back after it.
  s.activeWindow = 1;
  copyBetweenWindows();
  if (active != 1) {
    s.activeWindow = active;
    updateTitles();
  }
}

namespace {

void drawPagerPage(int top) {
  const ExpertRun& e = wb().expert;
  orv::Console& c = orv::con();
  selectInfo();
  for (int line = 1; line <= 5; ++line) {
    // Help lines count from 1. With top = 9 the five panel lines show 9 to 13, so a prompt at 13
    // appears last, in green.
    const int index = top + line - 1;
    c.setTextAttr(index == e.pagerPrompt ? 0x02 : 0x07);
    clearFrom(1, line);
    // Cut to 76 characters to leave column 77 for the border and 78 for the arrows.
    if (index >= 1 && index <= kHelpLines) putText(1, line, helpBuffer()[index - 1].substr(0, 76));
    c.setTextAttr(0x07);
    putText(77, line, "│"_cp);
  }
  c.setTextAttr(0x04);
  putText(78, 2, top > 1 ? "\x18" : " ");
  putText(78, 4, top < e.pagerLastTop ? "\x19" : " ");
  c.setTextAttr(0x07);
}

}  // namespace

void loadPagerPage(std::span<const std::string_view> lines) {
  auto& help = helpBuffer();
  for (size_t i = 0; i < lines.size(); ++i)
    help[i] = std::string(lines[i]);
  help[lines.size()] = help[kHelpLines - 1];
}

void startPager(int lines, int prompt, int lastTop) {
  ExpertRun& e = wb().expert;
  e.pagerActive = true;
  e.pagerLines = lines;
  e.pagerPrompt = prompt;
  // At least 1, because the clamp in theoryPager needs an upper bound not below its lower one.
  e.pagerLastTop = std::max(1, lastTop);
  e.pagerTop = 1;
}

bool theoryPager() {
  ExpertRun& e = wb().expert;
  wipe(false);
  int top = std::clamp(e.pagerTop, 1, e.pagerLastTop);
  drawPagerPage(top);
  ExpertWait page{ExpertWait::Kind::Theory, {}};
  // Stops before pagerLines, which counts the prompt: of 13 lines the observer gets the 12 of
  // theory.
  for (int line = 1; line < e.pagerLines && line <= kHelpLines; ++line)
    page.lines.push_back(helpBuffer()[static_cast<size_t>(line - 1)]);
  report(page);
  orv::KeyCode k = 0;
  for (;;) {
    selectInfo();
    orv::con().gotoXY(78, 3);
    k = readKey();
    if (k == orv::key::Down && top < e.pagerLastTop) {
      drawPagerPage(++top);
    } else if (k == orv::key::Up && top > 1) {
      drawPagerPage(--top);
    } else if (k == orv::key::Enter || k == orv::key::Esc) {
      break;
    }
  }
  // Remembered so that "?" at a later step wait reopens the page where the student left it.
  e.pagerTop = top;
  return k == orv::key::Esc;
}

}  // namespace linalg
