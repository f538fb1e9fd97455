// kill -9 inside every save of every program that saves: whatever step of the
// replace the kill falls on, the file is the old one byte for byte or the new
// one whole, never a mixture; and the temporary a kill leaves is removed by
// the next save. The kill comes from the file library's fault-injection hook
// (ORV_FILES_KILL_AT), so it falls exactly on the step, with no timing games.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing/harness.h"
#include "platform/testing/tmux.h"

namespace {

namespace fs = std::filesystem;
using orv::testing::readFile;
using orv::testing::shellQuote;
using orv::testing::TempDir;
using orv::testing::writeFile;

std::string sample(const char* dir, const char* name) {
  const auto bytes = readFile(dir, name);
  return bytes ? *bytes : std::string();
}

// What the file a save replaces holds before it.
const std::string kOldBytes = "the file as it was before the save";

// One program's save: the command that saves, the file it replaces (which
// holds kOldBytes before), and what else the folder holds.
struct Saver {
  const char* program;
  std::string command;  // run in the folder, by sh
  std::string target;
  std::function<void(const std::string& dir)> prepare = [](const std::string&) {};
};

std::vector<Saver> savers() {
  std::vector<Saver> list = {
      {"linalg", shellQuote(LINALG_BINARY) + " --fast --keys '1c<Esc>nyy'", "Alo1",
       [](const std::string& dir) {
         writeFile(dir, "Zadanie1", sample(SAMPLES_BUILD_DIR, "Zadanie1"));
       }},
      {"tabcalc", shellQuote(TABCALC_BINARY) + " --fast --keys '<F2>7<Del><F8>dat<Enter>y'", "dat"},
      {"students",
       shellQuote(STUDENTS_BINARY) +
           " --keys '<Enter>Anna<Enter>Ivanova<Enter>2001<Enter>12<Enter><Down*6><Enter><Esc>'",
       "N_251"},
      {"zadanie make",
       shellQuote(ZADANIE_BINARY) + " make " + shellQuote(SAMPLES_SOURCE_DIR "/zadanie1.txt") +
           " Zadanie1",
       "Zadanie1"},
  };
#ifdef GRID_SAVE_PROBE
  list.push_back(
      {"tabulon (the grid's save)", shellQuote(GRID_SAVE_PROBE) + " table.num 42", "table.num"});
#endif
  return list;
}

// The folder as the save finds it.
void prepareFolder(const Saver& saver, const std::string& dir) {
  saver.prepare(dir);
  writeFile(dir, saver.target, kOldBytes);
}

// Runs the save in `dir`, killed at `step` (none for an empty step); the
// exit status as the shell reports it (128 + 9 for a kill).
int runSave(const Saver& saver, const std::string& dir, const std::string& step) {
  const std::string command = "cd " + shellQuote(dir) + " && " +
                              (step.empty() ? "" : "ORV_FILES_KILL_AT=" + step + " ") +
                              saver.command + " >/dev/null 2>&1";
  return orv::testing::shellExitCode(command);
}

// The temporaries of `target` in `dir`: ".<target>.XXXXXX".
std::vector<std::string> temporaries(const std::string& dir, const std::string& target) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == target.size() + 8 && name.starts_with("." + target + "."))
      found.push_back(name);
  }
  return found;
}

TEST(KillDuringSave, OldFileOrNewFileNeverAMixture) {
  for (const Saver& saver : savers()) {
    TempDir reference;
    prepareFolder(saver, reference.path());
    ASSERT_EQ(runSave(saver, reference.path(), ""), 0) << saver.program;
    const auto newBytes = readFile(reference.path(), saver.target);
    ASSERT_TRUE(newBytes.has_value()) << saver.program;
    ASSERT_NE(*newBytes, kOldBytes) << saver.program;

    for (const std::string step : {"begun", "half", "written", "synced", "renamed"}) {
      const std::string what = std::string(saver.program) + ", killed when " + step;
      TempDir dir;
      prepareFolder(saver, dir.path());
      EXPECT_EQ(runSave(saver, dir.path(), step), 128 + 9) << what;
      const auto left = readFile(dir.path(), saver.target);
      ASSERT_TRUE(left.has_value()) << what;
      // Before the rename of the first replace nothing is replaced yet; after
      // it the file is the new one, or still the old one where that first
      // replace was another file's (linalg keeps the old answer as Alo<c>~
      // before it replaces Alo<c>).
      if (step == std::string("renamed"))
        EXPECT_TRUE(*left == *newBytes || *left == kOldBytes) << what;
      else
        EXPECT_EQ(*left, kOldBytes) << what;

      // The next save, in a later run, replaces the file and takes away
      // what the killed one left.
      for (const std::string& temp : temporaries(dir.path(), saver.target))
        fs::last_write_time(fs::path(dir.path()) / temp,
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
      EXPECT_EQ(runSave(saver, dir.path(), ""), 0) << what;
      EXPECT_EQ(readFile(dir.path(), saver.target), *newBytes) << what;
      EXPECT_EQ(temporaries(dir.path(), saver.target), std::vector<std::string>()) << what;
    }
  }
}

}  // namespace
