// The linear-system tutor's readers of typed input: a number (parseNumber)
// and an equation of an equivalent system (parseEquation). A number reads
// by its rules written out anew, a decimal worked out exactly in 128 bits
// whenever the tutor's arithmetic did not wrap; an equation puts into its
// row what the rules of the terms and the free term give, and fails where
// they fail.
//
// Input: a byte for the number of unknowns and the row, then a text read as
// a number and as an equation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/fraction.h"
#include "fuzz/fuzz_support.h"
#include "systutor/logic/answers.h"

namespace fuzz {

namespace {

using systutor::Fraction;

std::optional<int32_t> integerOf(std::string_view text) {
  int32_t v = 0;
  if (!orv::readInteger(text, v)) return std::nullopt;
  return v;
}

std::string show(std::string_view text, std::optional<Fraction> f) {
  std::string out = "text \"" + std::string(text) + "\" gives ";
  return f ? out + std::to_string(f->num) + "/" + std::to_string(f->den) : out + "nothing";
}

void checkNumber(std::string_view text) {
  orv::clearArithmeticWrapped();
  const std::optional<Fraction> got = systutor::parseNumber(text);
  const bool wrapped = orv::arithmeticWrapped();
  orv::clearArithmeticWrapped();
  const size_t slash = text.find('/');
  const size_t dot = text.find('.');
  if (slash != std::string_view::npos) {
    // Both parts as read, first five characters each; never a zero denominator.
    const std::optional<int32_t> n = integerOf(text.substr(0, slash).substr(0, 5));
    const std::optional<int32_t> d = integerOf(text.substr(slash + 1).substr(0, 5));
    const bool readable = n && d && *d != 0;
    fuzzRequire(got.has_value() == readable, "a fraction reads when both parts do",
                show(text, got));
    if (got)
      fuzzRequire(got->num == *n && got->den == *d, "a fraction keeps its parts as read",
                  show(text, got));
  } else if (dot != std::string_view::npos) {
    const std::optional<int32_t> whole =
        dot == 0 ? std::optional<int32_t>(0) : integerOf(text.substr(0, dot).substr(0, 5));
    const std::string_view after = text.substr(dot + 1).substr(0, 5);
    const std::optional<int32_t> part = integerOf(after);
    fuzzRequire(got.has_value() == (whole && part), "a decimal reads when both parts do",
                show(text, got));
    if (!got || wrapped) return;
    // whole ± part / 10^k, exactly.
    i128 scale = 1;
    for (size_t k = 0; k < after.size(); ++k)
      scale *= 10;
    const i128 sign = text[0] == '-' ? -1 : 1;
    const i128 num = i128{*whole} * scale + sign * i128{*part};
    fuzzRequire(got->den > 0, "a decimal has a positive denominator", show(text, got));
    fuzzRequire(i128{got->num} * scale == num * i128{got->den},
                "a decimal is its whole part and its digits after the point", show(text, got));
    fuzzRequire(got->num == 0 || gcd128(got->num, got->den) == 1, "a decimal is in lowest terms",
                show(text, got));
  } else {
    const std::optional<int32_t> n = integerOf(text);
    fuzzRequire(got.has_value() == n.has_value(), "a whole number reads as the integer reader",
                show(text, got));
    if (got)
      fuzzRequire(got->num == *n && got->den == 1, "a whole number is over 1", show(text, got));
  }
}

// The equation rules, step by step, on a state of its own.
bool modelEquation(std::string text, int unknowns, int columns, systutor::SystemState& s, int row) {
  for (int term = 0; term < unknowns; ++term) {
    const size_t x = text.find('X');
    if (x == std::string::npos) continue;
    if (x + 1 >= text.size() || text[x + 1] < '1' || text[x + 1] > '0' + unknowns) return false;
    const int column = text[x + 1] - '0';
    Fraction coefficient{1, 1};
    if (x == 1 && text[0] == '-') {
      coefficient = {-1, 1};
    } else if (x > 0) {
      const std::optional<Fraction> f =
          systutor::parseNumber(text.substr(0, std::min<size_t>(x, 10)));
      if (!f) return false;
      coefficient = *f;
    }
    s.put(column, row, coefficient);
    text = text.substr(x + 2);
  }
  if (text.find('=') == std::string::npos) return false;
  std::string rest;
  for (char c : text)
    if (c != '=') rest += c;
  const std::optional<Fraction> b = systutor::parseNumber(rest.substr(0, 10));
  if (!b) return false;
  s.put(columns, row, *b);
  return true;
}

}  // namespace

int systutor_numbers(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const uint8_t shape = in.u8();
  const int unknowns = 1 + shape % 4;
  const int row = 1 + (shape >> 2) % 4;
  const std::string text(in.rest());
  checkNumber(text);

  systutor::SystemState typed;
  systutor::SystemState expected;
  const bool read = systutor::parseEquation(text, unknowns, unknowns + 1, typed, row);
  const bool modelRead = modelEquation(text, unknowns, unknowns + 1, expected, row);
  fuzzRequire(read == modelRead, "an equation reads where its rules read it", text);
  fuzzRequire(
      typed.numerators == expected.numerators && typed.denominators == expected.denominators,
      "an equation puts the terms and the free term the rules give", text);
  orv::clearArithmeticWrapped();
  return 0;
}

}  // namespace fuzz
