#include "library/LibraryLocation.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "library/FileSystem.h"
#include "library/InstallLayout.h"
#include "text/Utf8Path.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// An environment value in UTF-8, or null when it is not set.
const char* Utf8Environment(const wchar_t* name, std::string& storage) {
  const wchar_t* value = ::_wgetenv(name);
  if (value == nullptr) return nullptr;
  storage = PathToUtf8(fs::path(value));
  return storage.c_str();
}
#endif

// No per-user folder is known: the path beside the executable, with the
// error kNoLocation (system error 0).
LibraryLocation NoUserFolder(const fs::path& exe_dir) {
  LibraryLocation location;
  location.path = exe_dir / kLibraryFileName;
  location.error = LibraryError::Of(LibraryErrorCode::kNoLocation, location.path, 0);
  return location;
}

}  // namespace

LibraryLocation PerUserLibrary(const fs::path& exe_dir, const char* xdg_data_home,
                               const char* home) {
  if (xdg_data_home != nullptr && *xdg_data_home != '\0' &&
      PathFromUtf8(xdg_data_home).is_absolute())
    return UserLibraryIn(PathFromUtf8(xdg_data_home) / "tavro", exe_dir);
  if (home != nullptr && *home != '\0')
    return UserLibraryIn(PathFromUtf8(home) / ".local" / "share" / "tavro", exe_dir);
  return NoUserFolder(exe_dir);
}

LibraryLocation UserLibraryIn(const fs::path& dir, const fs::path& exe_dir) {
  LibraryLocation location;
  location.path = dir / kLibraryFileName;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    location.error = LibraryError::Of(LibraryErrorCode::kNoLocation, location.path, ec.value());
    return location;
  }
  // The starting library: one beside the executable (a copy set up by hand),
  // else the starter library of the installed program's data folder.
  fs::path shipped = exe_dir / kLibraryFileName;
  if (!fs::is_regular_file(shipped, ec)) {
    if (const std::optional<fs::path> data = InstalledDataFolder(exe_dir))
      shipped = *data / kLibraryFileName;
  }
  if (!fs::exists(fs::symlink_status(location.path, ec)) && fs::is_regular_file(shipped, ec)) {
    std::string content;
    int err = ReadWholeFile(shipped, content);
    if (err == 0) err = ReplaceFile(location.path, content);
    if (err != 0) {
      location.error = LibraryError::Of(LibraryErrorCode::kCannotCreate, location.path, err);
      location.error.source = shipped;
    }
  }
  return location;
}

LibraryLocation LocateLibrary(const fs::path& exe_dir, const char* xdg_data_home,
                              const char* home) {
  if (!InstalledDataFolder(exe_dir) && FolderWritable(exe_dir)) {
    LibraryLocation location;
    location.path = exe_dir / kLibraryFileName;
    location.portable = true;
    return location;
  }
  return PerUserLibrary(exe_dir, xdg_data_home, home);
}

LibraryLocation LocateLibrary(const fs::path& exe_dir) {
#ifdef _WIN32
  // Windows keeps a user's program data in the roaming application-data
  // folder: "%APPDATA%\\Tavro\\Tavro.qdb".
  if (InstalledDataFolder(exe_dir) || !FolderWritable(exe_dir)) {
    std::string appdata;
    const char* folder = Utf8Environment(L"APPDATA", appdata);
    if (folder == nullptr || *folder == '\0' || !PathFromUtf8(folder).is_absolute())
      return NoUserFolder(exe_dir);
    return UserLibraryIn(PathFromUtf8(folder) / "Tavro", exe_dir);
  }
  return LocateLibrary(exe_dir, nullptr, nullptr);
#else
  return LocateLibrary(exe_dir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#endif
}

}  // namespace tavro
