// A reader of the CSV that zadanie writes, for the tests that read it back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools::testing {

// A small RFC 4180 reader: fields split at commas, quoted fields with
// doubled quotes, records ended by CRLF.
inline std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    std::string& field = records.back().back();
    if (quoted && ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
      field += '"';
      ++i;
    } else if (ch == '"') {
      quoted = !quoted;
    } else if (!quoted && ch == ',') {
      records.back().emplace_back();
    } else if (!quoted && ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      records.emplace_back(1);
      ++i;
    } else {
      field += ch;
    }
  }
  EXPECT_FALSE(quoted);
  EXPECT_EQ(records.back(), std::vector<std::string>{""}) << "the last record ends with CRLF";
  records.pop_back();
  return records;
}

}  // namespace tools::testing
