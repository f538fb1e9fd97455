/*
 * Keeps one set for the whole process of device and inode pairs, so that different names of one
 * file match; a path that stat cannot follow is neither noted nor found.
 */
#include "platform/files/used_files.h"

#include <sys/stat.h>

#include <set>
#include <utility>

namespace orv::files {

namespace {

using FileId = std::pair<dev_t, ino_t>;

std::set<FileId>& usedFiles() {
  static std::set<FileId> files;
  return files;
}

bool fileId(const std::string& path, FileId& id) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino};
  return true;
}

}  // namespace

// After a rename, call this again: the name then leads to another inode.
void noteFileUsed(const std::string& path) {
  FileId id;
  if (fileId(path, id)) usedFiles().insert(id);
}

bool isFileUsed(const std::string& path) {
  FileId id;
  return fileId(path, id) && usedFiles().count(id) != 0;
}

void forgetUsedFiles() {
  usedFiles().clear();
}

}  // namespace orv::files
