// Reading and writing the readable source of a task.
#include "tools/task_source.h"

#include <cstdint>
#include <sstream>
#include <vector>

#include "common/fraction.h"
#include "platform/codepage.h"

namespace tools {

using linalg::MatrixRecord;

bool utf8ToCp866(std::string_view utf8, std::string& out) {
  out.clear();
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = orv::decodeUtf8(utf8, pos);
    uint8_t code = 0;
    if (c == orv::kReplacementChar || !orv::unicodeToCp866(c, code)) return false;
    out += static_cast<char>(code);
  }
  return true;
}

namespace {

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char ch : text) {
    if (ch == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (ch != '\r') {
      line += ch;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;)
    words.push_back(w);
  return words;
}

bool fail(std::string* error, int lineNumber, const std::string& what) {
  if (error != nullptr) *error = "line " + std::to_string(lineNumber) + ": " + what;
  return false;
}

// A whole number or a fraction n/d with d not 0, each part read whole (a
// part that does not fit in 32 bits is refused, never cut), in lowest terms.
bool parseCell(const std::string& text, int32_t& n, int32_t& d) {
  const std::size_t slash = text.find('/');
  d = 1;
  if (!orv::readInteger(text.substr(0, slash), n)) return false;
  if (slash != std::string::npos && (!orv::readInteger(text.substr(slash + 1), d) || d == 0))
    return false;
  // The lowest terms of -2147483648/-1 or 1/-2147483648 do not fit.
  orv::clearArithmeticWrapped();
  orv::normalize(n, d);
  return !orv::arithmeticWrapped();
}

// The value a cell holds, exactly, in lowest terms with a positive
// denominator (a zero denominator reads as 1): worked out in 64 bits, so that
// a pair whose canonical form leaves 32 bits (2147483647/-2147483648) shows
// with its true sign and size.
std::string cellText(int32_t num, int32_t den) {
  const orv::WideFraction f = orv::lowestTerms(num, den);
  std::string text = std::to_string(f.num);
  if (f.den != 1 && f.num != 0) text += "/" + std::to_string(f.den);
  return text;
}

}  // namespace

std::optional<MatrixRecord> parseTaskSource(std::string_view source, std::string* error) {
  // An editor's byte order mark is no part of the statement.
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
  const std::vector<std::string> lines = splitLines(source);
  if (lines.empty()) {
    fail(error, 1, "the statement is missing");
    return std::nullopt;
  }
  MatrixRecord m = linalg::blankRecord(0);
  std::string statement;
  if (!utf8ToCp866(lines[0], statement)) {
    fail(error, 1, "the statement has a character that code page 866 lacks");
    return std::nullopt;
  }
  if (statement.size() > linalg::kTextLineMax) {
    fail(error, 1, "the statement is longer than 78 characters");
    return std::nullopt;
  }
  // Code 0 shows as a blank on the screen and in a shown task, so a statement
  // with it could not be read back as written.
  if (statement.find('\0') != std::string::npos) {
    fail(error, 1, "the statement has a NUL character");
    return std::nullopt;
  }
  m.setText(statement);

  int rows = 0;
  int columns = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i) + 1;
    const std::vector<std::string> cells = splitWords(lines[i]);
    if (cells.empty() || cells[0][0] == '#') continue;
    if (rows == linalg::kMaxSize) {
      fail(error, lineNumber, "more than 6 rows");
      return std::nullopt;
    }
    if (cells.size() > static_cast<std::size_t>(linalg::kMaxSize)) {
      fail(error, lineNumber, "more than 6 cells in a row");
      return std::nullopt;
    }
    if (columns != 0 && static_cast<int>(cells.size()) != columns) {
      fail(error, lineNumber, "the rows have different lengths");
      return std::nullopt;
    }
    columns = static_cast<int>(cells.size());
    ++rows;
    for (int c = 1; c <= columns; ++c) {
      int32_t n = 0;
      int32_t d = 1;
      const std::string& text = cells[c - 1];
      if (!parseCell(text, n, d)) {
        fail(error, lineNumber, "\"" + text + "\" is not a number or fraction");
        return std::nullopt;
      }
      m.num(rows, c) = n;
      m.den(rows, c) = d;
    }
  }
  if (rows == 0) {
    fail(error, static_cast<int>(lines.size()), "the matrix has no rows");
    return std::nullopt;
  }
  m.rows = static_cast<int16_t>(rows);
  m.columns = static_cast<int16_t>(columns);
  return m;
}

std::string visibleText(std::string_view utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = orv::decodeUtf8(utf8, pos);
    if (c < 0x20 || c == 0x7F) {
      c = orv::cp866ToUnicode(static_cast<uint8_t>(c));
    } else if (c >= 0x80 && c < 0xA0) {
      c = orv::kReplacementChar;
    }
    orv::appendUtf8(out, c);
  }
  return out;
}

std::string taskSourceText(const MatrixRecord& m) {
  std::string out = orv::cp866GlyphsToUtf8(m.text());
  out += '\n';
  for (int r = 1; r <= m.rows && r <= linalg::kMaxSize; ++r) {
    for (int c = 1; c <= m.columns && c <= linalg::kMaxSize; ++c) {
      if (c > 1) out += ' ';
      out += cellText(m.num(r, c), m.den(r, c));
    }
    out += '\n';
  }
  return out;
}

}  // namespace tools
