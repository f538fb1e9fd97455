// The fractions of the text-mode programs: the wrapping operations, gcd,
// normalize and the four operations against exact 128-bit arithmetic
// whenever the wrap flag stays clear (and the flag itself where the exact
// value is known not to fit); the integer reader and both parses against
// their rules.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fraction.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

namespace {

using orv::Fraction;

// The limits are 128-bit so that comparisons with them, and sums or products of 32-bit values, are
// never cut to 32 bits first.
constexpr i128 kMin = INT32_MIN;
constexpr i128 kMax = INT32_MAX;

bool fits(i128 v) {
  return v >= kMin && v <= kMax;
}
// Keeps the low 32 bits and reads them as a signed number, so 2147483648 becomes -2147483648. This
// is the result expected of an operation that wraps.
int32_t wrapped(i128 v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
std::string text128(i128 v) {
  if (v == 0) return "0";
  std::string s;
  const bool negative = v < 0;
  // Digits come out lowest first, so each goes to the front. The loop gives none for zero, hence
  // the early return above.
  for (i128 m = abs128(v); m != 0; m /= 10)
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
  return negative ? "-" + s : s;
}

struct Exact {
  i128 num;
  i128 den;  // positive
};
// The exact value of n/d, a zero denominator read as 1.
Exact value(int32_t n, int32_t d) {
  i128 den = d == 0 ? 1 : d;
  i128 num = n;
  // Negating in 128 bits keeps the lowest denominator exact: 1/-2147483648 becomes -1/2147483648,
  // a denominator that 32 bits cannot hold.
  if (den < 0) num = -num, den = -den;
  return {num, den};
}
// Lowest terms with the sign on the numerator, relying on the positive denominator that value()
// gives. Zero becomes 0/1 whatever its denominator was.
Exact canonical(Exact v) {
  if (v.num == 0) return {0, 1};
  const i128 g = gcd128(v.num, v.den);
  return {v.num / g, v.den / g};
}
// Compares by cross multiplication, so f need not be in lowest terms. The zero denominator is
// refused first, because 0/0 would otherwise equal everything.
bool sameValue(Fraction f, Exact v) {
  return f.den != 0 && i128{f.num} * v.den == v.num * i128{f.den};
}
bool isCanonical(Fraction f) {
  if (f.den <= 0) return false;
  if (f.num == 0) return f.den == 1;
  return gcd128(f.num, f.den) == 1;
}
std::string show(Fraction f) {
  return std::to_string(f.num) + "/" + std::to_string(f.den);
}

void checkWrappingOperations(int32_t a, int32_t b) {
  struct Op {
    const char* name;
    int32_t (*run)(int32_t, int32_t);
    i128 exact;
  };
  const Op ops[] = {
      {"wrapAdd", [](int32_t x, int32_t y) { return orv::wrapAdd(x, y); }, i128{a} + b},
      {"wrapSub", [](int32_t x, int32_t y) { return orv::wrapSub(x, y); }, i128{a} - b},
      {"wrapMul", [](int32_t x, int32_t y) { return orv::wrapMul(x, y); }, i128{a} * b},
      {"wrapNeg", [](int32_t x, int32_t) { return orv::wrapNeg(x); }, -i128{a}},
      {"wrapAbs", [](int32_t x, int32_t) { return orv::wrapAbs(x); }, abs128(a)},
  };
  for (const Op& op : ops) {
    // Cleared before each call, so that a wrap noted by an earlier operation is not counted
    // against this one.
    orv::clearArithmeticWrapped();
    const int32_t r = op.run(a, b);
    // The flag must agree both ways. For 2147483647 + 1 the exact sum does not fit, so the result
    // must be -2147483648 with the flag set; for 1 + 1 the flag must stay clear.
    fuzzRequire(r == wrapped(op.exact) && orv::arithmeticWrapped() == !fits(op.exact), op.name,
                std::to_string(a) + ", " + std::to_string(b) + " gave " + std::to_string(r));
  }
  orv::clearArithmeticWrapped();
  // Apart from the table because a zero divisor has no exact quotient: 0 with the flag set is
  // required then. -2147483648 by -1 is the one quotient that does not fit.
  const int32_t q = orv::wrapDiv(a, b);
  if (b == 0)
    fuzzRequire(q == 0 && orv::arithmeticWrapped(), "wrapDiv by zero");
  else
    fuzzRequire(q == wrapped(i128{a} / b) && orv::arithmeticWrapped() == !fits(i128{a} / b),
                "wrapDiv", std::to_string(a) + " div " + std::to_string(b));
  orv::clearArithmeticWrapped();
  // A remainder fits for every nonzero divisor, so the flag must stay clear even for -2147483648
  // mod -1, which is 0.
  const int32_t m = orv::wrapMod(a, b);
  if (b == 0)
    fuzzRequire(m == 0 && orv::arithmeticWrapped(), "wrapMod by zero");
  else
    fuzzRequire(m == i128{a} % b && !orv::arithmeticWrapped(), "wrapMod",
                std::to_string(a) + " mod " + std::to_string(b));

  orv::clearArithmeticWrapped();
  const int32_t g = orv::gcd(a, b);
  // Two zeros count as 1, which keeps the result usable as a divisor. The gcd of -2147483648 and 0
  // is 2147483648, so even a gcd can wrap.
  const i128 exactG = a == 0 && b == 0 ? 1 : gcd128(a, b);
  fuzzRequire(g == wrapped(exactG) && orv::arithmeticWrapped() == !fits(exactG), "gcd",
              std::to_string(a) + ", " + std::to_string(b) + " gave " + std::to_string(g));
}

void checkNormalize(int32_t n, int32_t d) {
  orv::clearArithmeticWrapped();
  Fraction f{n, d};
  orv::normalize(f);
  const Exact c = canonical(value(n, d));
  // Only the final form decides whether a wrap is due. -2147483648/-2147483648 is 1/1 and must
  // leave the flag clear, though negating either part alone would not fit.
  const bool fitsCanonical = fits(c.num) && fits(c.den);
  fuzzRequire(f.den != 0, "normalize leaves no zero denominator");
  fuzzRequire(orv::arithmeticWrapped() == !fitsCanonical, "normalize notes exactly the wraps",
              std::to_string(n) + "/" + std::to_string(d) + " gave " + show(f));
  if (fitsCanonical) {
    fuzzRequire(f.num == c.num && f.den == c.den, "normalize gives the canonical form",
                std::to_string(n) + "/" + std::to_string(d) + " gave " + show(f));
    // The text is built from the exact form, with no "/1" after a whole number: 6/4 is expected as
    // "3/2" and 6/3 as "2".
    std::string expected = text128(c.num);
    if (c.den != 1) expected += "/" + text128(c.den);
    fuzzRequire(orv::formatFraction(n, d) == expected, "formatFraction",
                std::to_string(n) + "/" + std::to_string(d));
  }
}

// The four operations: exact whenever the flag stays clear, canonical when
// both operands were.
void checkOperations(Fraction x, Fraction y) {
  const Exact vx = value(x.num, x.den);
  const Exact vy = value(y.num, y.den);
  // Built from the raw parts, not from vy. Dividing by 0/5 thus multiplies by 5/1, and dividing by
  // 3/0 gives 0/3, which is zero, although vy reads 3/0 as 3/1.
  const Exact yOver = value(y.den, y.num);  // y turned over, 0 read as 1
  struct Case {
    const char* name;
    Fraction (*run)(Fraction, Fraction);
    Exact exact;
    // Whether the result must also be in lowest terms. Sums and differences must be for all
    // operands, products only for canonical ones, and quotients also need a nonzero y.
    bool canonicalResult;
  };
  const bool operandsCanonical = isCanonical(x) && isCanonical(y);
  const Case cases[] = {
      {"add",
       [](Fraction p, Fraction q) { return p + q; },
       {vx.num * vy.den + vy.num * vx.den, vx.den * vy.den},
       true},
      {"subtract",
       [](Fraction p, Fraction q) { return p - q; },
       {vx.num * vy.den - vy.num * vx.den, vx.den * vy.den},
       true},
      {"multiply",
       [](Fraction p, Fraction q) { return p * q; },
       {vx.num * vy.num, vx.den * vy.den},
       operandsCanonical},
      {"divide",
       [](Fraction p, Fraction q) { return p / q; },
       {vx.num * yOver.num, vx.den * yOver.den},
       operandsCanonical && y.num != 0},
  };
  for (const Case& c : cases) {
    orv::clearArithmeticWrapped();
    const Fraction r = c.run(x, y);
    // A set flag ends the check of this case: nothing is required of a wrapped result, nor is the
    // flag itself compared with the exact value here.
    if (orv::arithmeticWrapped()) continue;
    const std::string detail = show(x) + ", " + show(y) + " gave " + show(r);
    fuzzRequire(sameValue(r, c.exact), c.name, "exact value: " + detail);
    if (c.canonicalResult) fuzzRequire(isCanonical(r), c.name, "canonical: " + detail);
  }
}

// --- the readers ---------------------------------------------------------------------------

// The integer reader's rules, written out on their own.
bool expectedInteger(std::string_view t, int32_t& v, bool& wraps) {
  v = 0;
  wraps = false;
  size_t i = 0;
  while (i < t.size() && t[i] == ' ')
    ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  const bool hex = i < t.size() && t[i] == '$';
  if (hex) ++i;
  // Refuses a text that ends before its first digit: empty, only spaces, a lone sign or a lone
  // "$".
  if (i == t.size()) return false;
  i128 m = 0;
  for (; i < t.size(); ++i) {
    int digit = -1;
    const char c = t[i];
    if (c >= '0' && c <= '9') digit = c - '0';
    if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return false;
    m = m * (hex ? 16 : 10) + digit;
    // Tested after every digit, so m stays small enough for the next step however long the text
    // is. Leading zeros cost nothing.
    if (m > i128{0xFFFFFFFFu}) return false;
  }
  if (hex) {
    // Hexadecimal digits are a 32-bit pattern, and the sign applies afterwards: $FFFFFFFF is -1
    // and -$FFFFFFFF is 1. -$80000000 negates the lowest value, so it wraps back to -2147483648
    // and is still accepted.
    const i128 pattern = static_cast<int32_t>(static_cast<uint32_t>(m));
    const i128 exact = negative ? -pattern : pattern;
    v = wrapped(exact);
    wraps = !fits(exact);
    return true;
  }
  const i128 exact = negative ? -m : m;
  // A decimal out of range is refused, not wrapped: -2147483648 is read, 2147483648 is not.
  if (!fits(exact)) return false;
  v = static_cast<int32_t>(exact);
  return true;
}

void checkReaders(std::string_view text) {
  int32_t expected = 0;
  bool wraps = false;
  const bool readable = expectedInteger(text, expected, wraps);
  orv::clearArithmeticWrapped();
  // Starts at a value other than 0, so that a reader which leaves v alone on a refused text fails
  // the comparison below.
  int32_t v = -7;
  const bool ok = orv::readInteger(text, v);
  const std::string quoted = "\"" + std::string(text) + "\"";
  fuzzRequire(ok == readable && v == expected, "readInteger",
              quoted + " gave " + std::to_string(v));
  fuzzRequire(orv::arithmeticWrapped() == wraps, "readInteger notes a wrap", quoted);

  // Both parses read the parts as the integer reader does, each cut to ten
  // characters (the lenient one without a "/" reads the whole text).
  const size_t slash = text.find('/');
  const bool hasSlash = slash != std::string_view::npos;
  const std::string_view numPart = hasSlash ? text.substr(0, slash).substr(0, 10) : text;
  const std::string_view denPart = hasSlash ? text.substr(slash + 1).substr(0, 10) : "1";
  int32_t pn = 0;
  int32_t pd = 1;
  bool ignored = false;
  // Without a slash the strict parse is held to the first ten characters, the lenient one to the
  // whole text: "12345678901" must give 1234567890 strictly but 0/1 leniently.
  const bool partsRead = expectedInteger(hasSlash ? numPart : text.substr(0, 10), pn, ignored) &&
                         expectedInteger(denPart, pd, ignored);
  int32_t n = 0;
  int32_t d = 0;
  orv::clearArithmeticWrapped();
  const bool strict = orv::parseStrict(text, n, d);
  fuzzRequire(strict == partsRead, "parseStrict reads exactly the readable texts", quoted);
  if (strict && !orv::arithmeticWrapped()) {
    const Exact c = canonical(value(pn, pd));
    fuzzRequire(n == c.num && d == c.den, "parseStrict gives the canonical value",
                quoted + " gave " + show({n, d}));
  }

  orv::clearArithmeticWrapped();
  const Fraction lenient = orv::parseLenient(text);
  if (orv::arithmeticWrapped()) return;
  if (!hasSlash) {
    fuzzRequire(lenient == (readable ? Fraction{expected, 1} : Fraction{0, 1}), "parseLenient",
                quoted + " gave " + show(lenient));
  } else {
    int32_t ln = 0;
    int32_t ld = 1;
    const bool lenientRead =
        expectedInteger(numPart, ln, ignored) && expectedInteger(denPart, ld, ignored);
    // One unreadable part makes the whole fraction 0/1, even if the other was read.
    const Exact c = lenientRead ? canonical(value(ln, ld)) : Exact{0, 1};
    fuzzRequire(lenient.num == c.num && lenient.den == c.den, "parseLenient",
                quoted + " gave " + show(lenient));
  }
}

// The display text reads back as the same value through the lenient parse
// when each of its parts fits the ten characters the parse reads.
void checkDisplayReadsBack(Fraction f) {
  orv::clearArithmeticWrapped();
  orv::normalize(f);
  if (orv::arithmeticWrapped()) return;
  const std::string text = orv::formatFraction(f);
  const size_t slash = text.find('/');
  // A numerator of -2147483648 has eleven characters and would lose its last digit before a slash.
  // A whole number has no slash and is not cut.
  if (slash != std::string::npos && (slash > 10 || text.size() - slash - 1 > 10)) return;
  fuzzRequire(orv::parseLenient(text) == f, "formatFraction reads back", text);
}

}  // namespace

// The parity of the first byte picks the arithmetic checks or the reader checks, and the remaining
// bytes supply their input.
int fraction(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  if (in.u8() % 2 == 0) {
    // Separate declarators are evaluated left to right, so an input always gives the same four
    // numbers. As arguments of one call the reads would have no set order.
    const int32_t a = in.i32(), b = in.i32(), c = in.i32(), d = in.i32();
    checkWrappingOperations(a, b);
    checkWrappingOperations(c, d);
    checkNormalize(a, b);
    checkNormalize(c, d);
    // First with the raw parts, including zero and negative denominators, then normalized below,
    // which brings in the stricter rule for products and quotients.
    checkOperations({a, b}, {c, d});
    Fraction x{a, b};
    Fraction y{c, d};
    orv::normalize(x);
    orv::normalize(y);
    checkOperations(x, y);
    checkDisplayReadsBack({a, b});
  } else {
    checkReaders(in.take(64));
  }
  return 0;
}

}  // namespace fuzz
