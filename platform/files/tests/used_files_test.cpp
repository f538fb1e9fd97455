#include "platform/files/used_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/read_file.h"
#include "platform/files/safe_replace.h"
#include "platform/testing/harness.h"

namespace {

namespace fs = std::filesystem;
using orv::files::isFileUsed;
using orv::testing::TempDir;
using orv::testing::writeFile;

// Files read and files written are known by any of their names; a file the
// run only passed by is not, and neither is a name with nothing behind it.
TEST(UsedFiles, ReadAndWrittenFilesAreKnown) {
  orv::files::forgetUsedFiles();  // what earlier tests of the process noted
  TempDir dir;
  const std::string d = dir.path() + "/";
  writeFile(dir.path(), "task", "t");
  writeFile(dir.path(), "other", "o");
  fs::create_symlink(d + "task", d + "task-link");
  EXPECT_FALSE(isFileUsed(d + "task"));

  std::string content;
  ASSERT_FALSE(orv::files::readWholeFile(d + "task", content, orv::files::kNoLimit));
  ASSERT_TRUE(orv::files::replaceFile(d + "answer", "a"));
  EXPECT_TRUE(isFileUsed(d + "task"));
  EXPECT_TRUE(isFileUsed(d + "task-link"));
  EXPECT_TRUE(isFileUsed(d + "answer"));  // the file the replace left
  EXPECT_FALSE(isFileUsed(d + "other"));
  EXPECT_FALSE(isFileUsed(d + "missing"));
}

}  // namespace
