#pragma once
// Where the library file lives: beside the executable when that folder is
// writable and the program is not installed (a portable copy), otherwise in
// the user's data folder.

#include <filesystem>

#include "library/LibraryFile.h"

namespace tavro {

inline constexpr const char* kLibraryFileName = "Tavro.qdb";

struct LibraryLocation {
  std::filesystem::path path;
  bool portable = false;
  LibraryError error;  // the folder or the starting copy could not be made
};

// Given the executable's folder: that folder's "Tavro.qdb" when the folder is
// writable and holds no installed program (InstalledDataFolder); otherwise
// the per-user file below. `xdg_data_home` and `home` are the environment's
// values (nullptr or empty when unset; a relative XDG_DATA_HOME is ignored).
LibraryLocation LocateLibrary(const std::filesystem::path& exe_dir, const char* xdg_data_home,
                              const char* home);
// The same with this system's per-user folder: on Windows
// "%APPDATA%\Tavro\Tavro.qdb", elsewhere from getenv("XDG_DATA_HOME") and
// getenv("HOME") as PerUserLibrary says.
LibraryLocation LocateLibrary(const std::filesystem::path& exe_dir);

// "$XDG_DATA_HOME/tavro/Tavro.qdb" (default "$HOME/.local/share/tavro/"), as
// UserLibraryIn makes it. With neither variable set the path is the one
// beside the executable, with the error kNoLocation (system error 0).
LibraryLocation PerUserLibrary(const std::filesystem::path& exe_dir, const char* xdg_data_home,
                               const char* home);

// "Tavro.qdb" in the per-user folder `dir`: creates the folder and, when the
// file does not exist yet, copies a "Tavro.qdb" that stands in `exe_dir`
// there as the starting library, or else the starter library "Tavro.qdb" of
// the installed data folder.
LibraryLocation UserLibraryIn(const std::filesystem::path& dir,
                              const std::filesystem::path& exe_dir);

}  // namespace tavro
