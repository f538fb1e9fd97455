// mktask's source reader: any text read as a task source, and any record
// image shown as a source. A source that is accepted makes a record whose
// sizes, text and cells are valid and whose source text reads back as the
// same record; a record's shown source reads back with the same cells
// wherever their lowest terms fit in 32 bits.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/fraction.h"
#include "fuzz/fuzz_support.h"
#include "linalg/matrix/matrix_record.h"
#include "tools/task_source.h"

namespace fuzz {

namespace {

using linalg::MatrixRecord;

bool sameCells(const MatrixRecord& a, const MatrixRecord& b) {
  for (int r = 1; r <= a.rows; ++r)
    for (int c = 1; c <= a.columns; ++c)
      if (a.num(r, c) != b.num(r, c) || a.den(r, c) != b.den(r, c)) return false;
  return true;
}

void checkAcceptedSource(std::string_view source) {
  std::string error;
  const std::optional<MatrixRecord> m = tools::parseTaskSource(source, &error);
  if (!m) {
    fuzzRequire(error.rfind("line ", 0) == 0, "a refused source names its line", error);
    return;
  }
  fuzzRequire(m->rows >= 1 && m->rows <= linalg::kMaxSize && m->columns >= 1 &&
                  m->columns <= linalg::kMaxSize && m->textLength <= linalg::kTextLineMax,
              "an accepted source has valid sizes and text");
  MatrixRecord repaired = *m;
  linalg::repairRecord(repaired);
  fuzzRequire(linalg::toImage(repaired) == linalg::toImage(*m),
              "an accepted source needs no repair");
  for (int r = 1; r <= m->rows; ++r)
    for (int c = 1; c <= m->columns; ++c) {
      int32_t n = m->num(r, c);
      int32_t d = m->den(r, c);
      orv::normalize(n, d);
      fuzzRequire(d > 0 && n == m->num(r, c) && d == m->den(r, c),
                  "the cells of an accepted source are in lowest terms");
    }
  const std::string again = tools::taskSourceText(*m);
  const std::optional<MatrixRecord> back = tools::parseTaskSource(again, &error);
  fuzzRequire(back.has_value(), "the source text of a record reads back", error + "\n" + again);
  fuzzRequire(back->text() == m->text() && back->rows == m->rows && back->columns == m->columns &&
                  sameCells(*back, *m),
              "the source text of a record reads back as the same record", again);
}

// Whether the lowest terms of n/d (a zero denominator read as 1) fit.
bool lowestTermsFit(int32_t n, int32_t d) {
  orv::clearArithmeticWrapped();
  orv::normalize(n, d);
  return !orv::arithmeticWrapped();
}

void checkShownRecord(const uint8_t* data, size_t size) {
  std::array<uint8_t, linalg::kRecordBytes> image{};
  std::copy_n(data, std::min(size, image.size()), image.begin());
  MatrixRecord m = linalg::fromImage(image.data());
  linalg::repairRecord(m);
  const std::string shown = tools::taskSourceText(m);
  bool allFit = true;
  for (int r = 1; r <= m.rows; ++r)
    for (int c = 1; c <= m.columns; ++c)
      allFit = allFit && lowestTermsFit(m.num(r, c), m.den(r, c));
  // A statement that holds line ends or other control codes, or a "#"
  // first, is not a source line: only the cells are compared.
  MatrixRecord plain = m;
  plain.setText("Task");
  std::string error;
  const std::optional<MatrixRecord> back =
      tools::parseTaskSource(tools::taskSourceText(plain), &error);
  if (!allFit) return;
  fuzzRequire(back.has_value(), "a shown record reads back", error + "\n" + shown);
  fuzzRequire(back->rows == m.rows && back->columns == m.columns, "a shown record keeps its size");
  for (int r = 1; r <= m.rows; ++r)
    for (int c = 1; c <= m.columns; ++c) {
      const i128 den = m.den(r, c) == 0 ? 1 : m.den(r, c);
      fuzzRequire(i128{back->num(r, c)} * den == i128{m.num(r, c)} * back->den(r, c),
                  "a shown cell keeps its value",
                  std::to_string(m.num(r, c)) + "/" + std::to_string(m.den(r, c)) + " shown as " +
                      orv::formatFraction(m.num(r, c), m.den(r, c)));
    }
}

}  // namespace

int task_source(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0)
    checkAcceptedSource({reinterpret_cast<const char*>(data + 1), size - 1});
  else
    checkShownRecord(data + 1, size - 1);
  return 0;
}

}  // namespace fuzz
