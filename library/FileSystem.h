#pragma once
// The operating-system file calls of the library, kept together: whole-file
// reading that never waits on a pipe, the atomic replacement of a file, the
// clean-up of temporary files left by killed saves, and the test whether a
// folder may be written. Failures are returned as errno values (0 for
// success), never thrown.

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

// True when `dir` is an existing folder this process may create files in.
bool FolderWritable(const std::filesystem::path& dir);

// True when `path` is a file this process may write, and one its owner has
// not made read-only (ReplaceFile keeps such a file as it is).
bool FileWritable(const std::filesystem::path& path);

}  // namespace tavro
