#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/program.h"

namespace orv {

namespace {

std::string errnoText(int error) {
  return std::strerror(error);
}

// Closes a descriptor on every way out.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& other) noexcept : fd(other.release()) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int release() {
    const int f = fd;
    fd = -1;
    return f;
  }
};

bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A little before this run started: a temporary file last written before
// then, of a name this run replaces, was left by an earlier run that never
// finished its replace. The margin covers the coarse clock of file times.
const std::filesystem::file_time_type kStaleBefore =
    std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2);

// The temporary files of the replace of `target`: "." + its name + "." + the
// six characters mkstemp adds.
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
void removeStaleTemporaries(const std::filesystem::path& folder,
                            const std::filesystem::path& target) {
  namespace fs = std::filesystem;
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

mode_t defaultFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

std::string diskName(std::string_view cp866Name) {
  return cp866ToUtf8(cp866Name);
}

bool fileExists(std::string_view cp866Name) {
  struct stat st {};
  return ::stat(diskName(cp866Name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

namespace {

// Opens a file for reading: nullopt when it does not exist. Opened without
// blocking and used only when it is a regular file, so that the name of a
// pipe or a device cannot hang the program.
std::optional<Fd> openRegular(const std::string& name) {
  Fd in{::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (in.fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    ioError("cannot open " + name + ": " + errnoText(errno) + " (run-time error 100)", 100);
  }
  struct stat st {};
  if (::fstat(in.fd, &st) != 0)
    ioError("cannot read " + name + ": " + errnoText(errno) + " (run-time error 100)", 100);
  if (!S_ISREG(st.st_mode))
    ioError("cannot read " + name + ": not a regular file (run-time error 100)", 100);
  const int flags = ::fcntl(in.fd, F_GETFL);
  if (flags >= 0) ::fcntl(in.fd, F_SETFL, flags & ~O_NONBLOCK);
  return in;
}

// Up to `max` bytes at the current position; fewer only at the end.
std::size_t readSome(const Fd& in, const std::string& name, char* buffer, std::size_t max) {
  std::size_t got = 0;
  while (got < max) {
    const ssize_t n = ::read(in.fd, buffer + got, max - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ioError("cannot read " + name + ": " + errnoText(errno) + " (run-time error 100)", 100);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace

std::optional<std::string> readWholeFile(std::string_view cp866Name) {
  const std::string name = diskName(cp866Name);
  const std::optional<Fd> in = openRegular(name);
  if (!in) return std::nullopt;
  std::string content;
  char buffer[65536];
  while (const std::size_t n = readSome(*in, name, buffer, sizeof buffer))
    content.append(buffer, n);
  return content;
}

std::optional<std::uint64_t> readRecords(std::string_view cp866Name, std::size_t size,
                                         const std::function<bool(std::string_view)>& take) {
  const std::string name = diskName(cp866Name);
  const std::optional<Fd> in = openRegular(name);
  if (!in) return std::nullopt;
  // Whole records at a time through one buffer; readSome fills it but at
  // the end of the file, so only the last piece can be short.
  const std::size_t recordSize = std::max<std::size_t>(size, 1);
  std::string buffer(recordSize * std::max<std::size_t>(1, 65536 / recordSize), '\0');
  std::uint64_t total = 0;
  for (;;) {
    const std::size_t n = readSome(*in, name, buffer.data(), buffer.size());
    total += n;
    for (std::size_t at = 0; at + recordSize <= n; at += recordSize)
      if (!take(std::string_view(buffer).substr(at, recordSize))) return total;
    if (n < buffer.size()) break;
  }
  return total;
}

bool tryReplaceFile(std::string_view cp866Name, std::string_view bytes, std::string* why) {
  namespace fs = std::filesystem;
  const auto fail = [&](const std::string& what) {
    if (why != nullptr) *why = what;
    return false;
  };

  fs::path target = diskName(cp866Name);
  std::error_code ec;
  // Replacing through a symbolic link replaces the file it points to.
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

  mode_t mode = defaultFileMode();
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return fail(target.string() + " is a folder");
    mode = st.st_mode & 07777;
  }

  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  Fd out{::mkstemp(temp.data())};
  if (out.fd < 0) return fail("cannot write in " + folder.string() + ": " + errnoText(errno));

  const auto abandon = [&](const std::string& what) {
    const int error = errno;
    ::close(out.release());
    ::unlink(temp.c_str());
    return fail(what + ": " + errnoText(error));
  };
  if (!writeAll(out.fd, bytes)) return abandon("cannot write " + target.string());
  if (::fchmod(out.fd, mode) != 0) return abandon("cannot set the permissions of " + temp);
  if (::fsync(out.fd) != 0) return abandon("cannot write " + target.string());
  if (::close(out.release()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return fail("cannot write " + target.string() + ": " + errnoText(error));
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return fail("cannot replace " + target.string() + ": " + errnoText(error));
  }
  // Make the rename itself durable; a failure here loses nothing already written.
  Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
  removeStaleTemporaries(folder, target);
  return true;
}

void replaceFile(std::string_view cp866Name, std::string_view bytes) {
  std::string why;
  if (!tryReplaceFile(cp866Name, bytes, &why)) ioError(why + " (run-time error 101)", 101);
}

}  // namespace orv
