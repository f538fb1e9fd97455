// The task record loader: the first 453 bytes of a task file (shorter files
// are refused before this) read as a record and repaired. Afterwards every
// size, width, cursor, scroll, mark and the text length lies in its range,
// a second repair changes nothing, and the image written back holds the
// bytes that were read.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "linalg/matrix/matrix_record.h"

namespace fuzz {

namespace {

using linalg::kMaxSize;
using linalg::kRecordBytes;
using linalg::MatrixRecord;

bool within(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}
bool markOk(int v) {
  return v == -1 || within(v, 1, kMaxSize);
}

std::string fields(const MatrixRecord& m) {
  return "text " + std::to_string(m.textLength) + " size " + std::to_string(m.rows) + "x" +
         std::to_string(m.columns) + " width " + std::to_string(m.cellWidth) + " top " +
         std::to_string(m.topRow) + " left " + std::to_string(m.leftColumn) + " cursor " +
         std::to_string(m.cursorRow) + "," + std::to_string(m.cursorColumn) + " text cursor " +
         std::to_string(m.textCursor) + " scroll " + std::to_string(m.textScroll);
}

}  // namespace

int task_record(const uint8_t* data, size_t size) {
  std::array<uint8_t, kRecordBytes> image{};
  std::copy_n(data, std::min(size, image.size()), image.begin());

  MatrixRecord m = linalg::fromImage(image.data());
  // The image reads back as it was (the links are written as zero).
  auto again = linalg::toImage(m);
  fuzzRequire(std::equal(again.begin(), again.begin() + 445, image.begin()),
              "a record image reads and writes back unchanged");

  linalg::repairRecord(m);
  fuzzRequire(m.textLength <= linalg::kTextLineMax && within(m.rows, 1, kMaxSize) &&
                  within(m.columns, 1, kMaxSize) && within(m.cellWidth, 1, 38) &&
                  within(m.topRow, 1, m.rows) && within(m.cursorRow, 1, m.rows) &&
                  within(m.leftColumn, 1, m.columns) && within(m.cursorColumn, 1, m.columns) &&
                  within(m.textCursor, 1, m.textLength + 1) &&
                  within(m.textScroll, 1, m.textCursor),
              "every field of a repaired record lies in its range", fields(m));
  fuzzRequire(markOk(m.markedRow1) && markOk(m.markedRow2) && markOk(m.markedColumn1) &&
                  markOk(m.markedColumn2),
              "every mark of a repaired record names a row or column or none");
  fuzzRequire(m.text().size() == m.textLength, "the text of a repaired record is whole");
  fuzzRequire(m.next == nullptr && m.prev == nullptr, "a record from a file has no links");

  MatrixRecord twice = m;
  linalg::repairRecord(twice);
  fuzzRequire(linalg::toImage(twice) == linalg::toImage(m), "a repaired record needs no repair");
  // Cells keep their bytes.
  fuzzRequire(twice.numerators == linalg::fromImage(image.data()).numerators &&
                  twice.denominators == linalg::fromImage(image.data()).denominators,
              "repair keeps the cells");
  return 0;
}

}  // namespace fuzz
