/*
 * Checks how tables are saved to and loaded from text files: a column count, a row count, then one
 * line per cell, column by column, in CP1251 with CRLF ends. Tests write raw bytes, open them
 * through a Numbers or Oper table and compare counts, cells and the collected messages, or save a
 * table and compare the bytes. Open applies what it reads as it goes, so a fault midway leaves the
 * earlier counts and cells in place. Cell text is not judged on loading but at the next move of
 * the current cell.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <ostream>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_support.h"

namespace gridkit {
namespace {

namespace fs = std::filesystem;
using testing::Numbers;
using testing::Oper;

class GridFiles : public ::testing::Test {
 protected:
  GridFiles() {
    // One folder per test; a parameterised test's name holds a "/".
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id keeps test programs running at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("gridkit_files_" + std::to_string(::getpid()) + "_" + name);
    // A folder left by an earlier process with the same id would spoil tests that count or look
    // for files.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~GridFiles() override { fs::remove_all(dir); }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  static std::string read(const std::string& file) {
    // Binary mode keeps CRLF pairs as they are on every platform, which the byte comparisons rely
    // on.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  fs::path dir;
};

TEST_F(GridFiles, SaveWritesCountsAndCellsColumnByColumnInCp1251) {
  Oper t(3, 2);
  t.setCell(1, 1, "a1+1");
  t.setCell(2, 1, "Привет");
  t.setCell(3, 2, "hidden");  // in the column just right of the visible ones
  t.setCell(4, 1, "beyond");  // outside the file's range
  ASSERT_TRUE(t.Save(path("algo")));
  // A 3 x 2 table gives six cell lines: (1,1), (1,2), (2,1), (2,2), (3,1), (3,2). Column 4 lies
  // past the count and is left out.
  EXPECT_EQ(read(path("algo.ope")),
            "3\r\n2\r\na1+1\r\n\r\n\xCF\xF0\xE8\xE2\xE5\xF2\r\n\r\n\r\nhidden\r\n");
  EXPECT_TRUE(t.messages.empty());

  Oper back;
  // The file has an empty line for (1,2), so loading must clear this text rather than leave it.
  back.setCell(1, 2, "old");
  ASSERT_TRUE(back.Open(path("algo.ope")));
  EXPECT_EQ(back.colCount(), 3);
  EXPECT_EQ(back.rowCount(), 2);
  EXPECT_EQ(back.cell(2, 1), "Привет");
  EXPECT_EQ(back.cell(1, 2), "");
  EXPECT_EQ(back.cell(3, 2), "hidden");
  ASSERT_TRUE(back.Save(path("again.ope")));
  EXPECT_EQ(read(path("again.ope")), read(path("algo.ope")));
}

// The extension is added unless the name already contains it, at any place and in the same letter
// case. So "x.ope.txt" stays as it is, while "X.OPE" gets a second ending.
TEST_F(GridFiles, ExtensionRule) {
  Oper op;
  Numbers numbers;
  EXPECT_EQ(op.saveFileName("algo"), "algo.ope");
  EXPECT_EQ(op.saveFileName("x.ope.txt"), "x.ope.txt");
  EXPECT_EQ(op.saveFileName("X.OPE"), "X.OPE.ope");
  EXPECT_EQ(numbers.saveFileName("data"), "data.num");
  EXPECT_EQ(numbers.saveFileName("data.ope"), "data.ope.num");
  ASSERT_TRUE(op.Save(path("x.ope.txt")));
  EXPECT_TRUE(fs::exists(path("x.ope.txt")));
}

TEST_F(GridFiles, DefaultNumberTableSavesTwoPlusNinetySixLines) {
  Numbers t;
  ASSERT_TRUE(t.Save(path("d")));
  std::string expected = "12\r\n8\r\n";
  for (int i = 0; i < 96; ++i)
    expected += "\r\n";
  EXPECT_EQ(read(path("d.num")), expected);
}

TEST_F(GridFiles, EveryByteOfACellSurvivesLoadAndSave) {
  std::string cell;
  // Byte 0 is left out, and so are CR and LF, because they end a line in the file and cannot be
  // part of a cell.
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n') cell += static_cast<char>(b);
  // Four cell lines for a 2 x 2 table: the long one for (1,1) and three empty ones.
  const std::string bytes = "2\r\n2\r\n" + cell + "\r\n\r\n\r\n\r\n";
  write(path("all.num"), bytes);
  Numbers t;
  ASSERT_TRUE(t.Open(path("all.num")));
  ASSERT_TRUE(t.Save(path("all.num")));
  EXPECT_EQ(read(path("all.num")), bytes);
}

TEST_F(GridFiles, OpenAcceptsBareLineFeedsAndShortFiles) {
  // With three rows per column, the two cell lines fill (1,1) and (1,2); (1,3) and columns 2 to 4
  // get nothing from the file.
  write(path("short.num"), "4\n3\n1\n2");  // cell lines run out after (1,2)
  Numbers t;
  t.setCell(2, 1, "old");
  t.setCell(9, 9, "kept");  // outside the loaded range
  EXPECT_TRUE(t.Open(path("short.num")));
  EXPECT_EQ(t.colCount(), 4);
  EXPECT_EQ(t.rowCount(), 3);
  EXPECT_EQ(t.cell(1, 1), "1");
  EXPECT_EQ(t.cell(1, 2), "2");
  EXPECT_EQ(t.cell(2, 1), "") << "cells after the end of the file are emptied";
  EXPECT_EQ(t.cell(9, 9), "kept");
  EXPECT_TRUE(t.messages.empty());
  EXPECT_EQ(t.cell(0, 0), "Данные");
}

TEST_F(GridFiles, OpenDoesNotCheckButTheNextMoveDoes) {
  write(path("bad.num"), "3\r\n3\r\nx\r\n5\r\n");
  Numbers t;
  ASSERT_TRUE(t.Open(path("bad.num")));
  EXPECT_EQ(t.cell(1, 1), "x");
  EXPECT_TRUE(t.messages.empty());
  // The new table starts at (1,1), so this is a real move and sets off the check that Open left
  // out.
  t.setCurrentCell(2, 2);
  EXPECT_EQ(t.messages, std::vector<std::string>{testing::cellMsg(1, 1, msg::kTailNumber)});
  EXPECT_EQ(t.cell(1, 2), "5");
}

TEST_F(GridFiles, CountsBelowOneBecomeTwo) {
  // Counts of 0 and -4 are whole numbers, so they are raised to the minimum and Open succeeds,
  // unlike a count with letters or a fraction.
  write(path("zero.ope"), "0\r\n-4\r\nq\r\n");
  Oper t;
  EXPECT_TRUE(t.Open(path("zero.ope")));
  EXPECT_EQ(t.colCount(), 2);
  EXPECT_EQ(t.rowCount(), 2);
  EXPECT_EQ(t.cell(1, 1), "q") << "a 1 x 1 grid reads one cell line";
}

TEST_F(GridFiles, MissingFile) {
  Oper t;
  t.setCell(1, 1, "7");
  EXPECT_FALSE(t.Open(path("none.ope")));
  // An empty name is reported in the same way as a file that does not exist, and neither call
  // touches the cells.
  EXPECT_FALSE(t.Open(""));
  EXPECT_EQ(t.messages, (std::vector<std::string>{msg::kFileMissing, msg::kFileMissing}));
  EXPECT_EQ(t.cell(1, 1), "7");
}

// A damaged file and the size it leaves behind. The table starts as 5 x 5 and the column count is
// applied before the row count is read, so "3\r\n2.5\r\n" ends as 3 x 5.
struct FaultCase {
  const char* name;
  std::string bytes;
  int cols;  // counts after the fault
  int rows;
};

// Shown in test lists in place of the bytes of the case.
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class OpenFaults : public GridFiles, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(OpenFaults, ShowTheOpenMessageAndKeepWhatWasSet) {
  const FaultCase& c = GetParam();
  write(path("f.num"), c.bytes);
  Numbers t(5, 5);
  t.setCell(1, 1, "old");
  EXPECT_FALSE(t.Open(path("f.num")));
  EXPECT_EQ(t.messages, std::vector<std::string>{msg::kOpenFailed});
  EXPECT_EQ(t.colCount(), c.cols);
  EXPECT_EQ(t.rowCount(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    GridBad, OpenFaults,
    ::testing::Values(FaultCase{"empty", "", 5, 5}, FaultCase{"letters", "abc\r\n3\r\n", 5, 5},
                      FaultCase{"fraction", "3\r\n2.5\r\n", 3, 5},
                      FaultCase{"overflow", "99999999999\r\n3\r\n", 5, 5},
                      FaultCase{"too many columns", "10001\r\n3\r\n", 5, 5},
                      FaultCase{"too many rows", "3\r\n2000000000\r\n", 3, 5},
                      FaultCase{"no row count", "3\r\n", 3, 5},
                      FaultCase{"huge line", "2\r\n2\r\n" + std::string(2 << 20, '1'), 2, 2}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in the name of a case, so spaces
      // are replaced.
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(GridFiles, FaultInACellKeepsTheCellsReadBefore) {
  // The fault is in the third cell line, which belongs to (1,3). That cell and the later ones keep
  // their old text, whereas a file that simply ends early empties them.
  write(path("f.num"), "3\r\n3\r\n1\r\n2\r\n" + std::string(2 << 20, '7'));
  Numbers t;
  t.setCell(1, 3, "old");
  t.setCell(2, 1, "old");
  EXPECT_FALSE(t.Open(path("f.num")));
  EXPECT_EQ(t.cell(1, 1), "1");
  EXPECT_EQ(t.cell(1, 2), "2");
  EXPECT_EQ(t.cell(1, 3), "old");
  EXPECT_EQ(t.cell(2, 1), "old");
}

// The path exists, so the message is the one for a failed open and not the one for a missing file.
TEST_F(GridFiles, ADirectoryIsNotATableFile) {
  fs::create_directories(path("sub.num"));
  Numbers t;
  EXPECT_FALSE(t.Open(path("sub.num")));
  EXPECT_EQ(t.messages, std::vector<std::string>{msg::kOpenFailed});
  t.messages.clear();
  EXPECT_FALSE(t.Save(path("sub.num")));
  EXPECT_FALSE(t.Save(path("no/such/dir/x.num")));
  EXPECT_EQ(t.messages, (std::vector<std::string>{msg::kSaveFailed, msg::kSaveFailed}));
}

TEST_F(GridFiles, APipeIsNotATableFile) {
  // Opening a pipe for reading normally blocks until another process opens it for writing, so an
  // Open without a check of the file kind would hang here.
  ASSERT_EQ(::mkfifo(path("pipe.num").c_str(), 0600), 0);
  Numbers t;
  EXPECT_FALSE(t.Open(path("pipe.num")));  // must not wait for a writer
  EXPECT_EQ(t.messages, std::vector<std::string>{msg::kOpenFailed});
}

TEST_F(GridFiles, LargestCountsLoadWithoutCellsAndSaveBack) {
  // The counts describe 100 million cells with a single cell line behind them; the rest are empty
  // and must not make loading slow.
  write(path("big.num"), "10000\r\n10000\r\n5\r\n");
  Numbers t;
  EXPECT_TRUE(t.Open(path("big.num")));
  EXPECT_EQ(t.colCount(), kMaxCount);
  EXPECT_EQ(t.rowCount(), kMaxCount);
  EXPECT_EQ(t.cell(1, 1), "5");
  // The last cell that can be current is one short of the count, so 9999 is the limit in a table
  // of 10000.
  t.setCurrentCell(9999, 9999);
  EXPECT_EQ(t.col(), 9999);
}

TEST_F(GridFiles, SaveReplacesTheOldFileAndLeavesNoTemporaryFile) {
  write(path("t.ope"), "old contents");
  Oper t(2, 2);
  ASSERT_TRUE(t.Save(path("t.ope")));
  EXPECT_EQ(read(path("t.ope")), "2\r\n2\r\n\r\n\r\n\r\n\r\n");
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

// A line feed in a cell is saved as a space. Written as it is, it would make two lines out of one
// cell and shift all the cells after it.
TEST_F(GridFiles, LineBreaksInsideACellDoNotSplitIt) {
  Oper t(2, 2);
  t.setCell(1, 1, "a1\n+1");
  ASSERT_TRUE(t.Save(path("nl.ope")));
  EXPECT_EQ(read(path("nl.ope")), "2\r\n2\r\na1 +1\r\n\r\n\r\n\r\n");
}

TEST_F(GridFiles, LargeFileRoundTripIsByteExact) {
  // Several read buffers long, so that line ends fall on buffer edges.
  std::string bytes = "301\r\n301\r\n";
  // Every seventh column and the last row are empty, which mixes empty lines with filled ones.
  // Cell (300,300) holds 300 * 1000 - 300 = 299700.
  for (int c = 1; c <= 301; ++c)
    for (int r = 1; r <= 301; ++r)
      bytes += (c % 7 == 0 || r == 301) ? "\r\n" : std::to_string(c * 1000 - r) + "\r\n";
  write(path("big.num"), bytes);
  Numbers t;
  ASSERT_TRUE(t.Open(path("big.num")));
  EXPECT_EQ(t.cell(300, 300), "299700");
  ASSERT_TRUE(t.Save(path("copy.num")));
  EXPECT_EQ(read(path("copy.num")), bytes);
}

}  // namespace
}  // namespace gridkit
