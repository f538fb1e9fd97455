/*
 * Checks how files are read whole, replaced and read record by record, using real files in a
 * temporary folder that is also the working directory. The tests set up the disk directly with
 * writeFile, mkfifo, chmod or truncate, call the orv functions, then look at the disk with
 * separate helpers. A missing file is an ordinary result (nullopt), while something that is there
 * but cannot be read or replaced raises IoError, with code 100 for reading and 101 for writing.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/files/tests/file_testing.h"
#include "platform/program.h"
#include "platform/testing/harness.h"

namespace {

namespace fs = std::filesystem;
using orv::testing::InTempDir;
using orv::testing::readFile;
using orv::testing::writeFile;

TEST(Files, NamesAreUtf8OnDiskAndReadsTellMissingFromBroken) {
  InTempDir here;
  const std::string name = orv::utf8ToCp866("Задание1");
  EXPECT_EQ(orv::diskName(name), "Задание1");
  EXPECT_FALSE(orv::fileExists(name));
  EXPECT_EQ(orv::readWholeFile(name), std::nullopt);
  // The length is given because a string built from the bare literal would stop at the zero byte.
  writeFile(here.path(), "Задание1", std::string("a\0b", 3));
  EXPECT_TRUE(orv::fileExists(name));
  EXPECT_EQ(orv::readWholeFile(name), std::string("a\0b", 3));

  fs::create_directory("folder");
  EXPECT_FALSE(orv::fileExists("folder"));
  try {
    orv::readWholeFile("folder");
    ADD_FAILURE() << "reading a folder must fail";
  } catch (const orv::IoError& e) {
    EXPECT_EQ(e.code, 100);
  }
  // A pipe nobody writes to fails at once instead of waiting for a writer.
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  EXPECT_TRUE(orv::fileExists("pipe"));
  try {
    orv::readWholeFile("pipe");
    ADD_FAILURE() << "reading a pipe must fail";
  } catch (const orv::IoError& e) {
    EXPECT_EQ(e.code, 100);
    EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos);
  }
}

TEST(Files, ReplaceWritesNewFilesAndKeepsThePermissionsOfOldOnes) {
  InTempDir here;
  orv::replaceFile("new", "one");
  EXPECT_EQ(readFile(here.path(), "new"), "one");
  // The mask can be read only by setting it, so the next call puts it back at once. Under a mask
  // of 022 a new file must get 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat("new", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

  ASSERT_EQ(::chmod("new", 0640), 0);
  orv::replaceFile("new", "two");
  EXPECT_EQ(readFile(here.path(), "new"), "two");
  ASSERT_EQ(::stat("new", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST(Files, FailedReplaceKeepsTheOldFile) {
  InTempDir here;
  writeFile(here.path(), "answer", "old answer");

  // A write that runs out of room midway.
  std::string why;
  bool ok = true;
  {
    // The 100 bytes exceed the limit of 4. The inner block ends the limit's lifetime before the
    // checks below run.
    const orv::files::testing::FileSizeLimit limit(4);
    ok = orv::tryReplaceFile("answer", std::string(100, 'n'), &why);
  }
  EXPECT_FALSE(ok);
  EXPECT_NE(why.find("answer"), std::string::npos) << why;
  EXPECT_EQ(readFile(here.path(), "answer"), "old answer");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  // A folder that cannot be written into, through replaceFile's IoError.
  if (::geteuid() != 0) {
    // Root passes permission checks, hence the test for other users only. Mode 0555 forbids new
    // entries in the folder; 0755 afterwards lets its content be removed again.
    fs::create_directory("locked");
    writeFile(here.path() + "/locked", "answer", "old");
    ::chmod("locked", 0555);
    try {
      orv::replaceFile("locked/answer", "new");
      ADD_FAILURE() << "replacing in a read-only folder must fail";
    } catch (const orv::IoError& e) {
      EXPECT_EQ(e.code, 101);
    }
    ::chmod("locked", 0755);
    EXPECT_EQ(readFile(here.path() + "/locked", "answer"), "old");
  }
}

TEST(Files, RecordsAreReadOnlyAsFarAsTheyAreTaken) {
  InTempDir here;
  std::vector<std::string> seen;
  // Returning false ends the reading, here once seen holds two records. The count is the size of
  // seen itself, so seen must be cleared before the callback is used afresh.
  const auto takeTwo = [&seen](std::string_view record) {
    seen.emplace_back(record);
    return seen.size() < 2;
  };
  EXPECT_EQ(orv::readRecords("missing", 3, takeTwo), std::nullopt);
  EXPECT_TRUE(seen.empty());

  writeFile(here.path(), "short", "ab");
  EXPECT_EQ(orv::readRecords("short", 3, takeTwo), 2u);  // counted, not handed on
  EXPECT_TRUE(seen.empty());

  writeFile(here.path(), "list", "abcdefghij");
  EXPECT_TRUE(orv::readRecords("list", 3, takeTwo).has_value());
  EXPECT_EQ(seen, (std::vector<std::string>{"abc", "def"}));
  seen.clear();
  // Ten bytes give three records of 3; the tenth byte, 'j', is counted in the result but not
  // passed to the callback.
  EXPECT_EQ(orv::readRecords("list", 3,
                             [&](std::string_view r) {
                               seen.emplace_back(r);
                               return true;
                             }),
            10u);
  EXPECT_EQ(seen, (std::vector<std::string>{"abc", "def", "ghi"}));

  // A file far larger than memory, sparse: only its first record is read.
  {
    std::ofstream big("big", std::ios::binary);
    big << "first";
  }
  ASSERT_EQ(::truncate("big", std::int64_t{1} << 40), 0);
  seen.clear();
  // 1 << 17 is 131072 bytes, the most that may be read to deliver ten. An empty optional would
  // compare as smaller too, so the check of seen is what proves that reading took place.
  EXPECT_LE(orv::readRecords("big", 5, takeTwo), 1u << 17);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", std::string(5, '\0')}));

  fs::create_directory("folder");
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  for (const char* name : {"folder", "pipe"}) {
    try {
      orv::readRecords(name, 3, takeTwo);
      ADD_FAILURE() << name << " must fail";
    } catch (const orv::IoError& e) {
      EXPECT_EQ(e.code, 100) << name;
    }
  }
}

// A replace killed before its rename leaves its temporary file; the next
// replace of that file removes it, but not what a replace still running in
// this run writes, and nothing of another name.
TEST(Files, ReplaceRemovesTheTemporariesOfAnEarlierRun) {
  InTempDir here;
  writeFile(here.path(), "answer", "old");
  for (const char* name :
       {".answer.Ab12Cd", ".answer.zzzzzz", ".other.Ab12Cd", ".answer.short", ".answer.Ab12Cd.x"}) {
    writeFile(here.path(), name, "stale");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(name, old);
  }
  // This name has the same form as the stale ones that go, six characters after ".answer.", so
  // only its recent time sets it apart.
  writeFile(here.path(), ".answer.Fresh1", "being written now");
  orv::replaceFile("answer", "new");
  EXPECT_EQ(readFile(here.path(), "answer"), "new");
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator("."))
    left.insert(entry.path().filename().string());
  // Only .answer.Ab12Cd and .answer.zzzzzz are removed: .answer.short ends in five characters and
  // .answer.Ab12Cd.x in more than six.
  EXPECT_EQ(left, (std::set<std::string>{"answer", ".other.Ab12Cd", ".answer.short",
                                         ".answer.Ab12Cd.x", ".answer.Fresh1"}));
}

}  // namespace
