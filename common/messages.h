// Messages meant for the person at the command line (help, option and
// settings errors, the tools' reports) in the user's language, through GNU
// gettext: the English text is the key, and under a locale whose catalogue is
// installed the translation comes back. Screens of the programs never use it.
#pragma once

#include <libintl.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace orv {

inline constexpr const char* kTextDomain = "orvandel";

// The translation of `english` (UTF-8), or `english` itself.
inline const char* tr(const char* english) {
  return dgettext(kTextDomain, english);
}

// Marks `english` for the catalogue where it is only handed on, to be
// translated with tr() later (a text given before the language is set).
constexpr const char* trLater(const char* english) {
  return english;
}

// `text` with each "%s" in turn replaced by the next of `values` (a
// translated message with the names it tells of; a translation keeps the
// order of the "%s").
inline std::string fillIn(std::string text, std::initializer_list<std::string_view> values) {
  std::size_t from = 0;
  for (const std::string_view value : values) {
    const std::size_t at = text.find("%s", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
    from = at + value.size();
  }
  return text;
}

}  // namespace orv
