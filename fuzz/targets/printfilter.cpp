// printfilter's options and text: arguments and input lines from the
// fuzzer's bytes, through the option reader and the filter on a counting
// sink. The output stays within a bound of the input, whatever the options
// (a tab expands to at most the line buffer).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/printfilter/printfilter.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

namespace {

// Far above what any option can make of one input line of 255 characters.
constexpr size_t kOutputPerLine = 1 << 18;

}  // namespace

int printfilter(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  // Up to four arguments, each up to 15 bytes, then the text.
  std::vector<std::string> args;
  for (int count = in.u8() % 5; count > 0; --count)
    args.emplace_back(in.take(in.u8() % 16));
  const printfilter::Options options = printfilter::parseOptions(args);
  fuzzRequire(options.table != nullptr, "the options name a printer table");

  std::vector<std::string_view> lines;
  for (std::string_view text = in.rest(); !text.empty();) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end).substr(0, 255));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  const size_t bound = kOutputPerLine * (lines.size() + 2);
  size_t produced = 0;
  printfilter::Filter filter(options, [&](std::string_view bytes) {
    produced += bytes.size();
    return produced <= bound;
  });
  bool ok = filter.start();
  for (std::string_view line : lines)
    ok = ok && filter.line(line);
  ok = ok && filter.line({}) && filter.finish();
  fuzzRequire(ok, "the output of a text stays within a bound of its length",
              std::to_string(produced) + " bytes for " + std::to_string(lines.size()) + " lines");
  return 0;
}

}  // namespace fuzz
