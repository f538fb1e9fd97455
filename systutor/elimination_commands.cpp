/*
 * Carries out the elimination keys: the row and column commands let the user pick their operands
 * in the work panel, read the multipliers where needed, and only then hand a lambda to
 * studentOperation. Until that call the run is untouched, so cancelling a chooser leaves no step
 * behind. A refused operation has already been rolled back, and the user just gets the notice. The
 * equivalent system goes another way: the computer's step is made first, the typed equations then
 * replace the new state, and the result is judged by sample solutions and by rank.
 */
#include <functional>

#include "common/cp866.h"
#include "systutor/commands.h"
#include "systutor/logic/answers.h"
#include "systutor/logic/elimination.h"

namespace systutor {

using namespace orv::literals;
using orv::con;

namespace {

constexpr int kMarkerColumn = 33;
constexpr int kFirstRowLine = 9;
constexpr int kColumnLine = 13;
constexpr uint8_t kMarker = 17;  // ◄

void markChoice(int x, int y) {
  writeAt(session().workPanel, x, y, "y");
}

// Adds up the widths of the columns before c, from x = 2: with widths 5 and 4, column 3 starts at
// 2 + 5 + 4 = 11.
int columnX(int c) {
  int x = 2;
  for (int i = 1; i < c; ++i)
    x += session().workWidths[i - 1];
  return x;
}

// A student operation after its operands: the frame, then the logs.
void operate(const std::function<void(Tutor&, int)>& apply) {
  if (!studentOperation(tutor(), apply)) {
    refuseTooLarge();
    return;
  }
  redraw();
}

std::optional<Fraction> multiplierOn(int line) {
  return readFraction(session().workPanel, kMarkerColumn, line, 5, '*');
}

// --- the equivalent system ----------------------------------------------------

std::string readEquation(int line) {
  con().gotoXY(1, line);
  const std::string text = readRawLine(40, true);
  std::string out;
  // Dropping blanks and plus signs gives the form parseEquation expects: 2X1 + X2 = 5 becomes
  // 2X1X2=5.
  for (char c : text)
    if (c != ' ' && c != '+') out += c;
  return out;
}

void enterEquivalentSystem() {
  Session& ss = session();
  Tutor& t = ss.t;
  clearPanel(ss.commandPanel);
  SystemState& s = t.cur();
  // Earlier column swaps may have reordered the names; the typed terms refer to X1 to X4 in their
  // natural order.
  s.unknownNames = {"X1", "X2", "X3", "X4"};
  s.setCaption(std::string("Сист.<->пред/сист.(step"_cp) + t.stepText + "/pos)");
  s.answerStage = -1;
  // A term the user leaves out must count as zero, so the coefficients are cleared before parsing.
  for (int c = 1; c <= t.columns; ++c)
    for (int r = 1; r <= t.rows; ++r)
      s.put(c, r, Fraction{0, 1});
  writeAt(ss.commandPanel, 1, 1, "Вводите систему. Желаем успеха!"_cp);
  bool typedRight = true;
  for (int l = 1; l <= t.rows && typedRight; ++l) {
    con().selectWindow(ss.commandPanel);
    const std::string text = readEquation(l + 1);
    typedRight = parseEquation(text, t.unknowns, t.columns, t.cur(), l);
  }
  // A typing error is enough to mark the state. The samples are tried only on a system read to its
  // last row, and only when the run is consistent, since an inconsistent one has no solution to
  // try.
  if (!typedRight)
    t.cur().markError();
  else if (t.consistent && !samplesSatisfy(t, t.cur()))
    t.cur().markError();
  clearPanel(ss.commandPanel);
}

}  // namespace

// --- choosers -----------------------------------------------------------------

std::optional<int> chooseRow(int skipLine) {
  Session& s = session();
  con().selectWindow(s.workPanel);
  const int first = kFirstRowLine;
  const int last = s.t.rows + kFirstRowLine - 1;
  // The cursor starts below a skipped first row. If that is the only row, start is 10 and last is
  // 9: nothing can be chosen, and only Ctrl-C leaves the loop.
  const int start = skipLine == first ? first + 1 : first;
  const bool any = start <= last;
  int line = start;
  for (;;) {
    if (any) writeAt(s.workPanel, kMarkerColumn, line, std::string(1, static_cast<char>(kMarker)));
    con().gotoXY(kMarkerColumn, any ? line : first);
    const KeyCode k = readKeyCode();
    if (any) writeAt(s.workPanel, kMarkerColumn, line, " ");
    if (k == code::Down && any && line < last) {
      // Stepping over the skipped line may lead past the last row; the cursor then stays where it
      // is.
      int next = line + 1;
      if (next == skipLine) ++next;
      if (next <= last) line = next;
    } else if (k == code::Up && any && line > start) {
      int prev = line - 1;
      if (prev == skipLine) --prev;
      if (prev >= start) line = prev;
    } else if (k == code::Enter && any) {
      s.lastKey = code::Enter;
      return line;
    } else if (k == code::CtrlC) {
      con().selectWindow(s.workPanel);
      con().gotoXY(kMarkerColumn, any ? line : first);
      con().clrEol();
      s.lastKey = code::CtrlC;
      return std::nullopt;
    }
  }
}
std::optional<int> chooseColumn(int skipColumn) {
  Session& s = session();
  const int n = s.t.unknowns;
  int c = skipColumn == 1 ? 2 : 1;
  const bool any = c <= n;
  for (;;) {
    if (any) writeAt(s.workPanel, columnX(c), kColumnLine, "\x18");
    con().gotoXY(any ? columnX(c) : 2, kColumnLine);
    const KeyCode k = readKeyCode();
    if (any) writeAt(s.workPanel, columnX(c), kColumnLine, " ");
    if ((k == code::Left || k == code::Right) && any) {
      const int d = k == code::Left ? -1 : 1;
      int next = c + d;
      if (next == skipColumn) next += d;
      if (next >= 1 && next <= n) c = next;
    } else if (k == code::Enter && any) {
      return c;
    } else if (k == code::CtrlC) {
      s.lastKey = code::CtrlC;
      return std::nullopt;
    }
  }
}
// --- the operations -----------------------------------------------------------

void swapRowsCommand() {
  const auto l1 = chooseRow(0);
  if (!l1) return;
  markChoice(kMarkerColumn, *l1);
  const auto l2 = chooseRow(*l1);
  if (!l2) return;
  markChoice(kMarkerColumn, *l2);
  const int r1 = *l1 - 8, r2 = *l2 - 8;
  operate([=](Tutor& t, int target) { swapRows(t, r1, r2, target); });
}

void swapColumnsCommand() {
  const auto c1 = chooseColumn(0);
  if (!c1) return;
  markChoice(columnX(*c1), kColumnLine);
  const auto c2 = chooseColumn(*c1);
  if (!c2) return;
  markChoice(columnX(*c2), kColumnLine);
  const int a = *c1, b = *c2;
  operate([=](Tutor& t, int target) { swapColumns(t, a, b, target); });
}

void scaleRowCommand() {
  const auto l = chooseRow(0);
  if (!l) return;
  const auto m = multiplierOn(*l);
  if (!m) return;
  const int r = *l - 8;
  const Fraction f = *m;
  operate([=](Tutor& t, int target) {
    // A zero numerator or denominator does not reach the arithmetic: the step is recorded with the
    // system unchanged.
    if (f.num == 0 || f.den == 0)
      zeroMultiplier(t, target, false);
    else
      scaleRow(t, r, f, target);
  });
}

void combineRowsCommand() {
  const auto l1 = chooseRow(0);
  if (!l1) return;
  const auto m1 = multiplierOn(*l1);
  if (!m1) return;
  const auto l2 = chooseRow(*l1);
  if (!l2) return;
  const auto m2 = multiplierOn(*l2);
  if (!m2) return;
  const int r1 = *l1 - 8, r2 = *l2 - 8;
  const Fraction a = *m1, b = *m2;
  operate([=](Tutor& t, int target) {
    if (a.num == 0 || a.den == 0 || b.num == 0 || b.den == 0)
      zeroMultiplier(t, target, true);
    else
      combineRows(t, r1, a, r2, b, target);
  });
}

void deleteRowCommand() {
  const auto l = chooseRow(0);
  if (!l) return;
  markChoice(kMarkerColumn, *l);
  const int r = *l - 8;
  operate([=](Tutor& t, int target) {
    deleteRow(t, r, target);
    // A wrong deletion keeps its count and is shown one row short.
    if (t.errorMarker == "F-error") ++t.rows;
  });
}

void computerStepCommand() {
  Tutor& t = tutor();
  // The computer's state is drawn beside the student's even with its log off.
  const int shown = t.withComputer;
  t.withComputer = 1;
  if (computerStepForStudent(t))
    redraw();
  else
    refuseTooLarge();
  // Restored only after redraw, which must still see 1 to draw the computer's state.
  t.withComputer = shown;
}

void equivalentSystemCommand() {
  Session& ss = session();
  Tutor& t = ss.t;
  // The computer's step beside the typed system may change the rows and
  // the ranks; the typed system is judged against those before it.
  const int rowsBefore = t.rows, rankBefore = t.rankMain;
  const int savedAugmented = t.rankAugmented, savedFree = t.freeCount;
  if (!tryComputerStep(t)) {
    refuseTooLarge();
    return;
  }
  t.savedRows = rowsBefore;
  t.savedRank = rankBefore;
  // The typed system has as many equations as the one it replaces, even
  // when the computer's step beside it deleted a row.
  t.rows = t.savedRows;
  enterEquivalentSystem();
  SystemState& s = t.cur();
  s.kind = 'S';
  if (!s.hasErrorMark()) {
    const Solution typed = solveSystem(t, t.current, false);
    if (!typed.fits) {
      s.markError();
    } else if (t.consistent) {
      // The samples showed that known solutions satisfy the typed system; an equal rank rules out
      // extra ones. One equation typed twice can pass the samples but lowers the rank.
      if (!typed.consistent) s.markError();
      if (typed.rankMain != t.savedRank) s.markError();
    } else if (typed.consistent) {
      s.markError();
    }
  }
  // The computer's step may have reached computerAnswer, which overwrites the ranks and the free
  // count; the run goes on with those from before the step.
  t.rankMain = t.savedRank;
  t.rankAugmented = savedAugmented;
  t.freeCount = savedFree;
  t.cur().answerStage = -1;
  t.rows = t.savedRows;
  t.cur().rowCount = t.rows;
  redraw();
  clearPanel(ss.computerPanel);
}

}  // namespace systutor
