// The starter library that a new user's library begins with: it reads cleanly
// as the program's own file, every formula is one the balancer and the
// masses read, every shortcut word is its own, and the reactions written
// with its words balance.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "LibraryTesting.h"
#include "engine/Balance.h"
#include "engine/Masses.h"
#include "library/FieldCheck.h"
#include "library/LibraryText.h"
#include "library/LibraryWords.h"
#include "notation/Normalize.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

class StarterLibrary : public testing::Test {
 protected:
  void SetUp() override {
    text = ReadFile(TAVRO_STARTER_LIBRARY);
    ASSERT_FALSE(text.empty()) << TAVRO_STARTER_LIBRARY;
    damage = ParseLibrary(text, tree);
  }
  std::string text;
  LibraryTree tree;
  LibraryDamage damage;
};

TEST_F(StarterLibrary, ReadsAsTheProgramsOwnFile) {
  EXPECT_FALSE(damage.Any()) << "damaged or not code page 936";
  EXPECT_EQ(text.substr(0, kDefaultLibraryLine.size()), kDefaultLibraryLine);
  std::size_t groups = 0;
  std::size_t formulas = 0;
  tree.ForEach([&](const LibraryEntry& entry) {
    EXPECT_FALSE(CheckEntry(entry)) << entry.Name();
    (IsGroupData(entry.Record().Data) ? groups : formulas) += 1;
  });
  EXPECT_GE(formulas, 140u);
  EXPECT_GE(groups, 6u);
  // What the program writes back is what it read.
  std::string written;
  ASSERT_EQ(FormatLibrary(tree, written), nullptr);
  LibraryTree again;
  EXPECT_FALSE(ParseLibrary(written, again).Any());
  EXPECT_EQ(Dump(again), Dump(tree));
}

// Each formula balances against itself and has a molar mass: its symbols are
// elements with standard atomic weights, its counts and brackets read. Each
// shortcut word is made of small letters and used once.
TEST_F(StarterLibrary, EveryFormulaIsOneTheEngineReads) {
  std::set<std::string> words;
  tree.ForEach([&](const LibraryEntry& entry) {
    const MyData& record = entry.Record();
    if (IsGroupData(record.Data)) return;
    const std::string identity = record.Data + "=" + record.Data;
    BalanceResult result;
    EXPECT_EQ(BalanceEquation(identity, result), BalanceCode::kBalanced) << record.Data;
    EXPECT_EQ(result.CoefficientText, "1 1") << record.Data;
    EquationMasses masses;
    ASSERT_TRUE(WeighEquation(identity, masses)) << record.Data;
    EXPECT_TRUE(masses.leftTotal.has_value()) << record.Data;
    EXPECT_FALSE(record.Word.empty()) << entry.Name();
    EXPECT_EQ(record.Word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos)
        << record.Word;
    EXPECT_TRUE(words.insert(record.Word).second) << "used twice: " << record.Word;
  });
}

// Reactions of the senior-high course written with the starter's words, the
// help page's Zn+\ls\=ZnSO4+H2 first.
TEST_F(StarterLibrary, ReactionsWrittenWithItsWordsBalance) {
  struct Row {
    const char* input;
    const char* coefficients;
  };
  const Row rows[] = {
      {"Zn+\\ls\\=ZnSO4+H2", "1 1 1 1"},
      {"\\gmsj\\=\\msj\\+\\eyhm\\+\\yq\\", "2 1 1 1"},
      {"\\lvsj\\=\\lhj\\+\\yq\\", "2 2 3"},
      {"\\tsg\\+\\ys\\=\\lhg\\+\\s\\+\\eyht\\", "1 2 1 1 1"},
      {"\\jw\\+\\yq\\=\\eyht\\+\\s\\", "1 2 1 2"},
      {"\\yc\\+\\yq\\=\\eyht\\+\\s\\", "1 3 2 3"},
      {"\\ptt\\+\\yq\\=\\eyht\\+\\s\\", "1 6 6 6"},
      {"Cu+\\xs\\=\\xst\\+\\yyhd\\+\\s\\", "3 8 3 2 4"},
      {"\\eyhd\\+\\s\\=\\xs\\+\\yyhd\\", "3 1 2 1"},
      {"\\gyhn\\+\\eyht\\=\\tsn\\+\\yq\\", "2 2 2 1"},
      {"\\qyhn\\+\\ls\\=\\lsn\\+\\s\\", "2 1 1 2"},
      {"\\yis\\+\\yc\\=\\ysyz\\+\\s\\", "1 1 1 1"},
      {"\\yx\\+\\x\\=\\exyw\\", "1 1 1"},
      {"\\lq\\+\\qyhn\\=\\lhn\\+\\clsn\\+\\s\\", "1 2 1 1 1"},
  };
  const LibraryWords words(tree);
  for (const Row& row : rows) {
    std::vector<std::string> unknown;
    const std::string normalized =
        NormalizeEquation(row.input, NormalizeMode::kBalance, nullptr, &words, &unknown);
    EXPECT_TRUE(unknown.empty()) << row.input;
    BalanceResult result;
    ASSERT_EQ(BalanceEquation(normalized, result), BalanceCode::kBalanced) << normalized;
    EXPECT_EQ(result.CoefficientText, row.coefficients) << normalized;
  }
}

// Small libraries of the starter's entries, as the program saves them and as
// a text editor saves them in UTF-8 without a byte-order mark (about one in
// five such files is also well-formed code page 936): each reads as written.
TEST_F(StarterLibrary, SmallLibrariesReadInTheEncodingTheyWereWrittenIn) {
  std::vector<const LibraryEntry*> entries;
  tree.ForEach([&](const LibraryEntry& entry) {
    if (entry.Parent() != nullptr) entries.push_back(&entry);
  });
  std::mt19937 random(2026);
  std::uniform_int_distribution<std::size_t> pick(0, entries.size() - 1);
  int misread_cp936 = 0;
  int misread_utf8 = 0;
  int ambiguous = 0;
  for (int size = 1; size <= 20; ++size) {
    for (int sample = 0; sample < 150; ++sample) {
      LibraryTree small;
      for (int i = 0; i < size; ++i) {
        const LibraryEntry* e = entries[pick(random)];
        small.AddChild(nullptr, e->Name() + std::to_string(i), e->Record());
      }
      std::string cp936;
      ASSERT_EQ(FormatLibrary(small, cp936), nullptr);
      const std::string utf8 = Cp936ToUtf8(cp936);
      if (IsCp936Text(utf8)) ++ambiguous;
      LibraryTree read;
      const LibraryDamage as_saved = ParseLibrary(cp936, read);
      if (as_saved.Any() || Dump(read) != Dump(small)) ++misread_cp936;
      const LibraryDamage as_edited = ParseLibrary(utf8, read);
      if (!as_edited.utf8 || as_edited.Broken() || Dump(read) != Dump(small)) ++misread_utf8;
    }
  }
  EXPECT_GT(ambiguous, 0);
  EXPECT_EQ(misread_cp936, 0);
  EXPECT_EQ(misread_utf8, 0) << "of " << ambiguous << " UTF-8 files also well-formed code page 936";
}

}  // namespace
}  // namespace tavro
