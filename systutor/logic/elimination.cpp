/*
 * Brings a linear system step by step to diagonal form with 32-bit fractions, then answers the
 * questions about its solutions. The row and column operations copy the target's predecessor into
 * it and change only the copy. eliminationPass picks the next operation; computerStep applies it
 * to the new state or, once the form is reached, lets computerAnswer take the next question.
 * Overflow is only noted in a shared flag, so studentOperation and tryComputerStep clear it first,
 * test it afterwards and put back a saved run if it is set. solveSystem drives the same passes on
 * a scratch run.
 */
#include "systutor/logic/elimination.h"

#include <algorithm>

#include "common/cp866.h"
#include "common/wrap32.h"

namespace systutor {

using namespace orv::literals;

namespace {

std::string stepPart(const Tutor& t) {
  return "(step" + t.stepText + "/pos" + t.posText + ")";
}

std::string multiplierText(Fraction m, std::size_t length) {
  std::string s = numberText(m.num, length);
  const std::string den = numberText(m.den, length);
  if (den != "1") s += "/" + den;
  return s;
}

bool isZero(Fraction f) {
  return f.num == 0;
}

Fraction negated(Fraction f) {
  return Fraction{orv::wrapNeg(f.num), f.den};
}

// One row of the step matrix.
Fraction step(const Tutor& t, int row, int column) {
  return t.stepMatrix[row - 1][column - 1];
}

}  // namespace

// Row r2 becomes m1 times row r1 plus m2 times row r2. A negative m2 flips both signs, so r2 keeps
// a positive numerator: 3 and -2 become -3 and 2. Taking out the numerators' common divisor only
// scales the new equation. m2 must not be zero, or row r2 would lose its own equation.
void combineRows(Tutor& t, int r1, Fraction m1, int r2, Fraction m2, int target) {
  SystemState& s = t.state(target);
  copyState(t, s.prev, target);
  int32_t a = m1.num, c = m2.num;
  if (c < 0) {
    a = orv::wrapNeg(a);
    c = orv::wrapNeg(c);
  }
  const int32_t g = gcd(a, c);
  a = orv::wrapDiv(a, g);
  c = orv::wrapDiv(c, g);
  const Fraction x{a, m1.den}, y{c, m2.den};
  for (int col = 1; col <= t.columns; ++col)
    s.put(col, r2, plus(times(x, s.at(col, r1)), times(y, s.at(col, r2))));
  s.setCaption(std::string("стр."_cp) + numberText(r2, 2) + "=" + std::string("стр."_cp) +
               numberText(r1, 2) + "*" + multiplierText(x, 5) + "+" + std::string("стр."_cp) +
               numberText(r2, 2) + "*" + multiplierText(y, 5) + stepPart(t));
}

void scaleRow(Tutor& t, int r, Fraction m, int target) {
  SystemState& s = t.state(target);
  copyState(t, s.prev, target);
  for (int col = 1; col <= t.columns; ++col)
    s.put(col, r, times(m, s.at(col, r)));
  s.setCaption(std::string("стр."_cp) + numberText(r, 2) + "=" + std::string("стр."_cp) +
               numberText(r, 2) + "*" + multiplierText(m, 10) + stepPart(t));
}

void swapRows(Tutor& t, int r1, int r2, int target) {
  SystemState& s = t.state(target);
  copyState(t, s.prev, target);
  for (int col = 1; col <= t.columns; ++col) {
    const Fraction f = s.at(col, r1);
    s.put(col, r1, s.at(col, r2));
    s.put(col, r2, f);
  }
  s.setCaption(std::string("стр."_cp) + numberText(r1, 2) + "-> <-" + std::string("стр."_cp) +
               numberText(r2, 2) + stepPart(t));
}

void swapColumns(Tutor& t, int c1, int c2, int target) {
  SystemState& s = t.state(target);
  copyState(t, s.prev, target);
  for (int r = 1; r <= t.rows; ++r) {
    const Fraction f = s.at(c1, r);
    s.put(c1, r, s.at(c2, r));
    s.put(c2, r, f);
  }
  // The names travel with their coefficients, so a column still tells its unknown; solveSystem
  // sorts its samples by them.
  std::swap(s.unknownNames[c1 - 1], s.unknownNames[c2 - 1]);
  s.setCaption(std::string("столб."_cp) + numberText(c1, 2) + "-> <-" + std::string("столб."_cp) +
               numberText(c2, 2) + stepPart(t));
}

// Removes the row even when it is not zero, but then leaves F-error in errorMarker, by which
// deleteRowCommand gives the row count back, and marks the state. The free term counts as part of
// the row.
void deleteRow(Tutor& t, int r, int target) {
  SystemState& s = t.state(target);
  copyState(t, s.prev, target);
  bool nonZero = false;
  for (int col = 1; col <= t.columns; ++col)
    nonZero = nonZero || s.at(col, r).num != 0;
  t.errorMarker = nonZero ? "F-error" : " ";
  for (int row = r; row < t.rows; ++row)
    for (int col = 1; col <= t.columns; ++col)
      s.put(col, row, s.at(col, row + 1));
  --t.rows;
  s.setCaption(std::string("Удалили строку "_cp) + numberText(r, 2) + stepPart(t) + t.errorMarker);
  s.errorMarked = nonZero;
}

// Divides row r by the common divisor of its numerators, signed so that the diagonal entry turns
// positive: -4 6 2 as row 1 has divisor -2 and becomes 2 -3 -1. A divisor of 1 changes nothing,
// even when the diagonal entry is negative.
bool reduceRow(Tutor& t, int r, int target) {
  // The greatest common divisor of the non-zero numerators (Euclid by
  // remainders: the same number as repeated subtraction, without its time).
  uint32_t g = 0;
  for (int col = 1; col <= t.columns; ++col) {
    // With g at 0 the first non-zero value becomes g itself, and a zero entry skips the loop. For
    // 6 and 4, g goes 6, 4, 2.
    uint32_t v = orv::wrap32::magnitude(step(t, r, col).num);
    while (v != 0) {
      const uint32_t rest = g % v;
      g = v;
      v = rest;
    }
  }
  if (g <= 1) return false;
  int32_t divisor = static_cast<int32_t>(g);
  if (g > 0x7fffffffu) orv::wrapNeg(INT32_MIN);  // 2^31 does not fit: note it
  if (step(t, r, r).num < 0) divisor = orv::wrapNeg(divisor);
  scaleRow(t, r, Fraction{1, divisor}, target);
  // The scratch run of solveSystem has no twin, marked by -1.
  if (t.state(target).twin >= 0) copyState(t, target, t.state(target).twin);
  return true;
}

void declareInconsistent(Tutor& t) {
  SystemState& s = t.state(t.newState);
  copyState(t, s.prev, t.newState);
  copyState(t, t.newState, s.twin);
  if (!t.stepCounted) advanceStep(t);
  t.twinOf(t.newState)
      .setCaption(std::string("Система несовместна!(step"_cp) + t.stepText + "/pos )");
  t.stepCounted = false;
  t.solved = true;
  t.questionStage = true;
  t.answersConsistent = false;
}

// Does at most one operation per call, decided on a snapshot of the predecessor, so callers repeat
// it. Rows without unknowns go first, then common divisors, which keeps the numbers small before
// rows are combined. Diagonal means that each row has a non-zero pivot alone in its column among
// the rows; the target is then left unwritten.
Pass eliminationPass(Tutor& t, int target) {
  const SystemState& prev = t.state(t.state(target).prev);
  for (int r = 1; r <= t.rows; ++r)
    for (int c = 1; c <= t.columns; ++c)
      t.stepMatrix[r - 1][c - 1] = prev.at(c, r);

  auto zeroRow = [&](int r) -> Pass {
    if (step(t, r, t.columns).num != 0) return Pass::Inconsistent;
    deleteRow(t, r, target);
    return Pass::Acted;
  };
  for (int r = 1; r <= t.rows; ++r) {
    bool zero = true;
    for (int c = 1; c <= t.unknowns; ++c)
      zero = zero && isZero(step(t, r, c));
    if (zero) return zeroRow(r);
  }
  for (int r = 1; r <= t.rows; ++r)
    if (reduceRow(t, r, target)) return Pass::Acted;
  for (int f = 1; f <= t.rows; ++f) {
    const Fraction pivot = step(t, f, f);
    if (isZero(pivot)) {
      for (int u = f + 1; u <= t.rows; ++u)
        if (!isZero(step(t, u, f))) {
          swapRows(t, f, u, target);
          return Pass::Acted;
        }
      // Left of f this row is already zero, or an earlier pivot would have acted, so only columns
      // to the right are searched.
      for (int m = f + 1; m <= t.unknowns; ++m)
        if (!isZero(step(t, f, m))) {
          swapColumns(t, f, m, target);
          return Pass::Acted;
        }
      return zeroRow(f);
    }
    for (int u = 1; u <= t.rows; ++u) {
      if (u == f || isZero(step(t, u, f))) continue;
      // q is the entry over the pivot: pivot 4 and entry 6 give 3/2, hence factors 3 and -2, which
      // combineRows turns into -3 and 2, and -3 * 4 + 2 * 6 = 0.
      const Fraction q = times(reciprocal(pivot), step(t, u, f));
      combineRows(t, f, Fraction{q.num, 1}, u, Fraction{orv::wrapNeg(q.den), 1}, target);
      return Pass::Acted;
    }
  }
  return Pass::Diagonal;
}

namespace {

// The computer's answer: copies the previous state, stores the stage and
// counts the step once.
void recordAnswer(Tutor& t, int stage) {
  SystemState& s = t.state(t.newState);
  copyState(t, s.prev, t.newState);
  copyState(t, t.newState, s.twin);
  s.answerStage = stage;
  t.twinOf(t.newState).answerStage = stage;
  if (!t.stepCounted) advanceStep(t);
  t.stepCounted = false;
}

void setKind(Tutor& t, char kind) {
  t.state(t.newState).kind = kind;
  t.twinOf(t.newState).kind = kind;
}

void setAnswerText(Tutor& t, int j, const std::string& text) {
  t.state(t.newState).answerTexts[j - 1] = text;
  t.twinOf(t.newState).answerTexts[j - 1] = text;
}

// The last fundamental solution asked for: the third at most.
int lastFundamental(const Tutor& t) {
  return std::min(t.freeCount, 3);
}

// Moves the questions on by one stage, read from the predecessor. Stages 1 to 4 state both ranks,
// their equality and the kind of solution. Without free unknowns 4 leads straight to 7, the
// particular solution; otherwise 5 and 6 name the basic and free unknowns first, and 8 to 10 give
// the fundamental solutions.
void computerAnswer(Tutor& t) {
  // Each row left in diagonal form has its own pivot, so the row count is the rank; with 5
  // columns, rank 2 leaves 5 - 2 - 1 = 2 free unknowns.
  t.rankMain = t.rows;
  t.rankAugmented = t.rankMain;
  t.freeCount = t.columns - t.rankMain - 1;
  if (!t.questionStage) {
    t.questionStage = true;
    t.diagonalState = t.state(t.newState).prev;
  }
  t.answersConsistent = true;
  const int stage = t.state(t.state(t.newState).prev).answerStage;
  SystemState& s = t.state(t.newState);
  auto twinCaption = [&](const std::string& text, bool blank) {
    t.twinOf(t.newState).setCaption(text + "(step" + t.stepText + (blank ? "/pos )" : "/pos)"));
  };
  const int r = t.rankMain;
  if (stage == 0 || stage == -1 || stage == 1) {
    recordAnswer(t, stage == 1 ? 2 : 1);
    twinCaption(stage == 1
                    ? std::string("Ранг расшир. матрицы="_cp) + std::to_string(t.rankAugmented)
                    : std::string("Ранг основн. матрицы="_cp) + std::to_string(t.rankMain),
                true);
  } else if (stage == 2) {
    recordAnswer(t, 3);
    twinCaption(std::string("Ранги равны!Сист. совм.!"_cp), false);
  } else if (stage == 3) {
    recordAnswer(t, 4);
    twinCaption(std::string(t.freeCount == 0 ? "Ранг=числу неиз.->Реш.ед."_cp
                                             : "Ранг╔числ/неиз.->Реш.беск"_cp),
                false);
  } else if (stage == 4 && t.freeCount > 0) {
    recordAnswer(t, 5);
    const SystemState& d = t.state(t.diagonalState);
    constexpr std::string_view kHead = "Главные неизв.-> "_cp;
    std::string text(kHead);
    t.basicNames.clear();
    for (int c = 1; c <= t.rankAugmented; ++c) {
      text += d.unknownNames[c - 1] + ",";
      t.basicNames.push_back(d.unknownNames[c - 1]);
    }
    twinCaption(text, true);
  } else if (stage == 5) {
    recordAnswer(t, 6);
    const SystemState& d = t.state(t.diagonalState);
    constexpr std::string_view kHead = "Своб. неизв.->"_cp;
    std::string text(kHead);
    t.freeNames.clear();
    for (int c = t.rankAugmented + 1; c <= t.unknowns; ++c) {
      text += d.unknownNames[c - 1] + ",";
      t.freeNames.push_back(d.unknownNames[c - 1]);
    }
    twinCaption(text, false);
  } else if (stage == 6 || stage == 4) {
    recordAnswer(t, 7);
    // Free unknowns are set to 0, so each row reads a * x = b: 2x = 6 gives 3.
    for (int i = 1; i <= t.unknowns; ++i) {
      Fraction x{0, 1};
      if (i <= r) x = times(s.at(t.columns, i), reciprocal(s.at(i, i)));
      t.answerValues[i - 1] = x;
      setAnswerText(t, i, fractionText(x, 5));
    }
    if (t.freeCount > 0)
      twinCaption(std::string("Частное решение!"_cp), true);
    else
      twinCaption(std::string("Финиш!Получили решение!"_cp), false);
    setKind(t, 'C');
    if (t.freeCount == 0 && t.withComputer == 1) t.solved = true;
  } else if (stage >= 7 && stage <= 9 && t.freeCount >= stage - 6) {
    const int k = stage - 6;
    recordAnswer(t, stage + 1);
    const std::string ck = "C" + std::to_string(k);
    for (int i = 1; i <= t.unknowns; ++i) {
      std::string text = "0";
      // Free unknown r + k is Ck, the other free ones and the right sides are 0: a diagonal 2 with
      // 3 in column r + k gives -3/2 times Ck.
      if (i <= r) {
        const Fraction v = times(negated(s.at(r + k, i)), reciprocal(s.at(i, i)));
        if (v.num != 0) text = fractionText(v, 5) + "*" + ck;
      } else if (i == r + k) {
        text = ck;
      }
      setAnswerText(t, i, text);
    }
    static constexpr std::string_view kCaptions[] = {
        "1-e фунд. решение!"_cp, "2-e фунд.решение!"_cp, "3-e фунд.решение!"_cp};
    twinCaption(std::string(kCaptions[k - 1]), true);
    setKind(t, static_cast<char>('0' + k));
    if (k == lastFundamental(t) && t.withComputer == 1) t.solved = true;
  } else {
    // Nothing is left to answer: the state repeats its predecessor, and the
    // task is over (so that a loop of computer steps always ends).
    recordAnswer(t, s.answerStage);
    t.solved = true;
  }
}

}  // namespace

void computerStep(Tutor& t) {
  switch (eliminationPass(t, t.newState)) {
    case Pass::Acted:
      copyState(t, t.newState, t.newTwin);
      break;
    case Pass::Inconsistent:
      declareInconsistent(t);
      break;
    case Pass::Diagonal:
      computerAnswer(t);
      break;
  }
  t.twinOf(t.newState).rowCount = t.rows;
}

// The computer moves first in the new state, and its result is kept in the twin; apply then
// overwrites the new state from the same predecessor. The row count is reset between them, as the
// computer may have deleted a row. A wrap in either half undoes both, with the history and the
// step count.
bool studentOperation(Tutor& t, const std::function<void(Tutor&, int)>& apply) {
  Tutor saved = t;
  orv::clearArithmeticWrapped();
  appendState(t);
  advanceStep(t);
  const int rowsBefore = t.rows;
  computerStep(t);
  t.rows = rowsBefore;
  apply(t, t.newState);
  t.state(t.newState).rowCount = t.rows;
  if (orv::arithmeticWrapped()) {
    t = std::move(saved);
    orv::clearArithmeticWrapped();
    return false;
  }
  return true;
}

// Here the computer's result stays as the current state, so a row it deleted stays out of t.rows.
bool tryComputerStep(Tutor& t) {
  Tutor saved = t;
  orv::clearArithmeticWrapped();
  appendState(t);
  advanceStep(t);
  computerStep(t);
  t.cur().rowCount = t.rows;
  if (orv::arithmeticWrapped()) {
    t = std::move(saved);
    orv::clearArithmeticWrapped();
    return false;
  }
  return true;
}

void captionAsComputersStep(Tutor& t) {
  t.cur().setCaption(std::string("Пожалуйста!(step"_cp) + t.stepText + "/pos )");
}

// withComputer is 1 during the step because only then does computerAnswer mark the task solved
// after the last solution.
bool computerStepForStudent(Tutor& t) {
  const int shown = t.withComputer;
  t.withComputer = 1;
  const bool kept = tryComputerStep(t);
  if (kept) captionAsComputersStep(t);
  t.withComputer = shown;
  return kept;
}

void changeView(Tutor& t, char kind) {
  appendState(t);
  SystemState& s = t.cur();
  copyState(t, s.prev, t.current);
  advanceStep(t);
  s.setCaption(
      std::string(kind == 'S' ? "Расширенная матрица(step"_cp : "Основная матрица!(step"_cp) +
      t.stepText + "/pos)");
  copyState(t, t.current, s.twin);
  s.kind = kind;
  t.twinOf(t.current).kind = kind;
  s.rowCount = t.rows;
  t.twinOf(t.current).rowCount = t.rows;
}

void zeroMultiplier(Tutor& t, int target, bool combine) {
  SystemState& s = t.state(target);
  copyState(t, s.prev, target);
  s.setCaption(std::string(combine ? "Умножаем строку на \?\?\?(step"_cp
                                   : "Умножаем строку на \?\?(step"_cp) +
               t.stepText + "/pos)");
}

// Clears the shared wrap flag at the start, so a caller must test its own arithmetic before
// calling. A sum that wraps counts as not satisfied; with no rows the result is true.
bool satisfies(const SystemState& s, int rows, int unknowns, int columns,
               const std::array<Fraction, 4>& values) {
  orv::clearArithmeticWrapped();
  for (int j = 1; j <= rows; ++j) {
    Fraction sum{0, 1};
    for (int c = 1; c <= unknowns; ++c)
      sum = plus(sum, times(s.at(c, j), values[c - 1]));
    sum = sum.num == 0 ? Fraction{0, 1} : normalized(sum);
    Fraction b = s.at(columns, j);
    b = b.num == 0 ? Fraction{0, 1} : normalized(b);
    if (orv::arithmeticWrapped()) {
      orv::clearArithmeticWrapped();
      return false;
    }
    if (!(sum == b)) return false;
  }
  return true;
}

// fits stays false when a number wrapped or the passes ran out; the other fields may then be half
// filled, so fits must be tested first. With samples, the result holds a particular solution and
// one more for each free unknown.
Solution solveSystem(const Tutor& t, int source, bool withSamples) {
  // The passes run on a scratch run of two states, the one a pass reads and
  // the one it acts on, so that the run itself stays as it is.
  Tutor scratch;
  scratch.rows = t.rows;
  scratch.unknowns = t.unknowns;
  scratch.columns = t.columns;
  scratch.states.assign(2, t.state(source));
  // The copied links point into the real run; a twin of -1 also keeps reduceRow from copying
  // outside these two states.
  for (SystemState& st : scratch.states)
    st.prev = st.next = st.twin = -1;
  const int prevIndex = 0, s = 1;
  scratch.state(s).prev = prevIndex;
  Solution found;
  found.fits = false;
  orv::clearArithmeticWrapped();
  // Every pass removes a row or brings the system closer to its diagonal
  // form; the limit only guards against arithmetic that wrapped.
  for (int pass = 0; pass < 10000; ++pass) {
    const Pass p = eliminationPass(scratch, s);
    if (orv::arithmeticWrapped()) break;
    if (p == Pass::Acted) {
      copyState(scratch, s, prevIndex);
      continue;
    }
    if (p == Pass::Inconsistent) {
      // These ranks only differ from each other; they are not the system's computed ranks.
      found.rankMain = 0;
      found.rankAugmented = 1;
      found.freeCount = 0;
      found.consistent = false;
      found.fits = true;
      return found;
    }
    found.rankMain = scratch.rows;
    found.rankAugmented = found.rankMain;
    found.freeCount = t.columns - found.rankMain - 1;
    found.consistent = true;
    if (!withSamples) {
      found.fits = true;
      return found;
    }
    // The Diagonal pass wrote nothing, and both states were equal before it, so state s holds the
    // diagonal system.
    const SystemState& d = scratch.state(s);
    const int r = found.rankMain;
    std::array<Fraction, 4> particular{};
    particular.fill(Fraction{0, 1});
    for (int i = 1; i <= r; ++i)
      particular[i - 1] = times(d.at(t.columns, i), reciprocal(d.at(i, i)));
    found.samples.assign(1, particular);
    // Adds fundamental solution k to the particular one: for x1 + 2x2 = 3 the particular solution
    // is (3, 0) and the sample (3 - 2, 1) = (1, 1).
    for (int k = 1; k <= found.freeCount; ++k) {
      std::array<Fraction, 4> sample = particular;
      for (int i = 1; i <= r; ++i)
        sample[i - 1] = plus(sample[i - 1], times(negated(d.at(r + k, i)), reciprocal(d.at(i, i))));
      sample[r + k - 1] = plus(sample[r + k - 1], Fraction{1, 1});
      found.samples.push_back(sample);
    }
    // Column swaps may have reordered the unknowns; sorting by name moves the values along, so
    // names X2, X1 with values 5, 7 give 7, 5.
    std::array<std::string, 4> names = d.unknownNames;
    for (int n = 0; n < t.unknowns; ++n)
      for (int m = n + 1; m < t.unknowns; ++m)
        if (names[n] > names[m]) {
          std::swap(names[n], names[m]);
          for (auto& sample : found.samples)
            std::swap(sample[n], sample[m]);
        }
    if (orv::arithmeticWrapped()) break;
    found.fits = true;
    return found;
  }
  orv::clearArithmeticWrapped();
  return found;
}

}  // namespace systutor
