#include "unitclass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace fracdesk {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// True when the number is in canonical form.
::testing::AssertionResult IsCanonical(const TRac& r) {
  if (r.Den.Value <= 0)
    return ::testing::AssertionFailure() << "denominator " << r.Den.Value << " not positive";
  if (r.Num.Value == 0 && r.Den.Value != 1)
    return ::testing::AssertionFailure() << "zero as 0/" << r.Den.Value;
  if (gcdOf(magnitude(r.Num.Value), magnitude(r.Den.Value)) != 1)
    return ::testing::AssertionFailure()
           << r.Num.Value << "/" << r.Den.Value << " has a common divisor";
  return ::testing::AssertionSuccess();
}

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
      ASSERT_EQ(Twhole(value).Gcd(a), bySubtraction(value, a)) << value << ", " << a;
    }
  }
}

TEST(FracdeskWhole, DivideByTruncatesTowardZero) {
  struct Case {
    int32_t value, a, result;
  };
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
      {"-2147483648/-1", 0, "-2147483648"},  // +2^31 wraps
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
      {"1/-2147483648", 2, "+0"},  // -1/2147483648 has no 32-bit form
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
    EXPECT_TRUE(IsCanonical(r)) << '"' << c.text << '"';
  }
}

TEST(FracdeskRac, FromTextResetsErrorCodeAndFailureKeepsValue) {
  TRac r;
  r.FromText("abc");
  ASSERT_EQ(r.ErrorCode, 2);
  r.FromText("3/9");
  EXPECT_EQ(r.ErrorCode, 0);
  r.FromText("7/0");
  EXPECT_EQ(r.ErrorCode, 2);
  EXPECT_EQ(r.ToText(), "+1/3");
}

TEST(FracdeskRac, Normalize) {
  TRac r;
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
    TRacPair p;
    int errorCode;
    const char* shown;
  };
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
      // 32-bit wrap.
      {{kMax, 1}, Op::Add, {1, 1}, 0, "-2147483648"},
      {{kMin, 1}, Op::Sub, {1, 1}, 0, "+2147483647"},
      {{kMin, 1}, Op::Divide, {-1, 1}, 0, "-2147483648"},
      {{kMin, 1}, Op::Mul, {-1, 1}, 0, "-2147483648"},
      {{1, 46341}, Op::Mul, {1, 46341}, 0, "-1/2147479015"},
      // A denominator that wraps to 0, or to -2^31 with an odd numerator.
      {{1, 65536}, Op::Mul, {1, 65536}, 2, "+1/65536"},
      {{1, 65536}, Op::Add, {1, 65536}, 2, "+1/65536"},
      {{1, 65536}, Op::Divide, {65536, 1}, 2, "+1/65536"},
      {{1, 32768}, Op::Mul, {1, 65536}, 2, "+1/32768"},
      {{0, 1}, Op::Assign, {1, kMin}, 2, "+0"},
  };
  for (const Case& c : cases) {
    TRac r = Rac(c.start.Num, c.start.Den);
    ASSERT_EQ(r.ErrorCode, 0);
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
  std::mt19937 rng(20261220);
  std::vector<int32_t> special = {0, 1, -1, 2, -2, 65536, -65536, 46341, kMax, kMin, kMax - 1};
  auto pick = [&]() -> int32_t {
    if (rng() % 3 == 0) return special[rng() % special.size()];
    return static_cast<int32_t>(rng());
  };
  const Op ops[] = {Op::Assign, Op::Add, Op::Sub, Op::Mul, Op::Divide};
  TRac r;
  for (int i = 0; i < 200000; ++i) {
    TRacPair before = r.GetPair();
    TRacPair p{pick(), pick()};
    Apply(r, ops[rng() % 5], p);
    ASSERT_TRUE(IsCanonical(r)) << "after " << p.Num << "/" << p.Den;
    if (r.ErrorCode != 0) {
      ASSERT_EQ(r.GetPair(), before);
    }
  }
}

TEST(FracdeskRac, RandomTextEnds) {
  std::mt19937 rng(866);
  const std::string alphabet = "0123456789-/+ a";
  for (int i = 0; i < 100000; ++i) {
    std::string s;
    for (size_t n = rng() % 14; n > 0; --n)
      s += alphabet[rng() % alphabet.size()];
    TRac r;
    r.FromText(s);
    ASSERT_TRUE(IsCanonical(r)) << '"' << s << '"';
    ASSERT_TRUE(r.ErrorCode == 0 || r.ErrorCode == 2);
  }
}

// ---------------------------------------------------------------- input box

class FakeDialogs : public TValueDialogs {
 public:
  std::string answer;
  bool cancel = false;
  std::vector<std::string> asked;  // caption | prompt | proposed
  std::vector<std::string> errors;

  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& proposed) override {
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

}  // namespace
}  // namespace fracdesk
