#pragma once
// The operating-system file calls of the library, kept together: whole-file
// reading that never waits on a pipe, the atomic replacement of a file, the
// clean-up of temporary files left by killed saves, and the test whether a
// folder may be written. Failures are returned as errno values (0 for
// success), never thrown.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavro {

// Returned in place of an errno when a pipe, device or socket stands where a
// file is expected.
inline constexpr int kNotRegularFile = -1;

// Reads a whole regular file into `out`. A folder gives EISDIR, any other
// kind of file kNotRegularFile; a pipe is refused at once instead of waiting
// for a writer.
[[nodiscard]] int ReadWholeFile(const std::filesystem::path& path, std::string& out);

// Replaces `path` with `content` so that the file holds either its old
// content or the whole new one, never a part: the content goes to a new
// file in the same folder, is flushed to disk, and is renamed over `path`.
// A file the user made read-only gives EACCES. On failure `path` is
// untouched and no temporary file is left behind. While the temporary file
// is written it is locked, so that RemoveStaleTemporaries of another running
// program leaves it alone.
[[nodiscard]] int ReplaceFile(const std::filesystem::path& path, std::string_view content);

// The backup of a damaged library is kept beside it under this suffix.
inline constexpr const char* kBackupSuffix = ".bak";

// Removes the temporary files of ReplaceFile for `path` (and for its backup,
// `path` + kBackupSuffix) that a killed save left behind; a temporary file that a
// running save still holds is kept.
void RemoveStaleTemporaries(const std::filesystem::path& path);

// The file a save replaces: the target of a symbolic link rather than the
// link, so that a linked library stays linked, even when the target is
// missing.
std::filesystem::path LinkTarget(const std::filesystem::path& path);

// What a file looked like when it was read or written, to tell later
// whether some other program has replaced or changed it since.
struct FileStamp {
  bool exists = false;
  unsigned long long device = 0, inode = 0, size = 0;
  long long modified_ns = 0;
  std::size_t content_hash = 0;  // of the bytes read or written
};

// The stamp of the file at `path` holding `content` (as just read or
// written).
FileStamp StampOf(const std::filesystem::path& path, std::string_view content);

// True when the file at `path` holds other bytes than the one `stamp`
// describes, or was made where there was none. A file replaced or touched
// with the same bytes counts as unchanged (`stamp` is then brought up to
// date), and so does a file removed since, which a save only writes again.
bool ChangedSince(const std::filesystem::path& path, FileStamp& stamp);

// An exclusive advisory lock held on "<path>.lock" (made when missing) for
// as long as the object holds it; the system drops it when the process ends,
// so a crash leaves no stale lock.
class FileLock {
 public:
  enum class Result {
    kLocked,         // this object holds the lock now
    kHeldElsewhere,  // another open of the lock file (another program) holds it
    kUnavailable,    // no lock file could be made or locked (a folder that may not be written)
  };
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept {
    if (this != &other) {
      Release();
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }

  // Takes the lock for `path` without waiting; kLocked at once when held.
  Result Take(const std::filesystem::path& path);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  // The open lock file: a descriptor, or on Windows a handle.
  std::intptr_t fd_ = -1;
};

// The lock file's suffix.
inline constexpr const char* kLockSuffix = ".lock";

// True when `dir` is an existing folder this process may create files in.
bool FolderWritable(const std::filesystem::path& dir);

// True when `path` is a file this process may write, and one its owner has
// not made read-only (ReplaceFile keeps such a file as it is).
bool FileWritable(const std::filesystem::path& path);

}  // namespace tavro
