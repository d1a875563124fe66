#include "library/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <functional>

namespace tavro {
namespace {

namespace fs = std::filesystem;

// Temporary files are named "<file><kTemporaryInfix>XXXXXX"; the infix keeps
// the clean-up from ever taking a file of the user's ("Tavro.qdb.backup").
constexpr std::string_view kTemporaryInfix = ".saving-";
constexpr std::size_t kTemporaryRandomLength = 6;  // the XXXXXX of mkstemp

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now; returns the errno of close (0 on success).
  int Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// True when the open file `fd` is still the file named `path` (not removed or
// replaced meanwhile).
bool StillNamed(int fd, const fs::path& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Creates a new, locked temporary file beside `path`. A clean-up of another
// program may remove the file between its creation and the lock; then
// another one is made.
int MakeLockedTemporary(const fs::path& path, std::string& temp) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    temp = path.string() + std::string(kTemporaryInfix) + std::string(kTemporaryRandomLength, 'X');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX) == 0 && StillNamed(fd, temp)) return fd;
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

void SyncFolder(const fs::path& path) {
  const fs::path dir = path.parent_path();
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int ReadWholeFile(const fs::path& path, std::string& out) {
  // Opened without waiting, so that a pipe in the file's place is refused
  // instead of blocking until some other program writes to it.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.Valid()) return errno;
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return kNotRegularFile;
  out.clear();
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return 0;
}

int ReplaceFile(const fs::path& path, std::string_view content) {
  // A library the user made read-only stays as it is: the save fails as
  // writing the file in place would, even for a user the system lets write.
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists) {
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    if (::access(path.c_str(), W_OK) != 0) return errno;
  }
  std::string temp;
  Descriptor fd(MakeLockedTemporary(path, temp));
  if (!fd.Valid()) return errno;
  auto fail = [&](int err) {
    ::unlink(temp.c_str());
    return err;
  };
  const mode_t mode = exists ? (existing.st_mode & 07777) : 0644;
  if (::fchmod(fd.Get(), mode) != 0) return fail(errno);
  if (!WriteAll(fd.Get(), content)) return fail(errno);
  if (::fsync(fd.Get()) != 0) return fail(errno);
  // The rename comes while the lock is held, so no clean-up can take the
  // complete file away from under it.
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  fd.Close();  // after fsync and rename the new content is in place either way
  // Make the rename itself durable; a failure here leaves a complete file
  // either way, so it is not reported.
  SyncFolder(path);
  return 0;
}

namespace {

// True when `name` is the name of a temporary file ReplaceFile makes for a
// file named `file_name`.
bool IsTemporaryName(std::string_view name, std::string_view file_name) {
  if (name.size() != file_name.size() + kTemporaryInfix.size() + kTemporaryRandomLength ||
      !name.starts_with(file_name))
    return false;
  name.remove_prefix(file_name.size());
  if (!name.starts_with(kTemporaryInfix)) return false;
  name.remove_prefix(kTemporaryInfix.size());
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

void RemoveStaleTemporaries(const fs::path& path) {
  const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const std::string file_name = path.filename().string();
  const std::string backup_name = file_name + kBackupSuffix;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    const std::string name = it->path().filename().string();
    if (!IsTemporaryName(name, file_name) && !IsTemporaryName(name, backup_name)) continue;
    Descriptor fd(::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) continue;
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A save in progress holds its lock until the rename; a killed one
    // holds none.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    if (StillNamed(fd.Get(), it->path())) ::unlink(it->path().c_str());
  }
}

fs::path LinkTarget(const fs::path& path) {
  fs::path target = path;
  std::error_code ec;
  // Follows a chain of links, as the system does, up to its own limit.
  for (int hops = 0; hops < 40; ++hops) {
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) return target;
    target = next.is_absolute() ? next : (target.parent_path() / next).lexically_normal();
  }
  return path;
}

bool FolderWritable(const fs::path& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

namespace {

FileStamp StatStamp(const fs::path& path) {
  FileStamp stamp;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = static_cast<unsigned long long>(st.st_dev);
  stamp.inode = static_cast<unsigned long long>(st.st_ino);
  stamp.size = static_cast<unsigned long long>(st.st_size);
  stamp.modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return stamp;
}

}  // namespace

FileStamp StampOf(const fs::path& path, std::string_view content) {
  FileStamp stamp = StatStamp(path);
  stamp.content_hash = std::hash<std::string_view>{}(content);
  return stamp;
}

bool ChangedSince(const fs::path& path, FileStamp& stamp) {
  const FileStamp now = StatStamp(path);
  // A file removed since holds nothing that writing it again would undo.
  if (!now.exists) return false;
  if (!stamp.exists) return true;
  if (now.device == stamp.device && now.inode == stamp.inode && now.size == stamp.size &&
      now.modified_ns == stamp.modified_ns)
    return false;
  std::string content;
  if (now.size != stamp.size || ReadWholeFile(path, content) != 0) return true;
  if (std::hash<std::string_view>{}(content) != stamp.content_hash) return true;
  stamp = StampOf(path, content);
  return false;
}

FileLock::Result FileLock::Take(const fs::path& path) {
  if (Held()) return Result::kLocked;
  const std::string name = path.string() + kLockSuffix;
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return Result::kUnavailable;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    return err == EWOULDBLOCK ? Result::kHeldElsewhere : Result::kUnavailable;
  }
  fd_ = fd;
  return Result::kLocked;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

bool FileWritable(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
         ::access(path.c_str(), W_OK) == 0;
}

}  // namespace tavro
