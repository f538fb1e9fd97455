// Exact fractions in 32-bit two's-complement arithmetic. Every operation is
// computed exactly in a wider type (or in unsigned magnitudes) and then
// brought back to 32 bits modulo 2^32, so that no signed overflow happens;
// whenever the exact value of a step did not fit, the wrap flag is set.
#include "common/fraction.h"

#include <cstdint>
#include <limits>
#include <numeric>
#include <string>

#include "common/int32_text.h"

namespace orv {

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

bool wrapped = false;  // the programs run on one thread

// The 32-bit two's-complement value of an exact result; notes a wrap.
int32_t fit(int64_t exact) {
  if (exact < kMin || exact > kMax) wrapped = true;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(exact)));
}

// |a| as an unsigned magnitude: exact for every value, 2^31 included.
uint64_t magnitude(int32_t a) {
  return static_cast<uint64_t>(a < 0 ? -int64_t{a} : int64_t{a});
}

std::string_view cut(std::string_view s, std::size_t n) {
  return s.substr(0, n);
}

}  // namespace

int32_t wrapAdd(int32_t a, int32_t b) {
  return fit(int64_t{a} + b);
}
int32_t wrapSub(int32_t a, int32_t b) {
  return fit(int64_t{a} - b);
}
int32_t wrapMul(int32_t a, int32_t b) {
  return fit(int64_t{a} * b);
}
int32_t wrapNeg(int32_t a) {
  return fit(-int64_t{a});
}
int32_t wrapAbs(int32_t a) {
  return fit(a < 0 ? -int64_t{a} : int64_t{a});
}

int32_t wrapDiv(int32_t a, int32_t b) {
  if (b == 0) {
    wrapped = true;
    return 0;
  }
  return fit(int64_t{a} / b);  // only kMin / -1 does not fit
}

int32_t wrapMod(int32_t a, int32_t b) {
  if (b == 0) {
    wrapped = true;
    return 0;
  }
  return static_cast<int32_t>(int64_t{a} % b);  // sign of a, always fits
}

bool arithmeticWrapped() {
  return wrapped;
}
void clearArithmeticWrapped() {
  wrapped = false;
}

// Greatest common divisor of two magnitudes by the mod loop.
static uint64_t gcdOfMagnitudes(uint64_t x, uint64_t y) {
  while (x != 0 && y != 0) {
    if (x > y)
      x %= y;
    else
      y %= x;
  }
  return x + y;
}

int32_t gcd(int32_t a, int32_t b) {
  if (a == 0 && b == 0) a = 1;
  // The loop runs on the exact magnitudes, so that -2147483648 needs no
  // absolute value in 32 bits. Only gcd(-2147483648, 0) and
  // gcd(-2147483648, -2147483648) are 2^31, which does not fit: it comes
  // back wrapped, as -2147483648, and the flag is set.
  if (a != kMin && b != kMin)
    return static_cast<int32_t>(
        fraction_detail::gcd31(fraction_detail::magnitude31(a), fraction_detail::magnitude31(b)));
  return fit(static_cast<int64_t>(gcdOfMagnitudes(magnitude(a), magnitude(b))));
}

WideFraction lowestTerms(int64_t n, int64_t d) {
  if (d == 0) d = 1;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  const int64_t g = std::gcd(n, d);  // d > 0, so g > 0
  return {n / g, d / g};
}

void fraction_detail::normalizeWide(int32_t& n, int32_t& d) {
  // Exact in 64 bits: the result is the canonical form whenever that fits in
  // 32 bits. It does not fit only for a value of 2147483648 over 1 (from
  // -2147483648 over -1) or a reduced denominator of 2^31 (as in 1 over
  // -2147483648); then the parts come back wrapped and the flag is set.
  const WideFraction exact = lowestTerms(n, d);
  n = fit(exact.num);
  d = fit(exact.den);
}

Fraction fraction_detail::addThroughLcm(int32_t a, int32_t b, int32_t c, int32_t d) {
  if (b == 0) b = 1;
  if (d == 0) d = 1;
  if (b != kMin && d != kMin) {
    // With g = gcd(b, d), L div d is b/g and L div b is d/g exactly, so when
    // L and the numerator fit, no step wraps.
    const auto g = static_cast<int32_t>(gcd31(magnitude31(b), magnitude31(d)));
    const int32_t bg = b / g;
    const int32_t dg = d / g;
    const int64_t l = int64_t{d} * bg;
    const int64_t cbg = int64_t{c} * bg;
    const int64_t adg = int64_t{a} * dg;
    const int64_t sum = cbg + adg;
    if (fits32(l) && fits32(cbg) && fits32(adg) && fits32(sum)) {
      auto n = static_cast<int32_t>(sum);
      auto den = static_cast<int32_t>(l);
      normalize(n, den);
      return Fraction{n, den};
    }
  }
  // Step by step as the programs always did, wraps included.
  const int32_t g = gcd(b, d);
  const int32_t l = wrapMul(d, wrapDiv(b, g));
  int32_t n = wrapAdd(wrapMul(c, wrapDiv(l, d)), wrapMul(a, wrapDiv(l, b)));
  int32_t den = l;
  normalize(n, den);
  return Fraction{n, den};
}

std::string formatFraction(int32_t n, int32_t d) {
  normalize(n, d);
  std::string text = std::to_string(n);
  if (d != 1 && n != 0) {
    text += '/';
    text += std::to_string(d);
  }
  return text;
}

bool readInteger(std::string_view text, int32_t& value) {
  value = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ')
    ++i;
  const std::size_t signAt = i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i < text.size() && text[i] == '$') {
    ++i;
    if (i == text.size()) return false;
    uint64_t bits = 0;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        return false;
      bits = bits * 16 + static_cast<uint64_t>(digit);
      if (bits > 0xFFFFFFFFu) return false;
    }
    // The bit pattern is taken as it stands: $FFFFFFFF is -1.
    const auto pattern = static_cast<int32_t>(static_cast<uint32_t>(bits));
    value = negative ? wrapNeg(pattern) : pattern;
    return true;
  }
  // Decimal: the sign and the digits as the strict reader takes them.
  return parseInt32(text.substr(signAt), value);
}

Fraction parseLenient(std::string_view text) {
  const std::size_t slash = text.find('/');
  int32_t n = 0;
  int32_t d = 1;
  if (slash == std::string_view::npos) {
    if (!readInteger(text, n)) return Fraction{0, 1};
    return Fraction{n, 1};
  }
  if (!readInteger(cut(text.substr(0, slash), 10), n) ||
      !readInteger(cut(text.substr(slash + 1), 10), d))
    return Fraction{0, 1};
  normalize(n, d);
  return Fraction{n, d};
}

bool parseStrict(std::string_view text, int32_t& n, int32_t& d) {
  const std::size_t slash = text.find('/');
  std::string_view numText = text;
  std::string_view denText = "1";
  if (slash != std::string_view::npos) {
    numText = text.substr(0, slash);
    denText = text.substr(slash + 1);
  }
  const bool numOk = readInteger(cut(numText, 10), n);
  const bool denOk = readInteger(cut(denText, 10), d);
  if (!numOk || !denOk) return false;
  normalize(n, d);
  return true;
}

bool readWholeFraction(std::string_view text, int32_t& n, int32_t& d) {
  const std::size_t slash = text.find('/');
  n = 0;
  d = 1;
  if (!readInteger(text.substr(0, slash), n)) return false;
  if (slash != std::string_view::npos && !readInteger(text.substr(slash + 1), d)) return false;
  return d != 0;
}

}  // namespace orv
