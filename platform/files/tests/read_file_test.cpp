#include "platform/files/read_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/harness.h"

namespace {

namespace fs = std::filesystem;
using orv::files::FileFault;
using orv::testing::TempDir;
using orv::testing::writeFile;
using Kind = FileFault::Kind;

// What may stand at a name, and how reading it fails, in the words tools
// show: at once, for a pipe nobody writes to as well.
TEST(ReadFile, RefusesWhatIsNotARegularFileWithItsReason) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  writeFile(dir.path(), "file", "abc");
  fs::create_directory(d + "folder");
  ASSERT_EQ(::mkfifo((d + "pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", d + "zero");
  fs::create_symlink(d + "file", d + "link");
  struct Case {
    std::string name;
    Kind kind;
    int error;
    std::string text;
  };
  const Case cases[] = {
      {"file", Kind::None, 0, ""},
      {"link", Kind::None, 0, ""},
      {"missing", Kind::Missing, ENOENT, "cannot read " + d + "missing: No such file or directory"},
      {"file/inside", Kind::Missing, ENOTDIR, "cannot read " + d + "file/inside: Not a directory"},
      {"folder", Kind::NotRegular, 0, d + "folder is not a regular file"},
      {"pipe", Kind::NotRegular, 0, d + "pipe is not a regular file"},
      {"zero", Kind::NotRegular, 0, d + "zero is not a regular file"},
  };
  for (const Case& c : cases) {
    orv::files::ReadFile in;
    const FileFault fault = in.open(d + c.name);
    EXPECT_EQ(fault.kind, c.kind) << c.name;
    EXPECT_EQ(fault.error, c.error) << c.name;
    EXPECT_EQ(orv::files::faultText(d + c.name, fault), c.text);
    EXPECT_EQ(in.isOpen(), c.kind == Kind::None) << c.name;
    std::string content = "stale";
    EXPECT_EQ(orv::files::readWholeFile(d + c.name, content, 100).kind, c.kind) << c.name;
    EXPECT_EQ(content, c.kind == Kind::None ? "abc" : "") << c.name;
  }
}

TEST(ReadFile, ARecordThatIsGoneIsToldAsShortened) {
  TempDir dir;
  const std::string path = dir.path() + "/records";
  writeFile(dir.path(), "records", "abcdef");
  orv::files::ReadFile in;
  ASSERT_FALSE(in.open(path));
  EXPECT_EQ(in.size(), 6u);
  char record[3];
  EXPECT_FALSE(in.readAt(3, record, 3));
  EXPECT_EQ(std::string(record, 3), "def");
  ASSERT_EQ(::truncate(path.c_str(), 4), 0);
  const FileFault fault = in.readAt(3, record, 3);
  EXPECT_EQ(fault.kind, Kind::Shortened);
  EXPECT_EQ(orv::files::faultText(path, fault), "cannot read " + path + ": it became shorter");
}

TEST(ReadFile, WholeFileWithinItsBound) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  writeFile(dir.path(), "ten", "0123456789");
  // A sparse file far larger than memory is refused by its size, unread.
  writeFile(dir.path(), "huge", "x");
  ASSERT_EQ(::truncate((d + "huge").c_str(), std::int64_t{1} << 40), 0);
  struct Case {
    std::string name;
    std::uint64_t bound;
    Kind kind;
    std::string content;
  };
  const Case cases[] = {
      {"ten", 10, Kind::None, "0123456789"},
      {"ten", orv::files::kNoLimit, Kind::None, "0123456789"},
      {"ten", 9, Kind::TooLarge, ""},
      {"ten", 0, Kind::TooLarge, ""},
      {"huge", 1 << 20, Kind::TooLarge, ""},
  };
  for (const Case& c : cases) {
    std::string content;
    const FileFault fault = orv::files::readWholeFile(d + c.name, content, c.bound);
    EXPECT_EQ(fault.kind, c.kind) << c.name << " " << c.bound;
    EXPECT_EQ(content, c.content) << c.name << " " << c.bound;
  }
  std::string content;
  EXPECT_EQ(orv::files::faultText(d + "ten", orv::files::readWholeFile(d + "ten", content, 9)),
            d + "ten is larger than 9 bytes");
}

// Standard input is read to its end within a bound as a file is, from a
// pipe too, whose reads come in pieces smaller than the whole.
TEST(ReadFile, StandardInputWithinItsBound) {
  TempDir dir;
  writeFile(dir.path(), "ten", "0123456789");
  const std::string piped(200000, 'p');
  struct Case {
    std::string from;  // a file, or "|" for a pipe that brings `piped`
    std::uint64_t bound;
    Kind kind;
    std::string content;
  };
  const Case cases[] = {
      {"ten", 10, Kind::None, "0123456789"},
      {"ten", 9, Kind::TooLarge, ""},
      {".", 100, Kind::ReadFailed, ""},  // a folder cannot be read
      {"|", orv::files::kNoLimit, Kind::None, piped},
      {"|", piped.size() - 1, Kind::TooLarge, ""},
  };
  const int saved = ::dup(STDIN_FILENO);
  ASSERT_GE(saved, 0);
  // A writer left with more than the reader took gets EPIPE, not the signal.
  void (*const oldPipeSignal)(int) = std::signal(SIGPIPE, SIG_IGN);
  for (const Case& c : cases) {
    std::thread writer;
    if (c.from == "|") {
      int ends[2];
      ASSERT_EQ(::pipe(ends), 0);
      ASSERT_GE(::dup2(ends[0], STDIN_FILENO), 0);
      ::close(ends[0]);
      writer = std::thread([&piped, out = ends[1]] {
        for (std::size_t done = 0; done < piped.size();) {
          const ssize_t n =
              ::write(out, piped.data() + done, std::min<std::size_t>(4096, piped.size() - done));
          if (n <= 0) break;  // the reader stopped at its bound
          done += static_cast<std::size_t>(n);
        }
        ::close(out);
      });
    } else {
      const int fd = ::open((dir.path() + "/" + c.from).c_str(), O_RDONLY);
      ASSERT_GE(fd, 0) << c.from;
      ASSERT_GE(::dup2(fd, STDIN_FILENO), 0);
      ::close(fd);
    }
    std::string content = "stale";
    const FileFault fault = orv::files::readStandardInput(content, c.bound);
    // The reader's end goes first, so that a writer left with more sees it.
    ::dup2(saved, STDIN_FILENO);
    if (writer.joinable()) writer.join();
    EXPECT_EQ(fault.kind, c.kind) << c.from << " " << c.bound;
    EXPECT_EQ(content, c.content) << c.from << " " << c.bound;
  }
  ::close(saved);
  std::signal(SIGPIPE, oldPipeSignal);
}

// The bound of a record read: what lies within it is handed on, and a file
// that holds more is TooLarge unless the reader stopped first.
TEST(ReadFile, RecordsWithinTheirBound) {
  TempDir dir;
  const std::string path = dir.path() + "/list";
  writeFile(dir.path(), "list", "abcdefghij");
  struct Case {
    std::uint64_t bound;
    std::size_t stopAfter;  // records taken before the reader stops
    Kind kind;
    std::uint64_t bytes;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {orv::files::kNoLimit, 9, Kind::None, 10, {"abc", "def", "ghi"}},
      {10, 9, Kind::None, 10, {"abc", "def", "ghi"}},
      {9, 9, Kind::TooLarge, 9, {"abc", "def", "ghi"}},
      {7, 9, Kind::TooLarge, 7, {"abc", "def"}},
      {7, 1, Kind::None, 7, {"abc"}},
      {0, 9, Kind::TooLarge, 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> seen;
    const orv::files::RecordsRead read = orv::files::readRecords(
        path, 3,
        [&](std::string_view record) {
          seen.emplace_back(record);
          return seen.size() < c.stopAfter;
        },
        c.bound);
    EXPECT_EQ(read.fault.kind, c.kind) << c.bound << " " << c.stopAfter;
    EXPECT_EQ(read.bytes, c.bytes) << c.bound << " " << c.stopAfter;
    EXPECT_EQ(seen, c.seen) << c.bound << " " << c.stopAfter;
  }
}

}  // namespace
