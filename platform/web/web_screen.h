// The bytes that bring the page's terminal emulator (80x25, xterm's escape
// sequences) from one screen to the next. Pure: no page, no clock, so that
// the native tests can check it.
#pragma once

#include <optional>
#include <string>

#include "platform/console.h"

namespace orv::web {

// Rewrites every line of `next` that differs from `shown` (every line when
// there is no shown screen), each whole from column 1 with the colours of
// its cells, then puts the cursor at (cursorX, cursorY). The colours are
// those of the terminal backend (sgrForAttr with the 16-colour codes), so
// that the page's palette decides how they look.
std::string screenUpdateBytes(const std::optional<ScreenBuffer>& shown, const ScreenBuffer& next,
                              int cursorX, int cursorY);

}  // namespace orv::web
