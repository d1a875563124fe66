/*
 * Exercises EditEntry, the decision the entry dialog makes before the library changes, on a
 * fixture tree of seven entries, and the mode captions and FieldsOf. Each table-driven test builds
 * EntryFields with Fields, picks the selected entry (by name through Named in the first test, by
 * pointer to member in the others) and checks the refusal, its text and title, whether the dialog
 * closes, the question left for the caller, and the record to store. The fixture is rebuilt for
 * each test, and one test checks that the tree still has its seven entries after every decision.
 */
#include <gtest/gtest.h>

#include <string>

#include "library/EditEntry.h"
#include "messages/LibraryMessages.h"

namespace tavro {
namespace {

// 资料库 > 酸 > (硫酸 ls, 盐酸 yx), 水 water, 气体 > 氧气 o; plain ASCII names
// stand for the Chinese ones.
class EditEntryTest : public ::testing::Test {
 public:
  // Entries whose Data is "0" are nodes and the others are data entries, as FieldsOf shows at the
  // end. The words ls, yx and water sit on data entries, so the word-clash rows run into them; gas
  // sits on the gases node, and a data entry may reuse it.
  void SetUp() override {
    root = tree.AddChild(nullptr, "lib", MyData{"0", "welcome", ""});
    acids = tree.AddChild(root, "acids", MyData{"0", "", ""});
    sulfuric = tree.AddChild(acids, "sulfuric", MyData{"H2SO4", "strong", "ls"});
    hydrochloric = tree.AddChild(acids, "hydrochloric", MyData{"HCl", "", "yx"});
    water = tree.AddChild(root, "water", MyData{"H2O", "", "water"});
    gases = tree.AddChild(root, "gases", MyData{"0", "", "gas"});
    oxygen = tree.AddChild(gases, "oxygen", MyData{"O2", "", "o"});
  }

  // Turns a row's selected name into the first entry in ForEach order with that name. The empty
  // name, and any name not in the tree, gives nullptr, which is how rows reach kNoSelection.
  LibraryEntry* Named(const std::string& name) {
    if (name.empty()) return nullptr;
    LibraryEntry* found = nullptr;
    tree.ForEach([&](LibraryEntry& e) {
      // The !found test keeps the first match if two entries share a name.
      if (!found && e.Name() == name) found = &e;
    });
    return found;
  }

  // Takes the four fields in name, data, memo, word order. data_kind defaults to true, so a row
  // passes false only when it asks for the node kind.
  static EntryFields Fields(std::string name, std::string data, std::string memo, std::string word,
                            bool data_kind = true) {
    EntryFields f;
    f[EntryField::kName] = std::move(name);
    f[EntryField::kData] = std::move(data);
    f[EntryField::kMemo] = std::move(memo);
    f[EntryField::kWord] = std::move(word);
    f.data_kind = data_kind;
    return f;
  }

  LibraryTree tree;
  // The entries SetUp made; the later tables choose among them by pointer to member.
  LibraryEntry *root, *acids, *sulfuric, *hydrochloric, *water, *gases, *oxygen;
};

// Every refusal of the dialog, in the order in which they are tested: each
// row also meets the conditions of the refusals below it, so a row passes
// only when its refusal is tested first.
TEST_F(EditEntryTest, RefusalsInTheirOrder) {
  // selected is a name resolved by Named. In the table, closes is true for exactly the kNotFound
  // and kTopLevel rows, and false for the rows that keep the dialog open.
  struct Case {
    const char* name;
    EditMode mode;
    const char* selected;
    EntryFields fields;
    EditRefusal refusal;
    const char* text;
    bool closes;
  };
  // Each row's fields also break rules checked later. For example, the first row has no selection
  // either, and the empty-name row also has whitespace in its data and a quote in its memo. Only
  // the order of the checks decides which refusal is reported. A memo alone gives find nothing to
  // search for.
  const Case cases[] = {
      {"find with nothing to search before no selection", EditMode::kFind, "",
       Fields("", "", "memo", "", true), EditRefusal::kNothingToFind, "不能为空！", false},
      {"find without a selected entry", EditMode::kFind, "", Fields("water", "", "", ""),
       EditRefusal::kNoSelection, "请先在资料库中选择一项！", false},
      {"find from an entry without children", EditMode::kFind, "sulfuric",
       Fields("hydrochloric", "", "", ""), EditRefusal::kNotFound, "不存在！", true},
      {"find by name passes over data entries with the node kind", EditMode::kFind, "lib",
       Fields("water", "", "", "", false), EditRefusal::kNotFound, "不存在！", true},
      {"add without a selected entry", EditMode::kAdd, "", Fields("", "0", "", ""),
       EditRefusal::kNoSelection, "请先在资料库中选择一项！", false},
      {"add on a top-level entry before data 0", EditMode::kAdd, "lib", Fields("", "0", "", ""),
       EditRefusal::kTopLevel, "不能修改根结点！", true},
      {"modify a top-level entry", EditMode::kModify, "lib", Fields("x", "H2", "", ""),
       EditRefusal::kTopLevel, "不能修改根结点！", true},
      {"data 0 before an empty name", EditMode::kNew, "acids", Fields("", "0", "", "ls"),
       EditRefusal::kDataZero, "数据不能为0！", false},
      {"empty data before an empty name", EditMode::kNew, "acids", Fields("", "", "", "ls"),
       EditRefusal::kDataEmpty, "数据不能为空！", false},
      {"empty name before field faults", EditMode::kAdd, "water", Fields("", "a b", "\"", "ls"),
       EditRefusal::kNameEmpty, "名称不能为空！", false},
      {"name outside the code page first", EditMode::kAdd, "water",
       [] {
         // Only the flag produces the code-page refusal, since "a?b" by itself would pass. The
         // flag is set on field 0, the name, and the refusal wins over the whitespace in the data.
         EntryFields f = Fields("a?b", "a b", "", "ls");
         f.outside_code_page[0] = true;
         return f;
       }(),
       EditRefusal::kFieldFault, "名称不能含有GBK（GB2312）字符集以外的字符！", false},
      {"whitespace in the name", EditMode::kAdd, "water", Fields("a b", "a b", "", "ls"),
       EditRefusal::kFieldFault, "名称不能含有空白字符！", false},
      {"leading dash", EditMode::kAdd, "water", Fields("-a", "a b", "", "ls"),
       EditRefusal::kFieldFault, "名称不能以“-”开头！", false},
      {"whitespace in the data", EditMode::kAdd, "water", Fields("a", "a\tb", "\"", "ls"),
       EditRefusal::kFieldFault, "数据不能含有空白字符！", false},
      {"quote in the memo", EditMode::kAdd, "water", Fields("a", "H2", "a\"b", "l s"),
       EditRefusal::kFieldFault, "备注不能含有双引号！", false},
      {"backslash in the word", EditMode::kAdd, "water", Fields("a", "H2", "", "l\\"),
       EditRefusal::kFieldFault, "快捷字符不能含有反斜杠“\\”！", false},
      {"word of another data entry", EditMode::kAdd, "water", Fields("x", "H2", "", "ls"),
       EditRefusal::kWordTaken, "此快捷字符已存在！", false},
      {"modify taking another's word", EditMode::kModify, "hydrochloric",
       Fields("hydrochloric", "HCl", "", "ls"), EditRefusal::kWordTaken, "此快捷字符已存在！",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Named("") gives nullptr, so rows with an empty selected name run with no selection.
    const EditDecision d = EditEntry(tree, Named(c.selected), c.mode, c.fields);
    EXPECT_EQ(d.refusal, c.refusal);
    EXPECT_EQ(EditRefusalText(d), c.text);
    // Only kNotFound carries the result title; every other refusal carries the warning title.
    EXPECT_EQ(EditRefusalTitle(d.refusal), c.refusal == EditRefusal::kNotFound ? "结果" : "警告");
    EXPECT_EQ(d.ClosesDialog(), c.closes);
    // A refusal never comes with a question.
    EXPECT_EQ(d.question, EditQuestion::kNone);
  }
}

// Accepted edits. Every row expects no refusal and a closed dialog, the question the caller must
// still ask before an entry switches between data and node, the name passed through unchanged, and
// the record EditEntry builds to store.
TEST_F(EditEntryTest, WhatToStoreAndWhichQuestion) {
  struct Case {
    const char* name;
    EditMode mode;
    // A pointer to a fixture member, resolved in the loop with this->*selected.
    LibraryEntry* EditEntryTest::*selected;
    EntryFields fields;
    EditQuestion question;
    // The expected record, in Data, Memo, Word order. A node's record keeps Data "0" and an empty
    // Word whatever the dialog's data and word say; a data entry keeps what was typed.
    MyData record;
  };
  // kNew under the data entry water gives kDataToNode, while kNew under root, a node, asks
  // nothing. Modifying sulfuric with its own word ls is no clash, unlike the first test's row
  // where hydrochloric takes ls.
  const Case cases[] = {
      {"new under a node",
       EditMode::kNew,
       &EditEntryTest::acids,
       Fields("n", "HNO3", "m", "xs"),
       EditQuestion::kNone,
       {"HNO3", "m", "xs"}},
      {"a node keeps no data and no word",
       EditMode::kNew,
       &EditEntryTest::acids,
       Fields("n", "0", "m", "ls", false),
       EditQuestion::kNone,
       {"0", "m", ""}},
      {"new on a data entry asks",
       EditMode::kNew,
       &EditEntryTest::water,
       Fields("n", "D2O", "", ""),
       EditQuestion::kDataToNode,
       {"D2O", "", ""}},
      {"new on a top-level entry",
       EditMode::kNew,
       &EditEntryTest::root,
       Fields("n", "H", "", ""),
       EditQuestion::kNone,
       {"H", "", ""}},
      {"a word only a node carries",
       EditMode::kAdd,
       &EditEntryTest::oxygen,
       Fields("n", "N2", "", "gas"),
       EditQuestion::kNone,
       {"N2", "", "gas"}},
      {"modify keeps its own word",
       EditMode::kModify,
       &EditEntryTest::sulfuric,
       Fields("s", "H2SO4", "", "ls"),
       EditQuestion::kNone,
       {"H2SO4", "", "ls"}},
      {"modify node to data asks",
       EditMode::kModify,
       &EditEntryTest::acids,
       Fields("a", "HX", "", ""),
       EditQuestion::kNodeToData,
       {"HX", "", ""}},
      {"modify data to node asks",
       EditMode::kModify,
       &EditEntryTest::water,
       Fields("w", "", "", "", false),
       EditQuestion::kDataToNode,
       {"0", "", ""}},
      // The field checks go by character: 81 5C is one character, not a backslash.
      {"word with a second byte 0x5C",
       EditMode::kAdd,
       &EditEntryTest::water,
       Fields("\x81\x5C", "H2", "", "\x81\x5C"),
       EditQuestion::kNone,
       {"H2", "", "\x81\x5C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EditDecision d = EditEntry(tree, this->*c.selected, c.mode, c.fields);
    EXPECT_EQ(d.refusal, EditRefusal::kNone);
    EXPECT_TRUE(d.ClosesDialog());
    EXPECT_EQ(d.question, c.question);
    EXPECT_EQ(d.name, c.fields[EntryField::kName]);
    EXPECT_EQ(d.record, c.record);
  }
  // After all rows, Size still counts the seven entries of SetUp, so no decision added or removed
  // an entry.
  EXPECT_EQ(tree.Size(), 7u) << "deciding changes nothing";
}

// Find searches by the first non-empty field among name, data and word; the memo plays no part.
// data_kind decides whether data entries or nodes are matched. A search from acids reaches water
// outside acids' subtree. In contrast, the first test's search from sulfuric, an entry with no
// children, is refused with kNotFound.
TEST_F(EditEntryTest, FindChoosesTheFirstFilledFieldAndTheKind) {
  struct Case {
    const char* name;
    LibraryEntry* EditEntryTest::*start;
    EntryFields fields;
    LibraryEntry* EditEntryTest::*found;
  };
  const Case cases[] = {
      {"by name", &EditEntryTest::root, Fields("oxygen", "H2O", "", "ls"), &EditEntryTest::oxygen},
      {"by data when the name is empty", &EditEntryTest::root, Fields("", "H2O", "", "ls"),
       &EditEntryTest::water},
      {"by word last", &EditEntryTest::root, Fields("", "", "", "yx"),
       &EditEntryTest::hydrochloric},
      {"nodes with the node kind", &EditEntryTest::root, Fields("gases", "", "", "", false),
       &EditEntryTest::gases},
      {"on past the start's subtree", &EditEntryTest::acids, Fields("water", "", "", ""),
       &EditEntryTest::water},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EditDecision d = EditEntry(tree, this->*c.start, EditMode::kFind, c.fields);
    EXPECT_EQ(d.refusal, EditRefusal::kNone);
    EXPECT_EQ(d.found, this->*c.found);
  }
}

// After Clear nothing can be selected. kNew with no selection is still accepted, so a first entry
// can be made, while kAdd keeps asking for a selection.
TEST_F(EditEntryTest, EmptiedLibraryStartsAgainWithNew) {
  tree.Clear();
  EXPECT_EQ(EditEntry(tree, nullptr, EditMode::kNew, Fields("n", "0", "", "", false)).refusal,
            EditRefusal::kNone);
  EXPECT_EQ(EditEntry(tree, nullptr, EditMode::kAdd, Fields("n", "0", "", "", false)).refusal,
            EditRefusal::kNoSelection);
}

TEST(EditEntry, CaptionsAndFieldsOfAnEntry) {
  EXPECT_EQ(EditModeCaption(EditMode::kNew), "新建");
  EXPECT_EQ(EditModeCaption(EditMode::kAdd), "添加");
  EXPECT_EQ(EditModeCaption(EditMode::kModify), "修改");
  EXPECT_EQ(EditModeCaption(EditMode::kFind), "查找");
  LibraryTree tree;
  const LibraryEntry* group = tree.AddChild(nullptr, "g", MyData{"0", "m", "w"});
  const LibraryEntry* data = tree.AddChild(nullptr, "d", MyData{"H2", "n", "v"});
  // The group has Data "0", so it shows as a node: its data and word fields are empty and its memo
  // is kept. The data entry shows all four fields as stored.
  const EntryFields g = FieldsOf(*group);
  EXPECT_FALSE(g.data_kind);
  EXPECT_EQ(g.text, (std::array<std::string, 4>{"g", "", "m", ""}));
  const EntryFields d = FieldsOf(*data);
  EXPECT_TRUE(d.data_kind);
  EXPECT_EQ(d.text, (std::array<std::string, 4>{"d", "H2", "n", "v"}));
}

}  // namespace
}  // namespace tavro
