// Exact fractions of signed 32-bit numerators and denominators, with the
// arithmetic and the two text forms of the workbench. Arithmetic wraps
// modulo 2^32 as the programs always did, without undefined behaviour; every
// wrap is noted in a sticky flag so that a program can tell the student.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

struct Fraction {
  int32_t num = 0;
  int32_t den = 1;
  friend bool operator==(const Fraction&, const Fraction&) = default;
};

// Wrapping 32-bit operations (two's complement) that note a wrap.
int32_t wrapAdd(int32_t a, int32_t b);
int32_t wrapSub(int32_t a, int32_t b);
int32_t wrapMul(int32_t a, int32_t b);
int32_t wrapNeg(int32_t a);
int32_t wrapAbs(int32_t a);
// Truncating division and remainder; x div -1 does not trap (it wraps), and
// division by zero gives 0 and notes a wrap.
int32_t wrapDiv(int32_t a, int32_t b);
int32_t wrapMod(int32_t a, int32_t b);

// The sticky wrap flag: set by any operation above (and those below) when an
// exact value it computes does not fit in 32 bits and is carried on wrapped
// (a product, a sum, the negation or absolute value of -2147483648,
// -2147483648 div -1), and by division by zero. Only clearArithmeticWrapped
// clears it.
bool arithmeticWrapped();
void clearArithmeticWrapped();

// Greatest common divisor, non-negative; gcd(0, 0) is 1. The one divisor that
// does not fit, 2^31 (of -2147483648 with 0 or with itself), comes back
// wrapped as -2147483648 with the flag set.
int32_t gcd(int32_t a, int32_t b);
// Canonical form in place: positive denominator, no common factor, 0 as 0/1;
// a zero denominator reads as 1. Exact whenever the canonical form fits; when
// it does not (-2147483648/-1 gives -2147483648/1, 1/-2147483648 gives
// -1/-2147483648) the parts are wrapped and the flag is set.
inline void normalize(int32_t& n, int32_t& d);
// The same canonical form worked out in 64 bits, where that of every pair of
// 32-bit parts fits (-2147483648/-1 gives 2147483648/1), and without a
// wrap: the flag is left alone. Any parts above -2^63 are taken.
struct WideFraction {
  int64_t num = 0;
  int64_t den = 1;
  friend bool operator==(const WideFraction&, const WideFraction&) = default;
};
WideFraction lowestTerms(int64_t n, int64_t d);
// Product with cross-cancellation: (a/b)(c/d).
inline Fraction multiply(int32_t a, int32_t b, int32_t c, int32_t d);
// Canonical sum through the least common multiple of the denominators.
inline Fraction add(int32_t a, int32_t b, int32_t c, int32_t d);
inline Fraction multiply(Fraction x, Fraction y) {
  return multiply(x.num, x.den, y.num, y.den);
}
inline Fraction add(Fraction x, Fraction y) {
  return add(x.num, x.den, y.num, y.den);
}
// Subtraction adds the value with its numerator negated; division multiplies
// by the value with numerator and denominator exchanged.
inline Fraction subtract(Fraction x, Fraction y) {
  return add(x.num, x.den, wrapNeg(y.num), y.den);
}
inline Fraction divide(Fraction x, Fraction y) {
  return multiply(x.num, x.den, y.den, y.num);
}
inline void normalize(Fraction& f) {
  normalize(f.num, f.den);
}

// The four operations as operators, so that formulas read as they are
// written: exactly add, subtract, multiply and divide above, wrap flag
// included. == (with the struct) compares numerator and denominator, which is
// equality of value for fractions in canonical form.
inline Fraction operator+(Fraction x, Fraction y) {
  return add(x, y);
}
inline Fraction operator-(Fraction x, Fraction y) {
  return subtract(x, y);
}
inline Fraction operator*(Fraction x, Fraction y) {
  return multiply(x, y);
}
inline Fraction operator/(Fraction x, Fraction y) {
  return divide(x, y);
}

// --- the three above, inline: 32-bit steps where nothing can wrap ------------

namespace fraction_detail {

// gcd of two magnitudes below 2^31 by the binary method (shifts and
// subtractions, no division); gcd(0, y) is y.
inline uint32_t gcd31(uint32_t x, uint32_t y) {
  if (x == 0) return y;
  if (y == 0) return x;
  const int shift = std::countr_zero(x | y);
  x >>= std::countr_zero(x);
  y >>= std::countr_zero(y);
  while (x != y) {
    // Both odd: their difference is even and not 0.
    const uint32_t difference = x > y ? x - y : y - x;
    x = std::min(x, y);
    y = difference >> std::countr_zero(difference);
  }
  return x << shift;
}

// |a| for every a but -2147483648.
inline uint32_t magnitude31(int32_t a) {
  return static_cast<uint32_t>(a < 0 ? -a : a);
}

inline bool fits32(int64_t v) {
  return v == static_cast<int32_t>(v);
}

// In 32 bits with a 32-bit negation: -2147483647..2147483647.
inline bool fits31(int64_t v) {
  return v >= -INT32_MAX && v <= INT32_MAX;
}

// normalize when a part is -2147483648, worked out in 64 bits.
void normalizeWide(int32_t& n, int32_t& d);
// add through the least common multiple of the denominators, step by step
// where a step wraps; for the sums whose cross products do not fit.
Fraction addThroughLcm(int32_t a, int32_t b, int32_t c, int32_t d);

}  // namespace fraction_detail

inline void normalize(int32_t& n, int32_t& d) {
  constexpr int32_t kMin = INT32_MIN;
  if (d == 0) d = 1;
  if (n == kMin || d == kMin) return fraction_detail::normalizeWide(n, d);
  if (d < 0) {
    n = -n;
    d = -d;
  }
  const auto g = static_cast<int32_t>(
      fraction_detail::gcd31(fraction_detail::magnitude31(n), static_cast<uint32_t>(d)));
  n /= g;
  d /= g;
}

inline Fraction multiply(int32_t a, int32_t b, int32_t c, int32_t d) {
  using fraction_detail::gcd31;
  using fraction_detail::magnitude31;
  if (b > 0 && d > 0 && a != INT32_MIN && c != INT32_MIN) {
    // Positive denominators: each normalization is a gcd and two divisions.
    const auto g1 = static_cast<int32_t>(gcd31(magnitude31(c), static_cast<uint32_t>(b)));
    const auto g2 = static_cast<int32_t>(gcd31(magnitude31(a), static_cast<uint32_t>(d)));
    c /= g1;
    b /= g1;
    a /= g2;
    d /= g2;
  } else {
    normalize(c, b);
    normalize(a, d);
  }
  const int64_t n = int64_t{a} * c;
  const int64_t m = int64_t{b} * d;
  if (fraction_detail::fits32(n) && fraction_detail::fits32(m))
    return Fraction{static_cast<int32_t>(n), static_cast<int32_t>(m)};
  return Fraction{wrapMul(a, c), wrapMul(b, d)};
}

inline Fraction add(int32_t a, int32_t b, int32_t c, int32_t d) {
  // When b·d, a·d, c·b and the sum a·d + c·b all fit, every step through the
  // common denominator fits too (each is one of these divided by gcd(b, d)),
  // so the canonical form of (a·d + c·b) / (b·d) is that sum's result, and it
  // takes one gcd instead of two.
  const int64_t bd = int64_t{b} * d;
  const int64_t ad = int64_t{a} * d;
  const int64_t cb = int64_t{c} * b;
  using fraction_detail::fits31;
  if (bd == 0 || !fits31(bd) || !fits31(ad) || !fits31(cb) || !fits31(ad + cb))
    return fraction_detail::addThroughLcm(a, b, c, d);
  const int64_t sum = ad + cb;
  auto n = static_cast<int32_t>(sum);
  auto den = static_cast<int32_t>(bd);
  if (den < 0) {
    n = -n;
    den = -den;
  }
  const auto g = static_cast<int32_t>(
      fraction_detail::gcd31(fraction_detail::magnitude31(n), static_cast<uint32_t>(den)));
  return Fraction{n / g, den / g};
}

// Display text: "5", "-3", "-7/12" (code page 866 / ASCII digits).
std::string formatFraction(int32_t n, int32_t d);
inline std::string formatFraction(Fraction f) {
  return formatFraction(f.num, f.den);
}

// The integer reader: leading blanks, optional sign, decimal digits or "$"
// and hexadecimal digits (either case, at most 32 bits, the bit pattern taken
// as it stands: "$FFFFFFFF" is -1); nothing may follow. False (value 0) on
// failure, also for a decimal value outside the 32-bit range.
bool readInteger(std::string_view text, int32_t& value);

// The lenient parse of cell input and number prompts: "n/d" (each part cut
// to 10 characters) or a whole number; unreadable text is 0/1.
Fraction parseLenient(std::string_view text);
// The strict parse of the answer checker: numerator before the first "/",
// denominator after it ("1" without one), each cut to 10 characters. False
// when either part is unreadable (the parts are then left as read, 0 for a
// failed one); on success the pair is normalized.
bool parseStrict(std::string_view text, int32_t& n, int32_t& d);
// The number an answer line gives, read whole: the numerator before the
// first "/", the denominator after it (1 without one), each a whole number
// (readInteger), nothing cut. False when either part is not one, does not
// fit in 32 bits, or the denominator is 0. The pair is left as written.
bool readWholeFraction(std::string_view text, int32_t& n, int32_t& d);

}  // namespace orv
