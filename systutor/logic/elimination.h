// What happens to a system: the student's row and column operations with
// their captions, the computer's step (elimination towards a diagonal form,
// then the computer's answers to the questions), the frame every student
// command runs in, and the background solve of a whole system.
//
// Every primitive works on a target state and starts by copying the
// target's previous state into it, so a state is its predecessor plus one
// change. Row and column numbers are 1-based.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "systutor/logic/tutor.h"

namespace systutor {

// --- primitives ---------------------------------------------------------------
// row r2 := (a/b) * row r1 + (c/d) * row r2, after the pair (a, c) has been
// brought to a positive c and divided by gcd(a, c).
void combineRows(Tutor& t, int r1, Fraction m1, int r2, Fraction m2, int target);
void scaleRow(Tutor& t, int r, Fraction m, int target);
void swapRows(Tutor& t, int r1, int r2, int target);
void swapColumns(Tutor& t, int c1, int c2, int target);
// Deletes row r (rows decreases by 1); errorMarker "F-error" when the row
// held anything non-zero, else a blank.
void deleteRow(Tutor& t, int r, int target);
// Divides row r by the common factor of its numerators in stepMatrix (with
// the sign of its pivot); false when that factor is 1.
bool reduceRow(Tutor& t, int r, int target);
void declareInconsistent(Tutor& t);

// --- the computer ---------------------------------------------------------------
// One step of the computer into newState (whose previous state it reads),
// copied into newTwin; in diagonal form, the computer's answer to the next
// question. Expects appendState and advanceStep just before.
void computerStep(Tutor& t);

// What one elimination pass found or did.
enum class Pass { Acted, Inconsistent, Diagonal };
// Phases 1 to 5 of a computer step on `target` from its previous state;
// acts (one primitive) or reports an inconsistent equation or the diagonal
// form without acting.
Pass eliminationPass(Tutor& t, int target);

// --- student commands -------------------------------------------------------------
// The frame of a student operation: appendState, advanceStep, computerStep
// into the twin; then `apply` on newState from every row of the previous
// state; rowCount stored. The twin keeps the rows the computer left it. When
// any arithmetic wrapped, nothing is kept (no new state) and false comes
// back.
bool studentOperation(Tutor& t, const std::function<void(Tutor&, int target)>& apply);
// One computer step into a new state (appendState, advanceStep,
// computerStep, rowCount stored); false when its arithmetic wrapped, and
// then nothing is kept.
bool tryComputerStep(Tutor& t);
// The student's caption of a state the computer made: "Пожалуйста!".
void captionAsComputersStep(Tutor& t);
// F5: the computer's step for the student, with the computer on for it
// (so that its last answer ends the task) and the switch put back after;
// captioned "Пожалуйста!". False when its arithmetic wrapped (nothing kept).
bool computerStepForStudent(Tutor& t);
// F7 (kind 'S') and F8 (kind 'O').
void changeView(Tutor& t, char kind);
// Student captions for F3 and F6 with a zero multiplier part.
void zeroMultiplier(Tutor& t, int target, bool combine);

// --- the background solve --------------------------------------------------------
// What the elimination of a whole system found.
struct Solution {
  int rankMain = 0, rankAugmented = 0, freeCount = 0;
  bool consistent = true;
  // When asked for: the particular solution, then one more per fundamental
  // solution, each in the order X1..X4.
  std::vector<std::array<Fraction, 4>> samples;
  // False when the arithmetic wrapped: what was found before the wrap is
  // filled in, the rest keeps its defaults, and none of it is to be trusted.
  bool fits = true;
};
// Eliminates state `source` of `t` (its rows, unknowns and columns) to the
// end on scratch states of its own; `t` stays as it is.
Solution solveSystem(const Tutor& t, int source, bool withSamples);

// The same rule as the answer check: coefficient times value summed
// exactly, compared with the free term (both normalized, zero as 0/1).
// False at the first equation that differs, and whenever arithmetic wraps.
bool satisfies(const SystemState& s, int rows, int unknowns, int columns,
               const std::array<Fraction, 4>& values);

}  // namespace systutor
