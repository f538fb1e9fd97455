// One matrix of the workbench: up to 6x6 fractions with its text line, sizes,
// cursor, marks, multipliers and list links. The same record, as a 453-byte
// little-endian image, is the unit of the task and answer files.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linalg {

inline constexpr int kMaxSize = 6;
inline constexpr int kTextLineMax = 78;
inline constexpr int kRecordBytes = 453;

struct FractionPair {
  int32_t num = 1;
  int32_t den = 1;
};

struct MatrixRecord {
  uint8_t textLength = 0;
  std::array<uint8_t, kTextLineMax> textLine{};  // code page 866
  int16_t columns = kMaxSize;
  int16_t rows = kMaxSize;
  int16_t cellWidth = 8;
  int16_t topRow = 1;
  int16_t leftColumn = 1;
  int16_t cursorRow = 1;
  int16_t cursorColumn = 1;
  int16_t textScroll = 1;
  int16_t textCursor = 1;
  int16_t markedColumn1 = -1;
  int16_t markedColumn2 = -1;
  int16_t markedRow1 = -1;
  int16_t markedRow2 = -1;
  // Indexed [row-1][column-1].
  std::array<std::array<int32_t, kMaxSize>, kMaxSize> numerators{};
  std::array<std::array<int32_t, kMaxSize>, kMaxSize> denominators{};
  FractionPair factor;
  std::array<FractionPair, 2> rowMultipliers;     // of markedRow1, markedRow2
  std::array<FractionPair, 2> columnMultipliers;  // of markedColumn1, markedColumn2
  std::array<int16_t, kMaxSize> unknownLabels{1, 2, 3, 4, 5, 6};
  // List links; in a file image these are the two 4-byte fields at 445 and 449.
  MatrixRecord* next = nullptr;
  MatrixRecord* prev = nullptr;

  // 1-based cell access.
  int32_t& num(int r, int c) { return numerators[r - 1][c - 1]; }
  int32_t& den(int r, int c) { return denominators[r - 1][c - 1]; }
  int32_t num(int r, int c) const { return numerators[r - 1][c - 1]; }
  int32_t den(int r, int c) const { return denominators[r - 1][c - 1]; }

  std::string_view text() const {
    return {reinterpret_cast<const char*>(textLine.data()),
            textLength <= kTextLineMax ? textLength : size_t{kTextLineMax}};
  }
  void setText(std::string_view cp866);  // cut to 78 characters
};

// target := all of source but its place in a list (next and prev stay).
void assignKeepingLinks(MatrixRecord& target, const MatrixRecord& source);

// A blank record: 78 blanks of text, 6x6, width 8, cursor and scroll at 1, no
// marks, every cell fill/1, factor and multipliers 1/1, labels 1..6.
MatrixRecord blankRecord(int fill);

// The 453-byte file image. The links are written as zero.
std::array<uint8_t, kRecordBytes> toImage(const MatrixRecord& m);
// Reads an image as it stands (links cleared). See repairRecord.
MatrixRecord fromImage(const uint8_t* image);
// Brings every size, width, cursor, scroll and text length of a record read
// from a file into its valid range (the nearest valid value), so that no
// screen divides by zero or indexes outside the 6x6 arrays. Cells keep their
// bytes.
void repairRecord(MatrixRecord& m);

// The expert mark that linalg writes into the link fields of the records it
// saves (no reader uses their bytes): "OrvE" at 445, and at 449 the number of
// expert runs of the session, little-endian. fromImage ignores it.
void putExpertMark(std::array<uint8_t, kRecordBytes>& image, uint32_t expertRuns);
// The number of expert runs a marked image records; nullopt for an image
// without the mark (written by another program, or before the mark existed).
std::optional<uint32_t> expertRunsOf(const uint8_t* image);

}  // namespace linalg
