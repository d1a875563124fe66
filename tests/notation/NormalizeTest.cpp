/*
 * Checks NormalizeEquation, which turns a typed equation text into notation. kBalance mode drops
 * the coefficients and kDisplay mode keeps them, while both modes fix letter case, drop stray
 * bytes and expand backslash-enclosed shortcut words through a WordLookup. A brace group's
 * connector settings go to a sink, and an optional vector collects the words that were not found.
 * FakeWords serves words from a fixed map and counts its lookups. The group cases start from a
 * ConnectorState with known old texts, so each check shows which fields a group overwrites.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "notation/Normalize.h"

namespace tavro {
namespace {

// A library holding the shortcut words the notation examples use.
class FakeWords : public WordLookup {
 public:
  // The entries include a lowercase data text, to show that word data is not normalized,
  // double-byte words, a data text holding Chinese, and data ending in "+" or a mark, which tests
  // where terms start.
  FakeWords()
      : entries_{{"ls", "H2SO4"},
                 {"water", "H2O"},
                 {"raw", "h2so4"},
                 {"\xCB\xAE", "H2O"},        // 水
                 {"\x81\x5C", "NaCl"},       // a character whose second byte is "\"
                 {"cn", "Fe\xB5\xE3(OH)2"},  // data text holding Chinese
                 {"plus", "+"},
                 {"gas", "CO2/g"}} {}

  std::optional<std::string> LookupWord(std::string_view word) const override {
    // LookupWord is const, so the counter is mutable; the tests reset it and read it to prove each
    // word is looked up once.
    ++lookups;
    auto it = entries_.find(std::string(word));
    if (it == entries_.end()) return std::nullopt;
    return it->second;
  }

  // Add also replaces the data of an existing word; the tests use it for an empty data text and
  // for a very long word.
  void Add(std::string word, std::string data) { entries_[std::move(word)] = std::move(data); }

  mutable int lookups = 0;

 private:
  std::map<std::string, std::string> entries_;
};

struct TextCase {
  const char* name;
  std::string input;
  // For example, "2h2+o2=2h2o" gives "H2+O2=H2O" in this mode and "2H2+O2=2H2O" in display mode.
  std::string balance;  // mode 0
  std::string display;  // mode 1
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name << " [" << c.input << "]"; }

class NormalizeText : public testing::TestWithParam<TextCase> {};

// Both modes share one sink and one library, so the final check covers both calls.
TEST_P(NormalizeText, BothModes) {
  const TextCase& c = GetParam();
  FakeWords words;
  ConnectorState state;
  ConnectorStateSink sink(state);
  EXPECT_EQ(NormalizeEquation(c.input, NormalizeMode::kBalance, &sink, &words), c.balance);
  EXPECT_EQ(NormalizeEquation(c.input, NormalizeMode::kDisplay, &sink, &words), c.display);
  // No row in these tables has a brace group, so the state must still equal a default
  // ConnectorState.
  EXPECT_EQ(state, ConnectorState()) << "a text without a group leaves the connector alone";
}

// Small letters pair from the left into a capital and a small letter, whatever the chemistry:
// "kmno4" becomes "KmNo4". An unknown word inserts nothing and leaves "++", an unclosed word ends
// the text, and a lone coefficient like "3" is empty in balance mode.
INSTANTIATE_TEST_SUITE_P(
    Notation, NormalizeText,
    testing::Values(
        TextCase{"Empty", "", "", ""},
        TextCase{"LowerCaseSymbols", "fe+o2=fe3o4", "Fe+O2=Fe3O4", "Fe+O2=Fe3O4"},
        TextCase{"Coefficients", "2h2+o2=2h2o", "H2+O2=H2O", "2H2+O2=2H2O"},
        TextCase{"LongCoefficient", "10h2o", "H2O", "10H2O"},
        TextCase{"BalancedTextAgain", "3Fe+2O2=Fe3O4", "Fe+O2=Fe3O4", "3Fe+2O2=Fe3O4"},
        TextCase{"SmallLettersPairFromLeft", "kmno4+co2+kcl+nacl+mgo", "KmNo4+Co2+KcL+NaCl+MgO",
                 "KmNo4+Co2+KcL+NaCl+MgO"},
        TextCase{"BracketStartsSymbol", "(oh)2", "(Oh)2", "(Oh)2"},
        TextCase{"CapitalsKept", "Ca(OH)2", "Ca(OH)2", "Ca(OH)2"},
        TextCase{"SquareBracketsAndBrace", "k3[fe(cn)6]+a}b", "K3[Fe(Cn)6]+A}B", "K3[Fe(Cn)6]+A}B"},
        TextCase{"HydrateCountIsNoCoefficient", "cuso4.5h2o", "CuSo4.5H2O", "CuSo4.5H2O"},
        TextCase{"ElectronInEquation", "Fe3++e=Fe2+", "Fe3++e=Fe2+", "Fe3++e=Fe2+"},
        TextCase{"ElectronAlone", "e", "e", "e"}, TextCase{"EuIsASymbol", "eu", "Eu", "Eu"},
        TextCase{"ElectronWithCoefficient", "2e", "e", "2e"},
        TextCase{"ChargeSignStartsTerm", "Cu2++2e=Cu", "Cu2++e=Cu", "Cu2++2e=Cu"},
        TextCase{"SpacesDropped", "Fe + O2 = Fe3O4", "Fe+O2=Fe3O4", "Fe+O2=Fe3O4"},
        TextCase{"OtherBytesDropped", "H2O!@#$%^&*~\t,;:'\"<>?", "H2O", "H2O"},
        TextCase{"DroppedByteKeepsTermStart", "H2+ 2O2", "H2+O2", "H2+2O2"},
        TextCase{"Word", "Zn+\\ls\\", "Zn+H2SO4", "Zn+H2SO4"},
        TextCase{"UnknownWordInsertsNothing", "Zn+\\xyz\\+cu", "Zn++Cu", "Zn++Cu"},
        TextCase{"WordAfterCoefficient", "2\\water\\", "H2O", "2H2O"},
        TextCase{"WordDataIsNotNormalized", "Zn+\\raw\\", "Zn+h2so4", "Zn+h2so4"},
        TextCase{"LetterAfterWordStartsSymbol", "\\water\\na", "H2ONa", "H2ONa"},
        TextCase{"UnclosedWordEndsText", "Zn+\\ls", "Zn+", "Zn+"},
        TextCase{"DoubledBackslashVanishes", "a\\\\b", "AB", "AB"},
        TextCase{"DoubleBondMark", "CH2/=CH2", "CH2/=CH2", "CH2/=CH2"},
        TextCase{"GasMark", "h2/gfe", "H2/gFe", "H2/gFe"},
        TextCase{"MarkTakesAnyCharacter", "a/ b/{c/\\d", "A/ B/{C/\\D", "A/ B/{C/\\D"},
        TextCase{"SlashAtEnd", "x/", "X/", "X/"}, TextCase{"OnlyCoefficient", "3", "", "3"},
        TextCase{"CoefficientAtEnd", "H2+O2=2", "H2+O2=", "H2+O2=2"},
        TextCase{"ChineseDropped", "H2\xB5\xE3O", "H2O", "H2O"},
        TextCase{"ChineseBeforeCoefficient", "\xB5\xE3 2H2", "H2", "2H2"},
        TextCase{"EuroByteDropped", "H2\x80O\xFF", "H2O", "H2O"},
        TextCase{"SecondByteIsNoLetter", "Fe+\x81\x61+o2", "Fe++O2", "Fe++O2"},
        TextCase{"ChineseAfterMarkKeptWhole", "H2/\xB5\xE3O", "H2/\xB5\xE3O", "H2/\xB5\xE3O"},
        TextCase{"ChineseWord", "2\\\xCB\xAE\\", "H2O", "2H2O"},
        TextCase{"WordWithBackslashByte", "\\\x81\x5C\\+ag", "NaCl+Ag", "NaCl+Ag"},
        TextCase{"DataTextWithChinese", "\\cn\\", "Fe\xB5\xE3(OH)2", "Fe\xB5\xE3(OH)2"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// A dropped byte leaves the case rules as if it were not there, and a term
// starts wherever the splitter of the engine starts one.
INSTANTIATE_TEST_SUITE_P(
    DroppedBytesAndTermStarts, NormalizeText,
    testing::Values(TextCase{"SpacesAroundSigns", "fe + o2 = fe3o4", "Fe+O2=Fe3O4", "Fe+O2=Fe3O4"},
                    TextCase{"SpaceBeforeFirstLetter", " fe", "Fe", "Fe"},
                    TextCase{"ChineseBeforeFirstLetter", "\xB5\xE3na", "Na", "Na"},
                    TextCase{"SpaceAfterDigit", "O2=O4 z", "O2=O4Z", "O2=O4Z"},
                    TextCase{"SpaceAfterEquals", "H2+O2= xH2O", "H2+O2=XH2O", "H2+O2=XH2O"},
                    TextCase{"ChineseAfterBracket", "(oh)\xB5\xE3na", "(Oh)Na", "(Oh)Na"},
                    TextCase{"SpaceAfterMark", "h2/g fe", "H2/gFe", "H2/gFe"},
                    TextCase{"SpaceInsideSymbolPair", "n a", "Na", "Na"},
                    TextCase{"ElectronBeforeSpace", "Fe3+ + e = Fe2+", "Fe3++e=Fe2+",
                             "Fe3++e=Fe2+"},
                    TextCase{"SpaceInsideEu", "e u", "Eu", "Eu"},
                    TextCase{"LetterSpaceElectron", "H e", "He", "He"},
                    TextCase{"PlusMarkStartsTerm", "O2/+4H=2H2O", "O2/+H=H2O", "O2/+4H=2H2O"},
                    TextCase{"EqualsMarkStartsTerm", "C2H4/=2CH2", "C2H4/=CH2", "C2H4/=2CH2"},
                    TextCase{"WordEndingInPlusStartsTerm", "X\\plus\\2y", "X+Y", "X+2Y"},
                    TextCase{"LetterAfterSlashMark", "//fe", "//Fe", "//Fe"},
                    TextCase{"ElectronBesideVanishedWord", "C/g\\nope\\e", "C/gE", "C/gE"},
                    TextCase{"ElectronBeforeVanishedWord", "e\\nope\\u", "EU", "EU"},
                    TextCase{"ElectronAfterVanishedWord", "Fe3++\\nope\\e", "Fe3++e", "Fe3++e"},
                    TextCase{"ElectronAfterWordEndingInMark", "\\gas\\e", "CO2/gE", "CO2/gE"},
                    TextCase{"WordEndsTermStart", "\\water\\2", "H2O2", "H2O2"},
                    TextCase{"MarkEndsTermStart", "+/g2H2", "+/g2H2", "+/g2H2"},
                    TextCase{"CoefficientAcrossDroppedBytes",
                             "2 5\xB5\xE3"
                             "4H2",
                             "H2", "254H2"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// balance and display are the texts expected once the group is removed.
struct GroupCase {
  const char* name;
  std::string input;
  std::string balance;
  std::string display;
  ConnectorState after;  // the connector, which starts as kBefore
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name << " [" << c.input << "]"; }

// Old texts that differ from the defaults, so a field a group leaves alone still shows "old above"
// or "old below".
const ConnectorState kBefore{ConnectorType::kLine, "old above", "old below"};

class NormalizeGroup : public testing::TestWithParam<GroupCase> {};

TEST_P(NormalizeGroup, SetsConnector) {
  const GroupCase& c = GetParam();
  // Each mode starts from a fresh copy of kBefore, so the first mode's changes cannot hide the
  // second's.
  for (NormalizeMode mode : {NormalizeMode::kBalance, NormalizeMode::kDisplay}) {
    SCOPED_TRACE(static_cast<int>(mode));
    ConnectorState state = kBefore;
    ConnectorStateSink sink(state);
    EXPECT_EQ(NormalizeEquation(c.input, mode, &sink, nullptr),
              mode == NormalizeMode::kBalance ? c.balance : c.display);
    // The fields are compared one by one, so a failure names the field that differs.
    EXPECT_EQ(state.type, c.after.type);
    EXPECT_EQ(state.above, c.after.above);
    EXPECT_EQ(state.below, c.after.below);
  }
}

// By these rows, the digit 0 gives a line, 1 a double line, 2 an arrow, 3 reversible and 7 an
// arrow. "{1}" empties above but keeps "old below", and "{1}{ab}{cd" empties below. "{a}" and
// "{12}" end the text with the connector untouched.
INSTANTIATE_TEST_SUITE_P(
    Notation, NormalizeGroup,
    testing::Values(
        GroupCase{"ThreeParts", "{3}{a}{b}X", "X", "X", {ConnectorType::kReversible, "a", "b"}},
        GroupCase{
            "OnePartKeepsBelow", "{1}", "", "", {ConnectorType::kDoubleLine, "", "old below"}},
        GroupCase{"TwoParts", "{2}{MnO2}x", "X", "X", {ConnectorType::kArrow, "MnO2", ""}},
        GroupCase{"TypeZero", "{0}x", "X", "X", {ConnectorType::kLine, "", "old below"}},
        GroupCase{"HighDigitIsArrow", "{7}X", "X", "X", {ConnectorType::kArrow, "", "old below"}},
        GroupCase{"LetterIsNoType", "{a}X", "", "", kBefore},
        GroupCase{"TwoDigitsEndText", "{12}X", "", "", kBefore},
        GroupCase{"LoneBraceEndsText", "H2{", "H2", "H2", kBefore},
        GroupCase{
            "UnterminatedAbove", "{1}{ab", "", "", {ConnectorType::kDoubleLine, "", "old below"}},
        GroupCase{
            "UnterminatedBelow", "{1}{ab}{cd", "", "", {ConnectorType::kDoubleLine, "ab", ""}},
        GroupCase{"EmptyTexts", "{3}{}{}H2", "H2", "H2", {ConnectorType::kReversible, "", ""}},
        GroupCase{
            "FourthPartIsText", "{3}{a}{b}{c}", "", "", {ConnectorType::kReversible, "a", "b"}},
        GroupCase{"AnywhereInText",
                  "2KClO3=2KCl+3O2{2}{MnO2}{\xA1\xF7}",
                  "KClO3=KCl+O2",
                  "2KClO3=2KCl+3O2",
                  {ConnectorType::kArrow, "MnO2", "\xA1\xF7"}},
        GroupCase{
            "KeepsTermStart", "{2}3h2", "H2", "3H2", {ConnectorType::kArrow, "", "old below"}},
        GroupCase{
            "TextsAreRaw", "{2}{a b!\\x/}{ }", "", "", {ConnectorType::kArrow, "a b!\\x/", " "}},
        GroupCase{"ChineseConditions",
                  "{2}{\xB5\xE3\xC8\xBC}{\xA1\xF7}c",
                  "C",
                  "C",
                  {ConnectorType::kArrow, "\xB5\xE3\xC8\xBC", "\xA1\xF7"}},
        GroupCase{"SecondByteIsNoBrace",
                  "{1}{\x81\x7D}{\x81\x7D}H",
                  "H",
                  "H",
                  {ConnectorType::kDoubleLine, "\x81\x7D", "\x81\x7D"}},
        GroupCase{"LastGroupWins",
                  "{1}{a}{b}H2{3}O",
                  "H2O",
                  "H2O",
                  {ConnectorType::kReversible, "", "b"}}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST(NormalizeWithoutTargets, NullSinkAndNullLookupChangeNothingElse) {
  // With no sink the group is still read and removed, and with no library "\\ls\\" inserts
  // nothing, leaving "X+".
  EXPECT_EQ(NormalizeEquation("{3}{a}{b}2x+\\ls\\", NormalizeMode::kBalance, nullptr, nullptr),
            "X+");
  EXPECT_EQ(NormalizeEquation("{3}{a}{b}2x+\\ls\\", NormalizeMode::kDisplay, nullptr, nullptr),
            "2X+");
}

TEST(NormalizeWords, EachWordIsLookedUpOnce) {
  FakeWords words;
  // The four backslash characters in the middle form an empty pair that is no word, so only ls,
  // water and nope are looked up.
  EXPECT_EQ(
      NormalizeEquation("\\ls\\+\\\\+\\water\\+\\nope\\", NormalizeMode::kBalance, nullptr, &words),
      "H2SO4++H2O+");
  EXPECT_EQ(words.lookups, 3);
  // The look-ahead after an electron reads the word too: still once.
  words.lookups = 0;
  // The "e" becomes "E" because the word's data starts with a letter; deciding that needs the
  // data, and the count of one shows it is reused when the word is expanded.
  EXPECT_EQ(NormalizeEquation("Fe3++e\\water\\=Fe", NormalizeMode::kBalance, nullptr, &words),
            "Fe3++EH2O=Fe");
  EXPECT_EQ(words.lookups, 1);
}

// The words that inserted nothing are reported, each once and in order; a
// doubled backslash, a found word (even one with an empty text) and a word
// cut off by a malformed group are not.
TEST(NormalizeWords, ReportsTheWordsNotFound) {
  FakeWords words;
  // A found word whose data is empty, which must not be reported as unknown.
  words.Add("empty", "");
  struct Row {
    const char* name;
    std::string input;
    const WordLookup* lookup;
    std::vector<std::string> unknown;
  };
  // In CutOffByAGroup the malformed "{a}" ends the text before the word is reached, so nothing is
  // reported. With a null library every word counts as not found.
  const Row rows[] = {
      {"None", "\\ls\\+\\\\+Zn=ZnSO4", &words, {}},
      {"One", "Zn+\\nope\\=ZnSO4+H2", &words, {"nope"}},
      {"InOrderOnce", "\\zz\\+\\ls\\+\\aa\\+\\zz\\", &words, {"zz", "aa"}},
      {"EmptyTextIsFound", "H2+\\empty\\=H2", &words, {}},
      {"Chinese", "\\\xC1\xF2\xCB\xE1\\", &words, {"\xC1\xF2\xCB\xE1"}},  // 硫酸
      {"CutOffByAGroup", "H2{a}\\nope\\", &words, {}},
      {"WithoutALibrary", "Zn+\\ls\\", nullptr, {"ls"}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> unknown;
    (void)NormalizeEquation(row.input, NormalizeMode::kBalance, nullptr, row.lookup, &unknown);
    EXPECT_EQ(unknown, row.unknown) << row.name;
  }
}

TEST(NormalizeLongText, NothingIsCut) {
  std::string input;
  std::string expected;
  // 400 repeats make an input of 2000 bytes and a balance result of 1600 bytes.
  for (int i = 0; i < 400; ++i) {
    input += "2h2o+";
    expected += "H2O+";
  }
  EXPECT_EQ(NormalizeEquation(input, NormalizeMode::kBalance, nullptr, nullptr), expected);
  // Display mode keeps every byte of this input, so the lengths are equal.
  EXPECT_EQ(NormalizeEquation(input, NormalizeMode::kDisplay, nullptr, nullptr).size(),
            input.size());

  const std::string chinese(600, '\xB5');  // 300 double-byte characters
  ConnectorState state;
  ConnectorStateSink sink(state);
  // Condition texts of 600 and 601 bytes reach the sink whole.
  EXPECT_EQ(NormalizeEquation("{2}{" + chinese + "}{" + chinese + "x}H2", NormalizeMode::kDisplay,
                              &sink, nullptr),
            "H2");
  EXPECT_EQ(state.above, chinese);
  EXPECT_EQ(state.below, chinese + "x");

  FakeWords words;
  // A 250-byte word whose data is more than 1600 bytes comes back unchanged, including the
  // double-byte pair at its end.
  const std::string longWord(250, 'w');
  const std::string longData = expected + "\xB5\xE3";
  words.Add(longWord, longData);
  EXPECT_EQ(NormalizeEquation("\\" + longWord + "\\", NormalizeMode::kBalance, nullptr, &words),
            longData);
}

}  // namespace
}  // namespace tavro
