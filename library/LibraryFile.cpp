#include "library/LibraryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "text/Cp936.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Quoted(const fs::path& path) { return "“" + path.string() + "”"; }

LibraryError MakeError(LibraryErrorCode code, const fs::path& path, std::string reason) {
  LibraryError error;
  error.code = code;
  error.path = path;
  error.reason = std::move(reason);
  switch (code) {
    case LibraryErrorCode::kCannotCreate:
      error.message = "无法创建资料库文件" + Quoted(path) + "：" + error.reason;
      break;
    case LibraryErrorCode::kCannotRead:
      error.message = "无法读取资料库文件" + Quoted(path) + "：" + error.reason;
      break;
    case LibraryErrorCode::kCannotBackup:
      error.message = "无法备份损坏的资料库文件" + Quoted(path) + "：" + error.reason +
                      "。文件未保存，原文件未改动。";
      break;
    case LibraryErrorCode::kCannotWrite:
      error.message =
          "无法保存资料库文件" + Quoted(path) + "：" + error.reason + "。原文件未改动。";
      break;
    case LibraryErrorCode::kNoLocation:
      error.message = "无法准备资料库文件" + Quoted(path) + "：" + error.reason;
      break;
    case LibraryErrorCode::kInvalidText:
    case LibraryErrorCode::kNone:
      error.message = error.reason;
      break;
  }
  return error;
}

std::string SystemReason(int err) { return std::strerror(err); }

// Reads a whole regular file. Returns the errno of the failure, 0 on success.
// Opened without waiting, so that a pipe in the file's place is refused
// instead of blocking until some other program writes to it.
int ReadWholeFile(const fs::path& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    int err = S_ISDIR(st.st_mode) ? EISDIR : (errno != 0 ? errno : EINVAL);
    ::close(fd);
    return err;
  }
  out.clear();
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return err;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return 0;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Replaces `path` with `content` so that the file holds either its old
// content or the whole new one, never a part: the content goes to a new
// file in the same folder, is flushed to disk, and is renamed over `path`.
// Returns the errno of the failure, 0 on success; on failure `path` is
// untouched and no temporary file is left behind.
int ReplaceFile(const fs::path& path, std::string_view content) {
  // A library the user made read-only stays as it is: the save fails as
  // writing the file in place would, even for a user the system lets write.
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    if (::access(path.c_str(), W_OK) != 0) return errno;
  }
  std::string temp = path.string() + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return errno;
  auto fail = [&](int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return err;
  };
  struct stat old {};
  mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) return fail(errno);
  if (!WriteAll(fd, content)) return fail(errno);
  if (::fsync(fd) != 0) return fail(errno);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
  // Make the rename itself durable; a failure here leaves a complete file
  // either way, so it is not reported.
  fs::path dir = path.parent_path();
  int dir_fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return 0;
}

// The file a save replaces: the target of a symbolic link rather than the
// link, so that a linked library stays linked.
fs::path SaveTarget(const fs::path& path) {
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    fs::path target = fs::weakly_canonical(path, ec);
    if (!ec) return target;
  }
  return path;
}

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }

  // The next whitespace-delimited token, or nothing at the end of the text.
  std::optional<std::string_view> Token() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return std::nullopt;
    std::size_t start = pos_;
    while (pos_ < text_.size() && !IsSpace(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // Skips past the next '"'. Returns false at the end of the text; sets
  // `stray` when bytes other than whitespace were skipped.
  bool SkipPastQuote(bool& stray) {
    std::size_t q = text_.find('"', pos_);
    std::string_view skipped =
        text_.substr(pos_, q == std::string_view::npos ? text_.npos : q - pos_);
    stray = !std::all_of(skipped.begin(), skipped.end(), IsSpace);
    if (q == std::string_view::npos) {
      pos_ = text_.size();
      return false;
    }
    pos_ = q + 1;
    return true;
  }

  // The bytes up to the next '"', which is consumed. Returns false, with the
  // rest of the text in `out`, when no quote follows.
  bool UpToQuote(std::string_view& out) {
    std::size_t q = text_.find('"', pos_);
    if (q == std::string_view::npos) {
      out = text_.substr(pos_);
      pos_ = text_.size();
      return false;
    }
    out = text_.substr(pos_, q - pos_);
    pos_ = q + 1;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Damage found while reading: the first entry (counted from 1) of each kind.
struct Damage {
  std::size_t truncated = 0, jump = 0, stray = 0, no_backslash = 0;
  static void Note(std::size_t& slot, std::size_t entry) {
    if (slot == 0) slot = entry;
  }
  bool Any() const { return truncated || jump || stray || no_backslash; }
  std::string Describe() const {
    std::string out;
    auto add = [&out](std::size_t at, const char* what) {
      if (at == 0) return;
      if (!out.empty()) out += "；";
      out += "第" + std::to_string(at) + "项" + what;
    };
    add(truncated, "不完整，文件在此结束");
    add(jump, "的层次比上一项深了不止一级");
    add(stray, "的备注前有多余的内容");
    add(no_backslash, "的快捷字符缺少开头的“\\”");
    return out;
  }
};

}  // namespace

void ParseLibrary(std::string_view text, LibraryTree& tree, std::string* damage_text) {
  tree.Clear();
  Scanner in(text);
  Damage damage;
  LibraryEntry* last = nullptr;
  int last_depth = -1;
  std::size_t count = 0;
  while (std::optional<std::string_view> first = in.Token()) {
    ++count;
    MyData record;
    bool complete = false;
    if (std::optional<std::string_view> data = in.Token()) {
      record.Data = *data;
      bool stray = false;
      bool quoted = in.SkipPastQuote(stray);
      if (stray) Damage::Note(damage.stray, count);
      std::string_view memo;
      if (quoted && in.UpToQuote(memo)) {
        record.Memo = memo;
        if (std::optional<std::string_view> word = in.Token()) {
          if (word->front() != '\\') Damage::Note(damage.no_backslash, count);
          record.Word = word->substr(1);
          complete = true;
        }
      } else {
        record.Memo = memo;
      }
    }
    if (!complete) Damage::Note(damage.truncated, count);

    std::size_t dashes = first->find_first_not_of('-');
    if (dashes == std::string_view::npos) dashes = first->size();
    // A level never goes more than one deeper than the entry before it; a
    // bigger jump nests just one level deeper.
    int level = static_cast<int>(std::min<std::size_t>(dashes, 1u << 30));
    int depth = std::min(level, last_depth + 1);
    if (level > last_depth + 1) Damage::Note(damage.jump, count);
    LibraryEntry* parent = last;
    for (int d = last_depth; d >= depth && parent != nullptr; --d) parent = parent->Parent();
    last = tree.AddChild(parent, std::string(first->substr(dashes)), std::move(record));
    last_depth = depth;
  }
  tree.Modified = 0;
  if (damage_text != nullptr) *damage_text = damage.Any() ? damage.Describe() : std::string();
}

const LibraryEntry* FormatLibrary(const LibraryTree& tree, std::string& text) {
  std::size_t size = 0;
  for (const LibraryEntry* e = tree.First(); e != nullptr; e = NextInPreorder(e)) {
    if (CheckEntry(*e)) return e;
    const MyData& r = e->Record();
    size += e->Name().size() + r.Data.size() + r.Memo.size() + r.Word.size() + 8;
  }
  std::string out;
  out.reserve(size);
  const LibraryEntry* e = tree.First();
  std::size_t depth = 0;
  while (e != nullptr) {
    const MyData& r = e->Record();
    out.append(depth, '-');
    out += e->Name();
    out += ' ';
    out += r.Data;
    out += " \"";
    out += r.Memo;
    out += "\" \\";
    out += r.Word;
    out += "\r\n";
    if (const LibraryEntry* child = e->FirstChild()) {
      e = child;
      ++depth;
      continue;
    }
    while (e != nullptr && e->NextSibling() == nullptr) {
      e = e->Parent();
      --depth;
    }
    if (e != nullptr) e = e->NextSibling();
  }
  text = std::move(out);
  return nullptr;
}

LoadResult LibraryFile::Load(LibraryTree& tree) {
  LoadResult result;
  std::error_code ec;
  fs::file_status status = fs::symlink_status(path_, ec);
  std::string text;
  if (status.type() == fs::file_type::not_found) {
    text = kDefaultLibraryLine;
    if (int err = ReplaceFile(path_, text); err != 0) {
      result.error = MakeError(LibraryErrorCode::kCannotCreate, path_, SystemReason(err));
    } else {
      result.created = true;
    }
    backup_pending_ = false;
  } else if (int err = ReadWholeFile(path_, text); err != 0) {
    tree.Clear();
    tree.Modified = 0;
    result.error = MakeError(LibraryErrorCode::kCannotRead, path_, SystemReason(err));
    backup_pending_ = true;
    return result;
  }
  std::string damage;
  ParseLibrary(text, tree, &damage);
  result.damaged = !damage.empty();
  if (result.damaged) {
    result.damage = "资料库文件" + Quoted(path_) + "已损坏，已读入能读出的各项（" + damage +
                    "）。下次保存前，原文件将备份为" + Quoted(path_.string() + kBackupSuffix) +
                    "。";
  }
  backup_pending_ = result.damaged;
  return result;
}

LibraryError LibraryFile::Save(const LibraryTree& tree) {
  std::string text;
  if (const LibraryEntry* bad = FormatLibrary(tree, text)) {
    EntryFault fault = CheckEntry(*bad);
    LibraryError error;
    error.code = LibraryErrorCode::kInvalidText;
    error.path = path_;
    error.entry = bad;
    error.reason = std::string(FieldLabel(fault.field)) + TextFaultText(fault.fault);
    error.message = "资料库项“" + Cp936ToUtf8(bad->Name()) + "”的" + error.reason +
                    "，无法写入文件" + Quoted(path_) + "。文件未保存，原文件未改动。";
    return error;
  }
  fs::path target = SaveTarget(path_);
  if (backup_pending_) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) {
      std::string old;
      int err = ReadWholeFile(target, old);
      if (err == 0) err = ReplaceFile(target.string() + kBackupSuffix, old);
      if (err != 0) return MakeError(LibraryErrorCode::kCannotBackup, target, SystemReason(err));
    }
  }
  if (int err = ReplaceFile(target, text); err != 0) {
    return MakeError(LibraryErrorCode::kCannotWrite, target, SystemReason(err));
  }
  backup_pending_ = false;
  return {};
}

bool FolderWritable(const fs::path& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

LibraryLocation PerUserLibrary(const fs::path& exe_dir, const char* xdg_data_home,
                               const char* home) {
  LibraryLocation location;
  fs::path base;
  if (xdg_data_home != nullptr && *xdg_data_home != '\0' && fs::path(xdg_data_home).is_absolute()) {
    base = xdg_data_home;
  } else if (home != nullptr && *home != '\0') {
    base = fs::path(home) / ".local" / "share";
  } else {
    location.path = exe_dir / kLibraryFileName;
    location.error = MakeError(LibraryErrorCode::kNoLocation, location.path,
                               "程序所在的文件夹不可写，且未设置 HOME 和 XDG_DATA_HOME");
    return location;
  }
  fs::path dir = base / "tavro";
  location.path = dir / kLibraryFileName;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    location.error = MakeError(LibraryErrorCode::kNoLocation, location.path, ec.message());
    return location;
  }
  fs::path shipped = exe_dir / kLibraryFileName;
  if (!fs::exists(fs::symlink_status(location.path, ec)) && fs::is_regular_file(shipped, ec)) {
    std::string content;
    int err = ReadWholeFile(shipped, content);
    if (err == 0) err = ReplaceFile(location.path, content);
    if (err != 0) {
      location.error = MakeError(LibraryErrorCode::kCannotCreate, location.path,
                                 "无法复制" + Quoted(shipped) + "：" + SystemReason(err));
    }
  }
  return location;
}

LibraryLocation LocateLibrary(const fs::path& exe_dir, const char* xdg_data_home,
                              const char* home) {
  if (FolderWritable(exe_dir)) {
    LibraryLocation location;
    location.path = exe_dir / kLibraryFileName;
    location.portable = true;
    return location;
  }
  return PerUserLibrary(exe_dir, xdg_data_home, home);
}

LibraryLocation LocateLibrary(const fs::path& exe_dir) {
  return LocateLibrary(exe_dir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace tavro
