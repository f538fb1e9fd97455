#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/codepage.h"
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

  // A write that runs out of room midway (the file size limit stands in for
  // a full disk).
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string why;
  const bool ok = orv::tryReplaceFile("answer", std::string(100, 'n'), &why);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(ok);
  EXPECT_NE(why.find("answer"), std::string::npos) << why;
  EXPECT_EQ(readFile(here.path(), "answer"), "old answer");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

  // A folder that cannot be written into, through replaceFile's IoError.
  if (::geteuid() != 0) {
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

}  // namespace
