#include <gtest/gtest.h>

#include "console/gcdarray/gcdarray.h"

namespace gcdarray {
namespace {

TEST(GcdArrayDigitField, FiveDigitRule) {
  struct Case {
    const char* field;
    char digit;
    bool taken;
  } cases[] = {
      {"", '0', false},     {"", '1', true},      {"1", '0', true},    {"3276", '9', true},
      {"3277", '0', false}, {"9999", '1', false}, {"1000", '0', true}, {"32769", '1', false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(acceptsDigit(c.field, c.digit), c.taken) << c.field << " + " << c.digit;
}

TEST(GcdArrayResult, MatchesRepeatedSubtraction) {
  auto bySubtraction = [](int32_t a, int32_t b) {
    while (a != b)
      (a > b ? a : b) -= (a > b ? b : a);
    return a;
  };
  for (int32_t a : {1, 2, 7, 9, 12, 18, 24, 32768, 32769})
    for (int32_t b : {1, 3, 6, 7, 18, 4096, 32769})
      EXPECT_EQ(gcd(a, b), bySubtraction(a, b));
}

TEST(GcdArrayResult, Line) {
  EXPECT_EQ(resultLine({12, 18, 24}), "Nod(12,18,24)=6");
  EXPECT_EQ(resultLine({7, 7}), "Nod(7,7)=7");
  EXPECT_EQ(resultLine({9, 6}), "Nod(9,6)=3");
  EXPECT_EQ(resultLine({1, 32769}), "Nod(1,32769)=1");
}

}  // namespace
}  // namespace gcdarray
