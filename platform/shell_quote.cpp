/*
 * Copies text byte by byte between single quotes.
 */
#include "platform/shell_quote.h"

namespace orv {

std::string shellQuote(std::string_view text) {
  // Empty text still gives a word, ''.
  std::string out = "'";
  for (const char c : text)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace orv
