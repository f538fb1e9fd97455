// Replays every file of every corpus folder through every fuzz target, so
// that each input a fuzzer ever kept (the seeds, and each finding once it is
// fixed) stays a test of the ordinary builds. A target aborts on a broken
// promise; the last "replaying" line then names the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> sortedEntries(const fs::path& dir) {
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(dir))
    entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::vector<std::pair<std::string, std::string>> targetAndCorpus() {
  std::vector<std::pair<std::string, std::string>> cases;
  for (const fuzz::NamedTarget& target : fuzz::targets())
    for (const fs::path& dir : sortedEntries(ORV_FUZZ_CORPUS))
      if (fs::is_directory(dir)) cases.emplace_back(target.name, dir.filename().string());
  return cases;
}

fuzz::Target targetNamed(const std::string& name) {
  for (const fuzz::NamedTarget& target : fuzz::targets())
    if (name == target.name) return target.run;
  return nullptr;
}

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplay : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(FuzzReplay, EveryCorpusFileHolds) {
  const auto& [targetName, corpus] = GetParam();
  const fuzz::Target run = targetNamed(targetName);
  ASSERT_NE(run, nullptr);
  for (const fs::path& file : sortedEntries(fs::path(ORV_FUZZ_CORPUS) / corpus)) {
    const std::string bytes = contents(file);
    std::printf("replaying %s/%s\n", corpus.c_str(), file.filename().c_str());
    std::fflush(stdout);
    run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Corpora, FuzzReplay, ::testing::ValuesIn(targetAndCorpus()),
                         [](const auto& info) {
                           return info.param.first + "_on_" + info.param.second;
                         });

// Each target has its own seed corpus, so that none runs only on the others'.
TEST(FuzzCorpora, EveryTargetHasSeeds) {
  for (const fuzz::NamedTarget& target : fuzz::targets()) {
    const fs::path dir = fs::path(ORV_FUZZ_CORPUS) / target.name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    EXPECT_FALSE(fs::is_empty(dir)) << dir;
  }
}

}  // namespace
