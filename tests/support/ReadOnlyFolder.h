#pragma once
// A folder this process may not create files in while the files in it stay
// writable: mode 0555, and for root, whom modes do not stop, the file
// system's immutable flag besides. Undone when the object goes.

#ifdef _WIN32
#include <filesystem>

namespace tavro::test_support {

// Windows keeps who may create files in a folder in its access rules, which
// a test cannot change for itself: never active, so the test is skipped.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path&) {}
  bool Active() const { return false; }
};

}  // namespace tavro::test_support
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace tavro::test_support {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
    ::chmod(dir_.c_str(), 0555);
    if (::geteuid() == 0) immutable_ = SetImmutable(true);
    active_ = ::access(dir_.c_str(), W_OK) != 0;
  }
  ~ReadOnlyFolder() {
    if (immutable_) SetImmutable(false);
    ::chmod(dir_.c_str(), 0755);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // False when this file system or user cannot make the folder read-only:
  // the test is then skipped.
  bool Active() const { return active_; }

 private:
  bool SetImmutable(bool on) const {
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  std::filesystem::path dir_;
  bool immutable_ = false;
  bool active_ = false;
};

}  // namespace tavro::test_support
#endif
