/*
 * Pins the conversions between UTF-8 and the code pages 866 and 1251, for text and for the glyphs
 * a screen shows. Whole-range round trips find a byte that is lost or doubled, and tables of known
 * characters find a mapping that is wrong the same way in both directions. Bad UTF-8 and
 * characters with no code are tested for their exact replacements.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string allBytes() {
  std::string s;
  // The counter is an int, since a byte would wrap from 255 to 0 and never end the loop.
  for (int b = 0; b < 256; ++b)
    s += static_cast<char>(b);
  return s;
}

TEST(CodePage, EveryByteSurvivesTheRoundTrips) {
  const std::string bytes = allBytes();
  EXPECT_EQ(orv::utf8ToCp866(orv::cp866ToUtf8(bytes)), bytes);
  // Windows-1251 assigns no character to 0x98, yet that byte has to come back as well.
  EXPECT_EQ(orv::utf8ToCp1251(orv::cp1251ToUtf8(bytes)), bytes);
  // The screen view too, except 0, which shows as a blank.
  const std::string glyphs = orv::utf8ToCp866(orv::cp866GlyphsToUtf8(bytes));
  EXPECT_EQ(glyphs[0], ' ');
  EXPECT_EQ(glyphs.substr(1), bytes.substr(1));
}

TEST(CodePage, KnownCharacters) {
  struct Case {
    uint8_t cp866;
    const char* text;   // cp866 as text
    const char* glyph;  // cp866 on screen
  };
  const std::vector<Case> cases = {
      {0x80, "А", "А"},  {0xAF, "п", "п"},           {0xE0, "р", "р"},  {0xEF, "я", "я"},
      {0xF0, "Ё", "Ё"},  {0xF1, "ё", "ё"},           {0xB3, "│", "│"},  {0xC9, "╔", "╔"},
      {0xFC, "№", "№"},  {0xFF, "\u00A0", "\u00A0"}, {18, "\x12", "↕"}, {24, "\x18", "↑"},
      {25, "\x19", "↓"}, {1, "\x01", "☺"},           {31, "\x1F", "▼"}, {127, "\x7F", "⌂"},
      {'A', "A", "A"},
  };
  for (const Case& tc : cases) {
    const std::string byte(1, static_cast<char>(tc.cp866));
    EXPECT_EQ(orv::cp866ToUtf8(byte), tc.text) << int(tc.cp866);
    EXPECT_EQ(orv::cp866GlyphsToUtf8(byte), tc.glyph) << int(tc.cp866);
    // Back from UTF-8 the glyph is enough: both "↕" and the control character 18 give byte 18.
    EXPECT_EQ(orv::utf8ToCp866(tc.glyph), byte) << int(tc.cp866);
  }
}

TEST(CodePage, Windows1251Letters) {
  EXPECT_EQ(orv::utf8ToCp1251("Чистовик Ёё№"), "\xD7\xE8\xF1\xF2\xEE\xE2\xE8\xEA \xA8\xB8\xB9");
  EXPECT_EQ(orv::cp1251ToUtf8("\xC0\xFF\x96\x88"), "Ая–€");
}

TEST(CodePage, WhatHasNoCodeBecomesTheReplacement) {
  struct Case {
    const char* utf8;
    const char* cp866;
  };
  // Each byte of a refused sequence gives a replacement of its own, so the three bytes of the
  // surrogate become three question marks.
  const std::vector<Case> cases = {
      {"a€b", "a?b"},                // no euro sign in code page 866
      {"\xC3", "?"},                 // cut sequence
      {"\xC0\x80x", "??x"},          // overlong form: two stray bytes
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
      {"\xFF", "?"},
  };
  for (const Case& tc : cases)
    EXPECT_EQ(orv::utf8ToCp866(tc.utf8), tc.cp866) << tc.cp866;
  EXPECT_EQ(orv::utf8ToCp866("€", '#'), "#");
  EXPECT_EQ(orv::utf8ToCp1251("☺"), "?");
}

TEST(CodePage, Utf8EncodingOfEveryLength) {
  const std::vector<std::pair<char32_t, std::string>> cases = {
      {U'A', "A"}, {0x0416, "Ж"}, {0x2195, "↕"}, {0x1F600, "\xF0\x9F\x98\x80"}, {0xD800, "\uFFFD"}};
  for (const auto& [c, utf8] : cases) {
    std::string out;
    orv::appendUtf8(out, c);
    EXPECT_EQ(out, utf8);
    std::size_t pos = 0;
    // A lone surrogate is written as U+FFFD, so decoding cannot give 0xD800 back.
    if (c != 0xD800) {
      EXPECT_EQ(orv::decodeUtf8(out, pos), c);
      EXPECT_EQ(pos, out.size());
    }
  }
}

TEST(CodePage, Utf8LengthCountsCharactersNotBytes) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 0},           // nothing
      {"ранг", 4},       // two bytes a letter
      {"a😀b", 3},        // four bytes for one
      {"\xFF", 1},       // a byte that starts nothing counts as one
      {"a\x80\x80", 1},  // stray continuation bytes count as none
      {"\xD0", 1},       // a cut sequence
  };
  for (const auto& [utf8, characters] : cases)
    EXPECT_EQ(orv::utf8Length(utf8), characters) << utf8;
}

TEST(CodePage, CompileTimeUse) {
  static_assert(orv::cp866ToUnicode(0x80) == U'А');
  static_assert(orv::cp866ToUnicode(18) == U'↕');
  // unicodeToCp866 answers through a reference, so a constexpr lambda supplies the variable it
  // writes to; the compiler itself checks the result.
  constexpr uint8_t code = [] {
    uint8_t b = 0;
    orv::unicodeToCp866(U'ё', b);
    return b;
  }();
  static_assert(code == 0xF1);
  SUCCEED();
}

}  // namespace
