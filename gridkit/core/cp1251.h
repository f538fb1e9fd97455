// Windows-1251 <-> UTF-8 conversion for the table files.
//
// The grid tables keep their texts in UTF-8; the .ope and .num files hold them
// in Windows-1251. The conversion is self-contained so that the core needs no
// other library.
#pragma once

#include <string>
#include <string_view>

namespace gridkit {

// Decodes Windows-1251 bytes. Every byte maps to one character; the one byte
// the code page leaves unassigned (0x98) maps to U+0098, so that any file
// survives a load and a save unchanged.
std::string cp1251ToUtf8(std::string_view bytes);

// Encodes UTF-8 text as Windows-1251. A character the code page cannot hold,
// and any malformed UTF-8 sequence, becomes '?'.
std::string utf8ToCp1251(std::string_view text);

}  // namespace gridkit
