// The grid core's run step and macros: an operation table and a number
// table from the fuzzer's bytes, the algorithm run around a current cell,
// and a short macro recorded and replayed. The counts and the current cell
// stay in range, and every cell the run writes holds a number.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "gridkit/core/number_table.h"
#include "gridkit/core/oper_table.h"

namespace fuzz {

namespace {

void checkRanges(const gridkit::NumberTable& t) {
  fuzzRequire(t.colCount() >= gridkit::kMinCount && t.colCount() <= gridkit::kMaxCount &&
                  t.rowCount() >= gridkit::kMinCount && t.rowCount() <= gridkit::kMaxCount,
              "the number table's counts lie in their range");
  fuzzRequire(t.col() >= 1 && t.col() < t.colCount() && t.row() >= 1 && t.row() < t.rowCount(),
              "the current cell stays on a visible cell");
}

}  // namespace

int run_step(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const auto quiet = [](const std::string&) {};
  gridkit::OperTable op(2 + in.u8() % 4, 2 + in.u8() % 4);
  op.setMessageHandler(quiet);
  gridkit::NumberTable numbers(2 + in.u8() % 8, 2 + in.u8() % 8);
  numbers.setMessageHandler(quiet);
  numbers.TableOperation = &op;

  // Template cells: a place, then a text of up to 12 bytes.
  for (int count = in.u8() % 8; count > 0; --count) {
    const uint8_t where = in.u8();
    op.setCell(1 + where % 5, 1 + (where >> 4) % 5, std::string(in.take(in.u8() % 13)));
  }
  // Number cells, some of them outside the visible table.
  for (int count = in.u8() % 16; count > 0; --count) {
    const uint8_t where = in.u8();
    numbers.setCell(1 + where % 10, 1 + (where >> 4) % 10,
                    std::to_string(in.i32() >> in.u8() % 32));
  }
  numbers.setCurrentCell(1 + in.u8() % 8, 1 + in.u8() % 8);
  op.setCurrentCell(1, 1);  // checks the template as a move in it would
  numbers.RunStep();
  checkRanges(numbers);
  numbers.cells().forEach([](int32_t col, int32_t row, std::string_view text) {
    if (col >= 1 && row >= 1 && !text.empty())
      fuzzRequire(gridkit::NumberTable::isNumber(text) || text == "-1111111",
                  "a number cell after a run holds a number",
                  "[" + std::to_string(col) + "," + std::to_string(row) + "] " + std::string(text));
  });

  // A short macro: moves and runs, then replayed twice.
  numbers.StartMacro();
  for (int count = in.u8() % 6; count > 0; --count) {
    const uint8_t step = in.u8();
    if (step % 3 == 0)
      numbers.RunStep();
    else
      numbers.setCurrentCell(numbers.col() + step % 5 - 2, numbers.row() + (step >> 4) % 5 - 2);
  }
  numbers.FinishMacro();
  numbers.RunMacro();
  numbers.RunMacro();
  checkRanges(numbers);
  return 0;
}

}  // namespace fuzz
