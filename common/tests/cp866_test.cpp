#include "common/cp866.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orv {
namespace {

// The literal is a constant expression with static storage.
constexpr std::string_view kDraft = "Черновик"_cp;
static_assert(kDraft.size() == 8);
static_assert(static_cast<unsigned char>(kDraft[0]) == 0x97);  // Ч
static_assert(u8"Ёё"_cp == std::string_view("\xF0\xF1"));
static_assert(""_cp.empty());

TEST(Cp866Test, LiteralGivesCodePageBytes) {
  struct Case {
    std::string_view converted;
    std::string_view bytes;
  };
  const Case cases[] = {
      {"Черновик"_cp, "\x97\xA5\xE0\xAD\xAE\xA2\xA8\xAA"},
      {"Чистовик"_cp, "\x97\xA8\xE1\xE2\xAE\xA2\xA8\xAA"},
      {"АЯаяпр"_cp, "\x80\x9F\xA0\xEF\xAF\xE0"},
      {u8"Ресурс = 5"_cp, "\x90\xA5\xE1\xE3\xE0\xE1 = 5"},
      {"╔═╗║╚╝░█"_cp, "\xC9\xCD\xBB\xBA\xC8\xBC\xB0\xDB"},
      {"№°√■"_cp, "\xFC\xF8\xFB\xFE"},
      {"↑↓←→↕►◄"_cp, "\x18\x19\x1B\x1A\x12\x10\x11"},
      {"plain ASCII ~"_cp, "plain ASCII ~"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.converted, c.bytes);
}

TEST(Cp866Test, RunTimeConversionMatchesTheLiteral) {
  EXPECT_EQ(toCp866("Номер Вашего задания = "), "Номер Вашего задания = "_cp);
  EXPECT_EQ(fromCp866("Номер Вашего задания = "_cp), "Номер Вашего задания = ");
}

TEST(Cp866Test, EveryCodeRoundTrips) {
  for (int code = 0; code < 256; ++code) {
    const std::string byte(1, static_cast<char>(code));
    EXPECT_EQ(toCp866(fromCp866(byte)), byte) << "code " << code;
  }
}

// A literal holding every code 128-255 as UTF-8 (and the screen glyphs of
// 1-31 and 127) gives exactly those bytes.
TEST(Cp866Test, LiteralCoversTheWholeCodePage) {
  constexpr std::string_view upper =
      "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп"
      "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
      "рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0"_cp;
  ASSERT_EQ(upper.size(), 128u);
  for (int i = 0; i < 128; ++i)
    EXPECT_EQ(static_cast<uint8_t>(upper[i]), 128 + i);
  constexpr std::string_view glyphs = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂"_cp;
  ASSERT_EQ(glyphs.size(), 32u);
  for (int i = 0; i < 31; ++i)
    EXPECT_EQ(static_cast<uint8_t>(glyphs[i]), 1 + i);
  EXPECT_EQ(static_cast<uint8_t>(glyphs[31]), 127);
}

TEST(Cp866Test, UnknownCharactersAndBadUtf8BecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string cp866;
  };
  const Case cases[] = {
      {"a€b", "a?b"},             // U+20AC is not in the code page
      {"Ä", "?"},                 // nor is U+00C4
      {"😀", "?"},                 // four-byte form
      {"\xD0", "?"},              // cut short
      {"x\x80y", "x?y"},          // stray continuation byte
      {"\xC0\xAF", "??"},         // overlong "/"
      {"\xED\xA0\x80", "???"},    // a surrogate
      {"\xD0\xD0\x90", "?\x80"},  // the broken start does not eat the next character
  };
  for (const Case& c : cases)
    EXPECT_EQ(toCp866(c.utf8), c.cp866) << c.utf8;
}

TEST(Cp866Test, ControlCodesStayAsTheyAreOnTheWayOut) {
  EXPECT_EQ(fromCp866(std::string("\x00\x07\x18\x7F", 4)), std::string("\x00\x07\x18\x7F", 4));
}

}  // namespace
}  // namespace orv
