#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::optional<std::string> readWholeFile(std::string_view cp866Name) {
  const std::string name = diskName(cp866Name);
  // Opened without blocking and read only when it is a regular file, so that
  // the name of a pipe or a device cannot hang the program.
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
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ioError("cannot read " + name + ": " + errnoText(errno) + " (run-time error 100)", 100);
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return content;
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
  return true;
}

void replaceFile(std::string_view cp866Name, std::string_view bytes) {
  std::string why;
  if (!tryReplaceFile(cp866Name, bytes, &why)) ioError(why + " (run-time error 101)", 101);
}

}  // namespace orv
