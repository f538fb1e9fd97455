/*
 * Carries out two commands on the session's tutor: showing the computer's solution and typing in a
 * system. The first rolls the history back to its start before the computer steps forward from
 * there, and the second fills the current state and then its twin.
 */
#include "common/cp866.h"
#include "systutor/commands.h"
#include "systutor/logic/elimination.h"

namespace systutor {

using namespace orv::literals;
using orv::con;

void showSolutionCommand() {
  Session& ss = session();
  Tutor& t = ss.t;
  if (t.solutionShown) return;
  t.questionStage = false;
  t.solved = false;
  t.answersConsistent = false;
  t.diagonalState = -1;
  // Rolls back until moveInHistory reports the first state, renumbering and redrawing on the way.
  while (moveInHistory(t, true)) {
    renumberPositions(t);
    redrawLogs(true);
  }
  writeAt(ss.infoPanel, 45, 1, "Работает компьютер               "_cp);
  for (int i = 0; i < kMaxComputerSteps && !t.solved; ++i) {
    t.withComputer = 1;
    if (!computerStepForStudent(t)) {
      refuseTooLarge();
      break;
    }
    redraw();
  }
  t.solutionShown = true;
}

void enterSystemByHand() {
  Session& ss = session();
  Tutor& t = ss.t;
  SystemState& s = t.cur();
  for (;;) {
    clearPanel(ss.commandPanel);
    for (int c = 1; c <= t.unknowns; ++c)
      writeAt(ss.commandPanel, 1 + 8 * (c - 1), 1, "X" + std::to_string(c));
    writeAt(ss.commandPanel, 8 * t.unknowns, 1, "=Столбец свободных членов"_cp);
    bool anyNonZero = false;
    for (int l = 1; l <= t.rows; ++l)
      for (int m = 1; m <= t.columns; ++m) {
        auto f =
            readFraction(ss.commandPanel, 1 + 8 * (m - 1), l + 1, 6, m == t.columns ? '=' : ' ');
        // Unreadable input counts as 0/1, and a zero denominator becomes 1. A system of nothing
        // but zeros is asked for again.
        Fraction v = f.value_or(Fraction{0, 1});
        if (v.den == 0) v.den = 1;
        t.cur().put(m, l, v);
        anyNonZero = anyNonZero || v.num != 0;
      }
    clearPanel(ss.commandPanel);
    if (anyNonZero) break;
  }
  copyState(t, t.current, s.twin);
}

}  // namespace systutor
