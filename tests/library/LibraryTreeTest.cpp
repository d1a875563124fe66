/*
 * Checks the entry tree of a library. A fixture builds a three-level sample of grouping entries
 * and data entries, and the tests drive LibraryTree's add, delete, swap, copy, move and sort calls
 * on it. Results are read back through Outline, a preorder name string, and ExpectConsistent,
 * which checks Row and Parent against every children list. FindEntry and LookupWord are tested as
 * forward preorder searches from a start entry. Further checks pin move semantics, const access
 * through static_asserts, and a 300000-deep chain that walking and destroying must get through
 * without recursion.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "library/LibraryTree.h"

namespace tavro {
namespace {

// A grouping record: data "0" is exactly what IsGroup accepts (see KindRule), with an empty word.
// MyData takes data, memo, word in that order, which Item reorders so callers give the word before
// the memo.
MyData Group(std::string memo = "") { return MyData{"0", std::move(memo), ""}; }
MyData Item(std::string data, std::string word = "", std::string memo = "") {
  return MyData{std::move(data), std::move(memo), std::move(word)};
}

// Names in preorder with one '-' per level, joined by spaces.
std::string Outline(const LibraryTree& tree) {
  // Level() is 0 for top-level entries, so A21 prints as "--A21". The space goes only between
  // names, so an empty tree gives an empty string.
  std::string out;
  tree.ForEach([&out](const LibraryEntry& e) {
    if (!out.empty()) out += ' ';
    out += std::string(static_cast<std::size_t>(e.Level()), '-') + e.Name();
  });
  return out;
}

// Row() and Parent() agree with the children lists everywhere.
void ExpectConsistent(const LibraryTree& tree) {
  // An explicit stack of parents, starting with nullptr, which ChildCount and Child take as the
  // top level. The stack keeps this check free of recursion. An ASSERT failure here returns only
  // from this helper, not from the calling test.
  std::vector<const LibraryEntry*> parents{nullptr};
  while (!parents.empty()) {
    const LibraryEntry* p = parents.back();
    parents.pop_back();
    for (int i = 0; i < tree.ChildCount(p); ++i) {
      const LibraryEntry* c = tree.Child(p, i);
      ASSERT_EQ(c->Row(), i) << c->Name();
      ASSERT_EQ(c->Parent(), p) << c->Name();
      parents.push_back(c);
    }
  }
}

// A          group
//   A1       H2O  \w
//   A2       group
//     A21    NaCl \salt
// B          group
//   B1       CO2  \w
//   B2       KCl  (no word)
// C          Fe   \fe
class SampleTree : public ::testing::Test {
 protected:
  // Top-level order A, B, C follows the call order, because AddChild appends to the end of the
  // parent's children.
  void SetUp() override {
    a = tree.AddChild(nullptr, "A", Group());
    a1 = tree.AddChild(a, "A1", Item("H2O", "w"));
    a2 = tree.AddChild(a, "A2", Group());
    a21 = tree.AddChild(a2, "A21", Item("NaCl", "salt"));
    b = tree.AddChild(nullptr, "B", Group());
    b1 = tree.AddChild(b, "B1", Item("CO2", "w"));
    b2 = tree.AddChild(b, "B2", Item("KCl"));
    c = tree.AddChild(nullptr, "C", Item("Fe", "fe"));
  }
  // Returns the first entry in preorder with the given name, or nullptr; the found check keeps
  // later duplicates from replacing it. The FindEntry cases use it to turn a start name into an
  // entry.
  LibraryEntry* Named(const std::string& name) {
    LibraryEntry* found = nullptr;
    tree.ForEach([&](LibraryEntry& e) {
      if (e.Name() == name && found == nullptr) found = &e;
    });
    return found;
  }
  LibraryTree tree;
  LibraryEntry *a, *a1, *a2, *a21, *b, *b1, *b2, *c;
};

TEST_F(SampleTree, PlacesAndKinds) {
  EXPECT_EQ(Outline(tree), "A -A1 -A2 --A21 B -B1 -B2 C");
  ExpectConsistent(tree);
  EXPECT_EQ(tree.TopLevelCount(), 3);
  EXPECT_EQ(tree.Size(), 8u);
  EXPECT_EQ(a21->Level(), 2);
  EXPECT_EQ(b2->PreviousSibling(), b1);
  EXPECT_EQ(b2->NextSibling(), nullptr);
  EXPECT_EQ(a->NextSibling(), b);
  EXPECT_EQ(a->PreviousSibling(), nullptr);
  EXPECT_TRUE(a->IsGroup());
  // The picture follows the kind: groups get kFolderPicture and data entries kBookPicture, for
  // both the image and the selected index.
  EXPECT_EQ(a->ImageIndex(), kFolderPicture);
  EXPECT_EQ(c->SelectedIndex(), kBookPicture);
  // Contains looks through all descendants, not only direct children: A contains its grandchild
  // A21, while its sibling A2 does not contain A1.
  EXPECT_TRUE(a->Contains(a21));
  EXPECT_FALSE(a2->Contains(a1));
  EXPECT_NE(a->Id(), a1->Id());
}

// Only the one-character string "0" makes a group. "00", "0 " with a trailing space, the empty
// string and the letter "O" all count as data. Every case is added at top level under the same
// name "x", so duplicate names are accepted.
TEST(KindRule, OnlyExactlyZeroIsAGroup) {
  struct Case {
    const char* data;
    bool group;
  } cases[] = {{"0", true},    {"00", false}, {"", false},
               {"H2O", false}, {"0 ", false}, {"O", false}};
  LibraryTree tree;
  for (const Case& k : cases) {
    LibraryEntry* e = tree.AddChild(nullptr, "x", Item(k.data));
    EXPECT_EQ(e->IsGroup(), k.group) << '"' << k.data << '"';
    EXPECT_EQ(e->ImageIndex(), k.group ? kFolderPicture : kBookPicture) << k.data;
    EXPECT_EQ(e->SelectedIndex(), e->ImageIndex());
  }
}

// One row of the search table: text is compared with the field chosen by mode, kind limits which
// entries may match, and expected is the found entry's name.
struct FindCase {
  const char* name;
  const char* start;  // "" for no start entry
  FindMode mode;
  const char* text;
  EntryKind kind;
  const char* expected;  // "" for none
};

class FindEntryTest : public SampleTree, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindEntryTest, Walk) {
  const FindCase& k = GetParam();
  // An empty start string gives a null start, and FindEntry then returns nullptr.
  const LibraryEntry* start = *k.start ? Named(k.start) : nullptr;
  const LibraryEntry* found = FindEntry(start, k.mode, k.text, k.kind);
  EXPECT_EQ(found ? found->Name() : std::string(), k.expected);
}

// The walk begins at the start's first child and goes on in preorder past the start's subtree into
// later top-level entries, never back to earlier ones. From A2, word "w" skips A21 and finds B1. A
// start with no children finds nothing, so A1 never reaches B1, and the start itself is never
// matched. Matching is exact and case-sensitive, an empty text matches B2's empty word, and a mode
// outside the three named ones matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindEntryTest,
    ::testing::Values(
        FindCase{"FirstMatchInPreorder", "A", FindMode::kByWord, "w", EntryKind::Data, "A1"},
        FindCase{"GoesOnPastTheSubtree", "A2", FindMode::kByWord, "w", EntryKind::Data, "B1"},
        FindCase{"NeverReachesEntriesBefore", "B", FindMode::kByName, "A1", EntryKind::Data, ""},
        FindCase{"StartEntrySkipped", "A2", FindMode::kByName, "A2", EntryKind::Group, ""},
        FindCase{"FirstTopLevelNeverMatched", "A", FindMode::kByName, "A", EntryKind::Group, ""},
        FindCase{"StartWithoutChildrenFindsNothing", "A1", FindMode::kByName, "B1", EntryKind::Data,
                 ""},
        FindCase{"NoStartFindsNothing", "", FindMode::kByName, "A1", EntryKind::Data, ""},
        FindCase{"KindFilterSkipsData", "A", FindMode::kByName, "A21", EntryKind::Group, ""},
        FindCase{"KindFilterSkipsGroups", "A", FindMode::kByName, "B", EntryKind::Data, ""},
        FindCase{"GroupByName", "A", FindMode::kByName, "B", EntryKind::Group, "B"},
        FindCase{"ByData", "A", FindMode::kByData, "CO2", EntryKind::Data, "B1"},
        FindCase{"ByWordDeep", "A", FindMode::kByWord, "salt", EntryKind::Data, "A21"},
        FindCase{"EmptyTextMatchesEmptyWord", "A", FindMode::kByWord, "", EntryKind::Data, "B2"},
        FindCase{"CaseSensitive", "A", FindMode::kByName, "a1", EntryKind::Data, ""},
        FindCase{"OtherModeComparesNothing", "A", static_cast<FindMode>(3), "A1", EntryKind::Data,
                 ""},
        FindCase{"GroupDataIsZero", "A", FindMode::kByData, "0", EntryKind::Group, "A2"}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return info.param.name; });

// LookupWord walks from the first top-level entry, so it sees A's subtree and the later top-level
// entries but never A itself. Two entries have word "w", and the preorder-first A1 wins, so its
// data "H2O" is returned.
TEST_F(SampleTree, LookupWordSearchesFromTheFirstTopLevelEntry) {
  EXPECT_EQ(LookupWord(tree, "salt"), "NaCl");
  EXPECT_EQ(LookupWord(tree, "fe"), "Fe");
  EXPECT_EQ(LookupWord(tree, "w"), "H2O");
  EXPECT_EQ(LookupWord(tree, "none"), std::nullopt);
  // A grouping node's word takes no part in lookups.
  a2->Record().Word = "grp";
  EXPECT_EQ(LookupWord(tree, "grp"), std::nullopt);
}

// An empty tree has no start. When the first top-level entry has no children the walk stops at
// once, so even the later top-level Y with word "o" is not found.
TEST(LookupWord, EmptyTreeOrChildlessFirstEntryFindsNothing) {
  LibraryTree tree;
  EXPECT_EQ(LookupWord(tree, ""), std::nullopt);
  tree.AddChild(nullptr, "X", Item("H2", "h"));
  tree.AddChild(nullptr, "Y", Item("O2", "o"));
  EXPECT_EQ(LookupWord(tree, "h"), std::nullopt);
  EXPECT_EQ(LookupWord(tree, "o"), std::nullopt);
}

TEST_F(SampleTree, AddSiblingAndDelete) {
  // AddSibling adds under the given entry's parent, at the end of its children. After C the new D
  // is top-level and last, and A3 lands at row 2 behind A2, not directly after A1.
  LibraryEntry* d = tree.AddSibling(c, "D", Item("S"));
  EXPECT_EQ(d->Parent(), nullptr);
  LibraryEntry* a3 = tree.AddSibling(a1, "A3", Group());
  EXPECT_EQ(a3->Parent(), a);
  EXPECT_EQ(a3->Row(), 2);
  EXPECT_EQ(Outline(tree), "A -A1 -A2 --A21 -A3 B -B1 -B2 C D");

  // Delete removes the entry with its whole subtree, so A21 goes with A2; DeleteChildren empties A
  // but keeps A itself.
  tree.Delete(a2);
  EXPECT_EQ(Outline(tree), "A -A1 -A3 B -B1 -B2 C D");
  tree.Delete(b);
  EXPECT_EQ(Outline(tree), "A -A1 -A3 C D");
  ExpectConsistent(tree);
  tree.DeleteChildren(a);
  EXPECT_EQ(Outline(tree), "A C D");
  tree.Delete(a);
  EXPECT_EQ(Outline(tree), "C D");
  ExpectConsistent(tree);
  tree.Clear();
  EXPECT_TRUE(tree.Empty());
  EXPECT_EQ(tree.First(), nullptr);
}

TEST_F(SampleTree, SwapExchangesNamesAndRecordsOnly) {
  // Moving the data entry A1 down past the grouping node A2.
  LibraryTree::SwapNameAndRecord(a1, a2);
  EXPECT_EQ(a1->Name(), "A2");
  EXPECT_TRUE(a1->IsGroup());
  EXPECT_EQ(a2->Name(), "A1");
  EXPECT_EQ(a2->Record(), Item("H2O", "w"));
  // Each place keeps its children and pictures.
  EXPECT_EQ(a2->ChildCount(), 1);
  EXPECT_EQ(a1->ChildCount(), 0);
  EXPECT_EQ(a2->ImageIndex(), kFolderPicture);
  EXPECT_EQ(a1->ImageIndex(), kBookPicture);
}

// CopySubtree(target, source) appends a copy of source's subtree at the end of target's children,
// here row 2 under B. It moves the records rather than copying them, leaving A2 and A21 with
// default MyData. The copies keep the names and the pictures set on the source, so deleting the
// emptied originals leaves only the copy.
TEST_F(SampleTree, CopySubtreeMovesRecordsIntoCopies) {
  a2->Record().Memo = "m";
  a2->SetPictures(kBookPicture, kBookPicture);  // pictures are copied as they are
  LibraryEntry* copy = tree.CopySubtree(b, a2);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), b);
  EXPECT_EQ(copy->Row(), 2);
  EXPECT_EQ(copy->Record(), Group("m"));
  EXPECT_EQ(copy->ImageIndex(), kBookPicture);
  EXPECT_EQ(copy->Child(0)->Record(), Item("NaCl", "salt"));
  EXPECT_EQ(a2->Record(), MyData{});
  EXPECT_EQ(a21->Record(), MyData{});
  tree.Delete(a2);
  EXPECT_EQ(Outline(tree), "A -A1 B -B1 -B2 -A2 --A21 C");
  ExpectConsistent(tree);
}

// MoveSubtree(source, target) relinks the existing entries, so the pointers a2 and a21 stay valid
// and the records are untouched. A21 stays at level 2 because C, like A, is top-level.
TEST_F(SampleTree, MoveSubtreeKeepsEntries) {
  ASSERT_TRUE(tree.MoveSubtree(a2, c));
  EXPECT_EQ(Outline(tree), "A -A1 B -B1 -B2 C -A2 --A21");
  EXPECT_EQ(a2->Parent(), c);
  EXPECT_EQ(a21->Level(), 2);
  EXPECT_EQ(a21->Record(), Item("NaCl", "salt"));
  ExpectConsistent(tree);
}

// A drop is refused onto the source itself, into its own subtree, or when either pointer is null.
// CopySubtree and MoveSubtree refuse the same cases and leave the tree unchanged. A descendant may
// drop onto its ancestor (A21 onto A) and an entry into a sibling's subtree (A1 onto A2).
TEST_F(SampleTree, DropIntoOwnSubtreeIsRefused) {
  struct Case {
    LibraryEntry* source;
    LibraryEntry* target;
  } refused[] = {{a, a}, {a, a2}, {a, a21}, {a2, a21}, {a, nullptr}, {nullptr, b}};
  for (const Case& k : refused) {
    EXPECT_FALSE(LibraryTree::CanDrop(k.source, k.target));
    EXPECT_EQ(tree.CopySubtree(k.target, k.source), nullptr);
    EXPECT_FALSE(tree.MoveSubtree(k.source, k.target));
  }
  EXPECT_EQ(Outline(tree), "A -A1 -A2 --A21 B -B1 -B2 C");
  EXPECT_TRUE(LibraryTree::CanDrop(a21, a));
  EXPECT_TRUE(LibraryTree::CanDrop(a1, a2));
}

// SortChildren orders only direct children by name, and the sort is stable: the two "a" entries
// keep their order, seen through the memo set on the first. The grandchildren z and y stay
// unsorted and travel with c, whose Row becomes 3. Passing nullptr sorts the top level.
TEST(SortChildren, OneLevelStable) {
  LibraryTree tree;
  LibraryEntry* top = tree.AddChild(nullptr, "top", Group());
  for (const char* name : {"c", "a", "b", "a"}) tree.AddChild(top, name, Item(name));
  LibraryEntry* c = top->Child(0);
  tree.AddChild(c, "z", Item("1"));
  tree.AddChild(c, "y", Item("2"));
  top->Child(1)->Record().Memo = "first a";
  tree.SortChildren(top, [](const std::string& x, const std::string& y) { return x < y; });
  EXPECT_EQ(Outline(tree), "top -a -a -b -c --z --y");
  EXPECT_EQ(top->Child(0)->Record().Memo, "first a");
  EXPECT_EQ(c->Row(), 3);
  ExpectConsistent(tree);
  tree.AddChild(nullptr, "alpha", Group());
  tree.SortChildren(nullptr, [](const std::string& x, const std::string& y) { return x < y; });
  EXPECT_EQ(tree.First()->Name(), "alpha");
}

// A move hands over the entry objects themselves, so pointers taken earlier stay valid. The
// moved-from tree is empty and can be filled again, and move assignment replaces the target's own
// entries ("again" is gone). Both moves must be noexcept.
TEST(LibraryTreeMove, TakesTheEntriesWithoutCopying) {
  LibraryTree tree;
  LibraryEntry* a = tree.AddChild(nullptr, "a", Group());
  tree.AddChild(a, "b", Item("b"));
  LibraryTree moved = std::move(tree);
  EXPECT_TRUE(tree.Empty());
  EXPECT_EQ(moved.First(), a) << "the entries themselves move";
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(a->FirstChild()->Parent(), a);
  tree.AddChild(nullptr, "again", Group());  // the moved-from tree stays usable
  EXPECT_EQ(Outline(tree), "again");
  tree = std::move(moved);
  EXPECT_EQ(Outline(tree), "a -b");
  EXPECT_TRUE(moved.Empty());
  static_assert(std::is_nothrow_move_constructible_v<LibraryTree>);
  static_assert(std::is_nothrow_move_assignable_v<LibraryTree>);
}

// A const tree hands out only const entries.
static_assert(
    std::is_same_v<decltype(std::declval<const LibraryTree&>().First()), const LibraryEntry*>);
static_assert(
    std::is_same_v<decltype(std::declval<const LibraryEntry&>().Parent()), const LibraryEntry*>);
static_assert(
    std::is_same_v<decltype(std::declval<const LibraryEntry&>().Child(0)), const LibraryEntry*>);
// FindEntry returns a const entry, so a search cannot yield a mutable entry.
static_assert(std::is_same_v<decltype(FindEntry(nullptr, FindMode::kByName, "", EntryKind::Data)),
                             const LibraryEntry*>);

// Each entry is the only child of the one before, making a chain 300000 deep. FindEntry walks it
// all without a match, and the move and the final destruction run over the same depth.
TEST(LibraryTreeDepth, VeryDeepTreeWalksAndDiesWithoutRecursion) {
  LibraryTree tree;
  LibraryEntry* e = nullptr;
  for (int i = 0; i < 300000; ++i) e = tree.AddChild(e, "n", Group());
  EXPECT_EQ(tree.Size(), 300000u);
  EXPECT_EQ(FindEntry(tree.First(), FindMode::kByName, "none", EntryKind::Data), nullptr);
  LibraryTree moved = std::move(tree);
  EXPECT_TRUE(tree.Empty());
  EXPECT_EQ(moved.Size(), 300000u);
}

}  // namespace
}  // namespace tavro
