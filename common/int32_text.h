// The strict reader of a 32-bit whole number as typed into a cell or a
// field: an optional '+' or '-' and one or more decimal digits, the whole
// text and nothing else (no blanks, no "$", no "/"), within
// -2147483648 .. 2147483647. Header-only and free of dependencies, so that
// the windowed programs' cores can use it too. (The text-mode programs'
// number reader, with blanks and hexadecimal, is readInteger in
// common/fraction.h; it reads its decimal numbers with this one.)
#pragma once

#include <cstdint>
#include <string_view>

namespace orv {

// True with the number in `value`; false, with `value` left alone, for any
// other text: "", "-", " 7", "7 ", "1e3", "2147483648".
constexpr bool parseInt32(std::string_view text, int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return false;
  // The magnitude may reach 2^31 (for -2147483648); stop counting above it.
  constexpr uint64_t kLimit = uint64_t{1} << 31;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    if (magnitude > kLimit) return false;
  }
  if (!negative && magnitude == kLimit) return false;
  const auto bits = static_cast<uint32_t>(magnitude);
  value = static_cast<int32_t>(negative ? 0u - bits : bits);
  return true;
}

}  // namespace orv
