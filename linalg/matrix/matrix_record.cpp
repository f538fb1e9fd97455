// The matrix record: blank records, the 453-byte file image and the repair
// of records read from a file.
#include "linalg/matrix/matrix_record.h"

#include <algorithm>

namespace linalg {

namespace {

// Offsets of the fields in the file image.
constexpr int kOffText = 1;
// The text field holds 78 characters, so it fills bytes 1..78 and the thirteen sixteen-bit fields
// start at 79; they take 26 bytes and end where the numerators begin, at 105.
constexpr int kOffColumns = 79;
// Each cell array takes 6 * 6 * 4 = 144 bytes, hence 105, 249 and 393.
constexpr int kOffNumerators = 105;
constexpr int kOffDenominators = 249;
constexpr int kOffFactor = 393;
constexpr int kOffRowMultipliers = 401;
constexpr int kOffColumnMultipliers = 417;
constexpr int kOffLabels = 433;
// Two 4-byte fields that close the image: 445 + 8 = 453 = kRecordBytes.
constexpr int kOffLinks = 445;

// The shifts work on the unsigned value, so the bytes come out low first on a machine of either
// byte order; -1 is stored as FF FF.
void put16(uint8_t* p, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  p[0] = static_cast<uint8_t>(u & 0xFF);
  p[1] = static_cast<uint8_t>(u >> 8);
}

void put32(uint8_t* p, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
}

int16_t get16(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

int32_t get32(const uint8_t* p) {
  // Gathered unsigned, because a top byte of 0x80 or more shifted by 24 would reach the sign bit
  // of an int.
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i)
    u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// The sixteen-bit fields from `columns` to `markedRow2`, in file order.
template <typename Record>
auto shortFields(Record& m) {
  // toImage and fromImage both walk this list, two bytes a field, so its order is the file format.
  // A const record yields const pointers, which lets one list serve writing and reading.
  return std::array{&m.columns,    &m.rows,          &m.cellWidth,     &m.topRow,
                    &m.leftColumn, &m.cursorRow,     &m.cursorColumn,  &m.textScroll,
                    &m.textCursor, &m.markedColumn1, &m.markedColumn2, &m.markedRow1,
                    &m.markedRow2};
}

template <typename T>
void clampField(T& v, int lo, int hi) {
  // Compared as int, whatever the field's type; lo must not exceed hi.
  v = static_cast<T>(std::clamp<int>(v, lo, hi));
}

}  // namespace

// The rest of the line is blanked, so no old characters remain behind a shorter text. The argument
// must not view this record's own textLine, since the fill comes before the copy.
void MatrixRecord::setText(std::string_view cp866) {
  const size_t n = std::min(cp866.size(), size_t{kTextLineMax});
  textLine.fill(' ');
  std::copy_n(cp866.begin(), n, textLine.begin());
  textLength = static_cast<uint8_t>(n);
}

MatrixRecord blankRecord(int fill) {
  MatrixRecord m;
  m.textLine.fill(' ');
  // The blanks count as text: the length is the full 78, not 0.
  m.textLength = kTextLineMax;
  m.columns = kMaxSize;
  m.rows = kMaxSize;
  m.cellWidth = 8;
  m.topRow = m.leftColumn = m.cursorRow = m.cursorColumn = 1;
  m.textScroll = m.textCursor = 1;
  // -1 stands for no mark, the same value repairRecord gives to a mark out of range.
  m.markedColumn1 = m.markedColumn2 = m.markedRow1 = m.markedRow2 = -1;
  for (auto& row : m.numerators)
    row.fill(fill);
  for (auto& row : m.denominators)
    row.fill(1);
  m.factor = FractionPair{1, 1};
  m.rowMultipliers.fill(FractionPair{1, 1});
  m.columnMultipliers.fill(FractionPair{1, 1});
  for (int k = 0; k < kMaxSize; ++k)
    m.unknownLabels[k] = static_cast<int16_t>(k + 1);
  m.next = m.prev = nullptr;
  return m;
}

std::array<uint8_t, kRecordBytes> toImage(const MatrixRecord& m) {
  std::array<uint8_t, kRecordBytes> image{};
  uint8_t* p = image.data();
  p[0] = m.textLength;
  std::copy(m.textLine.begin(), m.textLine.end(), p + kOffText);
  int off = kOffColumns;
  for (const int16_t* field : shortFields(m)) {
    put16(p + off, *field);
    off += 2;
  }
  // A row takes 24 bytes and all 36 cells are written, whatever rows and columns say. Row 2,
  // column 3 (r = 1, c = 2) has its numerator at 105 + 24 + 8 = 137 and its denominator at 281.
  for (int r = 0; r < kMaxSize; ++r) {
    for (int c = 0; c < kMaxSize; ++c) {
      put32(p + kOffNumerators + 24 * r + 4 * c, m.numerators[r][c]);
      put32(p + kOffDenominators + 24 * r + 4 * c, m.denominators[r][c]);
    }
  }
  put32(p + kOffFactor, m.factor.num);
  put32(p + kOffFactor + 4, m.factor.den);
  for (int k = 0; k < 2; ++k) {
    put32(p + kOffRowMultipliers + 8 * k, m.rowMultipliers[k].num);
    put32(p + kOffRowMultipliers + 8 * k + 4, m.rowMultipliers[k].den);
    put32(p + kOffColumnMultipliers + 8 * k, m.columnMultipliers[k].num);
    put32(p + kOffColumnMultipliers + 8 * k + 4, m.columnMultipliers[k].den);
  }
  for (int k = 0; k < kMaxSize; ++k)
    put16(p + kOffLabels + 2 * k, m.unknownLabels[k]);
  // Pointers mean nothing outside the running program, so zeros are stored; putExpertMark may then
  // overwrite these eight bytes.
  put32(p + kOffLinks, 0);
  put32(p + kOffLinks + 4, 0);
  return image;
}

MatrixRecord fromImage(const uint8_t* p) {
  MatrixRecord m;
  m.textLength = p[0];
  std::copy_n(p + kOffText, kTextLineMax, m.textLine.begin());
  int off = kOffColumns;
  for (int16_t* field : shortFields(m)) {
    *field = get16(p + off);
    off += 2;
  }
  for (int r = 0; r < kMaxSize; ++r) {
    for (int c = 0; c < kMaxSize; ++c) {
      m.numerators[r][c] = get32(p + kOffNumerators + 24 * r + 4 * c);
      m.denominators[r][c] = get32(p + kOffDenominators + 24 * r + 4 * c);
    }
  }
  m.factor = {get32(p + kOffFactor), get32(p + kOffFactor + 4)};
  for (int k = 0; k < 2; ++k) {
    m.rowMultipliers[k] = {get32(p + kOffRowMultipliers + 8 * k),
                           get32(p + kOffRowMultipliers + 8 * k + 4)};
    m.columnMultipliers[k] = {get32(p + kOffColumnMultipliers + 8 * k),
                              get32(p + kOffColumnMultipliers + 8 * k + 4)};
  }
  for (int k = 0; k < kMaxSize; ++k)
    m.unknownLabels[k] = get16(p + kOffLabels + 2 * k);
  m.next = m.prev = nullptr;
  return m;
}

void repairRecord(MatrixRecord& m) {
  if (m.textLength > kTextLineMax) m.textLength = kTextLineMax;
  // The sizes are settled before the cursor and scroll fields, whose upper limits they are: rows 9
  // with cursorRow 8 becomes 6 and 6.
  clampField(m.rows, 1, kMaxSize);
  clampField(m.columns, 1, kMaxSize);
  clampField(m.cellWidth, 1, 38);
  clampField(m.topRow, 1, m.rows);
  clampField(m.cursorRow, 1, m.rows);
  clampField(m.leftColumn, 1, m.columns);
  clampField(m.cursorColumn, 1, m.columns);
  // The cursor may stand one place past the last character, so an empty text still allows 1. The
  // scroll then may not pass the cursor: length 10, cursor 40, scroll 30 gives 11 and 11.
  clampField(m.textCursor, 1, m.textLength + 1);
  clampField(m.textScroll, 1, m.textCursor);
  // A mark names a row or column of the 6x6 arrays, or none.
  for (int16_t* mark : {&m.markedRow1, &m.markedRow2, &m.markedColumn1, &m.markedColumn2}) {
    // A bad mark is dropped, not moved to the nearest row or column, which nobody marked: 0 and 7
    // both become -1. The limit is 6, so a mark beyond the current size stays.
    if (*mark < 1 || *mark > kMaxSize) *mark = -1;
  }
}

void assignKeepingLinks(MatrixRecord& target, const MatrixRecord& source) {
  // Saved first because the whole-record assignment overwrites both links.
  MatrixRecord* const next = target.next;
  MatrixRecord* const prev = target.prev;
  target = source;
  target.next = next;
  target.prev = prev;
}

namespace {
constexpr std::array<uint8_t, 4> kExpertMark{'O', 'r', 'v', 'E'};
}  // namespace

// Must run after toImage, which zeroes the link fields. 258 runs are stored as 02 01 00 00.
void putExpertMark(std::array<uint8_t, kRecordBytes>& image, uint32_t expertRuns) {
  std::copy(kExpertMark.begin(), kExpertMark.end(), image.begin() + kOffLinks);
  for (int k = 0; k < 4; ++k)
    image[kOffLinks + 4 + k] = static_cast<uint8_t>(expertRuns >> (8 * k));
}

std::optional<uint32_t> expertRunsOf(const uint8_t* image) {
  // An image straight from toImage has zeros here and gives nullopt, which differs from a marked
  // image with 0 runs.
  if (!std::equal(kExpertMark.begin(), kExpertMark.end(), image + kOffLinks)) return std::nullopt;
  uint32_t runs = 0;
  for (int k = 0; k < 4; ++k)
    runs |= static_cast<uint32_t>(image[kOffLinks + 4 + k]) << (8 * k);
  return runs;
}

}  // namespace linalg
