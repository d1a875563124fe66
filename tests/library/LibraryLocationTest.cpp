#include <gtest/gtest.h>

#include <cstdlib>

#include "LibraryTesting.h"
#include "library/InstallLayout.h"
#include "library/LibraryFile.h"
#include "library/LibraryLocation.h"
#include "messages/LibraryMessages.h"

namespace tavro {
namespace {

class LocationTest : public TempDir {
 protected:
  void SetUp() override {
    TempDir::SetUp();
    exe = dir / "bin";
    fs::create_directory(exe);
  }
  fs::path exe;
};

TEST_F(LocationTest, WritableExecutableFolderIsPortable) {
  LibraryLocation at = LocateLibrary(exe, (dir / "xdg").string().c_str(), dir.string().c_str());
  EXPECT_TRUE(at.portable);
  EXPECT_EQ(at.path, exe / "Tavro.qdb");
  EXPECT_FALSE(fs::exists(dir / "xdg"));
}

TEST_F(LocationTest, InstalledProgramKeepsItsLibraryPerUserInAWritablePrefix) {
  fs::create_directories(exe / kDataFolderFromExecutable);
  LibraryLocation at = LocateLibrary(exe, (dir / "xdg").string().c_str(), dir.string().c_str());
  EXPECT_FALSE(at.portable);
  EXPECT_FALSE(at.error) << LibraryMessage(at.error);
  EXPECT_EQ(at.path, dir / "xdg" / "tavro" / "Tavro.qdb");
  EXPECT_FALSE(fs::exists(exe / "Tavro.qdb"));
}

TEST_F(LocationTest, UnusableExecutableFolderGoesToTheUserFolder) {
  LibraryLocation at = LocateLibrary(dir / "no-such-bin", (dir / "xdg").string().c_str(), nullptr);
  EXPECT_FALSE(at.portable);
  EXPECT_EQ(at.path, dir / "xdg" / "tavro" / "Tavro.qdb");
  EXPECT_TRUE(fs::is_directory(dir / "xdg" / "tavro"));
}

TEST_F(LocationTest, UserFolderStartsFromTheLibraryBesideTheExecutable) {
  WriteFile(exe / "Tavro.qdb", "shipped 0 \"\" \\\r\n");
  LibraryLocation at = PerUserLibrary(exe, (dir / "xdg").string().c_str(), dir.string().c_str());
  EXPECT_FALSE(at.error) << LibraryMessage(at.error);
  EXPECT_EQ(ReadFile(at.path), "shipped 0 \"\" \\\r\n");
  // An existing per-user library is never replaced by the shipped one.
  WriteFile(at.path, "mine 0 \"\" \\\r\n");
  at = PerUserLibrary(exe, (dir / "xdg").string().c_str(), dir.string().c_str());
  EXPECT_EQ(ReadFile(at.path), "mine 0 \"\" \\\r\n");
}

// An installed program starts a new user's library from the starter library
// in its data folder; one beside the executable still comes first.
TEST_F(LocationTest, UserFolderStartsFromTheInstalledStarterLibrary) {
  const fs::path data = exe / kDataFolderFromExecutable;
  fs::create_directories(data);
  WriteFile(data / "Tavro.qdb", "starter 0 \"\" \\\r\n");
  LibraryLocation at = LocateLibrary(exe, (dir / "xdg").string().c_str(), dir.string().c_str());
  EXPECT_FALSE(at.error) << LibraryMessage(at.error);
  EXPECT_EQ(ReadFile(at.path), "starter 0 \"\" \\\r\n");

  WriteFile(exe / "Tavro.qdb", "shipped 0 \"\" \\\r\n");
  at = PerUserLibrary(exe, (dir / "other").string().c_str(), dir.string().c_str());
  EXPECT_EQ(ReadFile(at.path), "shipped 0 \"\" \\\r\n");
}

#ifdef _WIN32
// An installed Windows program keeps a user's library in
// "%APPDATA%\Tavro", started from the installed starter library, wherever
// the application-data folder lies (a user named 张三, a space in the path).
TEST_F(LocationTest, InstalledWindowsProgramKeepsItsLibraryInAppData) {
  const fs::path data = exe / kDataFolderFromExecutable;
  fs::create_directories(data);
  WriteFile(data / "Tavro.qdb", "starter 0 \"\" \\\r\n");
  const fs::path appdata = dir / fs::path(u8"张三 的数据");
  ASSERT_EQ(_wputenv_s(L"APPDATA", appdata.wstring().c_str()), 0);
  const LibraryLocation at = LocateLibrary(exe);
  EXPECT_FALSE(at.portable);
  EXPECT_FALSE(at.error) << LibraryMessage(at.error);
  EXPECT_EQ(at.path, appdata / "Tavro" / "Tavro.qdb");
  EXPECT_EQ(ReadFile(at.path), "starter 0 \"\" \\\r\n");
}
#endif

TEST_F(LocationTest, UserFolderFallsBackToHome) {
  struct Case {
    const char* name;
    const char* xdg;
  } cases[] = {{"Unset", nullptr}, {"Empty", ""}, {"Relative", "relative/dir"}};
  for (const Case& k : cases) {
    LibraryLocation at = PerUserLibrary(exe, k.xdg, dir.string().c_str());
    EXPECT_EQ(at.path, dir / ".local" / "share" / "tavro" / "Tavro.qdb") << k.name;
    EXPECT_FALSE(at.error) << k.name;
    EXPECT_FALSE(fs::exists(at.path)) << "no shipped library, nothing to copy";
  }
}

TEST_F(LocationTest, OneCauseGivesOneWarning) {
  // No usable folder beside the program and no HOME: the place is the cause
  // of every failed load after it, and is reported instead.
  LibraryFile nowhere(LocateLibrary(dir / "no-such-bin", nullptr, nullptr));
  for (int load = 0; load < 2; ++load) {
    LibraryTree tree;
    const LoadResult loaded = nowhere.Load(tree);
    EXPECT_EQ(loaded.error.code, LibraryErrorCode::kNoLocation) << LibraryMessage(loaded.error);
    EXPECT_EQ(tree.Size(), 1u);  // the default entry
  }
  // A library that still reads: the place is reported once, with the first load.
  WriteFile(file, "a 0 \"\" \\\r\n");
  LibraryLocation readable;
  readable.path = file;
  readable.error.code = LibraryErrorCode::kNoLocation;
  readable.error.path = file;
  LibraryFile library(readable);
  LibraryTree tree;
  EXPECT_EQ(library.Load(tree).error.code, LibraryErrorCode::kNoLocation);
  EXPECT_FALSE(library.Load(tree).error);
}

TEST_F(LocationTest, ReportsWhenNoUserFolderCanBeMade) {
  EXPECT_EQ(PerUserLibrary(exe, nullptr, nullptr).error.code, LibraryErrorCode::kNoLocation);
  WriteFile(dir / "file", "");
  EXPECT_EQ(PerUserLibrary(exe, (dir / "file").string().c_str(), nullptr).error.code,
            LibraryErrorCode::kNoLocation);
}

}  // namespace
}  // namespace tavro
