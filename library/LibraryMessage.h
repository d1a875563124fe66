#pragma once
// The sentences shown for the library file's problems, in UTF-8: one table
// for the window program and the command line, over the codes the library
// returns.

#include <filesystem>
#include <string>

#include "library/LibraryFile.h"
#include "library/LibraryText.h"

namespace tavro {

// The system's reason for an errno value (or kNotRegularFile): the common
// ones in Chinese ("磁盘空间不足", "没有权限" ...), the system's own text for
// the rest.
std::string SystemReason(int system_error);

// A sentence for a message box naming the file (or the entry) and the
// reason; for a refused or failed save it ends saying that the old file was
// not changed. Empty for no error.
std::string LibraryMessage(const LibraryError& error);

// The notices of LibraryFile::BeginChange: the library is being changed in
// another program (kHeldElsewhere); another program changed it, so it was
// loaded again and the change was not made (kChangedOnDisk).
std::string HeldElsewhereMessage(const std::filesystem::path& path);
std::string ReloadedMessage(const std::filesystem::path& path);

// A sentence naming the file, what was wrong with it (or the encoding it was
// read in) and the backup the next save will make. Empty when nothing was.
std::string DamageMessage(const std::filesystem::path& path, const LibraryDamage& damage);

// The same for a reader that never saves (tavro-balance): what was wrong and
// how it was read, without the backup and the encoding of a save.
std::string DamageNotice(const std::filesystem::path& path, const LibraryDamage& damage);

}  // namespace tavro
