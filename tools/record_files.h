// Task and answer files read by path, as the workbench reads them: bare
// sequences of 453-byte record images, each taken with fromImage and made
// safe with repairRecord. The file is read through orv::files::ReadFile
// (platform/files/read_file.h): only regular files (a link to one
// included), so that a folder, a pipe or a device is refused at once
// instead of failing late, blocking or growing without end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "linalg/matrix/matrix_record.h"
#include "platform/files/read_file.h"

namespace tools {

class RecordFile {
 public:
  RecordFile() = default;

  enum class Open { Ok, Missing, NotRegular, Unreadable };
  // Opens `path`; anything but Ok leaves the reason in *why ("cannot read
  // PATH: ...", "PATH is not a regular file").
  Open open(const std::string& path, std::string* why);

  std::uint64_t records() const { return file_.size() / linalg::kRecordBytes; }
  // The file ends with a part of a record (a write that was cut short).
  bool partial() const { return file_.size() % linalg::kRecordBytes != 0; }
  // Record `index` (from 0, below records()), repaired for use; false with
  // *why when it cannot be read.
  // With `expertRuns`, also the expert runs of the record's expert mark
  // (nullopt for a record without the mark).
  bool read(std::uint64_t index, linalg::MatrixRecord& out, std::string* why,
            std::optional<std::uint32_t>* expertRuns = nullptr) const;

 private:
  orv::files::ReadFile file_;
};

}  // namespace tools
