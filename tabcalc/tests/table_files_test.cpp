// The two table files against images built here from the layout: the data
// record of 1600 little-endian values column by column, the template record
// of 36 entries of a length byte and 12 characters.
#include "tabcalc/table_files.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp866.h"

namespace tabcalc {
namespace {

using namespace orv::literals;

// Puts v at the place of (col, row) in a data image.
void putValue(std::string& image, int col, int row, uint32_t v) {
  const std::size_t at = static_cast<std::size_t>(((col - 1) * 40 + (row - 1)) * 4);
  for (int i = 0; i < 4; ++i)
    image[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Puts an entry (length byte, then the characters) at the place of (col, row)
// in a template image.
void putEntry(std::string& image, int col, int row, uint8_t length, std::string_view chars) {
  const std::size_t at = static_cast<std::size_t>(((col - 1) * 6 + (row - 1)) * 13);
  image[at] = static_cast<char>(length);
  image.replace(at + 1, chars.size(), chars);
}

TEST(DataFile, ColumnByColumnLittleEndian) {
  DataTable t;
  t.at(1, 1) = 1;
  t.at(1, 2) = -2;
  t.at(2, 1) = 0x01020304;
  t.at(40, 40) = INT32_MIN;
  std::string image(6400, '\0');
  putValue(image, 1, 1, 1);
  putValue(image, 1, 2, 0xFFFFFFFE);
  putValue(image, 2, 1, 0x01020304);
  putValue(image, 40, 40, 0x80000000);
  ASSERT_EQ(image.substr(160, 4), std::string("\x04\x03\x02\x01", 4));  // column 2 row 1

  EXPECT_EQ(encodeDataFile(t), image);
  DataTable back;
  ASSERT_TRUE(decodeDataFile(image, back));
  EXPECT_EQ(back, t);
}

TEST(DataFile, ShortFileLeavesTheTableAndLongerReadsOneRecord) {
  DataTable t;
  t.at(3, 3) = 33;
  const DataTable before = t;
  std::string image(6400, '\0');
  putValue(image, 5, 6, 56);
  EXPECT_FALSE(decodeDataFile(image.substr(0, 6399), t));
  EXPECT_FALSE(decodeDataFile("", t));
  EXPECT_EQ(t, before);
  ASSERT_TRUE(decodeDataFile(image + "trailing bytes", t));
  EXPECT_EQ(t.at(5, 6), 56);
  EXPECT_EQ(t.at(3, 3), 0);
}

TEST(TemplateFile, EntriesOfALengthByteAndTwelveCharacters) {
  TemplateTable t;
  t.set(1, 1, "a1+1");
  t.set(1, 2, "b1");
  t.set(2, 1, "2^5");
  std::string image(468, '\0');
  putEntry(image, 1, 1, 4, "a1+1");
  putEntry(image, 1, 2, 2, "b1");
  putEntry(image, 2, 1, 3, "2^5");
  putEntry(image, 6, 6, 11, "ф1 + 123456"_cp);
  ASSERT_EQ(image[13], '\x02');                            // A2 follows A1
  ASSERT_EQ(static_cast<uint8_t>(image[455 + 1]), 0xE4u);  // "ф" in code page 866

  t.set(6, 6, "ф1 + 123456"_cp);  // 11 characters, one of them Cyrillic
  EXPECT_EQ(encodeTemplateFile(t), image);
  TemplateTable back;
  ASSERT_TRUE(decodeTemplateFile(image, back));
  EXPECT_EQ(back, t);
}

TEST(TemplateFile, OnlyTheCountedCharactersAndAtMostTwelve) {
  std::string image(468, '\0');
  putEntry(image, 1, 1, 2, "b1garbage");       // the rest is not significant
  putEntry(image, 3, 4, 200, "abcdefghijkl");  // a length past 12 reads as 12
  putEntry(image, 2, 2, 0, "xyz");
  TemplateTable t;
  t.set(2, 2, "old");
  ASSERT_TRUE(decodeTemplateFile(image, t));
  EXPECT_EQ(t.at(1, 1), "b1");
  EXPECT_EQ(t.at(3, 4), "abcdefghijkl");
  EXPECT_EQ(t.at(2, 2), "");

  TemplateTable kept;
  kept.set(1, 1, "5");
  EXPECT_FALSE(decodeTemplateFile(image.substr(0, 467), kept));
  EXPECT_EQ(kept.at(1, 1), "5");
}

}  // namespace
}  // namespace tabcalc
