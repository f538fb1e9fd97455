#include "platform/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/files/read_file.h"
#include "platform/files/safe_replace.h"
#include "platform/program.h"

namespace orv {

namespace {

// The run-time error of a read fault, in the words the programs have always
// used: "cannot open NAME: ..." for an open that failed, "cannot read NAME:
// ..." for the rest.
[[noreturn]] void readError(const std::string& name, const files::FileFault& fault) {
  std::string why;
  switch (fault.kind) {
    case files::FileFault::Kind::Missing:
    case files::FileFault::Kind::OpenFailed:
      why = "cannot open " + name + ": " + std::strerror(fault.error);
      break;
    case files::FileFault::Kind::NotRegular:
      why = "cannot read " + name + ": not a regular file";
      break;
    case files::FileFault::Kind::ReadFailed:
      why = "cannot read " + name + ": " + std::strerror(fault.error);
      break;
    default:
      why = files::faultText(name, fault);
      break;
  }
  ioError(why + " (run-time error 100)", 100);
}

// Only "no such file" is a file that does not exist; a name that leads
// through something that is not a folder is an error, as any other.
bool missing(const files::FileFault& fault) {
  return fault.kind == files::FileFault::Kind::Missing && fault.error == ENOENT;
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
  std::string content;
  if (const files::FileFault fault = files::readWholeFile(name, content, files::kNoLimit)) {
    if (missing(fault)) return std::nullopt;
    readError(name, fault);
  }
  return content;
}

std::optional<std::uint64_t> readRecords(std::string_view cp866Name, std::size_t size,
                                         const std::function<bool(std::string_view)>& take) {
  const std::string name = diskName(cp866Name);
  const files::RecordsRead read = files::readRecords(name, size, take);
  if (read.fault) {
    if (missing(read.fault)) return std::nullopt;
    readError(name, read.fault);
  }
  return read.bytes;
}

bool tryReplaceFile(std::string_view cp866Name, std::string_view bytes, std::string* why,
                    files::ReadOnlyTarget readOnly) {
  return files::replaceFile(diskName(cp866Name), bytes, why, readOnly);
}

bool isReadOnlyFile(std::string_view cp866Name) {
  return files::isReadOnlyFile(diskName(cp866Name));
}

bool sameFile(std::string_view cp866Name, std::string_view otherCp866Name) {
  std::error_code ec;
  return std::filesystem::equivalent(diskName(cp866Name), diskName(otherCp866Name), ec) && !ec;
}

void replaceFile(std::string_view cp866Name, std::string_view bytes) {
  std::string why;
  if (!tryReplaceFile(cp866Name, bytes, &why)) ioError(why + " (run-time error 101)", 101);
}

}  // namespace orv
