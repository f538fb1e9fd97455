// The grid core's cell language: whole numbers, the power loop and the
// splitting of operation cells. parseInt32 reads exactly the 32-bit integers
// (checked in 128 bits) and formatInt32 writes them back; wrapPower is the
// plain loop; a cell is split at an operator it holds.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "gridkit/core/cell_language.h"
#include "gridkit/core/number_table.h"
#include "gridkit/core/oper_table.h"

namespace fuzz {

namespace {

bool expectedInt32(std::string_view t, int32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i == t.size()) return false;
  i128 m = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    m = m * 10 + (t[i] - '0');
    if (m > (i128{1} << 32)) return false;
  }
  const i128 v = negative ? -m : m;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

}  // namespace

int cell_language(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const int32_t x = in.i32();
  const int32_t y = in.i32();
  const uint8_t cols = in.u8();
  const uint8_t rows = in.u8();
  const std::string text(in.take(48));

  int32_t expected = 0;
  const bool readable = expectedInt32(text, expected);
  int32_t value = 12345;
  const bool ok = gridkit::parseInt32(text, value);
  fuzzRequire(ok == readable && value == (ok ? expected : 12345), "parseInt32", text);
  int32_t back = 0;
  fuzzRequire(gridkit::parseInt32(gridkit::formatInt32(x), back) && back == x,
              "formatInt32 reads back", std::to_string(x));
  int32_t cellValue = 0;
  fuzzRequire(gridkit::NumberTable::isNumber(text, &cellValue) ==
                  (readable && expected != gridkit::kChisloNotANumber),
              "a number cell holds a 32-bit integer", text);

  // The loop itself, for exponents it can run through quickly.
  const int32_t exponent = y % 4096;
  uint32_t loop = static_cast<uint32_t>(x);
  for (int32_t k = 1; k < exponent; ++k)
    loop *= static_cast<uint32_t>(x);
  fuzzRequire(gridkit::wrapPower(x, exponent) == static_cast<int32_t>(loop), "wrapPower",
              std::to_string(x) + "^" + std::to_string(exponent));
  gridkit::wrapPower(x, y);

  gridkit::OperSplit split;
  const gridkit::OperVerdict verdict = gridkit::classifyOper(text, cols, rows, split);
  fuzzRequire(split.op >= gridkit::kOpCopy && split.op <= gridkit::kOpMod, "a known operator");
  if (verdict == gridkit::OperVerdict::kOk && split.op == gridkit::kOpCopy)
    fuzzRequire(split.right.empty(), "a cell without an operator has no right operand", text);
  return 0;
}

}  // namespace fuzz
