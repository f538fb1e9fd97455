// Windows-1251 <-> UTF-8 conversion for the table files.
//
// The grid tables keep their texts in UTF-8; the .ope and .num files hold them
// in Windows-1251. The conversion is the suite's own table (orv_codepage):
// every byte maps to one character (the unassigned 0x98 to U+0098, so that any
// file survives a load and a save unchanged), and a character the code page
// cannot hold, or malformed UTF-8, becomes '?'.
#pragma once

#include "platform/codepage.h"

namespace gridkit {

using orv::cp1251ToUtf8;
using orv::utf8ToCp1251;

}  // namespace gridkit
