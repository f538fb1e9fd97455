// Texts made into words of the POSIX shell, for commands run through sh.
#pragma once

#include <string>
#include <string_view>

namespace orv {

// `text` as one word of the shell: in single quotes, each quote in it
// closed, escaped and opened again ("it's" gives 'it'\''s').
std::string shellQuote(std::string_view text);

}  // namespace orv
