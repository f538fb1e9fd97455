#include "platform/files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/used_files.h"

namespace orv::files {

namespace {

FileFault faultOf(FileFault::Kind kind, int error = 0) {
  FileFault fault;
  fault.kind = kind;
  fault.error = error;
  return fault;
}

FileFault tooLarge(std::uint64_t bound) {
  FileFault fault = faultOf(FileFault::Kind::TooLarge);
  fault.bound = bound;
  return fault;
}

constexpr std::size_t kBufferBytes = 65536;

// Up to `length` bytes of `fd`; fewer only at its end, 0 there. A fault
// sets *fault.
std::size_t readFrom(int fd, char* into, std::size_t length, FileFault& fault) {
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n = ::read(fd, into + got, length - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      fault = faultOf(FileFault::Kind::ReadFailed, errno);
      return got;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

// Appends to `content` what `readSome` (as readFrom, on the file at hand)
// gives up to the end; TooLarge (and `content` empty) once it would hold
// more than `maxBytes` bytes. A short piece is the end: a terminal is not
// read again after its end of file.
template <class ReadSome>
FileFault readToEnd(const ReadSome& readSome, std::string& content, std::uint64_t maxBytes) {
  char buffer[kBufferBytes];
  FileFault fault;
  for (;;) {
    const std::size_t n = readSome(buffer, sizeof buffer, fault);
    if (fault) break;
    if (n > maxBytes - content.size()) {
      content.clear();
      return tooLarge(maxBytes);
    }
    content.append(buffer, n);
    if (n < sizeof buffer) break;
  }
  if (fault) content.clear();
  return fault;
}

}  // namespace

std::string faultText(const std::string& path, const FileFault& fault) {
  switch (fault.kind) {
    case FileFault::Kind::None:
      return {};
    case FileFault::Kind::Missing:
    case FileFault::Kind::OpenFailed:
    case FileFault::Kind::ReadFailed:
      return "cannot read " + path + ": " + std::strerror(fault.error);
    case FileFault::Kind::NotRegular:
      return path + " is not a regular file";
    case FileFault::Kind::Shortened:
      return "cannot read " + path + ": it became shorter";
    case FileFault::Kind::TooLarge:
      return path + " is larger than " + std::to_string(fault.bound) + " bytes";
  }
  return {};
}

ReadFile::~ReadFile() {
  if (fd_ >= 0) ::close(fd_);
}

ReadFile::ReadFile(ReadFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), path_(std::move(other.path_)) {}

ReadFile& ReadFile::operator=(ReadFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    path_ = std::move(other.path_);
  }
  return *this;
}

FileFault ReadFile::open(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  path_ = path;
  // Without O_NONBLOCK the open of a pipe would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return faultOf(error == ENOENT || error == ENOTDIR ? FileFault::Kind::Missing
                                                       : FileFault::Kind::OpenFailed,
                   error);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    return faultOf(FileFault::Kind::ReadFailed, error);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return faultOf(FileFault::Kind::NotRegular);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
  noteFileUsed(path);
  return {};
}

std::size_t ReadFile::read(char* into, std::size_t length, FileFault& fault) {
  return readFrom(fd_, into, length, fault);
}

FileFault ReadFile::readAt(std::uint64_t offset, char* into, std::size_t length) const {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd_, into + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return faultOf(FileFault::Kind::ReadFailed, errno);
    if (n == 0) return faultOf(FileFault::Kind::Shortened);
    done += static_cast<std::size_t>(n);
  }
  return {};
}

FileFault readWholeFile(const std::string& path, std::string& content, std::uint64_t maxBytes) {
  content.clear();
  ReadFile in;
  if (FileFault fault = in.open(path)) return fault;
  if (in.size() > maxBytes) return tooLarge(maxBytes);
  // The size is what the file claimed when it was opened; it may have grown
  // since, so the bound is kept while reading.
  content.reserve(static_cast<std::size_t>(in.size()));
  return readToEnd([&in](char* into, std::size_t length,
                         FileFault& fault) { return in.read(into, length, fault); },
                   content, maxBytes);
}

FileFault readStandardInput(std::string& content, std::uint64_t maxBytes) {
  content.clear();
  return readToEnd([](char* into, std::size_t length,
                      FileFault& fault) { return readFrom(STDIN_FILENO, into, length, fault); },
                   content, maxBytes);
}

RecordsRead readRecords(const std::string& path, std::size_t recordSize,
                        const std::function<bool(std::string_view)>& take, std::uint64_t maxBytes) {
  RecordsRead result;
  ReadFile in;
  if ((result.fault = in.open(path))) return result;
  // Whole records at a time through one buffer; read() fills it but at the
  // end of the file, so only the last piece can be short.
  recordSize = std::max<std::size_t>(recordSize, 1);
  std::string buffer(recordSize * std::max<std::size_t>(1, kBufferBytes / recordSize), '\0');
  for (;;) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), maxBytes - result.bytes));
    if (want == 0) {
      // At the bound: a byte more means the file is larger than allowed.
      char probe;
      if (in.read(&probe, 1, result.fault) == 1) result.fault = tooLarge(maxBytes);
      return result;
    }
    const std::size_t n = in.read(buffer.data(), want, result.fault);
    result.bytes += n;
    if (result.fault) return result;
    for (std::size_t at = 0; at + recordSize <= n; at += recordSize)
      if (!take(std::string_view(buffer).substr(at, recordSize))) return result;
    if (n < want) return result;
  }
}

}  // namespace orv::files
