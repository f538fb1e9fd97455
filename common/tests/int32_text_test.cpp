// The strict whole-number reader that the cells of the grid tables, the
// table calculator and the fraction calculator read with.
#include "common/int32_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Runs orv::parseInt32 over a table of texts and checks both the returned flag and the output
// variable. A row pairs a text with its number, or with nullopt where the text must be refused.
// That one nullopt drives both checks: the call returns false and the output keeps its earlier
// value.
TEST(ParseInt32, AcceptsOnlyASignedDecimalIn32Bits) {
  struct Case {
    std::string_view text;
    std::optional<int32_t> value;
  };
  // The rows at the limits differ by one: -2147483648 fits but +2147483648 does not, so the sign
  // counts in the range check.
  for (const Case& c : std::vector<Case>{{"7", 7},
                                         {"-12", -12},
                                         {"+3", 3},
                                         {"007", 7},
                                         {"-0", 0},
                                         {"2147483647", INT32_MAX},
                                         {"-2147483648", INT32_MIN},
                                         {"+2147483648", std::nullopt},
                                         {"2147483648", std::nullopt},
                                         {"-2147483649", std::nullopt},
                                         {"99999999999999999999", std::nullopt},
                                         {"3/4", std::nullopt},
                                         {"", std::nullopt},
                                         {"-", std::nullopt},
                                         {"+", std::nullopt},
                                         {"--1", std::nullopt},
                                         {" 7", std::nullopt},
                                         {"7 ", std::nullopt},
                                         {"$1F", std::nullopt},
                                         {"1e3", std::nullopt}}) {
    // Set anew for each row; no row expects 99, so a refused text that still stored a number, such
    // as 7 from "7 ", fails the second check.
    int32_t v = 99;
    EXPECT_EQ(orv::parseInt32(c.text, v), c.value.has_value()) << c.text;
    EXPECT_EQ(v, c.value.value_or(99)) << c.text;  // left alone on failure
  }
}

}  // namespace
