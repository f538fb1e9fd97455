/*
 * Checks 32-bit fraction arithmetic and the formulas built from it, mostly through tables whose
 * rows give an input, the expected error code and the expected text. Most checks read a number
 * back through ToText, so a row covers computing, reducing and printing together. Two tests feed
 * seeded random operands and text to look for states the tables do not list, and two recompute a
 * result by a separate method. FakeDialogs stands in for the user, so the input path runs without
 * a window. The formula tests build their operands from typed text, and so depend on FromText
 * reading correctly.
 */
#include "unitclass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fracdesk {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// True when the number is in canonical form.
::testing::AssertionResult IsCanonical(const TRac& r) {
  // The checks run from sign to zero to common divisor, so the message names the first rule
  // broken. Zero passes the last one because gcdOf(0, 1) is 1. magnitude is used there since
  // -2147483648 has no positive int32_t counterpart.
  if (r.Den.Value <= 0)
    return ::testing::AssertionFailure() << "denominator " << r.Den.Value << " not positive";
  if (r.Num.Value == 0 && r.Den.Value != 1)
    return ::testing::AssertionFailure() << "zero as 0/" << r.Den.Value;
  if (gcdOf(magnitude(r.Num.Value), magnitude(r.Den.Value)) != 1)
    return ::testing::AssertionFailure()
           << r.Num.Value << "/" << r.Den.Value << " has a common divisor";
  return ::testing::AssertionSuccess();
}

// Builds a number through Assign, so {6, -8} comes out as -3/4. A pair that Assign turns down
// leaves the new number at 0/1 with ErrorCode set, which a caller has to check for itself.
TRac Rac(int32_t n, int32_t d) {
  TRac r;
  r.Assign({n, d});
  return r;
}

// ---------------------------------------------------------------- Twhole

TEST(FracdeskWhole, NewIsZero) {
  EXPECT_EQ(Twhole().Value, 0);
}

TEST(FracdeskWhole, Gcd) {
  struct Case {
    int32_t value, a, gcd;
  };
  // A zero argument gives the magnitude of the other one, and two zeros give 0. For kMin with 6
  // the magnitudes are 2147483648 and 6; the remainder 2 divides 6, so the result is 2. With kMin
  // twice the divisor is 2^31, which int32_t can only show as kMin.
  const Case cases[] = {
      {12, 18, 6},         {-12, 18, 6}, {12, -18, 6}, {7, 7, 7},          {7, 0, 7},
      {0, -7, 7},          {0, 0, 0},    {kMax, 1, 1},  // two billion subtractions the slow way
      {kMax, kMax - 1, 1}, {kMin, 6, 2}, {kMin, 1, 1}, {kMin, kMin, kMin},  // 2^31 wraps
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Twhole(c.value).Gcd(c.a), c.gcd) << c.value << ", " << c.a;
  }
}

// Euclid's algorithm gives what the defining repeated subtraction gives, for
// every pair of non-zero arguments and either sign.
TEST(FracdeskWhole, GcdAgreesWithRepeatedSubtraction) {
  // Takes the smaller from the larger until both are equal: 12 and 18 become 12 and 6, then 6 and
  // 6. Both arguments must be non-zero, because with a single zero the subtraction changes nothing
  // and the loop would not end. Plain negation is enough for the small range used below.
  auto bySubtraction = [](int32_t value, int32_t a) {
    int32_t x = value < 0 ? -value : value;
    int32_t y = a < 0 ? -a : a;
    while (x != y) {
      if (y < x) {
        x -= y;
      } else {
        y -= x;
      }
    }
    return x;
  };
  for (int32_t value = -120; value <= 120; ++value) {
    for (int32_t a = -120; a <= 120; ++a) {
      if (value == 0 || a == 0) continue;
      // ASSERT stops at the first pair that differs, so a broken Gcd gives one message instead of
      // tens of thousands.
      ASSERT_EQ(Twhole(value).Gcd(a), bySubtraction(value, a)) << value << ", " << a;
    }
  }
}

TEST(FracdeskWhole, DivideByTruncatesTowardZero) {
  struct Case {
    int32_t value, a, result;
  };
  // Two rows are not ordinary division: kMin by -1 wraps back to kMin, since 2^31 does not fit,
  // and a divisor of 0 leaves the value as it was.
  const Case cases[] = {
      {7, 2, 3},        {-7, 2, -3},         {7, -2, -3}, {-7, -2, 3},
      {kMin, -1, kMin}, {kMin, 2, kMin / 2}, {5, 0, 5},
  };
  for (const Case& c : cases) {
    Twhole w(c.value);
    w.DivideBy(c.a);
    EXPECT_EQ(w.Value, c.result) << c.value << " div " << c.a;
  }
}

// ---------------------------------------------------------------- reading and text

TEST(FracdeskRac, NewIsZeroOverOne) {
  TRac r;
  // The extra parentheses are needed: the preprocessor would otherwise split the macro's arguments
  // at the comma inside the braces.
  EXPECT_EQ(r.GetPair(), (TRacPair{0, 1}));
  EXPECT_EQ(r.ErrorCode, 0);
  EXPECT_EQ(r.ToText(), "+0");
}

TEST(FracdeskRac, FromText) {
  struct Case {
    const char* text;
    int errorCode;
    const char* shown;  // ToText afterwards, starting from a new number
  };
  // Each row starts from 0/1, which is why a text that fails before anything is stored shows +0.
  // "1/2/3" is split at the first slash, so the numerator 1 is stored, "2/3" is unreadable as a
  // denominator, and the number shows +1. "007/014" shows that leading zeros are plain decimal
  // digits.
  const Case cases[] = {
      {"6/8", 0, "+3/4"},
      {"-6/8", 0, "-3/4"},
      {"6/-8", 0, "-3/4"},
      {"-6/-8", 0, "+3/4"},
      {"0/5", 0, "+0"},
      {"0/-5", 0, "+0"},
      {"-0", 0, "+0"},
      {"12", 0, "+12"},
      {"-12", 0, "-12"},
      {"+7", 0, "+7"},
      {"007/014", 0, "+1/2"},
      {"2147483647", 0, "+2147483647"},
      {"2147483647/1", 0, "+2147483647"},
      {"-2147483648", 0, "-2147483648"},
      {"-2147483648/2", 0, "-1073741824"},
      {"-2147483648/-2147483648", 0, "+1"},
      {"2/-2147483648", 0, "-1/1073741824"},
      // Unreadable: the new number keeps 0/1.
      {"abc", 2, "+0"},
      {"", 2, "+0"},
      {"-", 2, "+0"},
      {"/5", 2, "+0"},
      {"1 /2", 2, "+0"},
      {"--5", 2, "+0"},
      {"2147483648", 2, "+0"},
      {"-2147483649", 2, "+0"},
      {"99999999999999999999", 2, "+0"},
      {"5/0", 2, "+0"},
      {"-5/0", 2, "+0"},
      {"0/0", 2, "+0"},
      {"1/-2147483648", 2, "+0"},   // -1/2147483648 has no 32-bit form
      {"-2147483648/-1", 2, "+0"},  // nor has +2147483648
      // The numerator was read before the failure.
      {"5/abc", 2, "+5"},
      {"5/", 2, "+5"},
      {"1/2/3", 2, "+1"},
  };
  for (const Case& c : cases) {
    TRac r;
    r.FromText(c.text);
    EXPECT_EQ(r.ErrorCode, c.errorCode) << '"' << c.text << '"';
    EXPECT_EQ(r.ToText(), c.shown) << '"' << c.text << '"';
    // Checked for failed reads too: an error code must not come with a half-built or unreduced
    // number.
    EXPECT_TRUE(IsCanonical(r)) << '"' << c.text << '"';
  }
}

TEST(FracdeskRac, FromTextResetsErrorCodeAndFailureKeepsValue) {
  TRac r;
  r.FromText("abc");
  ASSERT_EQ(r.ErrorCode, 2);
  r.FromText("3/9");
  EXPECT_EQ(r.ErrorCode, 0);
  // Here both parts are readable and the failure comes later, in Normalize, so the whole old value
  // 1/3 is put back. The same holds for -2147483648/-1 below, which is turned down after Normalize
  // has run.
  r.FromText("7/0");
  EXPECT_EQ(r.ErrorCode, 2);
  EXPECT_EQ(r.ToText(), "+1/3");
  r.FromText("-2147483648/-1");
  EXPECT_EQ(r.ErrorCode, 2);
  EXPECT_EQ(r.ToText(), "+1/3");
}

TEST(FracdeskRac, Normalize) {
  TRac r;
  // The fields are written directly because Assign would reduce the pair itself, or refuse it,
  // before Normalize could be tried.
  r.Num.Value = 0;
  r.Den.Value = -5;
  EXPECT_TRUE(r.Normalize());
  EXPECT_EQ(r.GetPair(), (TRacPair{0, 1}));

  r.Num.Value = 4;
  r.Den.Value = 0;
  EXPECT_FALSE(r.Normalize());
  EXPECT_EQ(r.ErrorCode, 2);
  EXPECT_EQ(r.GetPair(), (TRacPair{4, 0}));  // left for the caller to restore
}

// ---------------------------------------------------------------- operations

enum class Op { Assign, Add, Sub, Mul, Divide };

// Turns a table entry into a method call, so that one table and one random loop can drive the five
// operations. A new Op needs a case here; without it the call would do nothing and leave the old
// ErrorCode standing.
void Apply(TRac& r, Op op, TRacPair p) {
  switch (op) {
    case Op::Assign:
      r.Assign(p);
      break;
    case Op::Add:
      r.Add(p);
      break;
    case Op::Sub:
      r.Sub(p);
      break;
    case Op::Mul:
      r.Mul(p);
      break;
    case Op::Divide:
      r.Divide(p);
      break;
  }
}

TEST(FracdeskRac, Operations) {
  struct Case {
    TRacPair start;
    Op op;
    // The raw right-hand operand; unlike the start value it need not be canonical and may have a
    // zero or negative denominator.
    TRacPair p;
    // 1 is for a zero denominator or a zero divisor, found before any arithmetic; 2 is for an
    // exact result that does not fit.
    int errorCode;
    const char* shown;
  };
  // The size limits are met closely. 46341 squared is 2147488281, just above kMax, and 32768 *
  // 65536 is exactly 2^31, one too many for a denominator. By contrast 1/65536 + 1/65536 is
  // 131072/2^32 before reduction and 1/32768 after it, so it is accepted.
  const Case cases[] = {
      {{1, 2}, Op::Add, {1, 3}, 0, "+5/6"},
      {{1, 2}, Op::Sub, {1, 3}, 0, "+1/6"},
      {{1, 2}, Op::Mul, {1, 3}, 0, "+1/6"},
      {{1, 2}, Op::Divide, {1, 3}, 0, "+3/2"},
      {{1, 2}, Op::Sub, {1, 2}, 0, "+0"},
      {{-1, 2}, Op::Mul, {-2, 3}, 0, "+1/3"},
      {{3, 4}, Op::Divide, {-3, 8}, 0, "-2"},
      {{0, 1}, Op::Assign, {6, -8}, 0, "-3/4"},
      // Refused: value unchanged.
      {{3, 4}, Op::Divide, {0, 1}, 1, "+3/4"},
      {{3, 4}, Op::Assign, {1, 0}, 1, "+3/4"},
      {{3, 4}, Op::Add, {1, 0}, 1, "+3/4"},
      {{3, 4}, Op::Sub, {1, 0}, 1, "+3/4"},
      {{3, 4}, Op::Mul, {1, 0}, 1, "+3/4"},
      {{3, 4}, Op::Divide, {1, 0}, 1, "+3/4"},
      // A result whose exact value does not fit in 32 bits is refused, the
      // value unchanged: it never wraps into another number.
      {{kMax, 1}, Op::Add, {1, 1}, 2, "+2147483647"},
      {{kMin, 1}, Op::Sub, {1, 1}, 2, "-2147483648"},
      {{kMin, 1}, Op::Divide, {-1, 1}, 2, "-2147483648"},
      {{kMin, 1}, Op::Mul, {-1, 1}, 2, "-2147483648"},
      {{1, 46341}, Op::Mul, {1, 46341}, 2, "+1/46341"},
      {{1, 65536}, Op::Mul, {1, 65536}, 2, "+1/65536"},
      {{1, 65536}, Op::Add, {1, 65536}, 0, "+1/32768"},
      {{1, 65536}, Op::Divide, {65536, 1}, 2, "+1/65536"},
      {{1, 32768}, Op::Mul, {1, 65536}, 2, "+1/32768"},
      {{0, 1}, Op::Assign, {1, kMin}, 2, "+0"},
      {{0, 1}, Op::Assign, {kMin, -1}, 2, "+0"},
      // Exact whenever the reduced result fits, however large the products
      // and sums on the way.
      {{-1, kMax}, Op::Sub, {1, kMax}, 0, "-2/2147483647"},
      {{1, kMax}, Op::Add, {1, kMax - 1}, 2, "+1/2147483647"},
      {{kMax, kMax - 1}, Op::Mul, {kMax - 1, kMax}, 0, "+1"},
      {{kMin, kMax}, Op::Divide, {kMin, kMax}, 0, "+1"},
      {{kMin, 3}, Op::Add, {kMin, -3}, 0, "+0"},
      {{kMin, 1}, Op::Mul, {1, 2}, 0, "-1073741824"},
      {{kMin, 1}, Op::Divide, {-2, 1}, 0, "+1073741824"},
      {{kMax, 2}, Op::Add, {1, 2}, 0, "+1073741824"},
  };
  for (const Case& c : cases) {
    TRac r = Rac(c.start.Num, c.start.Den);
    // A start value that was turned down would silently become 0/1 and make the row test something
    // else.
    ASSERT_EQ(r.ErrorCode, 0);
    // 7 is a code that none of the operations sets, so finding it afterwards means a path returned
    // without reporting its outcome.
    r.ErrorCode = 7;  // must be overwritten
    Apply(r, c.op, c.p);
    SCOPED_TRACE(::testing::Message()
                 << c.start.Num << "/" << c.start.Den << " op " << static_cast<int>(c.op) << " "
                 << c.p.Num << "/" << c.p.Den);
    EXPECT_EQ(r.ErrorCode, c.errorCode);
    EXPECT_EQ(r.ToText(), c.shown);
    EXPECT_TRUE(IsCanonical(r));
  }
}

// Any operands, any operation: the operation ends at once and the number
// stays canonical.
TEST(FracdeskRac, RandomOperandsStayCanonical) {
  // The fixed seed makes a run repeatable: mt19937 gives the same sequence for the same seed on
  // every platform, so a failure can be reproduced.
  std::mt19937 rng(20261220);
  // Values near the limits, which uniform 32-bit numbers would hardly ever hit: zeros for the
  // refusals, 65536 and 46341 for products that just leave 32 bits, and both ends of the range.
  std::vector<int32_t> special = {0, 1, -1, 2, -2, 65536, -65536, 46341, kMax, kMin, kMax - 1};
  auto pick = [&]() -> int32_t {
    // About one operand in three comes from the special list; the others use the full 32 bits of
    // the generator.
    if (rng() % 3 == 0) return special[rng() % special.size()];
    return static_cast<int32_t>(rng());
  };
  const Op ops[] = {Op::Assign, Op::Add, Op::Sub, Op::Mul, Op::Divide};
  // Declared outside the loop, so each operation starts from the result of the one before and long
  // chains are covered as well as single steps.
  TRac r;
  for (int i = 0; i < 200000; ++i) {
    TRacPair before = r.GetPair();
    TRacPair p{pick(), pick()};
    Apply(r, ops[rng() % 5], p);
    ASSERT_TRUE(IsCanonical(r)) << "after " << p.Num << "/" << p.Den;
    if (r.ErrorCode != 0) {
      // A failed operation must leave the number exactly as it was, whichever of the two error
      // codes it gives.
      ASSERT_EQ(r.GetPair(), before);
    }
  }
}

TEST(FracdeskRac, RandomTextEnds) {
  std::mt19937 rng(866);
  // Mostly digits, with both signs, the slash, a space and a letter, so that readable fractions
  // and broken ones both turn up.
  const std::string alphabet = "0123456789-/+ a";
  for (int i = 0; i < 100000; ++i) {
    std::string s;
    // Lengths run from 0 to 13, which includes the empty text and numbers too long for 32 bits.
    for (size_t n = rng() % 14; n > 0; --n)
      s += alphabet[rng() % alphabet.size()];
    TRac r;
    r.FromText(s);
    ASSERT_TRUE(IsCanonical(r)) << '"' << s << '"';
    // Code 1 belongs to the operations on pairs; reading reports success or 2, even for a zero
    // denominator.
    ASSERT_TRUE(r.ErrorCode == 0 || r.ErrorCode == 2);
  }
}

// ---------------------------------------------------------------- input box

class FakeDialogs : public TValueDialogs {
 public:
  std::string answer;
  // When set, InputBox hands back the proposed text, as if the user had closed the box without a
  // change.
  bool cancel = false;
  std::vector<std::string> asked;  // caption | prompt | proposed
  std::vector<std::string> errors;

  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& proposed) override {
    // Records the three arguments as one string, so a test can compare a whole call at once and
    // count the calls.
    asked.push_back(caption + "|" + prompt + "|" + proposed);
    return cancel ? proposed : answer;
  }
  void ErrorMessage(const std::string& text) override { errors.push_back(text); }
};

TEST(FracdeskRac, InputValue) {
  struct Case {
    const char* answer;
    bool cancel;
    bool result;
    const char* shown;
  };
  // An empty answer appears twice. On cancel the answer is ignored and the proposed -3/5 is read
  // back, which succeeds without changing the number. Without cancel the empty text itself is
  // read, which fails.
  const Case cases[] = {
      {"3/6", false, true, "+1/2"},  {"-4", false, true, "-4"},     {"", true, true, "-3/5"},
      {"abc", false, false, "-3/5"}, {"5/0", false, false, "-3/5"}, {"", false, false, "-3/5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    FakeDialogs dialogs;
    dialogs.answer = c.answer;
    dialogs.cancel = c.cancel;
    TRac r = Rac(-3, 5);
    EXPECT_EQ(r.InputValue(dialogs), c.result);
    // ASSERT rather than EXPECT, because the next line indexes asked[0] and that would be
    // undefined on an empty list.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0], "Рациональное число|Введите значение|-3/5");
    EXPECT_EQ(r.ToText(), c.shown);
    EXPECT_EQ(r.ErrorCode, c.result ? 0 : 2);
    if (c.result) {
      EXPECT_TRUE(dialogs.errors.empty());
    } else {
      EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Неправильное значение"});
    }
  }
}

// ---------------------------------------------------------------- result formulas

// The numbers of list lines, read from the texts typed.
std::vector<TRac> Numbers(std::initializer_list<const char*> texts) {
  std::vector<TRac> numbers;
  for (const char* text : texts) {
    TRac r;
    r.FromText(text);
    // EXPECT lets the loop go on, so an unreadable text is reported but still adds a number and
    // the list keeps its length.
    EXPECT_EQ(r.ErrorCode, 0) << '"' << text << '"';
    numbers.push_back(r);
  }
  return numbers;
}

// Spelled out here instead of taken from TRac::kBadValue, so a change to the wording there shows
// up as a failing test.
const char* const kBadValue = "Неправильное значение";

std::string NotEnoughData(const char* sign) {
  return std::string("Ошибка!!!\nНедостаточно данных для выполнения операции \"") + sign +
         "\"\nВведите и выделите хотя бы два числа";
}

const std::string kDivisionByZero =
    "Ошибка!!!\nНеправильные данные для выполнения операции \"/\"\nВозможно деление на 0";

// The result is the formula `expected`, or, when refused, the message `expected`.
void ExpectFormula(const TFormula& result, const std::string& expected, bool refused) {
  // Checks both sides of the result: the string in use must match and the other must be empty, so
  // a refusal cannot carry a partly built formula.
  EXPECT_EQ(result.Refused(), refused);
  EXPECT_EQ(refused ? result.Message : result.Text, expected);
  EXPECT_EQ(refused ? result.Text : result.Message, "");
}

struct CombineCase {
  TCombine how;
  // An initializer_list does not own its elements. The texts stay valid here because the array
  // behind them lives as long as the local table its braces initialise; a case copied out to live
  // longer would dangle.
  std::initializer_list<const char*> numbers;
  std::string formula;  // or, when refused, the message
  bool refused;
};

TEST(FracdeskFormula, CombineNumbers) {
  // The order of the operands decides which refusal is seen. 1/65536, 0, 65536 meets the zero
  // first and reports division by zero, while 1/65536, 65536, 0 overflows at the second number and
  // reports a bad value before the zero is reached.
  const CombineCase cases[] = {
      // Two numbers, each way.
      {TCombine::Add, {"1/2", "1/3"}, "+1/2+1/3= +5/6", false},
      {TCombine::Sub, {"1/2", "1/3"}, "+1/2-(+1/3)= +1/6", false},
      {TCombine::Mul, {"1/2", "1/3"}, "(+1/2)*(+1/3)= +1/6", false},
      {TCombine::Divide, {"1/2", "1/3"}, "(+1/2)/(+1/3)= +3/2", false},
      // Negative numbers keep their own sign inside the brackets.
      {TCombine::Add, {"1/2", "-1/3"}, "+1/2-1/3= +1/6", false},
      {TCombine::Add, {"-1/2", "-1/2"}, "-1/2-1/2= -1", false},
      {TCombine::Sub, {"-5", "-1/2"}, "-5-(-1/2)= -9/2", false},
      {TCombine::Mul, {"-2", "3/4"}, "(-2)*(+3/4)= -3/2", false},
      {TCombine::Divide, {"-1/2", "-1/4"}, "(-1/2)/(-1/4)= +2", false},
      {TCombine::Add, {"2/3", "-2/3"}, "+2/3-2/3= +0", false},
      // Several numbers, in the order given.
      {TCombine::Add, {"1", "2", "3"}, "+1+2+3= +6", false},
      {TCombine::Sub, {"1", "2", "3"}, "+1-(+2)-(+3)= -4", false},
      {TCombine::Mul, {"1", "2", "3"}, "(+1)*(+2)*(+3)= +6", false},
      {TCombine::Divide, {"1", "2", "3"}, "(+1)/(+2)/(+3)= +1/6", false},
      {TCombine::Sub, {"5", "-1/2", "3"}, "+5-(-1/2)-(+3)= +5/2", false},
      {TCombine::Divide, {"0", "5"}, "(+0)/(+5)= +0", false},
      // A result beyond 32 bits is refused, never wrapped into another number.
      {TCombine::Mul, {"99999999", "99999999"}, kBadValue, true},
      {TCombine::Add, {"2147483647", "1"}, kBadValue, true},
      {TCombine::Sub, {"-2147483648", "1"}, kBadValue, true},
      // Exact whenever the reduced result fits, however large the products on
      // the way.
      {TCombine::Sub,
       {"-1/2147483647", "1/2147483647"},
       "-1/2147483647-(+1/2147483647)= -2/2147483647",
       false},
      {TCombine::Add, {"1/2147483647", "1/2147483646"}, kBadValue, true},
      {TCombine::Mul,
       {"2147483647/2147483646", "2147483646/2147483647"},
       "(+2147483647/2147483646)*(+2147483646/2147483647)= +1",
       false},
      // Fewer than two numbers.
      {TCombine::Add, {}, NotEnoughData("+"), true},
      {TCombine::Sub, {"1"}, NotEnoughData("-"), true},
      {TCombine::Mul, {"1"}, NotEnoughData("*"), true},
      {TCombine::Divide, {"1"}, NotEnoughData("/"), true},
      // A zero divisor stops the walk: what comes after it is not computed.
      {TCombine::Divide, {"1/2", "0"}, kDivisionByZero, true},
      {TCombine::Divide, {"1/65536", "0", "65536"}, kDivisionByZero, true},
      // A denominator of 2^32 does not fit.
      {TCombine::Mul, {"1/65536", "1/65536"}, kBadValue, true},
      {TCombine::Add, {"1/65536", "1/65536"}, "+1/65536+1/65536= +1/32768", false},
      {TCombine::Sub, {"1/65536", "1/65536"}, "+1/65536-(+1/65536)= +0", false},
      {TCombine::Divide, {"1/65536", "65536"}, kBadValue, true},
      {TCombine::Divide, {"1/65536", "65536", "0"}, kBadValue, true},
  };
  for (const CombineCase& c : cases) {
    SCOPED_TRACE(c.formula);
    ExpectFormula(CombineNumbers(c.how, Numbers(c.numbers)), c.formula, c.refused);
  }
}

TEST(FracdeskFormula, PowerText) {
  EXPECT_EQ(PowerText(0), "");
  EXPECT_EQ(PowerText(1), "*x");
  EXPECT_EQ(PowerText(2), "*(x^2)");
  EXPECT_EQ(PowerText(12), "*(x^12)");
}

TEST(FracdeskFormula, HornerScheme) {
  struct Case {
    std::initializer_list<const char*> coefficients;
    const char* c;
    std::vector<std::string> quotient;
    const char* remainder;
  };
  // Worked row: for 1, -3, 2 and c = -1/2 the scheme gives 1, then -3 - 1/2 = -7/2, then 2 + 7/4 =
  // 15/4, and the last value is the remainder. In the final row c*b0 is 2^31, which does not fit,
  // but adding -2147483648 gives 0, which does.
  const Case cases[] = {
      {{"1", "-3", "2"}, "1", {"+1", "-2"}, "+0"},
      {{"1", "-3", "2"}, "3", {"+1", "+0"}, "+2"},
      {{"1", "-3", "2"}, "-1/2", {"+1", "-7/2"}, "+15/4"},
      {{"2", "0", "-1", "5"}, "2", {"+2", "+4", "+7"}, "+19"},
      {{"1/2", "1/3", "1/4"}, "2/3", {"+1/2", "+2/3"}, "+25/36"},
      {{"7", "4"}, "0", {"+7"}, "+4"},
      {{"5"}, "3", {}, "+5"},
      // Exact: c*b(k-1) may leave 32 bits on the way when bk does not.
      {{"1", "0"}, "-2147483648", {"+1"}, "-2147483648"},
      {{"2", "-2147483648"}, "1073741824", {"+2"}, "+0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.c);
    TRac c;
    c.FromText(k.c);
    const std::optional<THorner> scheme = HornerScheme(Numbers(k.coefficients), c);
    ASSERT_TRUE(scheme.has_value());
    std::vector<std::string> quotient;
    for (const TRac& b : scheme->Quotient)
      quotient.push_back(b.ToText());
    EXPECT_EQ(quotient, k.quotient);
    EXPECT_EQ(scheme->Remainder.ToText(), k.remainder);
  }
  TRac tiny;
  tiny.FromText("1/65536");
  // The second value is -3 + 1/65536 = -196607/65536, which fits. The third needs the denominator
  // 2^32, so there is no scheme.
  EXPECT_FALSE(HornerScheme(Numbers({"1", "-3", "2"}), tiny).has_value());
  // No coefficients is not a failure: the result is present, with an empty quotient and the
  // remainder 0.
  const std::optional<THorner> none = HornerScheme({}, TRac());
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->Quotient.empty());
  EXPECT_EQ(none->Remainder.ToText(), "+0");
}

// (x - c) * quotient + remainder multiplies back to the polynomial, counted
// independently in 64 bits for whole coefficients and c.
TEST(FracdeskFormula, HornerSchemeMultipliesBack) {
  std::mt19937 rng(5113);
  for (int round = 0; round < 2000; ++round) {
    const size_t n = 1 + rng() % 6;
    std::vector<int64_t> a(n);
    std::vector<TRac> coefficients(n);
    for (size_t j = 0; j < n; ++j) {
      // The cast comes before the subtraction because the generator's type is unsigned, and taking
      // 9 from a smaller unsigned number would wrap. Coefficients are -9 to 9 and c is -5 to 5, so
      // with at most six coefficients no value passes 35154 and the scheme has to succeed.
      a[j] = static_cast<int64_t>(rng() % 19) - 9;
      coefficients[j].Assign({static_cast<int32_t>(a[j]), 1});
    }
    const int64_t c = static_cast<int64_t>(rng() % 11) - 5;
    TRac cRac;
    cRac.Assign({static_cast<int32_t>(c), 1});
    const std::optional<THorner> scheme = HornerScheme(coefficients, cRac);
    ASSERT_TRUE(scheme.has_value());
    ASSERT_EQ(scheme->Quotient.size(), n - 1);
    // q0*x^(n-1) + (q1 - c*q0)*x^(n-2) + ... + (r - c*q(n-2)).
    std::vector<int64_t> q;
    for (const TRac& b : scheme->Quotient) {
      // Whole inputs can only give whole results, and a denominator of 1 is what allows the
      // numerator alone to be used below.
      ASSERT_EQ(b.Den.Value, 1);
      q.push_back(b.Num.Value);
    }
    // With the remainder as the last element, the same formula recovers the constant term and the
    // others.
    q.push_back(scheme->Remainder.Num.Value);
    for (size_t j = 0; j < n; ++j) {
      const int64_t back = q[j] - (j == 0 ? 0 : c * q[j - 1]);
      ASSERT_EQ(back, a[j]) << "round " << round << ", coefficient " << j;
    }
  }
}

TEST(FracdeskFormula, HornerFormula) {
  struct Case {
    std::initializer_list<const char*> coefficients;
    const char* c;
    std::string formula;  // or, when refused, the message
    bool refused;
  };
  // The divisor is written with -c, so c = -1/2 appears as (x+1/2) and c = 0 as (x+0). Zero
  // coefficients are still written, as in +0*(x^2). A single coefficient leaves an empty quotient,
  // shown as ().
  const Case cases[] = {
      // The remainder is left out when it is 0.
      {{"1", "-3", "2"}, "1", "(+1*(x^2)-3*x+2)=(+1*x-2)*(x-1)", false},
      {{"1", "-3", "2"}, "3", "(+1*(x^2)-3*x+2)=(+1*x+0)*(x-3)+2", false},
      {{"1", "-3", "2"}, "-1/2", "(+1*(x^2)-3*x+2)=(+1*x-7/2)*(x+1/2)+15/4", false},
      {{"1", "-3", "2"}, "0", "(+1*(x^2)-3*x+2)=(+1*x-3)*(x+0)+2", false},
      {{"2", "0", "-1", "5"}, "2", "(+2*(x^3)+0*(x^2)-1*x+5)=(+2*(x^2)+4*x+7)*(x-2)+19", false},
      {{"-1/2", "1", "-1/3", "0"},
       "-2",
       "(-1/2*(x^3)+1*(x^2)-1/3*x+0)=(-1/2*(x^2)+2*x-13/3)*(x+2)+26/3",
       false},
      {{"3", "-6"}, "2", "(+3*x-6)=(+3)*(x-2)", false},
      {{"5"}, "3", "(+5)=()*(x-3)+5", false},
      // -c of -2147483648 is 2147483648, shown with its true sign.
      {{"1", "0"}, "-2147483648", "(+1*x+0)=(+1)*(x+2147483648)-2147483648", false},
      // The first product c*b0 has the denominator 2^32.
      {{"1/65536", "5"}, "1/65536", kBadValue, true},
      // Exact: c*b0 + a1 is 2/65536, which reduces to fit.
      {{"1", "1/65536"}, "1/65536", "(+1*x+1/65536)=(+1)*(x-1/65536)+1/32768", false},
      // A later product, c*b1, overflows after the first step fitted.
      {{"1", "-3", "2"}, "1/65536", kBadValue, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.formula);
    TRac c;
    c.FromText(k.c);
    // An unreadable c would stay 0 and the row would quietly test division by x.
    ASSERT_EQ(c.ErrorCode, 0);
    ExpectFormula(HornerFormula(Numbers(k.coefficients), c), k.formula, k.refused);
  }
}

}  // namespace
}  // namespace fracdesk
