/*
 * Reads 453-byte records by index from a file held open in the object. A fault comes back as text
 * in *why, and open also sorts it into a result the caller can branch on.
 */
#include "tools/record_files.h"

namespace tools {

using orv::files::FileFault;

RecordFile::Open RecordFile::open(const std::string& path, std::string* why) {
  const FileFault fault = file_.open(path);
  if (!fault) return Open::Ok;
  *why = orv::files::faultText(path, fault);
  switch (fault.kind) {
    case FileFault::Kind::Missing:
      return Open::Missing;
    case FileFault::Kind::NotRegular:
      return Open::NotRegular;
    default:
      return Open::Unreadable;
  }
}

bool RecordFile::read(std::uint64_t index, linalg::MatrixRecord& out, std::string* why,
                      std::optional<std::uint32_t>* expertRuns) const {
  char image[linalg::kRecordBytes];
  // Record 2 starts at byte 906. A failed read returns before out or *expertRuns is written, so
  // both keep their old values.
  if (const FileFault fault = file_.readAt(index * linalg::kRecordBytes, image, sizeof image)) {
    *why = orv::files::faultText(file_.path(), fault);
    return false;
  }
  if (expertRuns != nullptr)
    *expertRuns = linalg::expertRunsOf(reinterpret_cast<const uint8_t*>(image));
  out = linalg::fromImage(reinterpret_cast<const uint8_t*>(image));
  linalg::repairRecord(out);
  return true;
}

}  // namespace tools
