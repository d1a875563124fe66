/*
 * Tests LibraryFile and ReadLibraryFile in a real temporary folder from the TempDir fixture, which
 * supplies dir and file. The cases cover round trips of random trees, creation of a missing file,
 * save refusals that keep the old bytes, failed writes, holding changes between two programs,
 * backups of damaged or unreadable files, links and permissions, stale temporary files, and saves
 * killed partway. Results are compared through Dump, ReadFile and Listing, the folder's names on
 * one space-separated line. Many tests end on Listing, so a stray temporary, backup or lock file
 * fails them.
 */
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "LibraryTesting.h"
#include "library/FileSystem.h"
#include "library/LibraryFile.h"
#include "messages/LibraryMessages.h"
#include "tests/support/ReadOnlyFolder.h"

namespace tavro {
namespace {

// Builds count entries. Each new entry goes at a random depth on the current path, at most one
// level below the last entry. About one value in ten is long, up to 3000 characters of data, 5000
// of memo or 2000 of name.
LibraryTree RandomTree(unsigned seed, int count) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto text = [&](const std::string& alphabet, int max_len, const char* prefix = "") {
    std::string s = prefix;
    int len = pick(max_len + 1);
    for (int i = 0; i < len; ++i)
      s += alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
    return s;
  };
  // The token alphabet holds dash, backslash, quote and bytes above 0x7F, but no whitespace. This
  // leaves names, data and words free of whitespace, while memos get whitespace from the added
  // characters.
  const std::string token = "abcXYZ09-_+=()\\\"'.,\xB0\xA1\xD7\xCA";
  const std::string memo = token + " \r\n\t";
  LibraryTree tree;
  std::vector<LibraryEntry*> path;
  for (int i = 0; i < count; ++i) {
    // depth is between 0 and path.size(). With path [A, B, C], depth 1 cuts the path to [A], and
    // the new entry becomes A's child, a sibling of B. Depth 0 makes a new top-level entry.
    std::size_t depth =
        path.empty() ? 0 : static_cast<std::size_t>(pick(static_cast<int>(path.size()) + 1));
    path.resize(depth);
    MyData record;
    // The "d" prefix, and the "n" prefix on names, keep these fields non-empty and free of a
    // leading dash, which the save refuses.
    record.Data = pick(3) == 0 ? "0" : text(token, pick(10) == 0 ? 3000 : 12, "d");
    record.Memo = text(memo, pick(10) == 0 ? 5000 : 20);
    // A quote in a memo is refused by the save, so quotes are removed from memos.
    record.Memo.erase(std::remove(record.Memo.begin(), record.Memo.end(), '"'), record.Memo.end());
    record.Word = text(token, 6);
    std::string name = text(token, pick(10) == 0 ? 2000 : 8, "n");
    path.push_back(tree.AddChild(path.empty() ? nullptr : path.back(), name, record));
  }
  return tree;
}

// Five seeds with 400 entries each. Dump compares the trees, and the listing afterwards shows the
// saves left no lock, backup or temporary file.
TEST_F(TempDir, RoundTrip) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    LibraryTree tree = RandomTree(seed, 400);
    LibraryFile library(file);
    LibraryError error = library.Save(tree);
    ASSERT_FALSE(error) << LibraryMessage(error);
    LibraryTree back;
    LoadResult loaded = library.Load(back);
    EXPECT_FALSE(loaded.error);
    EXPECT_FALSE(loaded.damage.Any()) << DamageMessage(file, loaded.damage);
    ASSERT_EQ(Dump(back), Dump(tree)) << "seed " << seed;
  }
  EXPECT_EQ(Listing(dir), "Tavro.qdb");
}

// A missing file is written with kDefaultLibraryLine and loaded as the single welcome entry shown
// in the Dump line.
TEST_F(TempDir, MissingFileIsCreatedWithTheDefaultLine) {
  LibraryFile library(file);
  LibraryTree tree;
  LoadResult loaded = library.Load(tree);
  EXPECT_TRUE(loaded.created);
  EXPECT_FALSE(loaded.error);
  EXPECT_EQ(ReadFile(file), kDefaultLibraryLine);
  EXPECT_EQ(Dump(tree), "0|" + kLibraryName + "|0|" + kWelcome + "||00\n");
}

// An empty tree saves as a zero-byte file. A zero-byte file loads as an empty tree, without being
// taken as missing (created stays false) or as damaged.
TEST_F(TempDir, EmptyTreeSavesAsEmptyFileAndLoadsEmpty) {
  LibraryFile library(file);
  LibraryTree tree;
  library.Load(tree);
  tree.Clear();
  ASSERT_FALSE(library.Save(tree));
  EXPECT_EQ(ReadFile(file), "");
  LoadResult loaded = library.Load(tree);
  EXPECT_FALSE(loaded.created);
  EXPECT_FALSE(loaded.damage.Any());
  EXPECT_TRUE(tree.Empty());
}

struct RefusalCase {
  const char* name;
  MyData record;
  std::string entry_name;
};

class SaveRefusalTest : public TempDir, public ::testing::WithParamInterface<RefusalCase> {};

// The refused entry sits under a valid top entry, so the error must point at the child. The file
// keeps its old bytes and the tree keeps both entries.
TEST_P(SaveRefusalTest, KeepsTheOldFile) {
  const RefusalCase& k = GetParam();
  // One entry in the file's line form: name, data, a quoted memo, a backslash before the word,
  // then CRLF.
  WriteFile(file, "old 0 \"\" \\\r\n");
  LibraryTree tree;
  LibraryEntry* top = tree.AddChild(nullptr, "top", MyData{"0", "", ""});
  LibraryEntry* bad = tree.AddChild(top, k.entry_name, k.record);
  LibraryError error = LibraryFile(file).Save(tree);
  EXPECT_EQ(error.code, LibraryErrorCode::kInvalidText);
  EXPECT_EQ(error.entry, bad);
  // The message names the library file.
  EXPECT_NE(LibraryMessage(error).find("Tavro.qdb"), std::string::npos) << LibraryMessage(error);
  EXPECT_EQ(ReadFile(file), "old 0 \"\" \\\r\n");
  EXPECT_EQ(tree.Size(), 2u);
}

// Each row breaks one field rule: an empty, whitespace or leading-dash name, empty or whitespace
// data, a quote in the memo, or whitespace in the word.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRefusalTest,
    ::testing::Values(RefusalCase{"EmptyName", {"H2", "", ""}, ""},
                      RefusalCase{"NameWithSpace", {"H2", "", ""}, "a b"},
                      RefusalCase{"NameWithLineEnd", {"H2", "", ""}, "a\nb"},
                      RefusalCase{"NameWithLeadingDash", {"H2", "", ""}, "-a"},
                      RefusalCase{"EmptyData", {"", "", ""}, "a"},
                      RefusalCase{"DataWithTab", {"H2\tO", "", ""}, "a"},
                      RefusalCase{"MemoWithQuote", {"H2", "say \"hi\"", ""}, "a"},
                      RefusalCase{"WordWithSpace", {"H2", "", "w w"}, "a"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(TempDir, RefusalNamesTheEntryInUtf8) {
  LibraryTree tree;
  // The lone quote in the memo makes the save fail, and the message must carry the entry's name as
  // UTF-8 text.
  tree.AddChild(nullptr, kLibraryName, MyData{"0", "\"", ""});
  LibraryError error = LibraryFile(file).Save(tree);
  EXPECT_NE(LibraryMessage(error).find("资料库"), std::string::npos) << LibraryMessage(error);
}

TEST_F(TempDir, FailedSaveKeepsTreeAndReportsTheFile) {
  struct Case {
    const char* name;
    fs::path path;
    bool existed;  // only a file that was there is said to be unchanged
  } cases[] = {{"FolderMissing", dir / "missing" / "Tavro.qdb", false},
               {"PathIsAFolder", dir / "folder", true},
               {"ReadOnlyFile", dir / "folder" / "inside", true}};
  // "folder" serves two rows: as a path it is a folder, and it holds "inside", which is made
  // read-only for the third row.
  fs::create_directory(dir / "folder");
  WriteFile(dir / "folder" / "inside", "x");
  fs::permissions(dir / "folder" / "inside",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  LibraryTree tree;
  tree.AddChild(nullptr, "a", MyData{"0", "", ""});
  for (const Case& k : cases) {
    LibraryError error = LibraryFile(k.path).Save(tree);
    EXPECT_EQ(error.code, LibraryErrorCode::kCannotWrite) << k.name;
    EXPECT_NE(LibraryMessage(error).find(k.path.string()), std::string::npos)
        << LibraryMessage(error);
    // Each failure carries the system's error number.
    EXPECT_NE(error.system_error, 0) << k.name;
    EXPECT_EQ(error.file_existed, k.existed) << k.name;
    // The phrase saying the original file is unchanged appears exactly when file_existed is set.
    EXPECT_EQ(LibraryMessage(error).find("原文件未改动") != std::string::npos, k.existed)
        << LibraryMessage(error);
  }
  EXPECT_EQ(tree.Size(), 1u);
  EXPECT_EQ(ReadFile(dir / "folder" / "inside"), "x");
  // No temporary file is left beside the targets.
  EXPECT_EQ(Listing(dir), "folder");
  EXPECT_EQ(Listing(dir / "folder"), "inside");
  // Writable again, so that the folder can be removed.
  fs::permissions(dir / "folder" / "inside", fs::perms::owner_write, fs::perm_options::add);
}

// A writable file in a folder that cannot be written: the folder is named
// as the cause, and the file keeps its content.
TEST_F(TempDir, AFolderThatCannotBeWrittenIsNamed) {
  fs::create_directory(dir / "ro");
  const fs::path inside = dir / "ro" / "Tavro.qdb";
  WriteFile(inside, "old 0 \"\" \\\r\n");
  LibraryTree tree;
  tree.AddChild(nullptr, "new", MyData{"0", "", ""});
  LibraryError error;
  {
    // The save runs only while readOnly exists; the block ends it before the checks.
    test_support::ReadOnlyFolder readOnly(dir / "ro");
    if (!readOnly.Active()) GTEST_SKIP() << "no read-only folder can be made here";
    error = LibraryFile(inside).Save(tree);
  }
  EXPECT_EQ(error.code, LibraryErrorCode::kFolderNotWritable);
  // The error names the folder, not the file, as the cause.
  EXPECT_EQ(error.folder, dir / "ro");
  EXPECT_NE(LibraryMessage(error).find("文件夹“" + (dir / "ro").string() + "”不可写"),
            std::string::npos)
      << LibraryMessage(error);
  EXPECT_EQ(ReadFile(inside), "old 0 \"\" \\\r\n");
}

// Two programs on one library: the first to change it holds it until it
// saves or gives up; the other then finds the file changed and loads again
// before changing it; a save never silently undoes another program's save.
TEST_F(TempDir, TwoProgramsOnOneLibraryLoseNoChange) {
  using Start = LibraryFile::ChangeStart;
  WriteFile(file, "a 0 \"\" \\\r\n");
  // Two LibraryFile objects on one path stand for two programs.
  LibraryFile first(file), second(file);
  LibraryTree one, two;
  first.Load(one);
  second.Load(two);
  EXPECT_EQ(first.BeginChange(), Start::kGo);
  EXPECT_EQ(first.BeginChange(), Start::kGo);  // held already
  // While first holds the library, second may not begin a change.
  EXPECT_EQ(second.BeginChange(), Start::kHeldElsewhere);
  one.AddChild(one.First(), "b", MyData{"H2", "", ""});
  ASSERT_FALSE(first.Save(one));
  // first's save ended its hold, because second is not told kHeldElsewhere. Instead second learns
  // the file changed, and must load before changing it.
  EXPECT_EQ(second.BeginChange(), Start::kChangedOnDisk);
  second.Load(two);
  EXPECT_EQ(Dump(two), Dump(one));
  EXPECT_EQ(second.BeginChange(), Start::kGo);
  // After second's kGo, second holds the library and first is refused.
  EXPECT_EQ(first.BeginChange(), Start::kHeldElsewhere);
  second.EndChanges();  // given up
  EXPECT_EQ(first.BeginChange(), Start::kGo);
  first.EndChanges();

  // Written by something that takes no lock (a text editor): the save is
  // refused unless told to overwrite; the same bytes written again are no
  // change.
  const std::string edited = "a 0 \"\" \\\r\n-c O2 \"\" \\\r\n";
  // WriteFile takes no lock, like an outside editor.
  WriteFile(file, edited);
  LibraryError refused = first.Save(one);
  EXPECT_EQ(refused.code, LibraryErrorCode::kChangedSinceLoad);
  EXPECT_EQ(ReadFile(file), edited);
  // The second argument tells Save to overwrite the outside change.
  EXPECT_FALSE(first.Save(one, true));
  const std::string saved = ReadFile(file);
  WriteFile(file, saved);
  // Writing the same bytes again does not count as a change, so the ordinary save goes through.
  EXPECT_FALSE(first.Save(one));
  // The lock file stays beside the library after EndChanges.
  EXPECT_EQ(Listing(dir), "Tavro.qdb Tavro.qdb.lock");
}

// Saving through a link writes its target. The link stays a link, the target keeps mode 0600, and
// the target's folder gains no other file.
TEST_F(TempDir, SaveKeepsPermissionsAndSymbolicLinks) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX modes and symbolic links; Windows keeps neither in this form";
#else
  fs::create_directory(dir / "real");
  WriteFile(dir / "real" / "Tavro.qdb", "");
  ::chmod((dir / "real" / "Tavro.qdb").c_str(), 0600);
  fs::create_symlink(dir / "real" / "Tavro.qdb", file);
  LibraryTree tree;
  tree.AddChild(nullptr, "a", MyData{"0", "", ""});
  ASSERT_FALSE(LibraryFile(file).Save(tree));
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(ReadFile(dir / "real" / "Tavro.qdb"), "a 0 \"\" \\\r\n");
  struct stat st {};
  ::stat((dir / "real" / "Tavro.qdb").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(Listing(dir / "real"), "Tavro.qdb");
#endif
}

TEST_F(TempDir, DamagedFileIsBackedUpOnceBeforeTheFirstSave) {
  // The last memo is never closed, which is damage.
  const std::string damaged = "a 0 \"\" \\\r\n-b H2 \"half";
  WriteFile(file, damaged);
  LibraryFile library(file);
  LibraryTree tree;
  LoadResult loaded = library.Load(tree);
  EXPECT_TRUE(loaded.damage.Any());
  const std::string message = DamageMessage(loaded.path, loaded.damage);
  // The damage message already names the backup path before any backup exists.
  EXPECT_NE(message.find((dir / "Tavro.qdb.bak").string()), std::string::npos) << message;
  EXPECT_EQ(tree.Size(), 2u);
  EXPECT_TRUE(library.BackupPending());
  // The first save copies the original bytes to the .bak file and writes the repaired text, with
  // the memo closed and an empty word added.
  ASSERT_FALSE(library.Save(tree));
  EXPECT_EQ(ReadFile(dir / "Tavro.qdb.bak"), damaged);
  EXPECT_EQ(ReadFile(file), "a 0 \"\" \\\r\n-b H2 \"half\" \\\r\n");
  EXPECT_FALSE(library.BackupPending());
  tree.AddChild(nullptr, "c", MyData{"x", "", ""});
  ASSERT_FALSE(library.Save(tree));
  // A second save does not touch the .bak file, so the backup is made once.
  EXPECT_EQ(ReadFile(dir / "Tavro.qdb.bak"), damaged);
  // A clean load leaves nothing to back up.
  EXPECT_FALSE(library.Load(tree).damage.Any());
  EXPECT_FALSE(library.BackupPending());
}

TEST_F(TempDir, SaveIsRefusedWhenTheBackupCannotBeMade) {
  const std::string damaged = "-a 0";
  WriteFile(file, damaged);
  // A folder with the backup's name makes the copy impossible. The save is refused, the damaged
  // file stays, and the backup stays pending for the next try.
  fs::create_directory(dir / "Tavro.qdb.bak");
  LibraryFile library(file);
  LibraryTree tree;
  library.Load(tree);
  LibraryError error = library.Save(tree);
  EXPECT_EQ(error.code, LibraryErrorCode::kCannotBackup);
  EXPECT_EQ(ReadFile(file), damaged);
  EXPECT_TRUE(library.BackupPending());
}

TEST_F(TempDir, UnreadableLibraryIsNeverOverwritten) {
  fs::create_directory(file);
  LibraryFile library(file);
  LibraryTree tree;
  tree.AddChild(nullptr, "old", MyData{"0", "", ""});
  // A failed load still empties the tree, which held "old" before.
  LoadResult loaded = library.Load(tree);
  EXPECT_EQ(loaded.error.code, LibraryErrorCode::kCannotRead);
  EXPECT_TRUE(tree.Empty());
  tree.AddChild(nullptr, "a", MyData{"0", "", ""});
  // The save names why the file was not read, not a backup.
  const LibraryError error = library.Save(tree);
  EXPECT_EQ(error.code, LibraryErrorCode::kSaveUnreadable);
  // EISDIR is the reason the earlier read failed, and the save reports it.
  EXPECT_EQ(error.system_error, EISDIR);
  EXPECT_EQ(LibraryMessage(error), "无法读取资料库文件“" + file.string() +
                                       "”：这是一个文件夹。文件未保存，原文件未改动。");
  EXPECT_TRUE(fs::is_directory(file));
  // Once the file can be read again, the next save keeps a copy of it first.
  fs::remove(file);
  WriteFile(file, "unseen 0 \"\" \\\r\n");
  // The file now holds bytes that were never loaded, so the save first copies them to the .bak
  // file.
  ASSERT_FALSE(library.Save(tree));
  EXPECT_EQ(ReadFile(dir / "Tavro.qdb.bak"), "unseen 0 \"\" \\\r\n");
  EXPECT_EQ(ReadFile(file), "a 0 \"\" \\\r\n");
}

TEST_F(TempDir, PipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
#ifdef _WIN32
  GTEST_SKIP() << "no named pipe can stand in a folder on Windows";
#else
  // A FIFO opened for reading waits for a writer. Both readers must instead return within five
  // seconds with kNotRegularFile.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  LibraryFile library(file);
  // The window's load and the reader of programs that only look words up.
  const std::function<LoadResult(LibraryTree&)> readers[] = {
      [&library](LibraryTree& tree) { return library.Load(tree); },
      [this](LibraryTree& tree) { return ReadLibraryFile(file, tree); }};
  for (const auto& read : readers) {
    LibraryTree tree;
    // std::launch::async runs the read on its own thread, so the wait below can time out.
    std::future<LoadResult> loading =
        std::async(std::launch::async, [&read, &tree] { return read(tree); });
    if (loading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      ADD_FAILURE() << "the load waits for a writer on the pipe";
      ::close(::open(file.c_str(), O_WRONLY));  // a writer that comes and goes ends the wait
    }
    // If the read hung, the writer opened and closed above releases it, so get returns and the
    // test fails instead of hanging.
    const LoadResult result = loading.get();
    EXPECT_EQ(result.error.code, LibraryErrorCode::kCannotRead);
    EXPECT_EQ(result.error.system_error, kNotRegularFile);
  }
#endif
}

TEST_F(TempDir, ReadingForLookupsNeverCreatesOrChangesAFile) {
  LibraryTree tree;
  // A missing file is only reported as ENOENT, and nothing is created.
  EXPECT_EQ(ReadLibraryFile(file, tree).error.system_error, ENOENT);
  EXPECT_EQ(Listing(dir), "");
  const std::string damaged = "a 0 \"\" \\\r\n-b";
  WriteFile(file, damaged);
  const LoadResult result = ReadLibraryFile(file, tree);
  EXPECT_TRUE(result.damage.Any());
  // The expected value is 2; the second line holds only the name "-b".
  EXPECT_EQ(result.damage.First(DamageKind::kNameOnly), 2u);
  EXPECT_EQ(tree.Size(), 2u);
  EXPECT_EQ(ReadFile(file), damaged);
  EXPECT_EQ(Listing(dir), "Tavro.qdb");
}

TEST_F(TempDir, DanglingLinkIsAMissingFile) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
  fs::create_symlink("nothere.qdb", file);
  LibraryFile library(file);
  LibraryTree tree;
  const LoadResult loaded = library.Load(tree);
  EXPECT_FALSE(loaded.error) << LibraryMessage(loaded.error);
  EXPECT_TRUE(loaded.created);
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(ReadFile(dir / "nothere.qdb"), kDefaultLibraryLine);
  tree.AddChild(nullptr, "b", MyData{"x", "", ""});
  ASSERT_FALSE(library.Save(tree));
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(ReadFile(dir / "nothere.qdb"), std::string(kDefaultLibraryLine) + "b x \"\" \\\r\n");
  EXPECT_EQ(Listing(dir), "Tavro.qdb nothere.qdb");
#endif
}

TEST_F(TempDir, StaleTemporaryFilesOfKilledSavesAreRemoved) {
  // Which files count as stale shows in the listings below. Leftovers named for this library, with
  // .saving- and six characters, are removed once no program holds them. The .backup file, the
  // seven-character suffix and the other library's file stay.
  for (const char* name :
       {"Tavro.qdb.saving-AAAAAA", "Tavro.qdb.bak.saving-BBBBBB", "Tavro.qdb.saving-CCCCCC",
        "Tavro.qdb.backup", "Tavro.qdb.saving-toolong", "Other.qdb.saving-DDDDDD"})
    WriteFile(dir / name, "x");
    // A save in progress in another program holds its temporary file locked.
#ifdef _WIN32
  // As ReplaceFile holds it: open for writing, shared with nobody else.
  const HANDLE running = ::CreateFileW((dir / "Tavro.qdb.saving-CCCCCC").c_str(), GENERIC_WRITE,
                                       FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(running, INVALID_HANDLE_VALUE);
#else
  // flock takes an exclusive lock even on a descriptor opened read-only; here it stands for
  // another program's save in progress.
  const int running = ::open((dir / "Tavro.qdb.saving-CCCCCC").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(running, LOCK_EX), 0);
#endif
  WriteFile(file, "a 0 \"\" \\\r\n");
  LibraryFile library(file);
  LibraryTree tree;
  library.Load(tree);
  // The load removed AAAAAA and the .bak leftover, but kept CCCCCC while it was locked.
  EXPECT_EQ(Listing(dir),
            "Other.qdb.saving-DDDDDD Tavro.qdb Tavro.qdb.backup Tavro.qdb.saving-CCCCCC "
            "Tavro.qdb.saving-toolong");
#ifdef _WIN32
  ::CloseHandle(running);
#else
  ::close(running);
#endif
  WriteFile(dir / "Tavro.qdb.saving-EEEEEE", "x");
  // The save clears the released CCCCCC and the newly written EEEEEE as well.
  ASSERT_FALSE(library.Save(tree));
  EXPECT_EQ(Listing(dir),
            "Other.qdb.saving-DDDDDD Tavro.qdb Tavro.qdb.backup Tavro.qdb.saving-toolong");
}

// A program that saves `tree` as `file` over and over until it is killed:
// a forked copy of the test, or where there is no fork, the program
// tavro-save-forever, killed as the task manager kills (TerminateProcess).
class SavingProgram {
 public:
#ifdef _WIN32
  // `source` holds the library `text` that the program saves; Start returns
  // once its first save is complete, when `file` holds that text.
  SavingProgram(const fs::path& source, const fs::path& file, const std::string& text) {
    // The helper program gets the path of the source library and the path to save to, both quoted.
    std::wstring command = L"\"" + fs::path(TAVRO_SAVE_FOREVER).make_preferred().wstring() +
                           L"\" \"" + source.wstring() + L"\" \"" + file.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                          nullptr, nullptr, &startup, &info))
      return;
    ::CloseHandle(info.hThread);
    process_ = info.hProcess;
    // Polls about once a millisecond, for up to 60000 rounds, until file holds the whole text or
    // the program has exited.
    for (int waited = 0; waited < 60000; ++waited) {
      std::error_code ec;
      // Comparing the size first avoids reading a large file on every round.
      if (fs::file_size(file, ec) == text.size() && ReadFile(file) == text) break;
      if (::WaitForSingleObject(process_, 1) == WAIT_OBJECT_0) break;  // it stopped by itself
    }
  }
  bool Running() const {
    return process_ != nullptr && ::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
  }
  void Kill() {
    ::TerminateProcess(process_, 9);
    ::WaitForSingleObject(process_, INFINITE);
    ::CloseHandle(process_);
    process_ = nullptr;
  }

 private:
  HANDLE process_ = nullptr;
#else
  // The child saves tree in an endless loop and never returns into the test; only SIGKILL ends it.
  // The constructor does not wait for a first save.
  SavingProgram(const LibraryTree& tree, const fs::path& file) : child_(::fork()) {
    if (child_ == 0) {
      LibraryFile saving(file);
      for (;;) (void)saving.Save(tree);
    }
  }
  // A failed fork leaves child_ at -1, and in the parent a started child has a positive id.
  bool Running() const { return child_ > 0; }
  void Kill() {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }

 private:
  pid_t child_;
#endif
};

// Times one save of 20000 entries. Each round then resets the file to old_text, starts a saving
// program, sleeps a random time below twice that save time, and kills the program. After every
// kill the file must be whole, either the old or the new text, and the next Load must remove
// whatever the kill left. Rounds stop once three kills have left something behind, and at least
// one must.
TEST_F(TempDir, KilledSavesLeaveACompleteFileAndNothingThatOutlivesThem) {
  LibraryTree big = RandomTree(7, 20000);
  std::string old_text, new_text;
  LibraryTree old_tree;
  old_tree.AddChild(nullptr, "old", MyData{"0", "", ""});
  ASSERT_EQ(FormatLibrary(old_tree, old_text), nullptr);
  ASSERT_EQ(FormatLibrary(big, new_text), nullptr);
#ifdef _WIN32
  // The saving program reads the library from a folder of its own.
  const fs::path source_dir = MakeTempFolder("tavro-source-");
  ASSERT_FALSE(source_dir.empty());
  const fs::path source = source_dir / "Tavro.qdb";
  WriteFile(source, new_text);
  // Starting a program is slow (under Wine most of all): fewer rounds.
  constexpr int kRounds = 40;
#else
  constexpr int kRounds = 200;
#endif
  // Kills a program that saves over and over at moments spread over one
  // save, until a few kills have left a temporary file behind.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_FALSE(LibraryFile(file).Save(big));
  const auto save_time = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - started)
                             .count() +
                         1;
  std::mt19937 rng(1);
  int left_behind = 0;
  for (int round = 0; round < kRounds && left_behind < 3; ++round) {
    WriteFile(file, old_text);
#ifdef _WIN32
    SavingProgram saving(source, file, new_text);
#else
    SavingProgram saving(big, file);
#endif
    ASSERT_TRUE(saving.Running()) << "round " << round;
    std::this_thread::sleep_for(
        std::chrono::microseconds(rng() % static_cast<unsigned>(save_time * 2)));
    saving.Kill();
    const std::string after = ReadFile(file);
    EXPECT_TRUE(after == old_text || after == new_text) << "round " << round;
    // Something besides the library means this kill came during a save.
    if (Listing(dir) != "Tavro.qdb") ++left_behind;
    LibraryTree tree;
    LibraryFile(file).Load(tree);
    EXPECT_EQ(Listing(dir), "Tavro.qdb") << "round " << round;
  }
  EXPECT_GT(left_behind, 0) << "no kill came during a save";
#ifdef _WIN32
  fs::remove_all(source_dir);
#endif
}

#ifdef _WIN32
// Another program holding the library open, as an editor or a virus scanner
// does: reading fails only when it shares no reading, replacing whenever it
// does not share deletion; either is said to be the other program's doing,
// and the file stays as it was.
TEST_F(TempDir, FileThatAnotherProgramHoldsOpenIsSaidToBeInUse) {
  // No holder shares deletion, so every save fails with EBUSY. Reading fails only for the holder
  // that shares nothing.
  const std::string text = "a 0 \"\" \\\r\n";
  struct Holder {
    const char* name;
    DWORD share;
    bool readable;
  };
  for (const Holder& holder :
       {Holder{"shares nothing", 0, false}, Holder{"shares reading", FILE_SHARE_READ, true},
        Holder{"shares reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE, true}}) {
    SCOPED_TRACE(holder.name);
    WriteFile(file, text);
    LibraryFile library(file);
    LibraryTree tree;
    ASSERT_FALSE(library.Load(tree).error);
    tree.AddChild(nullptr, "b", MyData{"H2O", "", ""});
    const HANDLE other = ::CreateFileW(file.c_str(), GENERIC_READ, holder.share, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    LibraryTree reread;
    const LoadResult read = ReadLibraryFile(file, reread);
    if (holder.readable) {
      EXPECT_FALSE(read.error) << LibraryMessage(read.error);
    } else {
      EXPECT_EQ(read.error.code, LibraryErrorCode::kCannotRead);
      EXPECT_EQ(read.error.system_error, EBUSY);
    }
    const LibraryError saved = library.Save(tree);
    EXPECT_EQ(saved.code, LibraryErrorCode::kCannotWrite);
    EXPECT_EQ(saved.system_error, EBUSY);
    // The message carries the system's reason for EBUSY.
    EXPECT_NE(LibraryMessage(saved).find(SystemReason(EBUSY)), std::string::npos)
        << LibraryMessage(saved);
    ::CloseHandle(other);
    // After a refused save the file keeps its bytes, and the folder holds no leftover.
    EXPECT_EQ(ReadFile(file), text);
    EXPECT_EQ(Listing(dir), "Tavro.qdb");
    // Once the other program lets go, the save goes through.
    EXPECT_FALSE(library.Save(tree));
  }
}
#endif

TEST_F(TempDir, Utf8FileIsReadAsUtf8AndSavedInTheCodePageAfterABackup) {
  const std::string utf8 = "\xEF\xBB\xBF资料库 0 \"欢迎使用\" \\\r\n-水 H2O \"\" \\water\r\n";
  WriteFile(file, utf8);
  LibraryFile library(file);
  LibraryTree tree;
  const LoadResult loaded = library.Load(tree);
  // A UTF-8 file with a byte-order mark is marked as damage (utf8) but not as broken, and its
  // entries load in full.
  EXPECT_TRUE(loaded.damage.Any());
  EXPECT_TRUE(loaded.damage.utf8);
  EXPECT_FALSE(loaded.damage.Broken());
  EXPECT_EQ(Dump(tree),
            "0|" + kLibraryName + "|0|" + kWelcome + "||00\n1|" + kWater + "|H2O||water|11\n");
  ASSERT_FALSE(library.Save(tree));
  // The save first keeps the UTF-8 bytes as the .bak file. It then writes code page text, whose
  // first line equals kDefaultLibraryLine, and the reload finds no damage.
  EXPECT_EQ(ReadFile(dir / "Tavro.qdb.bak"), utf8);
  EXPECT_EQ(ReadFile(file),
            std::string(kDefaultLibraryLine) + "-" + kWater + " H2O \"\" \\water\r\n");
  EXPECT_FALSE(library.Load(tree).damage.Any());
}

TEST_F(TempDir, DamagedFileCanBeSaved) {
  // Cut off after the last entry's name, and a name of dashes only.
  WriteFile(file, "a 0 \"\" \\\r\n-- H2O \"\" \\\r\n-tail");
  LibraryFile library(file);
  LibraryTree tree;
  EXPECT_TRUE(library.Load(tree).damage.Any());
  const LibraryError error = library.Save(tree);
  ASSERT_FALSE(error) << LibraryMessage(error);
  // The dashes-only name comes back as kUnnamed one level down. The cut-off "-tail" is completed
  // with data 0, an empty memo and an empty word.
  EXPECT_EQ(ReadFile(file), "a 0 \"\" \\\r\n-" + kUnnamed + " H2O \"\" \\\r\n-tail 0 \"\" \\\r\n");
}

TEST_F(TempDir, DefaultEntryEvenWhenTheFileCannotBeCreated) {
  LibraryFile library(dir / "missing" / "Tavro.qdb");
  LibraryTree tree;
  // Even when the folder is missing, so the file cannot be created, the tree still gets the
  // welcome entry; created stays false.
  LoadResult loaded = library.Load(tree);
  EXPECT_EQ(loaded.error.code, LibraryErrorCode::kCannotCreate);
  EXPECT_FALSE(loaded.created);
  EXPECT_EQ(Dump(tree), "0|" + kLibraryName + "|0|" + kWelcome + "||00\n");
}

}  // namespace
}  // namespace tavro
