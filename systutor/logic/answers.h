// Judging what the student types: numbers, the equations of an equivalent
// system, and the answers of the question stage. Pure functions of the run
// state and the typed texts (upper-cased code page 866).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "systutor/logic/tutor.h"

namespace systutor {

// A typed number: "n/d" (parts cut to 5 characters, kept as read), a
// decimal "i.f" or "-i.f" (parts cut to 5 characters; -1.5 is -3/2), or a
// whole number. nullopt when a part cannot be read, and for a zero
// denominator, which no arithmetic may see.
std::optional<Fraction> parseNumber(std::string_view text);

// One typed equation (blanks and "+" already removed) into row `row` of
// `s`: terms "<number>X<d>" in any order, then "=" and the free term.
// False on a typing error; the row keeps what was read before it.
bool parseEquation(std::string text, int unknowns, int columns, SystemState& s, int row);

// F4 after the equations are read: every sample solution of the initial
// system must satisfy the typed system (rows 1..rows).
bool samplesSatisfy(const Tutor& t, const SystemState& typed);

// The basic unknowns typed as `text`: the names of diagonalState that occur
// in it (column order) go to *chosen; right when there are rankMain of them
// and their minor in diagonalState is not zero.
bool basicUnknownsRight(const Tutor& t, std::string_view text, std::vector<std::string>* chosen);
// The free unknowns: freeCount names, none of them basic.
bool freeUnknownsRight(const Tutor& t, std::string_view text, std::vector<std::string>* chosen);

// Component j (1-based, column order of diagonalState) of the k-th
// fundamental solution: its contribution, or nullopt when it is wrong.
std::optional<Fraction> fundamentalComponent(const Tutor& t, int j, int k, std::string_view text);

// answerValues satisfy diagonalState.
bool solutionRight(const Tutor& t, const std::array<Fraction, 4>& values);

}  // namespace systutor
