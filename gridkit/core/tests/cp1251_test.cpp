/*
 * Checks the conversion between UTF-8 and the one-byte Cyrillic code page in both directions,
 * including input that has no counterpart there.
 */
#include "gridkit/core/cp1251.h"

#include <gtest/gtest.h>

namespace gridkit {
namespace {

TEST(GridCp1251, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += static_cast<char>(b);
  EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(all)), all);
}

TEST(GridCp1251, KnownLetters) {
  EXPECT_EQ(cp1251ToUtf8("\xC0\xEB\xE3\xEE\xF0\xE8\xF2\xEC"), "Алгоритм");
  EXPECT_EQ(utf8ToCp1251("Данные ёЁ №"), "\xC4\xE0\xED\xED\xFB\xE5 \xB8\xA8 \xB9");
  EXPECT_EQ(cp1251ToUtf8("\x88\x96"), "€–");
}

TEST(GridCp1251, WhatTheCodePageCannotHoldBecomesQuestionMark) {
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // \xAD escape.
  EXPECT_EQ(utf8ToCp1251("a\xE4\xB8\xAD"
                         "b"),
            "a?b");                                  // a CJK character
  EXPECT_EQ(utf8ToCp1251("\xF0\x9F\x98\x80"), "?");  // an emoji
  EXPECT_EQ(utf8ToCp1251("\xFF"
                         "x\xD0"),
            "?x?");  // malformed, truncated
}

}  // namespace
}  // namespace gridkit
