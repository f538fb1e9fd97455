// The bundled task files: each loads and its statement carries the keyword
// of its kind of task, and no other.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/cp866.h"
#include "linalg/matrix_record.h"
#include "linalg/workbench.h"
#include "platform/testing/harness.h"

namespace linalg {
namespace {

using namespace orv::literals;

// The keywords of the answer check, in its order.
const std::string_view kKeywords[] = {"урав"_cp, "ранг"_cp, "жорд"_cp, "обра"_cp,
                                      "собс"_cp, "хара"_cp, "опре"_cp, "орто"_cp};

struct Sample {
  int number;
  std::string_view keyword;
  int rows, columns;
};

const Sample kSamples[] = {
    {1, "ранг"_cp, 4, 4}, {2, "опре"_cp, 3, 3}, {3, "обра"_cp, 3, 3}, {4, "урав"_cp, 3, 4},
    {5, "орто"_cp, 3, 3}, {6, "хара"_cp, 3, 3}, {7, "жорд"_cp, 3, 3}, {8, "собс"_cp, 3, 3},
};

std::string sampleBytes(int n) {
  const std::string path = std::string(ORV_SAMPLES_DIR) + "/Zadanie" + std::to_string(n);
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path << " (built by the linalg_samples target)";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Samples, EachCarriesItsKeywordAndAFittingMatrix) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.number);
    const std::string bytes = sampleBytes(s.number);
    ASSERT_EQ(bytes.size(), size_t{kRecordBytes});
    MatrixRecord m = fromImage(reinterpret_cast<const uint8_t*>(bytes.data()));
    const auto asRead = toImage(m);
    repairRecord(m);
    EXPECT_EQ(toImage(m), asRead) << "needs no repair";
    EXPECT_LE(m.textLength, kTextLineMax);
    for (std::string_view k : kKeywords) {
      EXPECT_EQ(m.text().find(k) != std::string_view::npos, k == s.keyword) << orv::fromCp866(k);
    }
    EXPECT_EQ(m.rows, s.rows);
    EXPECT_EQ(m.columns, s.columns);
    for (int r = 1; r <= m.rows; ++r)
      for (int c = 1; c <= m.columns; ++c)
        EXPECT_GT(m.den(r, c), 0);
  }
}

// The workbench loads a sample into both windows.
TEST(Samples, LoadIntoTheWorkbench) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.number);
    const std::string bytes = sampleBytes(s.number);
    orv::testing::RunOptions options;
    options.settings.fast = true;
    options.prepare = [&](const std::string& dir) {
      orv::testing::writeFile(dir, "Zadanie" + std::to_string(s.number), bytes);
    };
    const auto run = orv::testing::run(linalgMain, std::to_string(s.number), {}, options);
    EXPECT_TRUE(run.scriptEnded);
    ASSERT_NE(wb().fairFirst, nullptr);
    ASSERT_NE(wb().draftFirst, nullptr);
    const auto expected = toImage(fromImage(reinterpret_cast<const uint8_t*>(bytes.data())));
    EXPECT_EQ(toImage(*wb().fairFirst), expected);
    EXPECT_EQ(toImage(*wb().draftFirst), expected);
    // The statement shows on the text line of the draft (window line 1).
    const std::string statement = orv::fromCp866(wb().draftFirst->text());
    EXPECT_EQ(run.text(2, 2, 2 + 36, 2)[0].substr(0, 10), statement.substr(0, 10));
  }
}

}  // namespace
}  // namespace linalg
