// The grid core's table files: any bytes opened as an operation table and
// as a number table. The counts and the current cell stay in their ranges;
// a table that opened saves, and what it saved opens and saves again to the
// same bytes.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_support.h"
#include "gridkit/core/number_table.h"
#include "gridkit/core/oper_table.h"
#include "platform/testing/harness.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
  return scratchFolder("grid");
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Saving writes every cell line of the counts: only small tables are saved,
// so that a run stays fast.
constexpr int64_t kCellsSaved = 4096;

template <class Table>
void checkTable(const fs::path& file) {
  Table table;
  table.setMessageHandler([](const std::string&) {});
  const bool opened = table.Open(file.string());
  fuzzRequire(table.colCount() >= gridkit::kMinCount && table.colCount() <= gridkit::kMaxCount &&
                  table.rowCount() >= gridkit::kMinCount && table.rowCount() <= gridkit::kMaxCount,
              "an opened table's counts lie in their range");
  fuzzRequire(table.col() >= 1 && table.col() < table.colCount() && table.row() >= 1 &&
                  table.row() < table.rowCount(),
              "the current cell stays on a visible cell");
  // The check runs when the current cell moves, as after a click.
  table.setCurrentCell(table.colCount() - 1, table.rowCount() - 1);
  if (!opened || int64_t{table.colCount()} * table.rowCount() > kCellsSaved) return;

  const fs::path first = folder() / "first";
  const fs::path second = folder() / "second";
  fuzzRequire(table.Save(first.string()), "an opened table saves");
  const std::string saved = read(first.string() + table.fileExtension());
  Table back;
  back.setMessageHandler([](const std::string&) {});
  fuzzRequire(back.Open(first.string() + table.fileExtension()), "a saved table opens");
  fuzzRequire(back.colCount() == table.colCount() && back.rowCount() == table.rowCount(),
              "a saved table keeps its counts");
  fuzzRequire(back.Save(second.string()), "a saved table saves again");
  fuzzRequire(read(second.string() + table.fileExtension()) == saved,
              "a saved table saves again to the same bytes");
}

}  // namespace

int grid_files(const uint8_t* data, size_t size) {
  const fs::path file = folder() / "input";
  orv::testing::writeFile(folder(), "input",
                          std::string_view(reinterpret_cast<const char*>(data), size));
  checkTable<gridkit::OperTable>(file);
  checkTable<gridkit::NumberTable>(file);
  return 0;
}

}  // namespace fuzz
