// Code pages of the suite: code page 866 (the text-mode programs) and
// Windows-1251 (the windowed programs and their table files), each mapped to
// Unicode and to UTF-8.
//
// Two views of a code page 866 byte:
//  - as text (cp866ToUtf8, cp866TextToUnicode): codes 0-127 are ASCII, control
//    codes included, so that printed text and file names keep them;
//  - as a screen glyph (cp866ToUnicode): codes 1-31 and 127 are the PC's
//    display glyphs (18 shows as U+2195 "↕", 24 as "↑", 25 as "↓", 127 as "⌂")
//    and 0 shows as a blank.
// unicodeToCp866 accepts both views, so a glyph read back from the screen
// finds its code again.
//
// The tables and the single-character functions are constexpr, so that a
// compile-time literal can be built on them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// Unicode of the code page 866 codes 128-255.
inline constexpr std::array<char16_t, 128> kCp866High = {
    // 0x80-0x9F: А..Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // 0xA0-0xAF: а..п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F,
    // 0xB0-0xDF: shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0-0xEF: р..я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F,
    // 0xF0-0xFF: Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ no-break space
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x2116, 0x00A4, 0x25A0, 0x00A0};

// Display glyphs of the code page 866 codes 0-31 (0 shows as a blank).
inline constexpr std::array<char16_t, 32> kCp866Glyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
inline constexpr char16_t kCp866Glyph127 = 0x2302;  // ⌂

// Unicode of the Windows-1251 codes 128-255. 0x98 has no character; it maps
// to U+0098 so that every byte survives a round trip.
inline constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0-0xFF: А..я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F};

// --- single characters ----------------------------------------------------------
// A code page 866 byte as text: ASCII below 128, control codes as they are.
constexpr char32_t cp866TextToUnicode(uint8_t b) {
  return b < 0x80 ? char32_t{b} : char32_t{kCp866High[b - 0x80]};
}

// A code page 866 byte as the screen shows it (glyphs for 0-31 and 127).
constexpr char32_t cp866ToUnicode(uint8_t b) {
  if (b < 0x20) return kCp866Glyphs[b];
  if (b == 0x7F) return kCp866Glyph127;
  return cp866TextToUnicode(b);
}

// The code page 866 byte of `c`: ASCII (control codes included), the upper
// half of the table, and the display glyphs of codes 1-31 and 127. False
// (and `out` untouched) when the character has no code.
constexpr bool unicodeToCp866(char32_t c, uint8_t& out) {
  if (c < 0x80) {
    out = static_cast<uint8_t>(c);
    return true;
  }
  // Cyrillic letters first: the common case in the suite's texts.
  if (c >= 0x0410 && c <= 0x043F) {
    out = static_cast<uint8_t>(0x80 + (c - 0x0410));
    return true;
  }
  if (c >= 0x0440 && c <= 0x044F) {
    out = static_cast<uint8_t>(0xE0 + (c - 0x0440));
    return true;
  }
  for (std::size_t i = 0; i < kCp866High.size(); ++i) {
    if (kCp866High[i] == c) {
      out = static_cast<uint8_t>(0x80 + i);
      return true;
    }
  }
  for (std::size_t i = 1; i < kCp866Glyphs.size(); ++i) {
    if (kCp866Glyphs[i] == c) {
      out = static_cast<uint8_t>(i);
      return true;
    }
  }
  if (c == kCp866Glyph127) {
    out = 0x7F;
    return true;
  }
  return false;
}

constexpr char32_t cp1251ToUnicode(uint8_t b) {
  return b < 0x80 ? char32_t{b} : char32_t{kCp1251High[b - 0x80]};
}

constexpr bool unicodeToCp1251(char32_t c, uint8_t& out) {
  if (c < 0x80) {
    out = static_cast<uint8_t>(c);
    return true;
  }
  if (c >= 0x0410 && c <= 0x044F) {
    out = static_cast<uint8_t>(0xC0 + (c - 0x0410));
    return true;
  }
  for (std::size_t i = 0; i < kCp1251High.size(); ++i) {
    if (kCp1251High[i] == c) {
      out = static_cast<uint8_t>(0x80 + i);
      return true;
    }
  }
  return false;
}

// --- UTF-8 --------------------------------------------------------------------------
inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes one character of `s` at `pos` and advances `pos` past it. A
// malformed sequence (bad lead byte, missing continuation, overlong form,
// surrogate, beyond U+10FFFF) gives U+FFFD and advances by one byte.
constexpr char32_t decodeUtf8(std::string_view s, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t b0 = byte(pos);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int extra = 0;
  char32_t c = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07, min = 0x10000;
  } else {
    ++pos;
    return kReplacementChar;
  }
  if (pos + extra >= s.size()) {
    ++pos;
    return kReplacementChar;
  }
  for (int i = 1; i <= extra; ++i) {
    const uint8_t b = byte(pos + i);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return kReplacementChar;
    }
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return kReplacementChar;
  }
  pos += extra + 1;
  return c;
}

// The characters of `utf8`, one a column on a terminal: every byte that does
// not continue a character (10xxxxxx) counts one, so that a malformed lead
// byte counts as a character and a stray continuation byte as none.
constexpr std::size_t utf8Length(std::string_view utf8) {
  std::size_t characters = 0;
  for (const char ch : utf8)
    if ((static_cast<uint8_t>(ch) & 0xC0) != 0x80) ++characters;
  return characters;
}

// Appends the UTF-8 form of `c` (U+FFFD for a value that is no character).
void appendUtf8(std::string& out, char32_t c);

// --- whole texts ---------------------------------------------------------------------
// Code page 866 text to UTF-8; codes 0-127 stay ASCII.
std::string cp866ToUtf8(std::string_view cp866);
// The screen view: codes 1-31 and 127 become their display glyphs, 0 a blank.
std::string cp866GlyphsToUtf8(std::string_view cp866);
// UTF-8 to code page 866. A character without a code, or a malformed byte,
// becomes `replacement`.
std::string utf8ToCp866(std::string_view utf8, char replacement = '?');

std::string cp1251ToUtf8(std::string_view cp1251);
std::string utf8ToCp1251(std::string_view utf8, char replacement = '?');

}  // namespace orv
