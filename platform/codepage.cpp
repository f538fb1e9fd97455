/*
 * Converts whole texts between UTF-8 and the two single-byte code pages. Each public function
 * passes a one-character mapping to toUtf8 or fromUtf8, which walk the text and build the result.
 * Going to UTF-8, each byte yields one character through appendUtf8; coming back, decodeUtf8
 * yields one character at a time, and those without a code become the replacement.
 */
#include "platform/codepage.h"

namespace orv {

void appendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementChar;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // Two bytes carry 5 + 6 bits: U+0410 becomes D0 90.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

template <typename ToUnicode>
std::string toUtf8(std::string_view bytes, ToUnicode toUnicode) {
  std::string out;
  out.reserve(bytes.size() * 2);
  // The cast to uint8_t keeps codes 128-255 from turning negative where char is signed.
  for (char ch : bytes)
    appendUtf8(out, toUnicode(static_cast<uint8_t>(ch)));
  return out;
}

template <typename FromUnicode>
std::string fromUtf8(std::string_view utf8, char replacement, FromUnicode fromUnicode) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // Moves pos on by at least one byte even for malformed input, so the loop ends.
    const char32_t c = decodeUtf8(utf8, pos);
    uint8_t b = 0;
    out += fromUnicode(c, b) ? static_cast<char>(b) : replacement;
  }
  return out;
}

}  // namespace

std::string cp866ToUtf8(std::string_view cp866) {
  return toUtf8(cp866, [](uint8_t b) { return cp866TextToUnicode(b); });
}

std::string cp866GlyphsToUtf8(std::string_view cp866) {
  return toUtf8(cp866, [](uint8_t b) { return cp866ToUnicode(b); });
}

std::string utf8ToCp866(std::string_view utf8, char replacement) {
  return fromUtf8(utf8, replacement, [](char32_t c, uint8_t& b) {
    return c != kReplacementChar && unicodeToCp866(c, b);
  });
}

std::string cp1251ToUtf8(std::string_view cp1251) {
  return toUtf8(cp1251, [](uint8_t b) { return cp1251ToUnicode(b); });
}

std::string utf8ToCp1251(std::string_view utf8, char replacement) {
  // Display glyphs have no fallback here: U+2195 becomes the replacement, while utf8ToCp866 gives
  // code 18.
  return fromUtf8(utf8, replacement, [](char32_t c, uint8_t& b) {
    return c != kReplacementChar && unicodeToCp1251(c, b);
  });
}

}  // namespace orv
