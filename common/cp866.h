// Russian texts in code page 866. The programs keep every text as code page
// 866 bytes; sources hold them as UTF-8 and turn them into those bytes once:
//
//   using namespace orv::literals;           // not needed inside namespace orv
//   constexpr std::string_view title = "Черновик"_cp;   // or u8"Черновик"_cp
//
// The literal is converted at compile time into static storage; a character
// that code page 866 lacks, or text that is not well-formed UTF-8, is a
// compile error. Texts built at run time go through toCp866 / fromCp866.
//
// Besides the characters of the code page, the literal accepts the PC display
// glyphs of the control codes ("↑" gives 24, "→" 26, "►" 16, "⌂" 127, ...),
// so that a text may show arrows as they look on screen. The table itself is
// the platform's (platform/codepage.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace orv {

namespace cp866_detail {

// Not constexpr: reaching it while a literal is converted at compile time
// stops the compilation with its name in the message.
inline void characterMissingFromCodePage866OrNotUtf8() {}

// A string literal as a template argument, from "..." or u8"...".
template <std::size_t N>
struct Utf8Literal {
  char bytes[N] = {};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i)
      bytes[i] = s[i];
  }
  constexpr Utf8Literal(const char8_t (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i)
      bytes[i] = static_cast<char>(s[i]);
  }
  constexpr std::string_view text() const { return std::string_view(bytes, N - 1); }
};
template <std::size_t N>
Utf8Literal(const char (&)[N]) -> Utf8Literal<N>;
template <std::size_t N>
Utf8Literal(const char8_t (&)[N]) -> Utf8Literal<N>;

// Number of code page 866 bytes of a UTF-8 text; out[] receives them when
// given. Fails the constant evaluation on a character the code page lacks.
constexpr std::size_t convertLiteral(std::string_view utf8, char* out) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = decodeUtf8(utf8, pos);
    uint8_t code = 0;
    if (c == kReplacementChar || !unicodeToCp866(c, code)) {
      characterMissingFromCodePage866OrNotUtf8();
      return count;
    }
    if (out != nullptr) out[count] = static_cast<char>(code);
    ++count;
  }
  return count;
}

template <Utf8Literal S>
struct Cp866Literal {
  static constexpr std::size_t kLength = convertLiteral(S.text(), nullptr);
  // The bytes and a final 0 that is not part of the text.
  static constexpr std::array<char, kLength + 1> kBytes = [] {
    std::array<char, kLength + 1> out{};
    convertLiteral(S.text(), out.data());
    return out;
  }();
};

}  // namespace cp866_detail

inline namespace literals {
// "Текст"_cp: the code page 866 bytes of a UTF-8 literal, in static storage.
template <cp866_detail::Utf8Literal S>
constexpr std::string_view operator""_cp() {
  using L = cp866_detail::Cp866Literal<S>;
  return std::string_view(L::kBytes.data(), L::kLength);
}
}  // namespace literals

// Run-time conversions. toCp866 turns every character the code page lacks,
// and every byte that is not well-formed UTF-8, into "?"; display glyphs of
// the control codes give their codes, as in the literal. fromCp866 gives
// UTF-8 with codes 0-127 unchanged (the text view, not the screen's glyphs).
inline std::string toCp866(std::string_view utf8) {
  return utf8ToCp866(utf8, '?');
}
inline std::string fromCp866(std::string_view cp866) {
  return cp866ToUtf8(cp866);
}

}  // namespace orv
