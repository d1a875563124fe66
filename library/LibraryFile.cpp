#include "library/LibraryFile.h"

#include <algorithm>
#include <cerrno>

#include "library/FileSystem.h"
#include "library/LibraryLocation.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

// Reads the file at `path` (a link's target) into `tree`; the common part of
// ReadLibraryFile and LibraryFile::Load. Returns the errno of a failed read.
int ReadInto(const fs::path& path, LibraryTree& tree, LoadResult& result, std::string& text) {
  if (const int err = ReadWholeFile(path, text); err != 0) {
    tree.Clear();
    result.error = LibraryError::Of(LibraryErrorCode::kCannotRead, path, err);
    return err;
  }
  result.damage = ParseLibrary(text, tree);
  return 0;
}

}  // namespace

LoadResult ReadLibraryFile(const fs::path& path, LibraryTree& tree) {
  LoadResult result;
  result.path = path;
  std::string text;
  ReadInto(path, tree, result, text);
  return result;
}

LibraryFile::LibraryFile(const LibraryLocation& location)
    : path_(location.path), location_error_(location.error) {}

LoadResult LibraryFile::Load(LibraryTree& tree) {
  LoadResult result;
  result.path = path_;
  const fs::path target = LinkTarget(path_);
  RemoveStaleTemporaries(target);
  std::error_code ec;
  backup_pending_ = false;
  // A load gives up whatever changes there were.
  EndChanges();
  std::string text;
  if (fs::status(target, ec).type() == fs::file_type::not_found) {
    // A missing file, or a link whose target is missing: the default line.
    if (const int err = ReplaceFile(target, kDefaultLibraryLine); err != 0) {
      result.error = LibraryError::Of(LibraryErrorCode::kCannotCreate, path_, err);
    } else {
      result.created = true;
    }
    ParseLibrary(kDefaultLibraryLine, tree);
    stamp_ = StampOf(target, result.created ? kDefaultLibraryLine : "");
    stamped_ = true;
  } else if (ReadInto(target, tree, result, text) != 0) {
    result.error.path = path_;
    // Never overwritten while it cannot be read; see Save.
    backup_pending_ = true;
    stamped_ = false;
  } else {
    backup_pending_ = result.damage.Any();
    stamp_ = StampOf(target, text);
    stamped_ = true;
  }
  // One cause, one warning: a place that could not be prepared is reported
  // once, and again in place of every failure it causes.
  if (location_error_ && (result.error || !location_reported_)) {
    result.error = location_error_;
    location_reported_ = true;
  }
  return result;
}

LibraryFile::ChangeStart LibraryFile::BeginChange() {
  if (lock_.Held()) return ChangeStart::kGo;
  const fs::path target = LinkTarget(path_);
  if (lock_.Take(target) == FileLock::Result::kHeldElsewhere) return ChangeStart::kHeldElsewhere;
  if (stamped_ && ChangedSince(target, stamp_)) {
    EndChanges();
    return ChangeStart::kChangedOnDisk;
  }
  return ChangeStart::kGo;
}

LibraryError LibraryFile::Save(const LibraryTree& tree, bool overwrite_changes) {
  const fs::path target = LinkTarget(path_);
  std::error_code ec;
  const bool existed = fs::exists(fs::symlink_status(target, ec));
  std::string text;
  if (const LibraryEntry* bad = FormatLibrary(tree, text)) {
    LibraryError error = LibraryError::Of(LibraryErrorCode::kInvalidText, path_, 0);
    error.entry = bad;
    error.fault = CheckEntry(*bad);
    error.file_existed = existed;
    return error;
  }
  if (stamped_ && !overwrite_changes && ChangedSince(target, stamp_)) {
    LibraryError error = LibraryError::Of(LibraryErrorCode::kChangedSinceLoad, path_, 0);
    error.file_existed = existed;
    return error;
  }
  RemoveStaleTemporaries(target);
  if (backup_pending_) {
    std::string old;
    const int err = ReadWholeFile(target, old);
    if (err != 0 && err != ENOENT) {
      return LibraryError::Of(LibraryErrorCode::kSaveUnreadable, target, err);
    }
    if (err == 0) {
      if (const int backup = ReplaceFile(fs::path(target) += kBackupSuffix, old); backup != 0)
        return LibraryError::Of(LibraryErrorCode::kCannotBackup, target, backup);
    }
  }
  if (const int err = ReplaceFile(target, text); err != 0) {
    LibraryError error = LibraryError::Of(LibraryErrorCode::kCannotWrite, target, err);
    error.file_existed = existed;
    // A file that may be written in a folder that may not: the save could
    // not make its temporary file there, and the folder is to blame.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    if (existed && FileWritable(target) && !FolderWritable(folder)) {
      error.code = LibraryErrorCode::kFolderNotWritable;
      error.folder = folder;
    }
    return error;
  }
  backup_pending_ = false;
  stamp_ = StampOf(target, text);
  stamped_ = true;
  EndChanges();
  return {};
}

}  // namespace tavro
