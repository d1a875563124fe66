/*
 * Checks the library text format in both directions and the encoding checks that parsing relies
 * on. Parse cases feed raw bytes to ParseLibrary, compare the filled tree through Dump, and check
 * whether damage was reported; each parsed tree is then formatted again. FormatLibrary is tested
 * on a hand-built tree. The encoding cases check IsUtf8Text and IsCp936Text separately, then
 * DecideEncoding, which also receives the caller's preferred encoding.
 */
#include <gtest/gtest.h>

#include <string>

#include "LibraryTesting.h"
#include "library/LibraryText.h"
#include "messages/LibraryMessages.h"

namespace tavro {
namespace {

// One parse case: the gtest name, the input bytes, the expected Dump output (one line per entry,
// ending in ImageIndex and SelectedIndex as two digits), and whether ParseLibrary should report
// damage.
struct ParseCase {
  const char* name;
  std::string text;
  std::string dump;
  bool damaged;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsTree) {
  const ParseCase& k = GetParam();
  LibraryTree tree;
  // The returned damage covers problems that ParseLibrary recovered from; the tree keeps whatever
  // could be read.
  const LibraryDamage damage = ParseLibrary(k.text, tree);
  EXPECT_EQ(Dump(tree), k.dump);
  // DamageMessage turns the damage into readable text, so a failure shows what the parser objected
  // to.
  EXPECT_EQ(damage.Any(), k.damaged) << DamageMessage("Tavro.qdb", damage);
  // Whatever loads, even from a damaged file, can be saved again.
  std::string text;
  // FormatLibrary returns nullptr when it succeeds. This check catches parse results such as empty
  // names or empty Data that the writer would refuse.
  EXPECT_EQ(FormatLibrary(tree, text), nullptr);
}

// In these cases a Data of exactly "0" gives pictures 00 and any other Data gives 11, as KindRule
// shows with "00" and "O". A missing Data becomes "0". Damaged input still yields entries, for
// example a cut memo keeps its partial text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTest,
    ::testing::Values(
        ParseCase{"DefaultLine", std::string(kDefaultLibraryLine),
                  "0|" + kLibraryName + "|0|" + kWelcome + "||00\n", false},
        ParseCase{"EmptyMemoAndWord", "a H2O \"\" \\\r\n", "0|a|H2O|||11\n", false},
        ParseCase{"WordLosesItsBackslash", "a H2O \"\" \\water\r\n", "0|a|H2O||water|11\n", false},
        ParseCase{"MemoWithSpacesAndLineEnd", "a 0 \" two  words\r\nnext \" \\\n",
                  "0|a|0| two  words\r\nnext ||00\n", false},
        ParseCase{"JoinedLines", "a 0 \"m\" \\ -b H2 \"\" \\h -c O2 \"x y\" \\o",
                  "0|a|0|m||00\n1|b|H2||h|11\n1|c|O2|x y|o|11\n", false},
        ParseCase{"BrokenLines", "a\n0\n\"m\"\n\\\n-b\tH2\n\n\"\"\n\\h\n",
                  "0|a|0|m||00\n1|b|H2||h|11\n", false},
        ParseCase{
            "LevelsUpAndDown",
            "a 0 \"\" \\\r\n-b 0 \"\" \\\r\n--c x \"\" \\\r\n---d y \"\" \\\r\n-e 0 \"\" \\\r\n"
            "f z \"\" \\\r\n",
            "0|a|0|||00\n1|b|0|||00\n2|c|x|||11\n3|d|y|||11\n1|e|0|||00\n0|f|z|||11\n", false},
        ParseCase{"KindRule", "a 0 \"\" \\\r\nb 00 \"\" \\\r\nc O \"\" \\\r\n",
                  "0|a|0|||00\n0|b|00|||11\n0|c|O|||11\n", false},
        ParseCase{"QuotesInsideTokens", "a\"b x\"y \"m\" \\w\"\r\n", "0|a\"b|x\"y|m|w\"|11\n",
                  false},
        ParseCase{"EmptyText", "", "", false},
        ParseCase{"OnlyWhitespace", " \r\n\t\r\n", "", false},
        ParseCase{"EndsInsideMemo", "a 0 \"\" \\\r\n-b H2 \"half a me",
                  "0|a|0|||00\n1|b|H2|half a me||11\n", true},
        ParseCase{"EndsBeforeMemo", "a 0 \"\" \\\r\n-b H2", "0|a|0|||00\n1|b|H2|||11\n", true},
        ParseCase{"EndsAfterNameGivesAGroup", "a 0 \"\" \\\r\n-b", "0|a|0|||00\n1|b|0|||00\n",
                  true},
        ParseCase{"NameOfDashesOnly", "a 0 \"\" \\\r\n-- H2O \"\" \\\r\n",
                  "0|a|0|||00\n1|" + kUnnamed + "|H2O|||11\n", true},
        ParseCase{"NamelessSiblingsAreNumbered",
                  "a 0 \"\" \\\r\n- x \"\" \\\r\n- 0 \"\" \\\r\n-- y \"\" \\\r\n- z \"\" \\\r\n",
                  "0|a|0|||00\n1|" + kUnnamed + "|x|||11\n1|" + kUnnamed + "2|0|||00\n2|" +
                      kUnnamed + "|y|||11\n1|" + kUnnamed + "3|z|||11\n",
                  true},
        // A name the file gives after the first nameless sibling is taken
        // as well: the numbering goes round it.
        ParseCase{"NumberingGoesRoundLaterNames",
                  "a 0 \"\" \\\r\n- x \"\" \\\r\n-" + kUnnamed + "2 y \"\" \\\r\n- z \"\" \\\r\n",
                  "0|a|0|||00\n1|" + kUnnamed + "|x|||11\n1|" + kUnnamed + "2|y|||11\n1|" +
                      kUnnamed + "3|z|||11\n",
                  true},
        ParseCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBFw H2O \"\" \\\r\n", "0|w|H2O|||11\n", true},
        ParseCase{"Utf8WithoutMark", "\xE6\xB0\xB4 H2O \"\xE6\xB0\xB4\" \\\r\n",
                  "0|" + kWater + "|H2O|" + kWater + "||11\n", true},
        ParseCase{"Utf8CharacterTheCodePageLacks",
                  "a H2O \"\xE6\xB0\xB4\xF0\x9F\x98\x80\xE6\xB0\xB4\" \\\r\n",
                  "0|a|H2O|" + kWater + "?" + kWater + "||11\n", true},
        ParseCase{"ByteOrderMarkBeforeBytesThatAreNotUtf8",
                  "\xEF\xBB\xBF"
                  "a\xE5 0 \"\" \\\r\n",
                  "0|a?|0|||00\n", true},
        ParseCase{"CodePageTextStaysAsItIs", "\xCB\xAE H2O \"\" \\\r\n",
                  "0|" + kWater + "|H2O|||11\n", false},
        // UTF-8 of 气体 and 氧气 is also well-formed code page 936 (姘斾綋,
        // 姘ф皵): the reading that gives ordinary Chinese wins.
        ParseCase{"Utf8ThatIsAlsoCodePage936",
                  "\xE6\xB0\x94\xE4\xBD\x93 0 \"\" \\\r\n-\xE6\xB0\xA7\xE6\xB0\x94 O2 \"\" \\\r\n",
                  "0|" + kGas + "|0|||00\n1|" + kOxygen + "|O2|||11\n", true},
        // C3 A9 is 茅 in code page 936 and é in UTF-8: ordinary Chinese
        // the other way round, so the file stays as it was saved.
        ParseCase{"CodePageChineseThatIsAlsoUtf8", "\xC3\xA9 H2O \"\" \\\r\n",
                  "0|\xC3\xA9|H2O|||11\n", false},
        // A code page 936 file (氢) with a UTF-8 line added: one line is
        // well-formed only as UTF-8, the other is 氧气 as above.
        ParseCase{"Utf8LinesAddedToACodePageFile",
                  "\xC7\xE2 H2 \"\" \\\r\n-\xE6\xB0\xA7\xE6\xB0\x94 O2 \"\" \\\r\n"
                  "-\xE6\xB0\xB4 H2O \"\xE6\xB0\xB4\" \\\r\n",
                  "0|\xC7\xE2|H2|||11\n1|" + kOxygen + "|O2|||11\n1|" + kWater + "|H2O|" + kWater +
                      "||11\n",
                  true},
        ParseCase{"EndsBeforeWord", "a 0 \"m\"", "0|a|0|m||00\n", true},
        ParseCase{"JumpNestsOneLevel",
                  "a 0 \"\" \\\r\n---b 0 \"\" \\\r\n---c x \"\" \\\r\n-d y \"\" \\\r\n",
                  "0|a|0|||00\n1|b|0|||00\n2|c|x|||11\n1|d|y|||11\n", true},
        ParseCase{"FirstLineBelowTop", "--a 0 \"\" \\\r\n-b x \"\" \\\r\n",
                  "0|a|0|||00\n1|b|x|||11\n", true},
        ParseCase{"StrayBytesBeforeMemo", "a H2 O \"m\" \\\r\n", "0|a|H2|m||11\n", true},
        ParseCase{"WordTokenWithoutBackslash", "a H2 \"m\" w\r\n", "0|a|H2|m||11\n", true}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// The parser reads every leading '-' as a level mark, so a name's own dashes are lost. Two leading
// dashes after a top-level line still give level 1, because a deeper jump nests only one level.
TEST(ParseLibrary, LevelMarksOfADashName) {
  // A name that begins with '-' cannot be told from level marks.
  LibraryTree tree;
  // The returned damage is ignored here; only the level and the name are checked.
  ParseLibrary("a 0 \"\" \\\r\n--b x \"\" \\\r\n", tree);
  EXPECT_EQ(Dump(tree), "0|a|0|||00\n1|b|x|||11\n");
}

// Builds a tree in code, checks that the writer refuses it, removes the entry that caused the
// refusal, and compares the written text byte for byte.
TEST(FormatLibrary, LineLayout) {
  LibraryTree tree;
  // This top entry matches the default library line, so the expected text can begin with
  // kDefaultLibraryLine.
  LibraryEntry* top = tree.AddChild(nullptr, kLibraryName, MyData{"0", kWelcome, ""});
  LibraryEntry* group = tree.AddChild(top, "g", MyData{"0", "", ""});
  tree.AddChild(group, "water", MyData{"H2O", "a memo", "w"});
  tree.AddChild(top, "e", MyData{"", "", ""});
  tree.AddChild(nullptr, "t", MyData{"00", "", "\\x"});
  std::string text;
  // The entry "e" has an empty Data, so the whole write fails rather than skipping that entry.
  ASSERT_NE(FormatLibrary(tree, text), nullptr) << "an empty Data cannot be written";
  // Child(1) of top is "e": index 0 is the group "g", which was added first.
  tree.Delete(top->Child(1));
  // The writer puts one '-' per level, quotes the memo, and writes a backslash before the Word. A
  // Word that already starts with a backslash, such as "\x", therefore comes out as "\\x".
  ASSERT_EQ(FormatLibrary(tree, text), nullptr);
  EXPECT_EQ(text, std::string(kDefaultLibraryLine) +
                      "-g 0 \"\" \\\r\n"
                      "--water H2O \"a memo\" \\w\r\n"
                      "t 00 \"\" \\\\x\r\n");
}

// Expected results of the two separate encoding checks. A text can pass both checks (ASCII), only
// one, or neither, as with the byte FF.
struct EncodingCase {
  const char* name;
  std::string text;
  bool utf8, cp936;
};

class EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, TellsUtf8FromTheCodePage) {
  EXPECT_EQ(IsUtf8Text(GetParam().text), GetParam().utf8);
  EXPECT_EQ(IsCp936Text(GetParam().text), GetParam().cp936);
}

// A cut sequence, a lone continuation byte, an overlong form and a surrogate all fail the UTF-8
// check but still count as code page 936. FF fails both checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodingTest,
    ::testing::Values(EncodingCase{"Ascii", "a H2O \"\" \\", true, true},
                      EncodingCase{"CodePageChinese", kLibraryName + " " + kWater, false, true},
                      EncodingCase{"Utf8Chinese", "\xE6\xB0\xB4 \xE8\xB5\x84", true, false},
                      EncodingCase{"CutUtf8Sequence", "\xE6\xB0", false, true},
                      EncodingCase{"LoneContinuationByte",
                                   "a\x80"
                                   "b",
                                   false, true},
                      EncodingCase{"OverlongUtf8", "\xC0\xAF", false, true},
                      EncodingCase{"Utf8Surrogate", "\xED\xA0\x80", false, true},
                      EncodingCase{"ByteFF", "\xFF", false, false}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

// skip is the number of leading bytes the caller should drop before decoding; it is 3 only when
// the text starts with the byte order mark.
struct DecisionCase {
  const char* name;
  std::string text;
  TextEncoding preferred;
  TextEncoding encoding;
  std::size_t skip;
};

class DecideEncodingTest : public ::testing::TestWithParam<DecisionCase> {};

// DecideEncoding keeps the preferred encoding when the text fits both encodings or neither. It
// switches only when the text fits just one, or when a byte order mark says UTF-8.
TEST_P(DecideEncodingTest, PicksTheEncodingTheTextIsWellFormedIn) {
  const DecisionCase& c = GetParam();
  const EncodingDecision decision = DecideEncoding(c.text, c.preferred);
  EXPECT_EQ(decision.encoding, c.encoding);
  EXPECT_EQ(decision.skip, c.skip);
}

// Short names keep each DecisionCase on one line.
constexpr TextEncoding kUtf8 = TextEncoding::kUtf8;
constexpr TextEncoding kCp936 = TextEncoding::kCp936;

// The "Both" and "Neither" pairs use the same text with each preferred encoding. This shows that
// the preferred encoding decides ties, while the byte order mark overrides a preference for the
// code page.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecideEncodingTest,
    ::testing::Values(
        DecisionCase{"AsciiKeepsTheCodePage", "H2+O2=H2O", kCp936, kCp936, 0},
        DecisionCase{"AsciiKeepsUtf8", "H2+O2=H2O", kUtf8, kUtf8, 0},
        DecisionCase{"ByteOrderMarkMeansUtf8", "\xEF\xBB\xBFH2", kCp936, kUtf8, 3},
        DecisionCase{"ByteOrderMarkWhenUtf8IsPreferred", "\xEF\xBB\xBF", kUtf8, kUtf8, 3},
        DecisionCase{"Utf8ChineseIsUtf8", "\xE6\xB0\xB4 \xE8\xB5\x84", kCp936, kUtf8, 0},
        DecisionCase{"CodePageChineseIsTheCodePage", kLibraryName + " " + kWater, kUtf8, kCp936, 0},
        // C3 A9 is both é in UTF-8 and 茅 in code page 936.
        DecisionCase{"BothKeepTheCodePage", "\xC3\xA9", kCp936, kCp936, 0},
        DecisionCase{"BothKeepUtf8", "\xC3\xA9", kUtf8, kUtf8, 0},
        DecisionCase{"NeitherKeepsTheCodePage", "a\xFF", kCp936, kCp936, 0},
        DecisionCase{"NeitherKeepsUtf8", "a\xFF", kUtf8, kUtf8, 0}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tavro
