#pragma once
// The library file "Tavro.qdb": one line per entry in preorder,
//
//   <one '-' per level><name> <Data> "<Memo>" \<Word><CR LF>
//
// read back by whitespace-delimited tokens, so line ends carry no meaning for
// the reader. Also: where the file lives and the safe save (temporary file,
// flush, rename). What each field may hold is checked by FieldCheck.h.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "library/FieldCheck.h"
#include "library/LibraryTree.h"

namespace tavro {

inline constexpr const char* kLibraryFileName = "Tavro.qdb";
inline constexpr const char* kBackupSuffix = ".bak";

// The line written when the file is missing: 资料库 0 "欢迎使用" \ (code page 936).
inline constexpr std::string_view kDefaultLibraryLine =
    "\xD7\xCA\xC1\xCF\xBF\xE2 0 \"\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3\" \\\r\n";

// Failures of the file operations, reported, never thrown.
enum class LibraryErrorCode {
  kNone,
  kCannotCreate,  // the missing file could not be created with the default line
  kCannotRead,    // the file exists but could not be read (or is not a file)
  kInvalidText,   // save refused: an entry holds text the file cannot hold
  kCannotBackup,  // save refused: the copy of a damaged file could not be made
  kCannotWrite,   // save failed: temporary file, write, flush or rename
  kNoLocation,    // no folder for the library could be found or made
};

struct LibraryError {
  LibraryErrorCode code = LibraryErrorCode::kNone;
  std::filesystem::path path;           // the file concerned
  std::string reason;                   // the system's reason, or the fault found
  const LibraryEntry* entry = nullptr;  // kInvalidText: the entry refused
  // A sentence for a message box, in UTF-8, naming the file (or the entry)
  // and the reason.
  std::string message;
  explicit operator bool() const { return code != LibraryErrorCode::kNone; }
};

struct LoadResult {
  LibraryError error;    // kCannotCreate or kCannotRead, else none
  bool created = false;  // the file was missing and was created with the default line
  bool damaged = false;  // the file did not read cleanly; what could be read is loaded
  // When damaged: a sentence for a message box, in UTF-8, naming the file,
  // what was wrong and the backup the next save will make.
  std::string damage;
};

// Reads library text into `tree`, replacing its content. Never fails: every
// entry that can be read is loaded. Damage (the text ends inside a memo or
// between the tokens of an entry, a level that jumps by more than one, bytes
// other than whitespace before a memo, a word token without its backslash)
// is reported through `damage` when given. A jump nests the entry one level
// deeper than the entry before it; a truncated last entry keeps what was read.
void ParseLibrary(std::string_view text, LibraryTree& tree, std::string* damage = nullptr);

// Writes the tree as library text. Refuses (returns the entry, text
// unchanged) when an entry fails CheckEntry. An empty tree gives empty text.
const LibraryEntry* FormatLibrary(const LibraryTree& tree, std::string& text);

// The library file at one path. Load and Save are the window's show and close
// handling; the object remembers between them whether the file read was
// damaged, and the first save after such a load keeps a copy of the damaged
// file as "<path>.bak" before replacing it.
class LibraryFile {
 public:
  explicit LibraryFile(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& Path() const { return path_; }

  // Replaces the tree with the file's content and sets Modified to 0. A
  // missing file is created with the default line and read; an empty file
  // gives an empty tree. When the file cannot be created the tree still gets
  // the default entry; when it cannot be read the tree is left empty and
  // later saves are refused unless the backup can be made, so an unreadable
  // library is never overwritten blindly.
  LoadResult Load(LibraryTree& tree);

  // Writes the whole tree. The text goes to a temporary file in the same
  // folder, which is flushed to disk and then renamed over the library file;
  // on any failure the old file stays untouched and the error says why. The
  // tree and Modified are never changed.
  LibraryError Save(const LibraryTree& tree);

  // True while a save would first keep a backup of a damaged file.
  bool BackupPending() const { return backup_pending_; }

 private:
  std::filesystem::path path_;
  bool backup_pending_ = false;
};

// Where the library lives. Given the executable's folder: that folder's
// "Tavro.qdb" when the folder is writable (a portable copy); otherwise the
// per-user file below. `xdg_data_home` and `home` are the environment's
// values (nullptr or empty when unset; a relative XDG_DATA_HOME is ignored).
struct LibraryLocation {
  std::filesystem::path path;
  bool portable = false;
  LibraryError error;  // the folder or the starting copy could not be made
};
LibraryLocation LocateLibrary(const std::filesystem::path& exe_dir, const char* xdg_data_home,
                              const char* home);
// The same with the values of getenv("XDG_DATA_HOME") and getenv("HOME").
LibraryLocation LocateLibrary(const std::filesystem::path& exe_dir);

// "$XDG_DATA_HOME/tavro/Tavro.qdb" (default "$HOME/.local/share/tavro/"):
// creates the folder and, when the per-user file does not exist yet, copies
// a "Tavro.qdb" that stands in `exe_dir` there as the starting library.
LibraryLocation PerUserLibrary(const std::filesystem::path& exe_dir, const char* xdg_data_home,
                               const char* home);

// True when `dir` is an existing folder this process may create files in.
bool FolderWritable(const std::filesystem::path& dir);

}  // namespace tavro
