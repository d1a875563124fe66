/*
 * Finds the installed data folder from the executable's folder and chooses the help page to open.
 * Files beside the executable are tried first, then the data folder. The language overload tries
 * the English page in both places before falling back to the general lookup.
 */
#include "library/InstallLayout.h"

#include <system_error>

// The build passes the relative path of its install folders; this default
// matches GNUInstallDirs' usual bin and share.
#ifndef TAVRO_DATA_FROM_BIN
#define TAVRO_DATA_FROM_BIN "../share/tavro"
#endif

namespace tavro {

namespace fs = std::filesystem;

const char* const kDataFolderFromExecutable = TAVRO_DATA_FROM_BIN;

std::optional<fs::path> InstalledDataFolder(const fs::path& exe_dir) {
  if (exe_dir.empty()) return std::nullopt;
  // The join is normalised without touching the disk; for example, "/usr/bin" joined with
  // "../share/tavro" gives "/usr/share/tavro".
  const fs::path data = (exe_dir / kDataFolderFromExecutable).lexically_normal();
  std::error_code ec;
  // With the error_code overload, a failed status check counts as "not a folder" instead of
  // throwing.
  if (!fs::is_directory(data, ec)) return std::nullopt;
  return data;
}

fs::path HelpPage(const fs::path& exe_dir) {
  const fs::path beside = exe_dir / "help" / "index.html";
  std::error_code ec;
  // "Tavro.chm" is tried before the HTML page beside it.
  for (const fs::path& page : {exe_dir / "Tavro.chm", beside}) {
    if (fs::is_regular_file(page, ec)) return page;
  }
  if (const std::optional<fs::path> data = InstalledDataFolder(exe_dir)) {
    fs::path installed = *data / "help" / "index.html";
    if (fs::is_regular_file(installed, ec)) return installed;
  }
  return beside;
}

fs::path HelpPage(const fs::path& exe_dir, Language language) {
  // Only English has its own page; any other language goes straight to the general order.
  if (language == Language::kEnglish) {
    std::error_code ec;
    const fs::path beside = exe_dir / "help" / "index.en.html";
    if (fs::is_regular_file(beside, ec)) return beside;
    if (const std::optional<fs::path> data = InstalledDataFolder(exe_dir)) {
      fs::path installed = *data / "help" / "index.en.html";
      if (fs::is_regular_file(installed, ec)) return installed;
    }
  }
  return HelpPage(exe_dir);
}

}  // namespace tavro
