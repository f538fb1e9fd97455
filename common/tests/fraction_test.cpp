/*
 * Checks the wrapping 32-bit fraction arithmetic and the text readers against tables of inputs and
 * expected results. The arithmetic reports overflow through one shared sticky flag, so a case that
 * checks it clears the flag, runs one operation and then compares both the result and the flag.
 * Besides the tables, a sweep over small fractions compares add and multiply with exact
 * arithmetic, and a sweep over extreme values looks mainly for traps and zero denominators. The
 * last test covers the whole-number reader and needs no fixture, since it does not look at the
 * flag.
 */
#include "common/fraction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace orv {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in orv itself;
// in the unnamed namespace below it would not be found.
void PrintTo(const Fraction& f, std::ostream* os) {
  *os << f.num << "/" << f.den;
}
void PrintTo(const WideFraction& f, std::ostream* os) {
  *os << f.num << "/" << f.den;
}

namespace {

// This value has no positive counterpart in 32 bits, which is why negating it, taking its absolute
// value or dividing it by -1 wraps back to itself in the tables below.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The flag outlives a test: ReadInteger, for one, ends with it set. Clearing it here keeps a
// test's result independent of the order in which the tests run.
class FractionTest : public ::testing::Test {
 protected:
  void SetUp() override { clearArithmeticWrapped(); }
};

// --- the wrapping operations --------------------------------------------------

TEST_F(FractionTest, WrappingOperationsWrapAndNoteIt) {
  // Left unscoped so that the trace message can print the operation as a number.
  enum Op { Add, Sub, Mul, Neg, Abs, Div, Mod };
  struct Case {
    Op op;
    int32_t a, b, result;
    bool wraps;
  };
  // A wrapped result is the exact one reduced modulo 2^32: 46341 * 46341 = 2147488281, less
  // 4294967296 gives -2147479015. Division truncates toward zero and the remainder takes the sign
  // of the dividend, so -7 and 2 give -3 and -1. A zero divisor gives 0 and sets the flag. The
  // remainder of the lowest value by -1 is plainly 0 and must not set it, although the quotient
  // does. Neg and Abs ignore b.
  const Case cases[] = {
      {Add, 1, 2, 3, false},        {Add, kMax, 1, kMin, true},
      {Add, kMin, -1, kMax, true},  {Add, kMin, kMax, -1, false},
      {Sub, kMin, 1, kMax, true},   {Sub, 0, kMin, kMin, true},
      {Sub, -1, kMin, kMax, false}, {Mul, 6, -7, -42, false},
      {Mul, 65536, 65536, 0, true}, {Mul, 46341, 46341, -2147479015, true},
      {Mul, -1, kMin, kMin, true},  {Mul, -1, kMax, -kMax, false},
      {Neg, 5, 0, -5, false},       {Neg, kMin, 0, kMin, true},
      {Neg, kMax, 0, -kMax, false}, {Abs, -5, 0, 5, false},
      {Abs, kMin, 0, kMin, true},   {Div, 7, -2, -3, false},
      {Div, -7, 2, -3, false},      {Div, kMin, -1, kMin, true},
      {Div, kMin, 1, kMin, false},  {Div, 5, 0, 0, true},
      {Mod, -7, 2, -1, false},      {Mod, 7, -2, 1, false},
      {Mod, kMin, -1, 0, false},    {Mod, kMin, 3, -2, false},
      {Mod, 5, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << " a " << c.a << " b " << c.b);
    // Without this, the first wrapping case would leave the flag set and the next exact case would
    // fail.
    clearArithmeticWrapped();
    int32_t r = 0;
    switch (c.op) {
      case Add:
        r = wrapAdd(c.a, c.b);
        break;
      case Sub:
        r = wrapSub(c.a, c.b);
        break;
      case Mul:
        r = wrapMul(c.a, c.b);
        break;
      case Neg:
        r = wrapNeg(c.a);
        break;
      case Abs:
        r = wrapAbs(c.a);
        break;
      case Div:
        r = wrapDiv(c.a, c.b);
        break;
      case Mod:
        r = wrapMod(c.a, c.b);
        break;
    }
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(arithmeticWrapped(), c.wraps);
  }
}

TEST_F(FractionTest, WrapFlagIsStickyUntilCleared) {
  EXPECT_FALSE(arithmeticWrapped());
  // Only the side effect on the flag matters here; the product is dropped.
  wrapMul(kMax, 2);
  EXPECT_TRUE(arithmeticWrapped());
  EXPECT_EQ(add(Fraction{1, 2}, Fraction{1, 3}), (Fraction{5, 6}));
  EXPECT_TRUE(arithmeticWrapped()) << "an exact operation must not clear the flag";
  clearArithmeticWrapped();
  EXPECT_FALSE(arithmeticWrapped());
}

// --- gcd and normalize --------------------------------------------------------

TEST_F(FractionTest, Gcd) {
  struct Case {
    int32_t a, b, g;
    bool wraps;
  };
  // Signs are ignored, and 0 with 0 gives 1, so that dividing by the result is possible even then.
  // The magnitude 2^31 has to survive inside the calculation: with 6 it gives the exact divisor 2,
  // with no wrap noted.
  const Case cases[] = {
      {0, 0, 1, false},
      {0, -5, 5, false},
      {-5, 0, 5, false},
      {-4, 6, 2, false},
      {7, 7, 7, false},
      {12, 18, 6, false},
      {18, 12, 6, false},
      {1, kMax, 1, false},
      {kMax, kMax, kMax, false},
      // -2147483648 has no 32-bit absolute value, but the divisor is exact
      {kMin, 6, 2, false},
      {6, kMin, 2, false},
      {kMin, kMax, 1, false},
      {kMin, 1 << 30, 1 << 30, false},
      {kMin, -(1 << 30), 1 << 30, false},
      // only 2^31 itself does not fit: it comes back wrapped
      {kMin, 0, kMin, true},
      {0, kMin, kMin, true},
      {kMin, kMin, kMin, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gcd(" << c.a << ", " << c.b << ")");
    clearArithmeticWrapped();
    EXPECT_EQ(gcd(c.a, c.b), c.g);
    EXPECT_EQ(arithmeticWrapped(), c.wraps);
  }
}

TEST_F(FractionTest, Normalize) {
  struct Case {
    int32_t n, d, wantN, wantD;
    bool wraps;
  };
  // A zero denominator counts as 1 and the sign moves to the numerator. The reduction comes before
  // the fit into 32 bits: the lowest value over -2 is 2^31/2, that is 2^30, and no wrap is noted
  // although 2^31 itself would not fit. When the reduced denominator is 2^31, it wraps to a
  // negative one, so a positive denominator is certain only while the flag stays clear.
  const Case cases[] = {
      {3, 0, 3, 1, false},
      {2, -4, -1, 2, false},
      {0, -7, 0, 1, false},
      {0, 0, 0, 1, false},
      {6, 4, 3, 2, false},
      {-6, -4, 3, 2, false},
      {kMax, -1, -kMax, 1, false},
      {kMin, 0, kMin, 1, false},
      {kMin, 2, -(1 << 30), 1, false},
      {kMin, -2, 1 << 30, 1, false},
      {kMin, kMin, 1, 1, false},
      {0, kMin, 0, 1, false},
      {2, kMin, -1, 1 << 30, false},
      // 2147483648/1 and 1/2147483648 cannot be held: wrapped and noted
      {kMin, -1, kMin, 1, true},
      {1, kMin, -1, kMin, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "normalize(" << c.n << ", " << c.d << ")");
    clearArithmeticWrapped();
    // normalize works in place, so it gets copies and the table stays constant.
    int32_t n = c.n, d = c.d;
    normalize(n, d);
    EXPECT_EQ(n, c.wantN);
    EXPECT_EQ(d, c.wantD);
    EXPECT_EQ(arithmeticWrapped(), c.wraps);
  }
}

// The 64-bit canonical form: the same as normalize's, and exact where
// normalize must wrap, with the flag left as it was.
TEST_F(FractionTest, LowestTermsInSixtyFourBits) {
  struct Case {
    int64_t n, d, wantN, wantD;
  };
  // The pairs that wrap in normalize come out exact here, as 2^31 fits in 64 bits. In the row with
  // shifted parts the common divisor is 2 * 2^40, which leaves -3/2.
  const Case cases[] = {
      {3, 0, 3, 1},
      {2, -4, -1, 2},
      {0, -7, 0, 1},
      {0, 0, 0, 1},
      {-6, -4, 3, 2},
      {kMax, -1, -kMax, 1},
      {kMin, 2, -(1 << 30), 1},
      {kMin, kMin, 1, 1},
      {kMin, -1, int64_t{1} << 31, 1},
      {1, kMin, -1, int64_t{1} << 31},
      {kMax, kMin, -kMax, int64_t{1} << 31},
      // Wider parts than a record holds.
      {int64_t{6} << 40, -(int64_t{4} << 40), -3, 2},
      {std::numeric_limits<int64_t>::max(), -1, -std::numeric_limits<int64_t>::max(), 1},
  };
  // Each case runs with the flag clear and again with it set, which shows that the function
  // neither sets nor clears it.
  for (const bool flagBefore : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "lowestTerms(" << c.n << ", " << c.d << ")");
      clearArithmeticWrapped();
      // Negating the lowest value is a short way to set the flag.
      if (flagBefore) wrapNeg(kMin);
      EXPECT_EQ(lowestTerms(c.n, c.d), (WideFraction{c.wantN, c.wantD}));
      EXPECT_EQ(arithmeticWrapped(), flagBefore);
    }
  }
}

// --- multiply and add ---------------------------------------------------------

struct BinaryCase {
  // Two operands, the expected result and the expected state of the flag afterwards.
  Fraction x, y, want;
  bool wraps;
};

TEST_F(FractionTest, Multiply) {
  // Each numerator is reduced against the other operand's denominator before the parts are
  // multiplied: in 2/3 * 3/4 the 3s cancel and 2/4 becomes 1/2, giving 1/2. A factor shared inside
  // one operand therefore survives, as in 2/4 * 1/1. With two denominators of 65536 the product
  // 2^32 wraps to 0, so a result of multiply can have a zero denominator.
  const BinaryCase cases[] = {
      {{2, 3}, {3, 4}, {1, 2}, false},
      {{1, 2}, {-2, 3}, {-1, 3}, false},
      {{2, 0}, {3, 0}, {6, 1}, false},    // a zero denominator counts as 1
      {{1, -2}, {3, 4}, {-3, 8}, false},  // the sign moves onto a numerator
      {{3, 4}, {1, -2}, {-3, 8}, false},
      {{0, 1}, {7, 3}, {0, 1}, false},
      // not canonical in, not canonical out: there is no final reduction
      {{2, 4}, {1, 1}, {2, 4}, false},
      {{0, 5}, {7, 3}, {0, 5}, false},
      {{65536, 1}, {65536, 1}, {0, 1}, true},
      {{1, 65536}, {1, 65536}, {1, 0}, true},
      {{46341, 1}, {46341, 1}, {-2147479015, 1}, true},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.x.num << "/" << c.x.den << " * " << c.y.num << "/" << c.y.den);
    clearArithmeticWrapped();
    EXPECT_EQ(multiply(c.x, c.y), c.want);
    EXPECT_EQ(arithmeticWrapped(), c.wraps);
  }
}

TEST_F(FractionTest, Add) {
  // Sums go over the least common denominator and are then reduced: 1/6 + 1/10 is 5/30 + 3/30 =
  // 8/30, or 4/15. In the last row the common divisor 2^31 wraps, which sets the flag, yet 2 over
  // -2^31 still reduces to the exact -1/2^30.
  const BinaryCase cases[] = {
      {{1, 6}, {1, 10}, {4, 15}, false},
      {{1, 2}, {1, 2}, {1, 1}, false},
      {{1, 2}, {-1, 2}, {0, 1}, false},
      {{1, 0}, {1, 0}, {2, 1}, false},
      {{1, 3}, {1, -3}, {0, 1}, false},
      {{1, 2}, {1, -3}, {1, 6}, false},
      {{-1, -2}, {0, 7}, {1, 2}, false},
      {{kMax, 1}, {1, 1}, {kMin, 1}, true},
      {{kMin, 1}, {-1, 1}, {kMax, 1}, true},
      {{1, kMin}, {1, kMin}, {-1, 1 << 30}, true},  // exact, but 2^31 was on the way
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.x.num << "/" << c.x.den << " + " << c.y.num << "/" << c.y.den);
    clearArithmeticWrapped();
    EXPECT_EQ(add(c.x, c.y), c.want);
    EXPECT_EQ(arithmeticWrapped(), c.wraps);
  }
  clearArithmeticWrapped();
  // The denominators share no factor, so the common one would be 65536 * 65537 = 4295032832. The
  // sum is meaningless then, and only the flag is checked.
  add(Fraction{1, 65536}, Fraction{1, 65537});  // the common denominator does not fit
  EXPECT_TRUE(arithmeticWrapped());
}

TEST_F(FractionTest, SubtractAndDivide) {
  EXPECT_EQ(subtract(Fraction{1, 2}, Fraction{1, 3}), (Fraction{1, 6}));
  EXPECT_EQ(subtract(Fraction{1, 3}, Fraction{1, 3}), (Fraction{0, 1}));
  EXPECT_EQ(divide(Fraction{1, 2}, Fraction{3, 4}), (Fraction{2, 3}));
  // The negative divisor must not leave its sign on the denominator.
  EXPECT_EQ(divide(Fraction{1, 2}, Fraction{-3, 4}), (Fraction{-2, 3}));
  EXPECT_FALSE(arithmeticWrapped());
}

// The operators are the four operations, results and wrap flag alike.
TEST_F(FractionTest, OperatorsAreTheOperations) {
  // No results are listed, because the named function serves as the reference. That lets the pairs
  // include a zero denominator, a division by zero and sums and products that wrap.
  const std::pair<Fraction, Fraction> pairs[] = {
      {{1, 2}, {1, 3}},    {{-3, 4}, {5, 6}},    {{2, 4}, {1, 1}},         {{1, 0}, {0, 1}},
      {{kMax, 1}, {1, 1}}, {{kMin, 1}, {-1, 1}}, {{65536, 1}, {65536, 1}}, {{1, 65536}, {1, 65537}},
  };
  using Op = Fraction (*)(Fraction, Fraction);
  struct Named {
    const char* sign;
    Op viaOperator;
    Op function;
  };
  // Lambdas without captures convert to plain function pointers, so both forms of an operation fit
  // in one table row.
  const Named ops[] = {
      {"+", [](Fraction x, Fraction y) { return x + y; },
       [](Fraction x, Fraction y) { return add(x, y); }},
      {"-", [](Fraction x, Fraction y) { return x - y; },
       [](Fraction x, Fraction y) { return subtract(x, y); }},
      {"*", [](Fraction x, Fraction y) { return x * y; },
       [](Fraction x, Fraction y) { return multiply(x, y); }},
      {"/", [](Fraction x, Fraction y) { return x / y; },
       [](Fraction x, Fraction y) { return divide(x, y); }},
  };
  for (const Named& op : ops) {
    for (const auto& [x, y] : pairs) {
      SCOPED_TRACE(testing::Message()
                   << x.num << "/" << x.den << " " << op.sign << " " << y.num << "/" << y.den);
      clearArithmeticWrapped();
      const Fraction want = op.function(x, y);
      const bool wraps = arithmeticWrapped();
      // Cleared again between the two runs; otherwise a wrap noted by the function would hide an
      // operator that fails to note its own.
      clearArithmeticWrapped();
      EXPECT_EQ(op.viaOperator(x, y), want);
      EXPECT_EQ(arithmeticWrapped(), wraps);
    }
  }
  clearArithmeticWrapped();
  const Fraction half{1, 2}, third{1, 3}, one{1, 1};
  const Fraction sixFifths{6, 5}, two{2, 1};
  // 1/2 + 1/3 = 5/6, times 6/5 is 1, less 1/2 is 1/2; the usual precedence of the operators has to
  // hold for this to come out.
  EXPECT_EQ((half + third) * sixFifths - one / two, half);
  EXPECT_FALSE(arithmeticWrapped());
}

// Over every small fraction, add and multiply give the exact canonical value.
TEST_F(FractionTest, SmallValuesAreExactAndCanonical) {
  // An independent reference in wider steps. The divisor is positive as long as d is not 0, and a
  // zero numerator gives gcd(0, d) = d, hence 0/1.
  auto canonical = [](long n, long d) {
    if (d < 0) n = -n, d = -d;
    const long g = std::gcd(n, d);
    return Fraction{static_cast<int32_t>(n / g), static_cast<int32_t>(d / g)};
  };
  for (int a = -6; a <= 6; ++a)
    for (int b = -6; b <= 6; ++b)
      for (int c = -6; c <= 6; ++c)
        for (int d = -6; d <= 6; ++d) {
          // The reference has no rule for a zero denominator, and 0/0 would make it divide by
          // zero.
          if (b == 0 || d == 0) continue;
          SCOPED_TRACE(testing::Message() << a << "/" << b << " and " << c << "/" << d);
          EXPECT_EQ(add(a, b, c, d), canonical(long{a} * d + long{c} * b, long{b} * d));
          // add is given the raw parts because it reduces its result. multiply only cancels across
          // the operands, so it yields lowest terms only when both are in lowest terms already.
          const Fraction x = canonical(a, b), y = canonical(c, d);
          EXPECT_EQ(multiply(x, y), canonical(long{a} * c, long{b} * d));
        }
  EXPECT_FALSE(arithmeticWrapped());
}

// Extreme values in every position: no trap, no hang, and normalize and add
// never leave a zero denominator.
TEST_F(FractionTest, ExtremeValuesNeverTrap) {
  // Both ends of the range, their neighbours, zero and values whose products pass 2^31. The lowest
  // value with -1 matters most, since a plain 32-bit division of the two overflows and can stop
  // the program.
  const int32_t values[] = {kMin, kMin + 1, -65536, -1, 0, 1, 46341, 65536, kMax - 1, kMax};
  for (int32_t a : values)
    for (int32_t b : values) {
      int32_t n = a, d = b;
      normalize(n, d);
      EXPECT_NE(d, 0);
      formatFraction(a, b);
      for (int32_t c : values)
        for (int32_t e : values) {
          // Only has to return: its denominator is not checked, because 65536 * 65536 wraps to 0.
          multiply(a, b, c, e);
          EXPECT_NE(add(a, b, c, e).den, 0);
        }
    }
}

// --- text forms ---------------------------------------------------------------

TEST_F(FractionTest, Format) {
  struct Case {
    int32_t n, d;
    const char* text;
  };
  // The text shows the reduced value: 6/-4 prints as -3/2, and a denominator of 1 is left out, so
  // 8/4 prints as 2.
  const Case cases[] = {
      {-1, 2, "-1/2"},
      {4, 1, "4"},
      {0, 5, "0"},
      {6, -4, "-3/2"},
      {-7, 12, "-7/12"},
      {5, 0, "5"},
      {8, 4, "2"},
      {kMin, 1, "-2147483648"},
      {kMax, kMax - 1, "2147483647/2147483646"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatFraction(c.n, c.d), c.text);
}

TEST_F(FractionTest, ReadInteger) {
  struct Case {
    // A std::string rather than a character pointer, so that one case can carry an embedded zero
    // byte, which must be refused.
    std::string text;
    bool ok;
    int32_t value;
  };
  // Blanks may lead but not trail, and a sign goes before the "$". Hexadecimal digits are taken as
  // a 32-bit pattern, so $FFFFFFFF is -1, while a decimal number must lie in the signed range.
  // Leading zeros do not count toward the size: $000000001F is 31, but $100000000 needs a 33rd bit
  // and is refused.
  const Case cases[] = {
      {"0", true, 0},
      {"42", true, 42},
      {"007", true, 7},
      {"   7", true, 7},
      {"+5", true, 5},
      {"-5", true, -5},
      {"  -12", true, -12},
      {"2147483647", true, kMax},
      {"-2147483648", true, kMin},
      {"$1F", true, 31},
      {"$1f", true, 31},
      {"$aBc", true, 0xABC},
      {" $10", true, 16},
      {"-$1F", true, -31},
      {"+$10", true, 16},
      {"$7FFFFFFF", true, kMax},
      {"$80000000", true, kMin},
      {"$FFFFFFFF", true, -1},
      {"$ffffffff", true, -1},
      {"$000000001F", true, 31},
      {"", false, 0},
      {"   ", false, 0},
      {"7 ", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"- 5", false, 0},
      {"5-", false, 0},
      {"+-5", false, 0},
      {"1.5", false, 0},
      {"1e3", false, 0},
      {"abc", false, 0},
      {"\t5", false, 0},
      {std::string("5\0", 2), false, 0},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999999999", false, 0},
      {"$", false, 0},
      {"$G", false, 0},
      {"$-1", false, 0},
      {"$ 1", false, 0},
      {"$10 ", false, 0},
      {"$100000000", false, 0},
      {"$FFFFFFFFFFFFFFFFFFFF", false, 0},
      {"0x1F", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    // 99 is no expected result, so the comparison also proves that a refused text stores 0.
    int32_t value = 99;
    EXPECT_EQ(readInteger(c.text, value), c.ok);
    EXPECT_EQ(value, c.value);
  }
  // Reading $80000000 as a bit pattern does not count as a wrap. Negating that pattern, as below,
  // does.
  EXPECT_FALSE(arithmeticWrapped());
  int32_t value = 0;
  EXPECT_TRUE(readInteger("-$80000000", value));  // minus 2^31 as a bit pattern
  EXPECT_EQ(value, kMin);
  EXPECT_TRUE(arithmeticWrapped());
}

TEST_F(FractionTest, ParseLenient) {
  struct Case {
    std::string text;
    Fraction want;
  };
  // An unreadable part makes the whole result 0/1; 2147483648/2 is refused this way, although its
  // quotient would fit. The cut counts blanks: two blanks leave room for eight digits, giving
  // 12345678. Nine blanks and a 4 fill the ten places exactly, so the x after them is dropped and
  // 2/4 becomes 1/2.
  const Case cases[] = {
      {"3/-6", {-1, 2}},
      {"   7", {7, 1}},
      {"7 ", {0, 1}},
      {"1/0", {1, 1}},
      {"6/4", {3, 2}},
      {"-4/-6", {2, 3}},
      {"  12/  4", {3, 1}},
      {"$1F", {31, 1}},
      {"$FFFFFFFF/2", {-1, 2}},
      {"abc", {0, 1}},
      {"", {0, 1}},
      {"1/2/3", {0, 1}},
      {"/5", {0, 1}},
      {"5/", {0, 1}},
      {"5/x", {0, 1}},
      {"2147483648/2", {0, 1}},
      // each part is cut to its first 10 characters, blanks included
      {"12345678901/1", {1234567890, 1}},
      {"1/12345678901", {1, 1234567890}},
      {"  1234567890/1", {12345678, 1}},
      {"2/4xxxxxxxxxxx", {0, 1}},
      {"2/4       x", {0, 1}},
      {"2/         4x", {1, 2}},  // what lies past the cut is never seen
      // without "/" the whole text is read, not cut
      {"12345678901", {0, 1}},
      {"          5", {5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(parseLenient(c.text), c.want);
  }
}

TEST_F(FractionTest, ParseStrict) {
  struct Case {
    std::string text;
    bool ok;
    int32_t n, d;
  };
  // On failure the unreadable part comes back as 0 and the other as read. Text without a "/" gets
  // the denominator 1 even when its number is bad, whereas "/" alone has two empty parts and gives
  // 0 and 0.
  const Case cases[] = {
      {"5", true, 5, 1},
      {"6/-4", true, -3, 2},
      {"1/0", true, 1, 1},
      {"  -2/  6", true, -1, 3},
      {"12345678901", true, 1234567890, 1},  // cut to 10 here too
      {"5/x", false, 5, 0},
      {"x/5", false, 0, 5},
      {"-6/x", false, -6, 0},  // left as read, not normalized
      {"4/6/", false, 4, 0},
      {"", false, 0, 1},
      {"x", false, 0, 1},
      {"/", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    // Starting from 77 shows that both outputs are written on failure too.
    int32_t n = 77, d = 77;
    EXPECT_EQ(parseStrict(c.text, n, d), c.ok);
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(d, c.d);
  }
}

}  // namespace
}  // namespace orv

namespace {

// The whole-number reader of answers: nothing cut, a zero denominator and a
// part beyond 32 bits refused, the pair left as written.
TEST(WholeFraction, ReadsEveryDigitAndRefusesWhatDoesNotFit) {
  // 0000000008999 would read as 8 if it were cut to ten characters. The last pair is accepted
  // although its quotient 2^31 does not fit, since nothing is divided or reduced.
  const struct {
    const char* text;
    bool ok;
    int32_t n, d;
  } cases[] = {
      {"8", true, 8, 1},
      {"-2/4", true, -2, 4},
      {"0000000008999", true, 8999, 1},
      {"1234567890", true, 1234567890, 1},
      {"12345678901", false, 0, 0},
      {"8/0", false, 0, 0},
      {"1/2/3", false, 0, 0},
      {"", false, 0, 0},
      {"-2147483648/-1", true, INT32_MIN, -1},
  };
  for (const auto& c : cases) {
    int32_t n = 0;
    int32_t d = 0;
    EXPECT_EQ(orv::readWholeFraction(c.text, n, d), c.ok) << c.text;
    // After a refusal the outputs are not compared, so the zeros in those rows promise nothing.
    if (c.ok) {
      EXPECT_EQ(n, c.n) << c.text;
      EXPECT_EQ(d, c.d) << c.text;
    }
  }
}

}  // namespace
