/*
 * Table-driven tests for the term reader: TermCharge, ReadNumber, CountAtoms and CollectElements,
 * plus HasElement and SameElements. The charge and count readers share one rule: a single digit
 * just before a closing sign is the charge, not part of a count. So NH41+ has four H, while NH4+
 * has one H and charge 4.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Formula.h"

namespace tavro {
namespace {

// Names each parameterized test after its row, so names must be unique within a table.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

struct ChargeCase {
  const char* name;
  std::string term;
  int charge;
};

class TermChargeTest : public testing::TestWithParam<ChargeCase> {};

TEST_P(TermChargeTest, ReadsCharge) {
  EXPECT_EQ(TermCharge(GetParam().term), GetParam().charge) << GetParam().term;
}

// Only the first + or - is read. Ag++ and A+-B are 1, and when that first sign is a bond mark
// after /, as in CH3/-COO1-, the charge is 0 despite the later 1-. The magnitude is the digit just
// before the sign, else 1. A leading e with no sign is -1, and a leading 2 does not multiply it.
INSTANTIATE_TEST_SUITE_P(
    Table, TermChargeTest,
    testing::Values(ChargeCase{"Electron", "e", -1}, ChargeCase{"TwoElectrons", "2e", -1},
                    ChargeCase{"ElectronWithSign", "e-", -1}, ChargeCase{"Chloride", "Cl-", -1},
                    ChargeCase{"Sodium", "Na+", 1}, ChargeCase{"DoublePlusIsOne", "Ag++", 1},
                    ChargeCase{"Neutral", "H2O", 0}, ChargeCase{"SingleBondMark", "CH3/-CH3", 0},
                    ChargeCase{"FirstMinusIsBondMark", "CH3/-COO1-", 0},
                    ChargeCase{"FirstPlusDecides", "A+-B", 1}, ChargeCase{"Iron3", "Fe3+", 3},
                    ChargeCase{"Sulphate", "SO42-", -2},
                    ChargeCase{"Ferrocyanide", "Fe(CN)64-", -4},
                    ChargeCase{"AmmoniumNeedsOne", "NH41+", 1},
                    ChargeCase{"NH4PlusIsFour", "NH4+", 4}, ChargeCase{"Empty", "", 0},
                    ChargeCase{"LonePlus", "+", 1}, ChargeCase{"LoneMinus", "-", -1},
                    ChargeCase{"ElectronNotAtStart", "Fe", 0},
                    ChargeCase{"ChineseBytesAreNoDigit", "H\xB5\xE3+", 1},
                    ChargeCase{"ChineseBytesOnly", "\xB5\xE3\xC8\xBC", 0}),
    CaseName<ChargeCase>);

struct NumberCase {
  const char* name;
  std::string text;
  std::size_t pos;
  // nullopt when the number does not fit in an int.
  std::optional<int> value;
};

class ReadNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, ReadsNumber) {
  EXPECT_EQ(ReadNumber(GetParam().text, GetParam().pos), GetParam().value) << GetParam().text;
}

// A last digit is a charge digit, and is left out, when a sign follows it that ends the text or
// meets another sign: 42- reads 4, 2+- reads 1, but 2+3 reads 2. Leading zeros are skipped before
// the int limit applies, and the charge digit is dropped first, so 21474836473+ still fits.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadNumberTest,
    testing::Values(NumberCase{"Plain", "12", 0, 12}, NumberCase{"ChargeDigitOnly", "3+", 0, 1},
                    NumberCase{"ChargeDigitLeftOut", "42-", 0, 4},
                    NumberCase{"SignInsideTerm", "2+3", 0, 2},
                    NumberCase{"GroupCountBeforeCharge", "64-", 0, 6},
                    NumberCase{"Zero", "0", 0, 0}, NumberCase{"LeadingZeros", "007", 0, 7},
                    NumberCase{"SecondSignMakesCharge", "2+-", 0, 1},
                    NumberCase{"InsideTerm", "SO42-", 2, 4},
                    NumberCase{"NineDigits", "999999999", 0, 999999999},
                    NumberCase{"TenDigits", "1000000000", 0, 1000000000},
                    NumberCase{"Largest", "2147483647", 0, 2147483647},
                    NumberCase{"OneBeyondLargest", "2147483648", 0, std::nullopt},
                    NumberCase{"TenDigitsBeyondRange", "9999999999", 0, std::nullopt},
                    NumberCase{"ElevenDigits", "10000000000", 0, std::nullopt},
                    NumberCase{"LargestAfterZeros", "0002147483647", 0, 2147483647},
                    NumberCase{"NineDigitsAfterChargeDigit", "9999999993+", 0, 999999999},
                    NumberCase{"LargestBeforeChargeDigit", "21474836473+", 0, 2147483647},
                    NumberCase{"TooLongBeforeChargeDigit", "21474836483+", 0, std::nullopt},
                    NumberCase{"LeadingZerosDoNotCount", "0000000000012", 0, 12},
                    NumberCase{"HundredDigits", std::string(100, '7'), 0, std::nullopt},
                    NumberCase{"ChineseByteEndsRun", "5\xB3\xB3", 0, 5}),
    CaseName<NumberCase>);

struct CountCase {
  const char* name;
  std::string term;
  std::string symbol;
  std::optional<mpz_class> count;
};

class CountAtomsTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountAtomsTest, CountsAtoms) {
  const CountCase& c = GetParam();
  EXPECT_EQ(CountAtoms(c.term, c.symbol), c.count) << c.term << " " << c.symbol;
}

// Four of these multiplied come near 10^36, beyond any 64-bit integer, which is why counts are
// mpz_class.
const mpz_class kBig = 999999999;

// Bracket counts multiply their contents, and a count after a dot multiplies only up to the next
// dot: O in Na2O.CaO.6SiO2 is 1+1+12=14. A symbol matches only a whole element, so NaCl has no C.
// A lone / ends counting, but /- does not. An out-of-range number gives nullopt only for a present
// element.
INSTANTIATE_TEST_SUITE_P(
    Table, CountAtomsTest,
    testing::Values(
        CountCase{"GroupCa", "Ca3(PO4)2", "Ca", 3}, CountCase{"GroupP", "Ca3(PO4)2", "P", 2},
        CountCase{"GroupO", "Ca3(PO4)2", "O", 8}, CountCase{"BracketK", "K4[Fe(CN)6]", "K", 4},
        CountCase{"BracketFe", "K4[Fe(CN)6]", "Fe", 1},
        CountCase{"BracketC", "K4[Fe(CN)6]", "C", 6}, CountCase{"BracketN", "K4[Fe(CN)6]", "N", 6},
        CountCase{"BracketFirstN", "[Cu(NH3)4]SO4", "N", 4},
        CountCase{"BracketFirstH", "[Cu(NH3)4]SO4", "H", 12},
        CountCase{"BracketFirstO", "[Cu(NH3)4]SO4", "O", 4},
        CountCase{"Hydroxide", "Fe(OH)3", "O", 3}, CountCase{"HydroxideH", "Fe(OH)3", "H", 3},
        CountCase{"HydrateO", "CuSO4.5H2O", "O", 9}, CountCase{"HydrateH", "CuSO4.5H2O", "H", 10},
        CountCase{"AlumS", "K2SO4.Al2(SO4)3.24H2O", "S", 4},
        CountCase{"AlumO", "K2SO4.Al2(SO4)3.24H2O", "O", 40},
        CountCase{"AlumH", "K2SO4.Al2(SO4)3.24H2O", "H", 48},
        CountCase{"AlumAl", "K2SO4.Al2(SO4)3.24H2O", "Al", 2},
        CountCase{"NearestDotOnly", "Na2O.CaO.6SiO2", "O", 14},
        CountCase{"NearestDotSi", "Na2O.CaO.6SiO2", "Si", 6},
        CountCase{"NearestDotCa", "Na2O.CaO.6SiO2", "Ca", 1}, CountCase{"CIsNotCl", "NaCl", "C", 0},
        CountCase{"Chlorine", "NaCl", "Cl", 1}, CountCase{"CAfterCa", "CaCO3", "C", 1},
        CountCase{"AmmoniumH", "NH41+", "H", 4}, CountCase{"NH4PlusH", "NH4+", "H", 1},
        CountCase{"SulphateO", "SO42-", "O", 4}, CountCase{"ChargedGroup", "Fe(CN)64-", "C", 6},
        CountCase{"BondMarkC", "CH3/-CH3", "C", 2}, CountCase{"BondMarkH", "CH3/-CH3", "H", 6},
        CountCase{"ZeroSubscript", "H0", "H", 0},
        CountCase{"ElementAfterFirstSlashStops", "CH3/CH3", "C", 1},
        CountCase{"StateMark", "CO2/g", "O", 2}, CountCase{"Absent", "H2O", "Na", 0},
        CountCase{"EmptyTerm", "", "H", 0},
        CountCase{"ChineseBytesNoDigits",
                  "H\xB5\xE3"
                  "5",
                  "H", 1},
        CountCase{"NineDigitCount", "H999999999", "H", kBig},
        CountCase{"ProductBeyond64Bits", "X.999999999[(H999999999)999999999]999999999", "H",
                  kBig* kBig* kBig* kBig},
        CountCase{"TenDigitSubscript", "H2147483647", "H", mpz_class(2147483647)},
        CountCase{"TooLongSubscript", "H2147483648", "H", std::nullopt},
        CountCase{"TooLongGroupCount", "(OH)12345678901", "O", std::nullopt},
        CountCase{"TooLongNumberNotRead", "(OH)12345678901", "Na", 0},
        CountCase{"NestedBrackets", std::string(45, '(') + "H2" + std::string(45, ')') + "3", "H",
                  2}),
    CaseName<CountCase>);

struct CollectCase {
  const char* name;
  std::vector<std::string> terms;
  ElementList elements;
};

class CollectElementsTest : public testing::TestWithParam<CollectCase> {};

TEST_P(CollectElementsTest, CollectsInOrder) {
  // The stale entry proves the list is replaced, not appended to; the return value is the count
  // collected.
  ElementList list{"stale"};
  EXPECT_EQ(CollectElements(GetParam().terms, list), static_cast<int>(GetParam().elements.size()));
  EXPECT_EQ(list, GetParam().elements);
}

// A symbol is one capital and at most one lowercase letter (Uuo gives Uu), listed once in order of
// first appearance. An electron adds nothing, and the character after / is skipped.
INSTANTIATE_TEST_SUITE_P(
    Table, CollectElementsTest,
    testing::Values(CollectCase{"FirstAppearance", {"H2O", "NaCl"}, {"H", "O", "Na", "Cl"}},
                    CollectCase{"NoDuplicates", {"CH3/-COOH"}, {"C", "H", "O"}},
                    CollectCase{"ElectronHasNone", {"e", "Fe3+"}, {"Fe"}},
                    CollectCase{"ThreeLettersGiveTwo", {"Uuo"}, {"Uu"}},
                    CollectCase{"MarkSkipsNextCharacter", {"Ag/Cu"}, {"Ag"}},
                    CollectCase{"SlashAtEnd", {"H/"}, {"H"}}, CollectCase{"EmptyTerm", {""}, {}},
                    CollectCase{"ChineseBytes", {"\xB5\xE3H\xC8\xBC"}, {"H"}},
                    CollectCase{"CaseMatters", {"Co", "CO"}, {"Co", "C", "O"}}),
    CaseName<CollectCase>);

// Only the first n entries are searched, and an n past the end returns false rather than reading
// beyond the list.
TEST(ElementSets, HasElementLooksOnlyAtFirstRecords) {
  const ElementList list{"H", "O", "Na"};
  EXPECT_TRUE(HasElement(list, 3, "Na"));
  EXPECT_FALSE(HasElement(list, 2, "Na"));
  EXPECT_FALSE(HasElement(list, 3, "N"));
  EXPECT_FALSE(HasElement(list, 10, "Cl"));
}

// Compares the first n entries of both lists regardless of order; two empty lists with n of 0
// match.
TEST(ElementSets, SameElementsIgnoresOrder) {
  EXPECT_TRUE(SameElements({"H", "O"}, {"O", "H"}, 2));
  EXPECT_FALSE(SameElements({"H", "O"}, {"H", "Cl"}, 2));
  EXPECT_TRUE(SameElements({}, {}, 0));
}

}  // namespace
}  // namespace tavro
