// Reading files by path: regular files only, whole or in records, within a
// bound on what is read.
//
// Conventions:
// - Paths are the bytes given to the system, as they are (UTF-8 on disk).
// - Only regular files are read, a link to one included. A folder, a pipe or
//   a device is refused at once as NotRegular: the open never blocks, so the
//   name of a pipe nobody writes to cannot hang a program, and a device such
//   as /dev/zero cannot make a read grow without end.
// - Nothing here raises. Every failure comes back as a FileFault, apart from
//   its wording: faultText() words it for tools; a program that has always
//   worded its messages otherwise words them itself from the same fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace orv::files {

// No bound on what is read.
inline constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

// The bounds of the files the programs read whole: larger than any such file
// can sensibly be, small enough that a wrong name costs nothing.
inline constexpr std::uint64_t kSettingsFileBytes = 64 << 10;  // a settings file
inline constexpr std::uint64_t kKeyScriptBytes = 16 << 20;     // a key script (--keys-file)
// A text a teacher writes: a task source, a class list, a template.
inline constexpr std::uint64_t kTeacherTextBytes = 1 << 20;

struct FileFault {
  enum class Kind {
    None,        // no fault
    Missing,     // nothing of that name (ENOENT), or a part of the path is no folder (ENOTDIR)
    OpenFailed,  // the open failed otherwise (a right, too many open files, ...)
    NotRegular,  // a folder, a pipe, a device, a socket
    ReadFailed,  // a read (or the look at the opened file) failed
    Shortened,   // the file ended before a record that was there when it was opened
    TooLarge,    // the file holds more than the bound allowed
  };
  Kind kind = Kind::None;
  int error = 0;            // errno of Missing, OpenFailed and ReadFailed; 0 otherwise
  std::uint64_t bound = 0;  // the bound of TooLarge
  explicit operator bool() const { return kind != Kind::None; }
};

// "cannot read PATH: <errno text>", "PATH is not a regular file",
// "cannot read PATH: it became shorter", "PATH is larger than N bytes";
// empty for no fault.
std::string faultText(const std::string& path, const FileFault& fault);

// A regular file open for reading; closed when it goes.
class ReadFile {
 public:
  ReadFile() = default;
  ~ReadFile();
  ReadFile(ReadFile&& other) noexcept;
  ReadFile& operator=(ReadFile&& other) noexcept;
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;

  // Opens `path` (closing what was open); a fault leaves nothing open.
  FileFault open(const std::string& path);
  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // The size when it was opened.
  std::uint64_t size() const { return size_; }

  // Up to `length` bytes from where the last read() ended (the start at
  // first); fewer only at the end of the file, 0 there. A fault sets *fault.
  std::size_t read(char* into, std::size_t length, FileFault& fault);
  // Exactly `length` bytes from `offset`, whatever read() did: Shortened
  // when the file ends first.
  FileFault readAt(std::uint64_t offset, char* into, std::size_t length) const;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::string path_;
};

// The whole content of `path` into `content`; TooLarge (and `content` empty)
// when it holds more than `maxBytes` bytes, whatever size it claimed.
FileFault readWholeFile(const std::string& path, std::string& content, std::uint64_t maxBytes);
// The same for standard input, whatever it is (a pipe or a terminal too), to
// its end; ReadFailed or TooLarge are its faults.
FileFault readStandardInput(std::string& content, std::uint64_t maxBytes);

// Reads `path` from its start in records of `recordSize` bytes (at least 1)
// and hands each whole record to `take`, until `take` returns false, the
// file ends or `maxBytes` bytes are read. It reads through a buffer of
// about 64 KiB, so that a program reads little more of a file than it uses.
// A trailing piece shorter than a record is not handed on. `bytes` is the
// number of bytes read: the whole size of a file that ends before `take`
// stops. A file that holds more than `maxBytes` when `take` never stopped
// is TooLarge; the records within the bound have been handed on.
struct RecordsRead {
  FileFault fault;
  std::uint64_t bytes = 0;
};
RecordsRead readRecords(const std::string& path, std::size_t recordSize,
                        const std::function<bool(std::string_view)>& take,
                        std::uint64_t maxBytes = kNoLimit);

}  // namespace orv::files
