/*
 * Tests the digit rule, the divisor and the result line as plain functions, then the whole program
 * on key scripts. The x that closes a full script is the key the program waits for but does not
 * read, so exactly one key left means that the fields took all the others.
 */
#include <gtest/gtest.h>

#include "console/gcdarray/gcdarray.h"

namespace gcdarray {
namespace {

// After 3276 any fifth digit fits, up to 32769; after 3277 even a 0 would make 32770, so it is
// refused.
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
  // Ends only for numbers from 1 up, since subtracting 0 would change nothing; the lists below
  // keep to that.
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

#include "platform/testing/harness.h"

namespace gcdarray {
namespace {

// The whole program on a key script: the result line, where it stands, and
// the key that ends the program left unread.
TEST(GcdArrayScreen, RunsToTheResultLine) {
  // The result starts in column n, so n - 1 blanks stand before it. In "03277912" the leading 0 is
  // refused, 3277 is taken and 9, 1 and 2 are refused as fifth digits. After 32769 no Enter is
  // needed: the next keys already go to the second field, where 3276 loses two digits and becomes
  // 3242.
  struct Case {
    const char* what;
    const char* script;
    int resultLine;  // n + 2
    int column;      // n
    const char* result;
  } cases[] = {
      {"three numbers", "3<Enter>12<Enter>18<Enter>24<Enter>x", 5, 3, "Nod(12,18,24)=6"},
      {"n of 1 gives two", "1<Enter>9<Enter>6<Enter>x", 4, 2, "Nod(9,6)=3"},
      {"empty n gives two", "<Enter>7<Enter>7<Enter>x", 4, 2, "Nod(7,7)=7"},
      {"empty number counts as 1", "2<Enter><Enter>8<Enter>x", 4, 2, "Nod(1,8)=1"},
      {"a fifth digit ends the field",
       "2<Enter>32769"
       "3276<BS><BS>42<Enter>x",
       4, 2, "Nod(32769,3242)=1"},
      {"refused digits", "2<Enter>03277912<Enter>6<Enter>x", 4, 2, "Nod(3277,6)=1"},
      {"extended keys do not type", "2<Enter><F1><Alt-B>4<Enter>6<Enter>x", 4, 2, "Nod(4,6)=2"},
  };
  for (const auto& c : cases) {
    auto r = orv::testing::run(gcdarrayMain, c.script);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.line(c.resultLine), std::string(c.column - 1, ' ') + c.result);
    EXPECT_EQ(r.keysLeft, 1u);      // the last key stays in the keyboard buffer
    EXPECT_TRUE(r.sounds.empty());  // waited for it without polling
  }
}

TEST(GcdArrayScreen, LabelsAndTwentyNumbers) {
  std::string script = "25";  // two digits, then Enter
  script += "<Enter>";
  for (int i = 0; i < 20; ++i)
    script += "2<Enter>";
  script += "x";
  auto r = orv::testing::run(gcdarrayMain, script);
  EXPECT_EQ(r.line(1), "n=");
  // The label takes ten columns and the field starts in column 12, hence the blank; from number 10
  // on both move right by one.
  EXPECT_EQ(r.line(2), "chislo[1]= 2");
  EXPECT_EQ(r.line(11), "chislo[10]= 2");
  EXPECT_EQ(r.line(21), "chislo[20]= 2");
  EXPECT_EQ(r.line(22).substr(19, 4), "Nod(");
}

TEST(GcdArrayScreen, EmptyFieldShowsOne) {
  // The script runs out at the second number, when the first field already shows its 1.
  auto r = orv::testing::run(gcdarrayMain, "2<Enter><Enter>");
  EXPECT_EQ(r.line(2), "chislo[1]= 1");
}

}  // namespace
}  // namespace gcdarray
