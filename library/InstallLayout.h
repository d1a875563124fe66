#pragma once
// Where the program's shared files lie. A copy that runs from its build
// folder, or from any folder it was unpacked into, has its help beside the
// executable and keeps its library there when it may write there. An
// installed copy has its shared files in the data folder of its install
// prefix, "<prefix>/share/tavro" beside "<prefix>/bin", found from the
// executable's folder by the relative path the build was configured with, so
// an install tree still works when it is moved (a DESTDIR, a package).

#include <filesystem>
#include <optional>

#include "text/Language.h"

namespace tavro {

// The relative path from the installed executable's folder to the data
// folder ("../share/tavro" with the usual install folders).
extern const char* const kDataFolderFromExecutable;

// The data folder of an installed program: `exe_dir` joined with
// kDataFolderFromExecutable, when that folder exists; nothing otherwise (a
// build folder or an unpacked copy).
std::optional<std::filesystem::path> InstalledDataFolder(const std::filesystem::path& exe_dir);

// The help page to open, the first that exists of: "Tavro.chm" and
// "help/index.html" beside the executable, "help/index.html" in the installed
// data folder. When none exists, "help/index.html" beside the executable, so
// that the caller's report names the place a copy of the program looks first.
std::filesystem::path HelpPage(const std::filesystem::path& exe_dir);

// The help page in `language`: for English, "help/index.en.html" beside the
// executable or else in the installed data folder, when either exists;
// otherwise, and for Chinese, HelpPage(exe_dir).
std::filesystem::path HelpPage(const std::filesystem::path& exe_dir, Language language);

}  // namespace tavro
