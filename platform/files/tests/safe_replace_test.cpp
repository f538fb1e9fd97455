/*
 * Replaces real files in a temporary folder and checks what is left there. The tests go through
 * replaceFile for a whole replace, or through Replacement where the moments between begin(),
 * write() and commit() matter. Several compare the listing of the whole folder, so that a leftover
 * temporary fails the test even when the target holds the right content. Reasons are compared word
 * for word, so a changed message in the library needs the same change here. Each test makes its
 * own TempDir and relies on nothing from another.
 */
#include "platform/files/safe_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "platform/files/tests/file_testing.h"
#include "platform/testing/harness.h"

namespace {

namespace fs = std::filesystem;
using orv::files::Replacement;
using orv::files::TargetKind;
using orv::files::testing::folderListing;
using orv::testing::readFile;
using orv::testing::TempDir;
using orv::testing::writeFile;

// targetKind asks stat, which follows links: a link has the kind of what it points to, and a link
// that points to nothing is Missing, the same as a name that is not there.
TEST(SafeReplace, TargetKinds) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  writeFile(dir.path(), "file", "x");
  fs::create_directory(d + "folder");
  ASSERT_EQ(::mkfifo((d + "pipe").c_str(), 0600), 0);
  fs::create_symlink(d + "file", d + "link");
  fs::create_symlink(d + "nowhere", d + "dangling");
  const std::pair<const char*, TargetKind> cases[] = {
      {"file", TargetKind::Regular},    {"link", TargetKind::Regular},
      {"missing", TargetKind::Missing}, {"dangling", TargetKind::Missing},
      {"folder", TargetKind::Folder},   {"pipe", TargetKind::Other},
  };
  for (const auto& [name, kind] : cases)
    EXPECT_EQ(orv::files::targetKind(d + name), kind) << name;
  EXPECT_EQ(orv::files::targetKind("/dev/null"), TargetKind::Other);
}

// Whatever stands beside the target, even under a name a temporary could
// have, is not touched by a replace that succeeds or one that fails: each
// removes only the temporary it created itself.
TEST(SafeReplace, TouchesNothingButItsOwnTemporary) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  writeFile(dir.path(), "answer", "old");
  writeFile(dir.path(), "answer.tmp", "someone's");
  fs::create_directory(d + ".answer.Ab12Cd");  // an old folder of a temporary's name
  // An hour is far beyond the two seconds of margin for stale files, so both the name and the age
  // match a leftover temporary; only the check for a regular file spares this folder.
  fs::last_write_time(d + ".answer.Ab12Cd",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  fs::create_directory(d + "answer.mktask-tmp");
  auto before = folderListing(dir.path());

  std::string why;
  {
    // With a limit of 4 the first system write takes 4 of the 100 bytes and the next one fails
    // with EFBIG. write() keeps that errno and commit() turns it into the reason. The block lifts
    // the limit again before the replace that has to succeed.
    const orv::files::testing::FileSizeLimit limit(4);
    EXPECT_FALSE(orv::files::replaceFile(d + "answer", std::string(100, 'n'), &why));
  }
  EXPECT_EQ(why, "cannot write " + d + "answer: File too large");
  EXPECT_EQ(folderListing(dir.path()), before);

  EXPECT_TRUE(orv::files::replaceFile(d + "answer", "new", &why));
  before["answer"] = "new";
  EXPECT_EQ(folderListing(dir.path()), before);
}

TEST(SafeReplace, WrittenPieceByPieceAndAbandonedUnlessCommitted) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  writeFile(dir.path(), "table", "old");
  {
    Replacement r(d + "table");
    ASSERT_TRUE(r.begin());
    EXPECT_TRUE(r.write("one "));
    // An empty piece never enters the write loop and still counts as written; false is only for a
    // failure.
    EXPECT_TRUE(r.write(""));
    EXPECT_TRUE(r.write("two"));
    EXPECT_EQ(readFile(dir.path(), "table"), "old");  // nothing shows before the commit
    std::string why;
    EXPECT_TRUE(r.commit(&why)) << why;
  }
  EXPECT_EQ(folderListing(dir.path()), (std::map<std::string, std::string>{{"table", "one two"}}));
  {
    // The destructor runs abandon(), which closes the descriptor and unlinks the temporary, so the
    // listing after the block holds the earlier content and no second name.
    Replacement r(d + "table");
    ASSERT_TRUE(r.begin());
    EXPECT_TRUE(r.write("half"));
  }  // gone without a commit
  EXPECT_EQ(folderListing(dir.path()), (std::map<std::string, std::string>{{"table", "one two"}}));

  // The temporary is made in the target's folder, never readable by others
  // before its permissions are set.
  {
    Replacement r(d + "table");
    ASSERT_TRUE(r.begin());
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name == "table") continue;
      ++temporaries;
      // ".table." has 7 characters and mkostemp fills in 6 more, which makes 13.
      EXPECT_TRUE(name.starts_with(".table.") && name.size() == 13) << name;
      // mkostemp creates the file with mode 0600, and the target's mode is set only in commit(),
      // so until then the owner alone has any rights.
      EXPECT_EQ(entry.status().permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(temporaries, 1);
  }
}

TEST(SafeReplace, RefusalsKeepTheTarget) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  fs::create_directory(d + "folder");
  std::string why;
  EXPECT_FALSE(orv::files::replaceFile(d + "folder", "x", &why));
  EXPECT_EQ(why, d + "folder is a folder");
  // No target stands here, so the checks of its kind are passed over and mkostemp is what fails;
  // the reason therefore names the folder and not the file.
  EXPECT_FALSE(orv::files::replaceFile(d + "no/such/folder/file", "x", &why));
  EXPECT_EQ(why, "cannot write in " + d + "no/such/folder: No such file or directory");
  EXPECT_EQ(folderListing(dir.path()),
            (std::map<std::string, std::string>{{"folder", "<folder>"}}));

  // Without begin() the descriptor is still -1, which commit() refuses before it syncs or renames
  // anything.
  Replacement never(d + "file");
  EXPECT_FALSE(never.commit(&why));
  EXPECT_FALSE(fs::exists(d + "file"));
}

// What is not a regular file is never turned into one: a pipe, a device
// reached through a link, a socket's stand-in. A read-only file is replaced
// only when the caller says the user agreed, and stays read-only.
TEST(SafeReplace, OnlyRegularWritableFilesAreReplaced) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  ASSERT_EQ(::mkfifo((d + "pipe").c_str(), 0600), 0);
  fs::create_symlink(d + "pipe", d + "to-pipe");
  fs::create_symlink("/dev/null", d + "to-null");
  writeFile(dir.path(), "kept", "old");
  ::chmod((d + "kept").c_str(), 0444);
  // begin() resolves a link before it looks at the target, so the reasons for the two links name
  // the pipe and the device they lead to.
  const struct {
    const char* name;
    std::string why;
  } refused[] = {
      {"pipe", d + "pipe is not a regular file"},
      {"to-pipe", d + "pipe is not a regular file"},
      {"to-null", "/dev/null is not a regular file"},
      {"kept", d + "kept is read-only"},
  };
  for (const auto& c : refused) {
    std::string why;
    EXPECT_FALSE(orv::files::replaceFile(d + c.name, "new", &why)) << c.name;
    EXPECT_EQ(why, c.why);
  }
  struct stat st {};
  ASSERT_EQ(::lstat((d + "pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(fs::is_symlink(d + "to-null"));
  EXPECT_EQ(readFile(dir.path(), "kept"), "old");

  EXPECT_TRUE(orv::files::isReadOnlyFile(d + "kept"));
  // A file that is missing is not read-only: stat fails and the answer is false, so a first write
  // to a new name is not refused.
  EXPECT_FALSE(orv::files::isReadOnlyFile(d + "missing"));
  // The rename needs rights on the folder, not on the old file, so mode 0444 does not stop it.
  // begin() saved that mode and commit() puts it on the temporary, which is why the new file is
  // read-only too.
  ASSERT_TRUE(
      orv::files::replaceFile(d + "kept", "new", nullptr, orv::files::ReadOnlyTarget::Replace));
  EXPECT_EQ(readFile(dir.path(), "kept"), "new");
  ASSERT_EQ(::stat((d + "kept").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  ::chmod((d + "kept").c_str(), 0644);
  EXPECT_FALSE(orv::files::isReadOnlyFile(d + "kept"));
}

// A link is kept; the file it points to is replaced.
TEST(SafeReplace, ThroughALink) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  fs::create_directory(d + "real");
  writeFile(d + "real", "answer", "old");
  fs::create_symlink(d + "real/answer", d + "link");
  ASSERT_TRUE(orv::files::replaceFile(d + "link", "new"));
  EXPECT_TRUE(fs::is_symlink(d + "link"));
  EXPECT_EQ(readFile(d + "real", "answer"), "new");
  // The folder is taken from the resolved path, so the temporary was made in "real" and would show
  // in this listing if it were left behind.
  EXPECT_EQ(folderListing(d + "real"), (std::map<std::string, std::string>{{"answer", "new"}}));
}

}  // namespace
