// Text inside the HTML pages the tools write (reports, documents): the
// characters that would be markup as their entities.
#pragma once

#include <string>
#include <string_view>

namespace tools {

// Appends `text` (UTF-8) to `out` with & < > " ' as entities.
inline void appendHtmlEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
}

inline std::string htmlEscaped(std::string_view text) {
  std::string out;
  appendHtmlEscaped(out, text);
  return out;
}

}  // namespace tools
