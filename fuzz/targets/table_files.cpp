// The table calculator's two files: any bytes read as a data file and as a
// template file. A data file that is long enough writes back as its first
// 6400 bytes; a template file reads as the rule says (length byte, at most
// 12 characters) and writes back as text and zero bytes, which read again
// as the same table. A file shorter than its record leaves the table alone.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "tabcalc/table_files.h"

namespace fuzz {

namespace {

// A table that no file of these bytes could give by accident.
tabcalc::DataTable markedData() {
  tabcalc::DataTable data;
  for (int c = 1; c <= tabcalc::kDataColumns; ++c)
    for (int r = 1; r <= tabcalc::kDataRows; ++r)
      data.at(c, r) = c * 1000 + r;
  return data;
}

tabcalc::TemplateTable markedTemplates() {
  tabcalc::TemplateTable templates;
  for (int c = 1; c <= tabcalc::kTemplateColumns; ++c)
    for (int r = 1; r <= tabcalc::kTemplateRows; ++r)
      templates.set(c, r, "mark" + std::to_string(c * 10 + r));
  return templates;
}

void checkDataFile(std::string_view bytes) {
  tabcalc::DataTable data = markedData();
  const bool read = tabcalc::decodeDataFile(bytes, data);
  if (bytes.size() < tabcalc::kDataFileBytes) {
    fuzzRequire(!read && data == markedData(), "a short data file leaves the table alone");
    return;
  }
  fuzzRequire(read, "a data file of a whole record reads");
  for (int c = 1; c <= tabcalc::kDataColumns; ++c)
    for (int r = 1; r <= tabcalc::kDataRows; ++r) {
      const size_t at = 4 * static_cast<size_t>((c - 1) * tabcalc::kDataRows + (r - 1));
      uint32_t v = 0;
      for (int k = 3; k >= 0; --k)
        v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(k)]);
      fuzzRequire(data.at(c, r) == static_cast<int32_t>(v),
                  "a data cell is its four little-endian bytes, column by column");
    }
  fuzzRequire(tabcalc::encodeDataFile(data) == bytes.substr(0, tabcalc::kDataFileBytes),
              "a data file writes back as its record");
}

void checkTemplateFile(std::string_view bytes) {
  tabcalc::TemplateTable templates = markedTemplates();
  const bool read = tabcalc::decodeTemplateFile(bytes, templates);
  if (bytes.size() < tabcalc::kTemplateFileBytes) {
    fuzzRequire(!read && templates == markedTemplates(),
                "a short template file leaves the table alone");
    return;
  }
  fuzzRequire(read, "a template file of a whole record reads");
  for (int c = 1; c <= tabcalc::kTemplateColumns; ++c)
    for (int r = 1; r <= tabcalc::kTemplateRows; ++r) {
      const size_t at = tabcalc::kTemplateEntryBytes *
                        static_cast<size_t>((c - 1) * tabcalc::kTemplateRows + (r - 1));
      size_t length = static_cast<uint8_t>(bytes[at]);
      if (length > tabcalc::kTemplateTextMax) length = tabcalc::kTemplateTextMax;
      fuzzRequire(templates.at(c, r) == bytes.substr(at + 1, length),
                  "a template entry is its first `length` characters, column by column");
    }
  const std::string written = tabcalc::encodeTemplateFile(templates);
  fuzzRequire(written.size() == tabcalc::kTemplateFileBytes,
              "a template file is written as one record");
  for (size_t at = 0; at < written.size(); at += tabcalc::kTemplateEntryBytes) {
    const size_t length = static_cast<uint8_t>(written[at]);
    fuzzRequire(
        length <= tabcalc::kTemplateTextMax &&
            written.find_first_not_of('\0', at + 1 + length) >= at + tabcalc::kTemplateEntryBytes,
        "a template entry is written as its text and zero bytes");
  }
  tabcalc::TemplateTable again;
  fuzzRequire(tabcalc::decodeTemplateFile(written, again) && again == templates,
              "a written template file reads as the same table");
}

}  // namespace

int table_files(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkDataFile(bytes);
  checkTemplateFile(bytes);
  return 0;
}

}  // namespace fuzz
