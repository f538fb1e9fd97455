/*
 * Checks the functions that turn keys into scan codes against tables written out by hand,
 * including keys that have no code and must give 0.
 */
#include "platform/scan_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace orv {
namespace {

TEST(ScanCodes, EveryLetterHasItsScanCodeInEitherCase) {
  // The letter rows of the keyboard, each numbered from its first key.
  struct Row {
    std::string letters;
    int first;
  };
  const Row rows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < row.letters.size(); ++i) {
      const char upper = row.letters[i];
      const char lower = static_cast<char>(upper - 'A' + 'a');
      // Codes run on along a row: E is the third key of the first row, so 16 + 2 = 18.
      EXPECT_EQ(scan::altLetter(upper), row.first + static_cast<int>(i)) << upper;
      EXPECT_EQ(scan::altLetter(lower), row.first + static_cast<int>(i)) << lower;
    }
  }
  // '@' and '[' lie just outside A to Z, '`' and '{' just outside a to z.
  for (char c : std::string("1@[`{ \x80"))
    EXPECT_EQ(scan::altLetter(c), 0) << int{c};
}

TEST(ScanCodes, DigitRowAndFunctionKeys) {
  struct Case {
    char key;
    uint8_t scan;
  };
  const Case digits[] = {{'1', 120}, {'2', 121}, {'9', 128}, {'0', 129},
                         {'-', 130}, {'=', 131}, {'a', 0},   {'/', 0}};
  for (const Case& c : digits)
    EXPECT_EQ(scan::altDigit(c.key), c.scan) << c.key;

  // The run breaks after F10: 68 is followed by 133.
  const uint8_t functionKeys[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134};
  for (int n = 1; n <= 12; ++n)
    EXPECT_EQ(scan::F(n), functionKeys[n - 1]) << "F" << n;
  EXPECT_EQ(scan::F(0), 0);
  EXPECT_EQ(scan::F(13), 0);
}

}  // namespace
}  // namespace orv
