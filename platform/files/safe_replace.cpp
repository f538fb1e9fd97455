#include "platform/files/safe_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/files/used_files.h"

namespace orv::files {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int error) {
  return std::strerror(error);
}

// A little before this run started: a temporary file last written before
// then, of a name this run replaces, was left by an earlier run that never
// finished its replace. The margin covers the coarse clock of file times.
const fs::file_time_type kStaleBefore = fs::file_time_type::clock::now() - std::chrono::seconds(2);

// The temporary files of the replace of `target`: "." + its name + "." + the
// six characters mkostemp adds.
bool isTemporaryOf(const std::string& candidate, const std::string& targetName) {
  const std::string prefix = "." + targetName + ".";
  if (candidate.size() != prefix.size() + 6 || candidate.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (std::size_t i = prefix.size(); i < candidate.size(); ++i) {
    const char c = candidate[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Removes the temporary files an earlier run left beside `target`: regular
// files of ours, last written before this run began. Failures are ignored:
// they cost only the space of a stale file.
void removeStaleTemporaries(const fs::path& folder, const fs::path& target) {
  std::error_code ec;
  const std::string targetName = target.filename().string();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (!isTemporaryOf(path.filename().string(), targetName)) continue;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    std::error_code timeError;
    const auto written = fs::last_write_time(path, timeError);
    if (!timeError && written < kStaleBefore) ::unlink(path.c_str());
  }
}

// The fault-injection hook: with ORV_FILES_KILL_AT naming a step of the
// replace ("begun": the temporary made, nothing in it; "half": half of the
// first piece written; "written": all written, not yet synced; "synced":
// synced and closed, not yet renamed; "renamed": renamed, the folder not yet
// synced), the process kills itself there with SIGKILL, as a power cut or
// kill -9 would end it. Tests use it to show that no step leaves a mixture.
bool killWanted(std::string_view step) {
  static const char* const wanted = std::getenv("ORV_FILES_KILL_AT");
  return wanted != nullptr && step == wanted;
}

void killPoint(std::string_view step) {
  if (killWanted(step)) ::kill(::getpid(), SIGKILL);
}

mode_t defaultFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

TargetKind targetKind(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return TargetKind::Missing;
  if (S_ISREG(st.st_mode)) return TargetKind::Regular;
  return S_ISDIR(st.st_mode) ? TargetKind::Folder : TargetKind::Other;
}

bool isReadOnlyFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  mode_t writeBit = S_IWOTH;
  if (st.st_uid == ::geteuid())
    writeBit = S_IWUSR;
  else if (st.st_gid == ::getegid())
    writeBit = S_IWGRP;
  return (st.st_mode & writeBit) == 0;
}

Replacement::Replacement(std::string target, ReadOnlyTarget readOnly)
    : target_(std::move(target)), readOnly_(readOnly) {}

Replacement::~Replacement() {
  abandon();
}

void Replacement::abandon() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool Replacement::fail(std::string* why, const std::string& what) {
  abandon();
  if (why != nullptr) *why = what;
  return false;
}

bool Replacement::begin(std::string* why) {
  abandon();
  writeError_ = 0;
  fs::path target = target_;
  std::error_code ec;
  // Replacing through a symbolic link replaces the file it points to.
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  target_ = target.string();
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  folder_ = folder.string();

  mode_ = defaultFileMode();
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return fail(why, target_ + " is a folder");
    if (!S_ISREG(st.st_mode)) return fail(why, target_ + " is not a regular file");
    if (readOnly_ == ReadOnlyTarget::Refuse && isReadOnlyFile(target_))
      return fail(why, target_ + " is read-only");
    mode_ = st.st_mode & 07777;
  }

  // Appended piece by piece: g++ 12 at -O2 warns falsely on "." + name.
  std::string leaf(1, '.');
  leaf += target.filename().string();
  leaf += ".XXXXXX";
  std::string temp = (folder / leaf).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail(why, "cannot write in " + folder_ + ": " + errnoText(errno));
  fd_ = fd;
  temp_ = std::move(temp);
  killPoint("begun");
  return true;
}

bool Replacement::write(std::string_view bytes) {
  if (fd_ < 0 || writeError_ != 0) return false;
  std::size_t done = 0;
  if (killWanted("half") && bytes.size() >= 2) {
    if (::write(fd_, bytes.data(), bytes.size() / 2) > 0) killPoint("half");
  }
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      writeError_ = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool Replacement::commit(std::string* why) {
  if (fd_ < 0) return fail(why, "cannot write " + target_ + ": it was never begun");
  if (writeError_ != 0) return fail(why, "cannot write " + target_ + ": " + errnoText(writeError_));
  killPoint("written");
  if (::fchmod(fd_, mode_) != 0)
    return fail(why, "cannot set the permissions of " + temp_ + ": " + errnoText(errno));
  if (::fsync(fd_) != 0) return fail(why, "cannot write " + target_ + ": " + errnoText(errno));
  if (::close(std::exchange(fd_, -1)) != 0)
    return fail(why, "cannot write " + target_ + ": " + errnoText(errno));
  killPoint("synced");
  if (::rename(temp_.c_str(), target_.c_str()) != 0)
    return fail(why, "cannot replace " + target_ + ": " + errnoText(errno));
  temp_.clear();
  noteFileUsed(target_);
  killPoint("renamed");
  // Make the rename itself durable; a failure here loses nothing already written.
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  removeStaleTemporaries(folder_, target_);
  return true;
}

bool replaceFile(const std::string& path, std::string_view bytes, std::string* why,
                 ReadOnlyTarget readOnly) {
  Replacement replacement(path, readOnly);
  if (!replacement.begin(why)) return false;
  replacement.write(bytes);  // a failure is told by commit()
  return replacement.commit(why);
}

}  // namespace orv::files
