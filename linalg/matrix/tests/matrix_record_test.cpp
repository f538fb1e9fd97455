// The matrix record: its 453-byte image and the repair of records from files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "linalg/matrix/matrix_record.h"

namespace linalg {
namespace {

// A small record with a distinct value in every field, so that a field
// written at the wrong offset or in the wrong byte order shows.
MatrixRecord sampleRecord() {
  // The fields not set below keep the values of a blank record: spaces after the text,
  // denominators of 1 and multipliers of 1/1. expectedImage() has to write those as well.
  MatrixRecord m = blankRecord(0);
  m.setText("AB");
  m.columns = 3;
  m.rows = 2;
  m.cellWidth = 9;
  m.topRow = 1;
  m.leftColumn = 2;
  m.cursorRow = 2;
  m.cursorColumn = 3;
  m.textScroll = 1;
  m.textCursor = 2;
  m.markedColumn1 = 1;
  // -1 stands for no mark. As a 16-bit value it is two 0xFF bytes, so the sign has to survive the
  // image too.
  m.markedColumn2 = -1;
  m.markedRow1 = 2;
  m.markedRow2 = -1;
  m.num(1, 1) = 1;
  m.num(2, 3) = -2;
  m.den(2, 3) = 3;
  // Four different bytes show a swapped byte order. The cell lies outside the 2x3 size, so it also
  // shows that the image holds all 36 cells whatever the size of the matrix.
  m.num(6, 6) = 0x01020304;
  m.factor = {-1, 2};
  m.rowMultipliers[0] = {5, 1};
  m.rowMultipliers[1] = {1, 1};
  m.columnMultipliers[1] = {7, 4};
  m.unknownLabels = {2, 1, 3, 4, 5, 6};
  return m;
}

// The expected image, built byte by byte from the layout table.
std::vector<uint8_t> expectedImage() {
  std::vector<uint8_t> b(kRecordBytes, 0);
  // Low byte first; -1 becomes FF FF.
  auto set16 = [&](int off, int v) {
    b[off] = static_cast<uint8_t>(v & 0xFF);
    b[off + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  };
  // The cast to unsigned gives two's complement and makes the shifts well defined: -2 is
  // 0xFFFFFFFE, stored as FE FF FF FF.
  auto set32 = [&](int off, long long v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
      b[off + i] = static_cast<uint8_t>(u >> (8 * i));
  };
  // The length byte comes before the 78 text positions. Positions after the text hold spaces, not
  // zeros.
  b[0] = 2;
  b[1] = 'A';
  b[2] = 'B';
  for (int i = 3; i <= 78; ++i)
    b[i] = ' ';
  // The image keeps columns before rows and column marks before row marks. Thirteen 16-bit values
  // from offset 79 end just before the cells at 105.
  const int shorts[] = {3, 2, 9, 1, 2, 2, 3, 1, 2, 1, -1, 2, -1};
  for (int k = 0; k < 13; ++k)
    set16(79 + 2 * k, shorts[k]);
  // The numerators take 36 * 4 = 144 bytes, so the denominators begin at 105 + 144 = 249. This
  // fill has to come before the 3 written for cell (2,3), or it would overwrite it.
  for (int cell = 0; cell < 36; ++cell)
    set32(249 + 4 * cell, 1);       // denominators
  // Cells lie row by row, 24 bytes to a row of six. Cell (2,3) is therefore at 105 + 24 + 8 = 137.
  set32(105 + 0, 1);                // (1,1) numerator
  set32(105 + 24 * 1 + 4 * 2, -2);  // (2,3) numerator
  set32(249 + 24 * 1 + 4 * 2, 3);   // (2,3) denominator
  set32(105 + 24 * 5 + 4 * 5, 0x01020304);
  // From here on come pairs of numerator and denominator: the factor at 393, two row multipliers
  // from 401 and two column multipliers from 417. The first column multiplier was not set in the
  // sample and stays 1/1.
  set32(393, -1);
  set32(397, 2);
  set32(401, 5);
  set32(405, 1);
  set32(409, 1);
  set32(413, 1);
  set32(417, 1);
  set32(421, 1);
  set32(425, 7);
  set32(429, 4);
  const int labels[] = {2, 1, 3, 4, 5, 6};
  for (int k = 0; k < 6; ++k)
    set16(433 + 2 * k, labels[k]);
  return b;  // links at 445 and 449 stay zero
}

TEST(RecordImage, MatchesTheLayoutByteForByte) {
  const auto image = toImage(sampleRecord());
  const auto expected = expectedImage();
  // Comparing byte by byte lets a failure name the offset, which leads straight to the field.
  for (int i = 0; i < kRecordBytes; ++i)
    EXPECT_EQ(image[i], expected[i]) << "offset " << i;
  // The little-endian order of the 32-bit cell at (6,6).
  EXPECT_EQ(image[105 + 140], 0x04);
  EXPECT_EQ(image[105 + 143], 0x01);
}

TEST(RecordImage, RoundTripKeepsEveryFieldAndClearsLinks) {
  MatrixRecord m = sampleRecord();
  MatrixRecord other;
  // Both links get a real address, so that zero bytes in the image can only come from toImage()
  // leaving the pointers out.
  m.next = &other;
  m.prev = &other;
  const auto image = toImage(m);
  EXPECT_EQ(image[445] | image[446] | image[447] | image[448], 0);
  MatrixRecord back = fromImage(image.data());
  EXPECT_EQ(back.next, nullptr);
  EXPECT_EQ(back.prev, nullptr);
  // Equal images cover every stored field at once; the single checks after it only make a failure
  // easier to read.
  EXPECT_EQ(toImage(back), image);
  EXPECT_EQ(back.text(), "AB");
  EXPECT_EQ(back.den(2, 3), 3);
  EXPECT_EQ(back.markedColumn2, -1);
  EXPECT_EQ(back.factor.num, -1);
}

TEST(RecordImage, FromImageTakesTheBytesAsTheyStand) {
  // With all bits set, the length byte reads as 255 and the signed fields as -1. fromImage() does
  // not correct them; that is left to repairRecord(), while text() limits its own result to the
  // array.
  std::vector<uint8_t> raw(kRecordBytes, 0xFF);
  MatrixRecord m = fromImage(raw.data());
  EXPECT_EQ(m.textLength, 0xFF);
  EXPECT_EQ(m.rows, -1);
  EXPECT_EQ(m.num(3, 3), -1);
  EXPECT_EQ(m.text().size(), size_t{kTextLineMax});  // never past the array
}

TEST(BlankRecord, HasTheInitialValues) {
  // The fill value goes into the numerators only; the denominators are 1 in both cases.
  for (int fill : {0, 1}) {
    const MatrixRecord m = blankRecord(fill);
    EXPECT_EQ(m.textLength, 78);
    EXPECT_EQ(m.text(), std::string(78, ' '));
    EXPECT_EQ(m.rows, 6);
    EXPECT_EQ(m.columns, 6);
    EXPECT_EQ(m.cellWidth, 8);
    EXPECT_EQ(m.topRow + m.leftColumn + m.cursorRow + m.cursorColumn + m.textScroll + m.textCursor,
              6);
    // The AND of the four marks is -1 only if each of them is -1.
    EXPECT_EQ(m.markedRow1 & m.markedRow2 & m.markedColumn1 & m.markedColumn2, -1);
    for (int r = 1; r <= 6; ++r) {
      for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(m.num(r, c), fill);
        EXPECT_EQ(m.den(r, c), 1);
      }
    }
    EXPECT_EQ(m.factor.num * m.factor.den, 1);
    for (const auto& f : m.rowMultipliers)
      EXPECT_EQ(f.num * f.den, 1);
    for (const auto& f : m.columnMultipliers)
      EXPECT_EQ(f.num * f.den, 1);
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(m.unknownLabels[k], k + 1);
  }
}

TEST(RecordText, SetTextCutsTo78Characters) {
  MatrixRecord m = blankRecord(0);
  m.setText(std::string(100, 'x'));
  EXPECT_EQ(m.textLength, 78);
  m.setText("ранг");
  EXPECT_EQ(m.text(), "ранг");
  m.setText("");
  EXPECT_EQ(m.textLength, 0);
}

// Lambdas without captures convert to these plain function pointers. breakIt runs on a fresh blank
// record, and check sees that record after the repair.
struct RepairCase {
  const char* what;
  void (*breakIt)(MatrixRecord&);
  void (*check)(const MatrixRecord&);
};

const RepairCase kRepairCases[] = {
    {"zero sizes and width", [](MatrixRecord& m) { m.rows = 0, m.columns = 0, m.cellWidth = 0; },
     [](const MatrixRecord& m) {
       EXPECT_EQ(m.rows, 1);
       EXPECT_EQ(m.columns, 1);
       EXPECT_EQ(m.cellWidth, 1);
     }},
    {"negative sizes and width",
     [](MatrixRecord& m) { m.rows = -5, m.columns = -32768, m.cellWidth = -8; },
     [](const MatrixRecord& m) {
       EXPECT_EQ(m.rows, 1);
       EXPECT_EQ(m.columns, 1);
       EXPECT_EQ(m.cellWidth, 1);
     }},
    {"sizes and width too large",
     [](MatrixRecord& m) { m.rows = 7, m.columns = 32767, m.cellWidth = 39; },
     [](const MatrixRecord& m) {
       EXPECT_EQ(m.rows, 6);
       EXPECT_EQ(m.columns, 6);
       EXPECT_EQ(m.cellWidth, 38);
     }},
    {"cursor and scroll outside a 2x3 matrix",
     [](MatrixRecord& m) {
       m.rows = 2, m.columns = 3;
       m.cursorRow = 5, m.cursorColumn = -1, m.topRow = 0, m.leftColumn = 9;
     },
     [](const MatrixRecord& m) {
       // The limits are the repaired sizes, not the full 6x6: row 5 becomes 2 and column 9 becomes
       // 3, while values below 1 become 1. The sizes therefore have to be repaired before the
       // positions.
       EXPECT_EQ(m.cursorRow, 2);
       EXPECT_EQ(m.cursorColumn, 1);
       EXPECT_EQ(m.topRow, 1);
       EXPECT_EQ(m.leftColumn, 3);
     }},
    {"cursor on the text line (row 0) goes to row 1", [](MatrixRecord& m) { m.cursorRow = 0; },
     [](const MatrixRecord& m) { EXPECT_EQ(m.cursorRow, 1); }},
    {"text length and text cursor too large",
     [](MatrixRecord& m) { m.textLength = 200, m.textCursor = 300, m.textScroll = 250; },
     [](const MatrixRecord& m) {
       // Each limit depends on the one before: the length is cut to 78, the cursor may stand one
       // place after the text at 79, and the scroll may not pass the cursor.
       EXPECT_EQ(m.textLength, 78);
       EXPECT_EQ(m.textCursor, 79);
       EXPECT_EQ(m.textScroll, 79);
     }},
    {"text cursor and scroll below 1",
     [](MatrixRecord& m) { m.setText("abc"), m.textCursor = 0, m.textScroll = -4; },
     [](const MatrixRecord& m) {
       EXPECT_EQ(m.textCursor, 1);
       EXPECT_EQ(m.textScroll, 1);
     }},
    {"scroll past the text cursor",
     [](MatrixRecord& m) { m.setText("abcdef"), m.textCursor = 3, m.textScroll = 6; },
     [](const MatrixRecord& m) { EXPECT_EQ(m.textScroll, 3); }},
    {"marks outside the arrays become none",
     [](MatrixRecord& m) {
       m.markedRow1 = 7, m.markedRow2 = 0, m.markedColumn1 = -3, m.markedColumn2 = 6;
     },
     [](const MatrixRecord& m) {
       // A bad mark is dropped rather than moved to the nearest row or column, which would mark
       // something else. Column 6 is the last valid one and stays.
       EXPECT_EQ(m.markedRow1, -1);
       EXPECT_EQ(m.markedRow2, -1);
       EXPECT_EQ(m.markedColumn1, -1);
       EXPECT_EQ(m.markedColumn2, 6);
     }},
};

TEST(RepairRecord, BringsBrokenFieldsIntoRange) {
  for (const RepairCase& c : kRepairCases) {
    SCOPED_TRACE(c.what);
    MatrixRecord m = blankRecord(0);
    c.breakIt(m);
    repairRecord(m);
    c.check(m);
  }
}

TEST(RepairRecord, KeepsCellsAndValidFields) {
  MatrixRecord m = blankRecord(1);
  m.num(4, 4) = 17;
  m.den(4, 4) = 0;  // a zero denominator is a valid cell: it reads as 17/1
  m.rows = 9;
  // The copy still has the bad row count. Setting only that to 6 by hand makes the image
  // comparison prove that the repair changed nothing else.
  MatrixRecord before = m;
  repairRecord(m);
  before.rows = 6;
  EXPECT_EQ(toImage(m), toImage(before));
  MatrixRecord good = sampleRecord();
  MatrixRecord repaired = good;
  repairRecord(repaired);
  EXPECT_EQ(toImage(repaired), toImage(good));
}

}  // namespace
}  // namespace linalg
