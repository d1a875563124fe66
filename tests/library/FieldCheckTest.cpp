#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "library/FieldCheck.h"
#include "library/LibraryTree.h"
#include "messages/LibraryMessages.h"

namespace tavro {
namespace {

constexpr TextFault kOk = TextFault::kNone;
constexpr TextFault kEmpty = TextFault::kEmpty;
constexpr TextFault kSpace = TextFault::kWhitespace;

struct FieldCase {
  const char* name;
  std::string text;
  TextFault name_fault, data_fault, memo_fault, word_fault;
  // The Word as the file writer checks it; the same as word_fault unless given.
  std::optional<TextFault> file_word_fault = std::nullopt;
};

class FieldCheckTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldCheckTest, EachField) {
  const FieldCase& k = GetParam();
  EXPECT_EQ(CheckField(EntryField::kName, k.text), k.name_fault);
  EXPECT_EQ(CheckField(EntryField::kData, k.text), k.data_fault);
  EXPECT_EQ(CheckField(EntryField::kMemo, k.text), k.memo_fault);
  EXPECT_EQ(CheckField(EntryField::kWord, k.text), k.word_fault);
  // The file holds what an entry may hold, and a Word's backslash besides.
  EXPECT_EQ(CheckField(EntryField::kName, k.text, FieldUse::kFile), k.name_fault);
  EXPECT_EQ(CheckField(EntryField::kData, k.text, FieldUse::kFile), k.data_fault);
  EXPECT_EQ(CheckField(EntryField::kMemo, k.text, FieldUse::kFile), k.memo_fault);
  EXPECT_EQ(CheckField(EntryField::kWord, k.text, FieldUse::kFile),
            k.file_word_fault.value_or(k.word_fault));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldCheckTest,
    ::testing::Values(
        FieldCase{"Plain", "H2O", kOk, kOk, kOk, kOk},
        FieldCase{"Empty", "", kEmpty, kEmpty, kOk, kOk},
        FieldCase{"Space", "a b", kSpace, kSpace, kOk, kSpace},
        FieldCase{"Tab", "a\tb", kSpace, kSpace, kOk, kSpace},
        FieldCase{"LineEnd", "a\r\n", kSpace, kSpace, kOk, kSpace},
        FieldCase{"FormFeedAndVerticalTab", "\f\v", kSpace, kSpace, kOk, kSpace},
        FieldCase{"LeadingDash", "-a", TextFault::kLeadingDash, kOk, kOk, kOk},
        FieldCase{"InnerDash", "a-b", kOk, kOk, kOk, kOk},
        FieldCase{"DoubleQuote", "a\"b", kOk, kOk, TextFault::kDoubleQuote, kOk},
        FieldCase{"Backslash", "a\\", kOk, kOk, kOk, TextFault::kBackslash, kOk},
        FieldCase{"SpaceBeforeBackslash", "a \\", kSpace, kSpace, kOk, kSpace},
        // A1A1 is the wide space: a character, not whitespace.
        FieldCase{"Chinese", "\xD7\xCA\xA1\xA1", kOk, kOk, kOk, kOk},
        // 乗 俓 刓: their second bytes are 0x5C, the value of a backslash.
        FieldCase{"SecondByteIsBackslash", "\x81\x5C\x82\x5C\x84\x5C", kOk, kOk, kOk, kOk},
        FieldCase{"BackslashAfterChinese", "\x81\x5C\\", kOk, kOk, kOk, TextFault::kBackslash, kOk},
        // A lone first byte at the end is no character pair.
        FieldCase{"LoneFirstByteAtEnd", "a\x81", kOk, kOk, kOk, kOk},
        // 0x7F never ends a double-byte character, so the backslash after it is one.
        FieldCase{"NoPairWithDelete", "\x81\x7F\\", kOk, kOk, kOk, TextFault::kBackslash, kOk},
        // 0x22 is below every second byte: a quote after a first byte is a quote.
        FieldCase{"QuoteAfterFirstByte", "\x81\"", kOk, kOk, TextFault::kDoubleQuote, kOk}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

TEST(CheckEntry, FirstFaultInFieldOrder) {
  LibraryTree tree;
  LibraryEntry* ok = tree.AddChild(nullptr, "a", MyData{"H2O", "memo", "w\\x"});
  EXPECT_FALSE(CheckEntry(*ok)) << "the file holds a word's backslash";
  LibraryEntry* bad = tree.AddChild(nullptr, "b c", MyData{"", "\"", "w x"});
  EntryFault fault = CheckEntry(*bad);
  EXPECT_EQ(fault.field, EntryField::kName);
  EXPECT_EQ(fault.fault, kSpace);
  bad->SetName("b");
  fault = CheckEntry(*bad);
  EXPECT_EQ(fault.field, EntryField::kData);
  EXPECT_EQ(fault.fault, kEmpty);
  bad->Record().Data = "0";
  fault = CheckEntry(*bad);
  EXPECT_EQ(fault.field, EntryField::kMemo);
  bad->Record().Memo.clear();
  fault = CheckEntry(*bad);
  EXPECT_EQ(fault.field, EntryField::kWord);
  EXPECT_EQ(fault.fault, kSpace);
}

TEST(FieldFaultMessage, LabelNotAndPhrase) {
  EXPECT_EQ(FieldFaultMessage(EntryField::kName, kSpace), "名称不能含有空白字符");
  EXPECT_EQ(FieldFaultMessage(EntryField::kData, kEmpty), "数据不能为空");
  EXPECT_EQ(FieldFaultMessage(EntryField::kMemo, TextFault::kDoubleQuote), "备注不能含有双引号");
  EXPECT_EQ(FieldFaultMessage(EntryField::kWord, TextFault::kBackslash),
            "快捷字符不能含有反斜杠“\\”");
  EXPECT_EQ(FieldFaultMessage(EntryField::kName, TextFault::kNotInCodePage),
            "名称不能含有GBK（GB2312）字符集以外的字符");
  EXPECT_EQ(FieldFaultMessage(EntryField::kName, kOk), "");
}

// The part of a text that windows lay out: whole up to the bound, else cut
// before the bound at a character boundary.
TEST(ShownPartTest, CutsLongTextsAtACharacterBoundary) {
  const std::size_t n = kShownTextBytes;
  const std::string zhong = "\xD6\xD0";  // 中
  struct Case {
    std::string text;
    std::size_t shown;
    bool cut;
  } cases[] = {
      {"", 0, false},
      {std::string(n, 'a'), n, false},
      {std::string(n + 1, '\0'), n, true},
      {std::string(n - 1, 'a') + zhong, n - 1, true},
      {std::string(n - 2, 'a') + zhong + "b", n, true},
      {std::string(10u << 20, 'x'), n, true},
  };
  for (const Case& c : cases) {
    bool cut = !c.cut;
    const std::string_view shown = ShownPart(c.text, cut);
    EXPECT_EQ(shown.size(), c.shown) << c.text.size();
    EXPECT_EQ(shown, std::string_view(c.text).substr(0, c.shown));
    EXPECT_EQ(cut, c.cut) << c.text.size();
  }
}

}  // namespace
}  // namespace tavro
