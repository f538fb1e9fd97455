// The safe replace of a file by path: the new content goes to a temporary
// file in the target's folder, which is renamed over the target only when
// it is whole on disk, so that the old file survives any failure.
//
// Conventions:
// - The temporary is ".<target name>.XXXXXX" beside the target: created new
//   and exclusive (O_EXCL) with an unpredictable name (mkostemp), so it is
//   never a file, folder or link that was there before. A failure removes
//   that temporary and nothing else.
// - The steps are: write, set the permissions (the old file's, else 0666
//   less the umask), fsync, close, rename over the target, fsync the folder.
// - A target that is a symbolic link is replaced where the link points.
// - Only a regular file is replaced: a pipe, a device or a socket (reached
//   through a link or not) is refused, as is a folder. A read-only file (no
//   write permission for us in its mode bits, whoever we are) is refused too
//   unless the caller says that the user agreed to replace it.
// - A successful replace also removes what an earlier run that was killed
//   while replacing the same file left behind: temporaries of that name,
//   regular files of ours, last written before this run began.
// - For tests, ORV_FILES_KILL_AT=begun|half|written|synced|renamed makes the
//   process kill itself (SIGKILL) at that step of its first replace, as
//   kill -9 or a power cut would.
// - Nothing here raises; failures come back as a reason such as
//   "cannot write PATH: No space left on device".
#pragma once

#include <string>
#include <string_view>

namespace orv::files {

// What stands at a path, following links: what a replace would write over.
enum class TargetKind {
  Missing,  // nothing (or nothing that can be looked at)
  Regular,  // a regular file
  Folder,
  Other,  // a pipe, a device, a socket
};
TargetKind targetKind(const std::string& path);

// Whether the file at `path` (following links) exists and its permission
// bits give us no write right: the owner's bit for its owner, the group's for
// its group, else the others'. Root is judged by the bits as well.
bool isReadOnlyFile(const std::string& path);

// Whether a replace may write over a read-only file.
enum class ReadOnlyTarget { Refuse, Replace };
// One replace of `target`, written piece by piece:
//   Replacement r(path);
//   if (r.begin(&why)) { r.write(a); r.write(b); ok = r.commit(&why); }
// A failed write() is told by commit(). A replacement that goes without a
// commit() removes its temporary.
class Replacement {
 public:
  explicit Replacement(std::string target, ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Creates the temporary. False, with the reason in *why, when the target
  // is not a regular file, is read-only (unless allowed), or the folder
  // cannot be written into.
  bool begin(std::string* why = nullptr);
  // Appends to the temporary. False once anything failed; commit() tells why.
  bool write(std::string_view bytes);
  // Makes the temporary the target. False, with the reason in *why, when a
  // step failed; the temporary is then gone and the target untouched.
  bool commit(std::string* why = nullptr);

 private:
  bool fail(std::string* why, const std::string& what);
  void abandon();

  std::string target_;  // the file replaced: the link resolved
  ReadOnlyTarget readOnly_;
  std::string folder_;
  std::string temp_;
  int fd_ = -1;
  unsigned mode_ = 0;
  int writeError_ = 0;  // errno of the first failed write
};

// The whole replace of `path` by `bytes`.
bool replaceFile(const std::string& path, std::string_view bytes, std::string* why = nullptr,
                 ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);

}  // namespace orv::files
