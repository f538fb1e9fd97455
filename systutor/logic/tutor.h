// The tutor's model, without a console: its fraction rules, the system
// states and their history, the run state that lives for the whole run.
//
// Conventions:
// - Rows, columns and unknowns are 1-based as the student sees them:
//   rows 1..rows, columns 1..columns where the last column holds the free
//   terms (columns = unknowns + 1).
// - States live in Tutor::states and are named by their index there; -1 is
//   "none". Indices stay valid for the whole run (the history only grows),
//   and Tutor is a plain value: copying it keeps a whole run, which is how an
//   operation whose arithmetic does not fit is taken back.
// - Texts are code page 866 bytes; a caption keeps at most 40 of them.
// - Arithmetic wraps in 32 bits and notes every wrap in the sticky flag of
//   common/fraction.h (orv::arithmeticWrapped), which callers clear before an
//   operation and test after it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/fraction.h"

namespace systutor {

using orv::Fraction;

// --- the tutor's own fraction rules --------------------------------------------
// gcd: both made non-negative, a zero argument counts as 1, then Euclid; so
// gcd(0, 6) = 1 and gcd(0, 0) = 1. gcd(-2147483648, -2147483648) is 2^31,
// which comes back wrapped (-2147483648) with the flag set.
int32_t gcd(int32_t a, int32_t b);
// Sign to the numerator, then both divided by gcd. A zero denominator stays
// zero, and 0/d stays 0/d (it is not turned into 0/1).
void normalize(int32_t& n, int32_t& d);
Fraction normalized(Fraction f);
// Both normalized first; sum through b*d div gcd(b, d); the result normalized.
Fraction plus(Fraction x, Fraction y);
Fraction minus(Fraction x, Fraction y);
// Both normalized first; a*c over b*d, normalized (no cross-cancelling).
Fraction times(Fraction x, Fraction y);
// The reciprocal as a multiplication factor: d/n.
inline Fraction reciprocal(Fraction x) {
  return Fraction{x.den, x.num};
}
// "0" for a zero numerator, else the numerator and "/" with the denominator
// when it is not 1; each part cut to `partLength` characters.
std::string fractionText(Fraction f, std::size_t partLength = 11);

// --- states ------------------------------------------------------------------
inline constexpr int kMaxRows = 4;
inline constexpr int kMaxColumns = 5;
inline constexpr std::size_t kCaptionLength = 40;

struct SystemState {
  // [column 0..4][row 0..3], column by column.
  std::array<std::array<int32_t, kMaxRows>, kMaxColumns> numerators{};
  std::array<std::array<int32_t, kMaxRows>, kMaxColumns> denominators{};
  std::string caption;
  std::array<std::string, 4> unknownNames{"X1", "X2", "X3", "X4"};
  int rowCount = 0;
  int answerStage = 0;  // 0 ordinary, 1..10 answers, -1 a typed system
  int prev = -1, next = -1, twin = -1;
  char twinShown = 'N';
  char kind = 'S';  // 'S' system, 'O' matrix only, 'C' solution, '1'..'3' fundamental
  std::array<std::string, 4> answerTexts;
  bool errorMarked = false;

  Fraction at(int column, int row) const {
    return Fraction{numerators[column - 1][row - 1], denominators[column - 1][row - 1]};
  }
  void put(int column, int row, Fraction f) {
    numerators[column - 1][row - 1] = f.num;
    denominators[column - 1][row - 1] = f.den;
  }
  // A caption keeps its first 40 characters. The error mark is also kept
  // apart from the text, so that a mark cut off a long caption still
  // counts; it goes with the caption when the caption is replaced or copied.
  void setCaption(std::string_view text) {
    caption = std::string(text.substr(0, kCaptionLength));
    errorMarked = false;
  }
  void appendCaption(std::string_view text) {
    caption = (caption + std::string(text)).substr(0, kCaptionLength);
  }
  void markError() {
    appendCaption("F-error");
    errorMarked = true;
  }
  bool hasErrorMark() const { return errorMarked || caption.find("F-") != std::string::npos; }
  bool isSystemKind() const { return kind == 'S' || kind == 'O'; }
};

// The run state of the tutor.
struct Tutor {
  std::vector<SystemState> states;
  int historyHead = -1, current = -1, newState = -1, newTwin = -1;

  int rows = 1, unknowns = 1, columns = 2, savedRows = 1;
  int stepCounter = 0, posCounter = 0;
  std::string stepText = "0", posText = "0";
  bool stepCounted = false;

  int withComputer = 0;
  bool questionStage = false, solved = false, teacherMode = false;
  bool fractionalCoefficients = false;
  bool solutionShown = false;

  // The previous state's coefficients at the start of a computer step,
  // [row 0..3][column 0..4]; cells outside the system keep what they held.
  std::array<std::array<Fraction, kMaxColumns>, kMaxRows> stepMatrix{};
  std::string errorMarker = " ";

  // Question stage.
  int diagonalState = -1;
  bool answersConsistent = true;
  int rankMain = 0, rankAugmented = 0, freeCount = 0;
  std::array<Fraction, 4> answerValues{};
  std::vector<std::string> basicNames, freeNames;
  char freeSymbol = 'C';

  // The background solve of the initial system.
  bool consistent = true;
  std::vector<std::array<Fraction, 4>> sampleSolutions;
  int savedRank = 0;

  SystemState& state(int i) { return states[static_cast<std::size_t>(i)]; }
  const SystemState& state(int i) const { return states[static_cast<std::size_t>(i)]; }
  SystemState& cur() { return state(current); }
  SystemState& twinOf(int i) { return state(state(i).twin); }
  int allocate();  // a fresh state, its index
};

// --- history -------------------------------------------------------------------
// The first state and its twin, captioned "Начальная система(step0/pos0)",
// with rowCount = rows; coefficients zero. Counters start at 0.
void startHistory(Tutor& t);
// newState and newTwin after current (inserted before current's next, which
// stays reachable); newState becomes current.
void appendState(Tutor& t);
// Caption, the names of columns 1..unknowns and the coefficients of rows
// 1..rows, columns 1..columns.
void copyState(Tutor& t, int source, int target);
void advanceStep(Tutor& t);
// Writes the position into "pos...)" of the captions of current and every
// later state and of their twins: the characters between the first "pos"
// and the first ")" after it are replaced by the position (2 characters).
void renumberPositions(Tutor& t);
// PgUp (back) and PgDn: current := its neighbour and rows := its rowCount.
// False when there is none.
bool moveInHistory(Tutor& t, bool back);
// Rows a state is shown with: its rowCount, one fewer for a wrong deletion
// (an error mark on an ordinary state).
int shownRows(const SystemState& s);

// The random system of the start, into the current state and its twin.
void generateSystem(Tutor& t, std::mt19937& random, bool fractional);

// The text of a typed fraction: "n/d" (each part cut to 10 characters) or a
// whole number, read by the integer reader and normalized; nullopt when a
// part cannot be read. A zero denominator comes back as it is (7/0).
std::optional<Fraction> readFractionText(std::string_view text);

// Decimal text cut to `length` characters.
std::string numberText(long value, std::size_t length);

}  // namespace systutor
