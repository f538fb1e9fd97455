// add, multiply and normalize against their step-by-step definition, worked
// out here in 64 bits with a wrap flag of its own, on every combination of
// values around the places where a step starts to wrap: the results and the
// wrap flag must agree whichever way the library computes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "common/fraction.h"

namespace orv {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The 32-bit arithmetic of the programs, one step at a time.
struct Steps {
  bool wrapped = false;

  int32_t fit(int64_t exact) {
    if (exact < kMin || exact > kMax) wrapped = true;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(exact)));
  }
  static uint64_t magnitude(int64_t a) { return static_cast<uint64_t>(a < 0 ? -a : a); }
  static uint64_t modLoop(uint64_t x, uint64_t y) {
    while (x != 0 && y != 0) {
      if (x > y)
        x %= y;
      else
        y %= x;
    }
    return x + y;
  }
  int32_t mul(int32_t a, int32_t b) { return fit(int64_t{a} * b); }
  int32_t plus(int32_t a, int32_t b) { return fit(int64_t{a} + b); }
  int32_t div(int32_t a, int32_t b) {
    if (b == 0) {
      wrapped = true;
      return 0;
    }
    return fit(int64_t{a} / b);
  }
  int32_t gcd(int32_t a, int32_t b) {
    if (a == 0 && b == 0) a = 1;
    return fit(static_cast<int64_t>(modLoop(magnitude(a), magnitude(b))));
  }
  void normalize(int32_t& n, int32_t& d) {
    int64_t num = n, den = d == 0 ? 1 : d;
    if (den < 0) {
      num = -num;
      den = -den;
    }
    const auto g = static_cast<int64_t>(modLoop(magnitude(num), static_cast<uint64_t>(den)));
    n = fit(num / g);
    d = fit(den / g);
  }
  Fraction multiply(int32_t a, int32_t b, int32_t c, int32_t d) {
    normalize(c, b);
    normalize(a, d);
    return Fraction{mul(a, c), mul(b, d)};
  }
  Fraction add(int32_t a, int32_t b, int32_t c, int32_t d) {
    if (b == 0) b = 1;
    if (d == 0) d = 1;
    const int32_t g = gcd(b, d);
    const int32_t l = mul(d, div(b, g));
    int32_t n = plus(mul(c, div(l, d)), mul(a, div(l, b)));
    int32_t den = l;
    normalize(n, den);
    return Fraction{n, den};
  }
};

// Zero, small values with common factors, the edges of a 32-bit product
// (46341² and 65536² wrap), large primes and the ends of the range.
const std::vector<int32_t> kValues = {
    0,      1,     -1,     2,      -2,      6,    -6,       12,   35,       46340,      46341,
    -46341, 65536, -65536, 999983, 1 << 30, kMax, kMax - 1, kMin, kMin + 1, -(1 << 30), 2147483629};

struct Outcome {
  Fraction value;
  bool wrapped;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Runs one case both ways; false (with a failure for the first few) when
// they differ.
template <typename Library, typename Reference>
bool sameResult(const char* name, Library library, Reference reference, int32_t a, int32_t b,
                int32_t c, int32_t d, int& mismatches) {
  clearArithmeticWrapped();
  const Fraction got = library(a, b, c, d);
  const Outcome mine{got, arithmeticWrapped()};
  Steps steps;
  const Fraction want = reference(steps, a, b, c, d);
  const Outcome theirs{want, steps.wrapped};
  if (mine == theirs) return true;
  if (++mismatches <= 5)
    ADD_FAILURE() << name << "(" << a << ", " << b << ", " << c << ", " << d << "): " << got.num
                  << "/" << got.den << (mine.wrapped ? " wrapped" : "") << ", step by step "
                  << want.num << "/" << want.den << (theirs.wrapped ? " wrapped" : "");
  return false;
}

template <typename Library, typename Reference>
void expectSameEverywhere(const char* name, Library library, Reference reference) {
  int mismatches = 0;
  for (int32_t a : kValues)
    for (int32_t b : kValues)
      for (int32_t c : kValues)
        for (int32_t d : kValues)
          sameResult(name, library, reference, a, b, c, d, mismatches);
  EXPECT_EQ(mismatches, 0) << name;
}

TEST(FractionStepsTest, AddMultiplyAndNormalizeGiveTheStepByStepResultsAndWraps) {
  expectSameEverywhere(
      "add", [](int32_t a, int32_t b, int32_t c, int32_t d) { return add(a, b, c, d); },
      [](Steps& s, int32_t a, int32_t b, int32_t c, int32_t d) { return s.add(a, b, c, d); });
  expectSameEverywhere(
      "multiply", [](int32_t a, int32_t b, int32_t c, int32_t d) { return multiply(a, b, c, d); },
      [](Steps& s, int32_t a, int32_t b, int32_t c, int32_t d) { return s.multiply(a, b, c, d); });
  expectSameEverywhere(
      "normalize",
      [](int32_t a, int32_t b, int32_t, int32_t) {
        normalize(a, b);
        return Fraction{a, b};
      },
      [](Steps& s, int32_t a, int32_t b, int32_t, int32_t) {
        s.normalize(a, b);
        return Fraction{a, b};
      });
}

// Sums whose cross products lie around 2^31, with common factors in and
// between the parts (so also operands not in lowest terms): the border
// between the one-gcd sum and the sum through the least common multiple.
TEST(FractionStepsTest, SumsAroundTheCrossProductLimitGiveTheStepByStepResults) {
  uint32_t seed = 2024;
  const auto part = [&seed] {
    seed = seed * 1103515245u + 12345u;
    const auto magnitude = static_cast<int32_t>((seed >> 8) % 70000u);
    const int32_t factor = (seed & 3u) == 0 ? 6 : 1;
    const int32_t value = magnitude <= 70000 / factor ? magnitude * factor : magnitude;
    return (seed & 4u) != 0 ? -value : value;
  };
  int mismatches = 0;
  for (int i = 0; i < 200000; ++i) {
    const int32_t a = part(), b = part(), c = part(), d = part();
    sameResult(
        "add", [](int32_t p, int32_t q, int32_t r, int32_t t) { return add(p, q, r, t); },
        [](Steps& s, int32_t p, int32_t q, int32_t r, int32_t t) { return s.add(p, q, r, t); }, a,
        b, c, d, mismatches);
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace orv
