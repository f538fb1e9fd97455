/*
 * Turns typed text into fractions and equations and judges them against the run held in Tutor,
 * which is taken as const. Equations go term by term through parseNumber into a SystemState, which
 * samplesSatisfy then tests with known solutions. Answers about unknowns are matched by name
 * against diagonalState and the lists of basic and free names, so those must be filled before free
 * unknowns or fundamental components are judged. An unreadable answer and a wrong one give the
 * same false or nullopt.
 */
#include "systutor/logic/answers.h"

#include "systutor/logic/elimination.h"

namespace systutor {

namespace {

bool readPart(std::string_view text, int32_t& value) {
  return orv::readInteger(text.substr(0, 5), value);
}

int32_t power10(std::size_t k) {
  int32_t p = 1;
  for (std::size_t i = 0; i < k; ++i)
    p = orv::wrapMul(p, 10);
  return p;
}

// Looks for each name as a substring, so typing order and separators do not matter and a name
// typed twice counts once. The pointer chosen is used untested and must not be null.
std::vector<int> namesIn(const SystemState& d, int unknowns, std::string_view text,
                         std::vector<std::string>* chosen) {
  std::vector<int> columns;
  chosen->clear();
  for (int c = 1; c <= unknowns; ++c)
    if (text.find(d.unknownNames[c - 1]) != std::string_view::npos) {
      columns.push_back(c);
      chosen->push_back(d.unknownNames[c - 1]);
    }
  return columns;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  for (const auto& n : names)
    if (n == name) return true;
  return false;
}

}  // namespace

std::optional<Fraction> parseNumber(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash != std::string_view::npos) {
    Fraction f;
    if (!readPart(text.substr(0, slash), f.num) || !readPart(text.substr(slash + 1), f.den))
      return std::nullopt;
    if (f.den == 0) return std::nullopt;
    return f;
  }
  const std::size_t dot = text.find('.');
  if (dot != std::string_view::npos) {
    int32_t whole = 0, part = 0;
    if (dot > 0 && !readPart(text.substr(0, dot), whole)) return std::nullopt;
    // The number of digits kept fixes the denominator, leading zeros included: 1.05 gives 5 over
    // power10(2) = 100, then 1/20. The cut to five also keeps the power within int32_t.
    const std::string_view after = text.substr(dot + 1).substr(0, 5);
    if (!readPart(after, part)) return std::nullopt;
    Fraction f = normalized(Fraction{part, power10(after.size())});
    const Fraction w{whole, 1};
    // The sign is taken from the text, because a whole part of 0 cannot carry it. For -1.5 the
    // whole part is -1 and 1/2 is subtracted, giving -3/2.
    f = !text.empty() && text[0] == '-' ? minus(w, f) : plus(w, f);
    return normalized(f);
  }
  int32_t n = 0;
  if (!orv::readInteger(text, n)) return std::nullopt;
  return Fraction{n, 1};
}

bool parseEquation(std::string text, int unknowns, int columns, SystemState& s, int row) {
  // Each turn consumes the leftmost term: "2X13X2=5" gives 2 for X1, and the remaining "3X2=5"
  // gives 3 for X2. An unknown typed twice keeps the later coefficient; one left out keeps what
  // the row held before.
  for (int i = 0; i < unknowns; ++i) {
    const std::size_t x = text.find('X');
    if (x == std::string::npos) continue;
    if (x + 1 >= text.size()) return false;
    const int d = text[x + 1] - '0';
    if (d < 1 || d > unknowns) return false;
    Fraction coefficient{1, 1};
    if (x == 0) {
      coefficient = Fraction{1, 1};
    } else if (x == 1 && text[0] == '-') {
      coefficient = Fraction{-1, 1};
    } else {
      const auto f = parseNumber(std::string_view(text).substr(0, x).substr(0, 10));
      if (!f) return false;
      coefficient = *f;
    }
    text.erase(0, x + 2);
    s.put(d, row, coefficient);
  }
  if (text.find('=') == std::string::npos) return false;
  std::string rest;
  for (char c : text)
    if (c != '=') rest += c;
  const auto b = parseNumber(std::string_view(rest).substr(0, 10));
  if (!b) return false;
  s.put(columns, row, *b);
  return true;
}

bool samplesSatisfy(const Tutor& t, const SystemState& typed) {
  // solveSystem builds the samples as one particular solution and its sums with each fundamental
  // one, so equations that hold for all of them hold for every solution. The values are in order
  // of unknown names, and the columns of typed must be too.
  for (const auto& sample : t.sampleSolutions)
    if (!satisfies(typed, t.rows, t.unknowns, t.columns, sample)) return false;
  return true;
}

bool basicUnknownsRight(const Tutor& t, std::string_view text, std::vector<std::string>* chosen) {
  const SystemState& d = t.state(t.diagonalState);
  const std::vector<int> c = namesIn(d, t.unknowns, text, chosen);
  // This test must come first, since the minors below index c by rank.
  if (static_cast<int>(c.size()) != t.rankMain) return false;
  orv::clearArithmeticWrapped();
  bool right = true;
  if (t.rankMain == 1) {
    right = d.at(c[0], 1).num != 0;
  } else if (t.rankMain == 2) {
    const Fraction det =
        minus(times(d.at(c[0], 1), d.at(c[1], 2)), times(d.at(c[0], 2), d.at(c[1], 1)));
    right = det.num != 0;
  } else if (t.rankMain == 3 && t.unknowns == 4) {
    // The first three columns are already diagonal with non-zero pivots. Replacing one of them by
    // column 4 leaves a minor that vanishes only if column 4 is zero in the replaced column's row;
    // columns 1, 2, 3 need no test.
    if (c == std::vector<int>{1, 2, 4})
      right = d.at(4, 3).num != 0;
    else if (c == std::vector<int>{1, 3, 4})
      right = d.at(4, 2).num != 0;
    else if (c == std::vector<int>{2, 3, 4})
      right = d.at(4, 1).num != 0;
  }
  // A wrapped product says nothing about the minor, so the answer is refused and the flag cleared
  // for the next calculation.
  if (orv::arithmeticWrapped()) {
    orv::clearArithmeticWrapped();
    return false;
  }
  return right;
}

bool freeUnknownsRight(const Tutor& t, std::string_view text, std::vector<std::string>* chosen) {
  const SystemState& d = t.state(t.diagonalState);
  namesIn(d, t.unknowns, text, chosen);
  if (static_cast<int>(chosen->size()) != t.freeCount) return false;
  for (int i = 0; i < t.rankMain && i < static_cast<int>(t.basicNames.size()); ++i)
    if (contains(*chosen, t.basicNames[static_cast<std::size_t>(i)])) return false;
  return true;
}

std::optional<Fraction> fundamentalComponent(const Tutor& t, int j, int k, std::string_view text) {
  const SystemState& d = t.state(t.diagonalState);
  const std::string name = d.unknownNames[j - 1];
  const std::string sk = std::string(1, t.freeSymbol) + std::to_string(k);
  if (k - 1 < static_cast<int>(t.freeNames.size()) &&
      name == t.freeNames[static_cast<std::size_t>(k - 1)]) {
    if (text == sk) return Fraction{1, 1};
    return std::nullopt;
  }
  if (contains(t.freeNames, name)) {
    if (text == "0") return Fraction{0, 1};
    return std::nullopt;
  }
  // For a basic unknown only the form is judged: with free symbol C and k = 1, "-3/2*C1" returns
  // -3/2. The number is not compared with diagonalState here.
  const std::size_t star = text.find('*');
  if (star != std::string_view::npos) {
    if (text.substr(star + 1, 2) != sk) return std::nullopt;
    return parseNumber(text.substr(0, star));
  }
  if (text == sk) return Fraction{1, 1};
  if (text == "-" + sk) return Fraction{-1, 1};
  return parseNumber(text);
}

bool solutionRight(const Tutor& t, const std::array<Fraction, 4>& values) {
  return satisfies(t.state(t.diagonalState), t.rows, t.unknowns, t.columns, values);
}

}  // namespace systutor
