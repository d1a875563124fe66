#pragma once
// Reading and saving the library file "Tavro.qdb" (its text: LibraryText.h;
// where it lives: LibraryLocation.h; what each field may hold:
// FieldCheck.h). Failures are codes with the path, the system's error and the
// entry; messages/LibraryMessages.h turns them into sentences.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "library/FieldCheck.h"
#include "library/FileSystem.h"
#include "library/LibraryText.h"
#include "library/LibraryTree.h"

namespace tavro {

// Failures of the file operations, reported, never thrown.
enum class LibraryErrorCode {
  kNone,
  kCannotCreate,    // the missing file (or the per-user copy) could not be created
  kCannotRead,      // the file exists but could not be read (or is not a file)
  kInvalidText,     // save refused: an entry holds text the file cannot hold
  kCannotBackup,    // save refused: the copy of a damaged file could not be written
  kSaveUnreadable,  // save refused: the file in place could not be read, so it is kept
  kCannotWrite,     // save failed: temporary file, write, flush or rename
  // save failed: the file may be written, but its folder (`folder`) not, so
  // the temporary file of the atomic save cannot be made there
  kFolderNotWritable,
  kNoLocation,  // no folder for the library could be found or made
  // save refused: another program changed the file since it was loaded, and
  // writing would undo that change
  kChangedSinceLoad,
};

struct LibraryError {
  LibraryErrorCode code = LibraryErrorCode::kNone;
  std::filesystem::path path;  // the file concerned
  // The system's error (an errno value, or kNotRegularFile of FileSystem.h);
  // 0 where the system gave none (kInvalidText, and kNoLocation when neither
  // HOME nor XDG_DATA_HOME names a folder).
  int system_error = 0;
  std::filesystem::path source;  // kCannotCreate: the starting copy that could not be copied
  std::filesystem::path folder;  // kFolderNotWritable: the folder that cannot be written
  // A refused or failed save: whether there was a file, which then stays as
  // it was. False when the save was to create the file.
  bool file_existed = true;
  const LibraryEntry* entry = nullptr;  // kInvalidText: the entry refused
  EntryFault fault;                     // kInvalidText: what is wrong with it
  explicit operator bool() const { return code != LibraryErrorCode::kNone; }

  // An error of a file operation: the code, the file and the system's error.
  static LibraryError Of(LibraryErrorCode code, std::filesystem::path path, int system_error) {
    LibraryError error;
    error.code = code;
    error.path = std::move(path);
    error.system_error = system_error;
    return error;
  }
};

struct LoadResult {
  std::filesystem::path path;  // the file read
  // kCannotCreate or kCannotRead, else none; kNoLocation when the place of
  // the library could not be prepared (see LibraryFile's constructor).
  LibraryError error;
  bool created = false;  // the file was missing and was created with the default line
  // What was wrong (damage.Any(): the file did not read cleanly or was not
  // code page 936); the next save keeps a backup first.
  LibraryDamage damage;
};

// Reads the library file at `path` into `tree` without creating or changing
// any file, for programs that only look words up. Any kind of file but a
// regular one (a folder, a pipe, a device) is refused without waiting; the
// error is kCannotRead.
LoadResult ReadLibraryFile(const std::filesystem::path& path, LibraryTree& tree);

struct LibraryLocation;

// The library file at one path. Load and Save are the window's show and close
// handling; the object remembers between them whether the file read was
// damaged (or could not be read), and the first save after such a load keeps
// a copy of the damaged file as "<path>.bak" before replacing it. A symbolic
// link in the library's place stays a link: its target is read, created and
// replaced.
class LibraryFile {
 public:
  explicit LibraryFile(std::filesystem::path path) : path_(std::move(path)) {}
  // The library at a place LocateLibrary found. When the place could not be
  // prepared, the first load reports that problem, and every load that
  // fails reports it as its cause, in place of a second error.
  explicit LibraryFile(const LibraryLocation& location);
  const std::filesystem::path& Path() const { return path_; }

  // Replaces the tree with the file's content. A
  // missing file (or the missing target of a link) is created with the
  // default line and read; an empty file gives an empty tree. When the file
  // cannot be created the tree still gets the default entry; when it cannot
  // be read the tree is left empty and later saves are refused while it
  // stays unreadable, so an unreadable library is never overwritten blindly.
  // Temporary files that killed saves left beside the file are removed.
  LoadResult Load(LibraryTree& tree);

  // Writes the whole tree. The text goes to a temporary file in the same
  // folder, which is flushed to disk and then renamed over the library file;
  // on any failure the old file stays untouched and the error says why. The
  // tree is never changed. A file that another program changed since the
  // last load or save is not overwritten (kChangedSinceLoad) unless
  // `overwrite_changes` says so. A save ends the changes (EndChanges).
  [[nodiscard]] LibraryError Save(const LibraryTree& tree, bool overwrite_changes = false);

  // True while a save would first keep a backup of a damaged file.
  bool BackupPending() const { return backup_pending_; }

  // Two programs on one library: before the first change after a load or a
  // save, the editor asks BeginChange. The first to change the library holds
  // it (a lock on "<file>.lock") until its changes are saved or given up;
  // meanwhile another program is told kHeldElsewhere and changes nothing.
  // A program whose library was changed and saved by another since it was
  // loaded is told kChangedOnDisk: it loads again and the user repeats the
  // change on the new content. Where no lock can be made (a folder that may
  // not be written), changes go ahead unlocked.
  enum class ChangeStart { kGo, kHeldElsewhere, kChangedOnDisk };
  ChangeStart BeginChange();
  // The changes were saved or given up: another program may change the
  // library now. Load and a successful Save end them too.
  void EndChanges() { lock_.Release(); }

 private:
  std::filesystem::path path_;
  LibraryError location_error_;
  bool location_reported_ = false;
  bool backup_pending_ = false;
  // The file as last loaded or saved; unknown when it could not be read.
  FileStamp stamp_;
  bool stamped_ = false;
  FileLock lock_;
};

}  // namespace tavro
