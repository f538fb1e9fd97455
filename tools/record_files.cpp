/*
 * Owns one file descriptor and reads fixed-size records from it by index. The size is taken once
 * at opening, and the record count follows from it, so a successful open must come before any
 * read.
 */
#include "tools/record_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tools {

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

RecordFile::Open RecordFile::open(const std::string& path, std::string* why) {
  // Reset before anything can fail, so a failed reopening leaves zero records instead of the
  // earlier file's.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  path_ = path;
  // Without O_NONBLOCK the open of a pipe would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Saved at once, since building the message may change errno.
    const int error = errno;
    *why = "cannot read " + path + ": " + std::strerror(error);
    return error == ENOENT || error == ENOTDIR ? Open::Missing : Open::Unreadable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    *why = "cannot read " + path + ": " + std::strerror(errno);
    ::close(fd);
    return Open::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    *why = path + " is not a regular file";
    ::close(fd);
    return Open::NotRegular;
  }
  // Stored only after every test; the destructor closes it.
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
  return Open::Ok;
}

bool RecordFile::read(std::uint64_t index, linalg::MatrixRecord& out, std::string* why) const {
  uint8_t image[linalg::kRecordBytes];
  std::size_t done = 0;
  const auto start = static_cast<off_t>(index * linalg::kRecordBytes);
  // pread may return fewer bytes than asked, so it continues until the image is full.
  while (done < sizeof image) {
    const ssize_t n =
        ::pread(fd_, image + done, sizeof image - done, start + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended early.
    if (n <= 0) {
      *why = "cannot read " + path_ + ": " + (n < 0 ? std::strerror(errno) : "it became shorter");
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  out = linalg::fromImage(image);
  linalg::repairRecord(out);
  return true;
}

}  // namespace tools
