/*
 * Checks how HelpPage and InstalledDataFolder, given the executable's folder, find the help page
 * and the installed data folder, inside a temporary prefix with usr/bin. Each LayoutCase creates
 * placeholder pages and then compares both results with the case. Paths in a case begin with bin/
 * or data/, and Place maps them to the executable folder or to the data folder reached through
 * kDataFolderFromExecutable. A second test adds English pages one at a time to show the order of
 * choice for each language.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "LibraryTesting.h"
#include "library/InstallLayout.h"

namespace {

namespace fs = std::filesystem;
using tavro::HelpPage;
using tavro::InstalledDataFolder;
using tavro::kDataFolderFromExecutable;

// A prefix in a temporary folder with its "bin" folder; the cases put files
// beside the executable ("bin/...") or in the installed data folder ("data/...").
struct LayoutCase {
  const char* name;
  std::vector<std::string> files;
  // In every case, this is true exactly when the data folder holds some file, a library file being
  // enough.
  bool installed;
  std::string help;  // expected page, written the same way
};

// gtest prints a failing parameter through this, so a failure shows the case's name.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class InstallLayout : public testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override {
    root = tavro::MakeTempFolder("tavro-layout-");
    ASSERT_FALSE(root.empty());
    bin = root / "usr" / "bin";
    // lexically_normal lets the expected folder compare equal, path for path, with the result of
    // InstalledDataFolder, without steps such as "..".
    data = (bin / kDataFolderFromExecutable).lexically_normal();
    fs::create_directories(bin);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps cleanup from throwing in TearDown.
    fs::remove_all(root, ec);
  }
  fs::path Place(const std::string& file) const {
    const auto slash = file.find('/');
    // A name without '/' gives npos: substr(0, npos) is then the whole name, which is not "bin",
    // and npos + 1 wraps to 0, so the whole name is placed under data.
    return (file.substr(0, slash) == "bin" ? bin : data) / file.substr(slash + 1);
  }
  void Make(const std::string& file) const {
    const fs::path path = Place(file);
    // Parent folders come first, because most cases put pages inside help/.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "<html></html>\n";
  }

  fs::path root, bin, data;
};

TEST_P(InstallLayout, HelpAndDataFolder) {
  const LayoutCase& c = GetParam();
  for (const std::string& file : c.files) Make(file);
  if (c.installed) {
    ASSERT_TRUE(InstalledDataFolder(bin).has_value());
    EXPECT_EQ(*InstalledDataFolder(bin), data);
  } else {
    EXPECT_FALSE(InstalledDataFolder(bin).has_value());
  }
  // A help path is expected even when nothing exists: NothingAnywhere expects bin/help/index.html.
  EXPECT_EQ(HelpPage(bin), Place(c.help));
}

// A page beside the executable comes before one in the data folder, the .chm comes before
// help/index.html, and a help folder counts only when it holds index.html.
INSTANTIATE_TEST_SUITE_P(
    Folders, InstallLayout,
    testing::Values(
        LayoutCase{"BuildFolder", {"bin/help/index.html"}, false, "bin/help/index.html"},
        LayoutCase{"ChmBesideComesFirst",
                   {"bin/Tavro.chm", "bin/help/index.html"},
                   false,
                   "bin/Tavro.chm"},
        LayoutCase{"Installed", {"data/help/index.html"}, true, "data/help/index.html"},
        LayoutCase{"HelpBesideWinsOverThePrefix",
                   {"bin/help/index.html", "data/help/index.html"},
                   true,
                   "bin/help/index.html"},
        LayoutCase{"InstalledWithoutHelpNamesTheFolderBeside",
                   {"data/Tavro.qdb"},
                   true,
                   "bin/help/index.html"},
        LayoutCase{"NothingAnywhere", {}, false, "bin/help/index.html"},
        LayoutCase{"HelpFolderWithoutPageIsNoHelp",
                   {"bin/help/other.html", "data/help/index.html"},
                   true,
                   "data/help/index.html"}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The English page where there is one, beside the program before the
// prefix; the Chinese page (or the help file) otherwise.
TEST_F(InstallLayout, EnglishHelpWhereThereIsOne) {
  using tavro::Language;
  Make("bin/Tavro.chm");
  Make("data/help/index.html");
  // There is no English page yet, so English falls back to the .chm beside the program, ahead of
  // the Chinese page in data.
  EXPECT_EQ(HelpPage(bin, Language::kEnglish), Place("bin/Tavro.chm"));
  Make("data/help/index.en.html");
  // An English page in data beats the .chm for English only; Chinese still gets the .chm.
  EXPECT_EQ(HelpPage(bin, Language::kEnglish), Place("data/help/index.en.html"));
  EXPECT_EQ(HelpPage(bin, Language::kChinese), Place("bin/Tavro.chm"));
  Make("bin/help/index.en.html");
  EXPECT_EQ(HelpPage(bin, Language::kEnglish), Place("bin/help/index.en.html"));
}

TEST(InstallLayoutFolder, EmptyExecutableFolderIsNotInstalled) {
  // An empty executable path never counts as installed.
  EXPECT_FALSE(InstalledDataFolder(fs::path()).has_value());
}

}  // namespace
