// What the tests of file writes share: a folder's listing with what each
// name holds, and a write that runs out of room midway.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "platform/testing/harness.h"

namespace orv::files::testing {

// Every name in `dir` with what it holds ("<folder>" for a folder), to
// compare a whole folder before and after a write.
inline std::map<std::string, std::string> folderListing(const std::string& dir) {
  std::map<std::string, std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    names[name] =
        entry.is_directory() ? "<folder>" : orv::testing::readFile(dir, name).value_or("?");
  }
  return names;
}

// While the object lives, this process may write no file beyond `bytes`
// bytes (the file size limit stands in for a full disk, and holds for root
// as well). Writes beyond it fail with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &old_), 0);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_;
    small.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct rlimit old_ {};
  void (*oldSignal_)(int) = SIG_DFL;
};

}  // namespace orv::files::testing
