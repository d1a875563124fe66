#include "library/FileSystem.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The system's ReplaceFile macro would rename ours.
#undef ReplaceFile

#include <random>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <functional>
#include <type_traits>

namespace tavro {

namespace {

namespace fs = std::filesystem;
using NativeString = fs::path::string_type;
using NativeView = std::basic_string_view<fs::path::value_type>;

// Temporary files are named "<file><kTemporaryInfix>XXXXXX"; the infix keeps
// the clean-up from ever taking a file of the user's ("Tavro.qdb.backup").
const NativeString& TemporaryInfix() {
  static const NativeString infix = fs::path(".saving-").native();
  return infix;
}
constexpr std::size_t kTemporaryRandomLength = 6;  // the XXXXXX of mkstemp

// True when `name` is the name of a temporary file ReplaceFile makes for a
// file named `file_name`.
bool IsTemporaryName(NativeView name, NativeView file_name) {
  const NativeView infix = TemporaryInfix();
  if (name.size() != file_name.size() + infix.size() + kTemporaryRandomLength ||
      !name.starts_with(file_name))
    return false;
  name.remove_prefix(file_name.size());
  if (!name.starts_with(infix)) return false;
  name.remove_prefix(infix.size());
  return std::all_of(name.begin(), name.end(), [](fs::path::value_type c) {
    const auto u = static_cast<std::make_unsigned_t<fs::path::value_type>>(c);
    return u < 0x80 && std::isalnum(u) != 0;
  });
}

}  // namespace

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

#ifndef _WIN32

namespace {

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
    temp = path.string() + TemporaryInfix() + std::string(kTemporaryRandomLength, 'X');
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

void RemoveStaleTemporaries(const fs::path& path) {
  const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const std::string file_name = path.filename().native();
  const std::string backup_name = file_name + kBackupSuffix;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    const std::string name = it->path().filename().native();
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
  ::close(static_cast<int>(fd_));
  fd_ = -1;
}

bool FileWritable(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
         ::access(path.c_str(), W_OK) == 0;
}

#else

namespace {

// A Windows handle, closed when it goes.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  HANDLE Get() const { return h_; }
  bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
  void Close() {
    if (Valid()) ::CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

// The errno value for a Windows error code, so that the messages of the
// library read the same on both systems.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS:
      return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
      return EACCES;
    // Another program has the file open and shares it with no one, or not
    // for this use.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_INVALID_NAME:
      return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EIO;
  }
}

int LastErrno() { return ErrnoOf(::GetLastError()); }

// The attributes of `path` itself (a link is not followed), or
// INVALID_FILE_ATTRIBUTES when there is nothing there.
DWORD Attributes(const fs::path& path) { return ::GetFileAttributesW(path.c_str()); }

bool IsFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A name of kTemporaryRandomLength letters and digits for a temporary file.
NativeString RandomPart() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 rng(std::random_device{}() ^ ::GetCurrentProcessId() ^
                                ::GetTickCount());
  NativeString part;
  for (std::size_t i = 0; i < kTemporaryRandomLength; ++i)
    part += static_cast<fs::path::value_type>(kAlphabet[rng() % (sizeof kAlphabet - 1)]);
  return part;
}

// Creates a new temporary file beside `path`, opened for writing. No other
// program can open it while this handle lives, which is what keeps the
// clean-up away from a save in progress; renaming and deleting through the
// file's name stay allowed, for the save itself.
HANDLE MakeTemporary(const fs::path& path, fs::path& temp) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    temp = path.native() + TemporaryInfix() + RandomPart();
    const HANDLE h = ::CreateFileW(temp.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  ::SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE h, std::string_view data) {
  while (!data.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(h, data.data(), chunk, &written, nullptr)) return false;
    data.remove_prefix(written);
  }
  return true;
}

}  // namespace

int ReadWholeFile(const fs::path& path, std::string& out) {
  // Folders open only with backup semantics; they are then told apart below.
  Handle h(::CreateFileW(path.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h.Valid()) return IsFolder(Attributes(path)) ? EISDIR : LastErrno();
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h.Get(), &info)) {
    // A pipe or a device has no such information: never read from it.
    return ::GetFileType(h.Get()) == FILE_TYPE_DISK ? LastErrno() : kNotRegularFile;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
  if (::GetFileType(h.Get()) != FILE_TYPE_DISK) return kNotRegularFile;
  out.clear();
  out.reserve(static_cast<std::size_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow);
  char buffer[1 << 16];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(h.Get(), buffer, sizeof buffer, &n, nullptr)) return LastErrno();
    if (n == 0) break;
    out.append(buffer, n);
  }
  return 0;
}

int ReplaceFile(const fs::path& path, std::string_view content) {
  // A library the user made read-only stays as it is.
  const DWORD existing = Attributes(path);
  if (existing != INVALID_FILE_ATTRIBUTES) {
    if ((existing & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
    if ((existing & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
  }
  fs::path temp;
  Handle h(MakeTemporary(path, temp));
  if (!h.Valid()) return LastErrno();
  auto fail = [&](int err) {
    h.Close();
    ::DeleteFileW(temp.c_str());
    return err;
  };
  if (!WriteAll(h.Get(), content)) return fail(LastErrno());
  if (!::FlushFileBuffers(h.Get())) return fail(LastErrno());
  // The rename comes while the handle is open, so no clean-up can take the
  // complete file away from under it; write-through returns only once the
  // rename is on the disk.
  if (!::MoveFileExW(temp.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const int err = LastErrno();
    // A file that another program holds open without sharing its deletion
    // (as most programs open files) cannot be replaced, and Windows says only
    // "access denied": an open for deletion tells that apart from a file the
    // user may not write.
    if (err == EACCES) {
      Handle probe(::CreateFileW(path.c_str(), DELETE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
      if (!probe.Valid() && ::GetLastError() == ERROR_SHARING_VIOLATION) return fail(EBUSY);
    }
    return fail(err);
  }
  return 0;
}

void RemoveStaleTemporaries(const fs::path& path) {
  const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const NativeString file_name = path.filename().native();
  const NativeString backup_name = file_name + fs::path(kBackupSuffix).native();
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    const NativeString name = it->path().filename().native();
    if (!IsTemporaryName(name, file_name) && !IsTemporaryName(name, backup_name)) continue;
    // Opened alone: a save in progress holds its file open, and then this
    // fails. A link or a folder under such a name is left alone.
    Handle h(::CreateFileW(it->path().c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                           nullptr));
    if (!h.Valid()) continue;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h.Get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
      continue;
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    ::SetFileInformationByHandle(h.Get(), FileDispositionInfo, &disposition, sizeof disposition);
  }
}

bool FolderWritable(const fs::path& dir) {
  // Whether a file may be made is up to the folder's access rules, which
  // only an attempt answers: a probe file, gone again when it is closed.
  if (dir.empty() || !IsFolder(Attributes(dir))) return false;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path probe = dir / (fs::path(".tavro-probe-").native() + RandomPart());
    Handle h(::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (h.Valid()) return true;
    if (::GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

namespace {

FileStamp StatStamp(const fs::path& path) {
  FileStamp stamp;
  Handle h(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!h.Valid() || !::GetFileInformationByHandle(h.Get(), &info)) return stamp;
  stamp.exists = true;
  stamp.device = info.dwVolumeSerialNumber;
  stamp.inode = static_cast<unsigned long long>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  stamp.size = static_cast<unsigned long long>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
  // In units of 100 ns.
  const unsigned long long written =
      static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32 |
      info.ftLastWriteTime.dwLowDateTime;
  stamp.modified_ns = static_cast<long long>(written) * 100;
  return stamp;
}

}  // namespace

FileLock::Result FileLock::Take(const fs::path& path) {
  if (Held()) return Result::kLocked;
  const fs::path name = path.native() + fs::path(kLockSuffix).native();
  const HANDLE h =
      ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Result::kUnavailable;
  // A lock on the first byte, held by this handle alone until it is closed
  // (by Release, or by the system when the process ends).
  OVERLAPPED at{};
  if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    const DWORD err = ::GetLastError();
    ::CloseHandle(h);
    return err == ERROR_LOCK_VIOLATION || err == ERROR_IO_PENDING ? Result::kHeldElsewhere
                                                                  : Result::kUnavailable;
  }
  fd_ = reinterpret_cast<std::intptr_t>(h);
  return Result::kLocked;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ::CloseHandle(reinterpret_cast<HANDLE>(fd_));
  fd_ = -1;
}

bool FileWritable(const fs::path& path) {
  const DWORD attributes = Attributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return false;
  Handle h(::CreateFileW(path.c_str(), GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // Another program holding the file open does not take the right away.
  return h.Valid() || ::GetLastError() == ERROR_SHARING_VIOLATION;
}

#endif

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

}  // namespace tavro
