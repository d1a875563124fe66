/*
 * Tests the equation balancer through three entries: plain text, text already split into terms,
 * and separate left and right term lists. Each entry is run with the automatic arithmetic and with
 * GMP alone. Table cases go through the BalanceTest fixture, which compares the returned code with
 * a plain number and, on success, checks the balanced and coefficient texts. Random tests build
 * equations from a formula pool or from a ring of terms and require every route to return the same
 * code and texts. ExpectConserved then recounts atoms and charge for every success, independently
 * of the solver.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Balance.h"
#include "engine/Formula.h"
#include "engine/Solver.h"

namespace tavro {
namespace {

// One table row; name also becomes the gtest parameter name through Name, so it must be a unique
// identifier of letters, digits and underscores.
struct BalanceCase {
  const char* name;
  std::string text;
  int code;                  // the result code as the numbers 0, -1, -2, -3
  std::string balanced;      // on success
  std::string coefficients;  // on success
};

// Every case runs with both arithmetics: the checked 64-bit path (with its
// fall-back) and GMP throughout must agree; and with the terms split before
// the balancer is called. A failure leaves the texts alone.
class BalanceTest : public testing::TestWithParam<BalanceCase> {
 protected:
  // Sends the case text to the text entry with the chosen arithmetic, through the generic Check
  // below.
  void Check(Arithmetic arithmetic) {
    Check([&](BalanceResult& result) {
      return BalanceEquationWith(GetParam().text, result, arithmetic);
    });
  }
  // Balance is any callable that takes the result, writes into it and returns a BalanceCode.
  template <class Balance>
  void Check(Balance balance) {
    const BalanceCase& c = GetParam();
    // The sentinel texts let the failure branch prove they were left untouched, and the success
    // branch prove they were overwritten.
    BalanceResult result{"before", "1 2"};
    // ASSERT stops here on a wrong code, so the text checks below only run once the code matched;
    // the cast lets the table hold plain numbers.
    ASSERT_EQ(static_cast<int>(balance(result)), c.code) << c.text;
    if (c.code == 0) {
      EXPECT_EQ(result.BalancedText, c.balanced);
      EXPECT_EQ(result.CoefficientText, c.coefficients);
    } else {
      EXPECT_EQ(result.BalancedText, "before");
      EXPECT_EQ(result.CoefficientText, "1 2");
    }
  }
};

TEST_P(BalanceTest, Automatic) { Check(Arithmetic::kAuto); }
TEST_P(BalanceTest, BigNumbersOnly) { Check(Arithmetic::kBigOnly); }
// Splits first with EquationTermsInto, then hands the text, the views and the left-side count to
// BalanceEquationTerms. The views point into GetParam().text, which outlives the call.
TEST_P(BalanceTest, TermsSplitBefore) {
  Check([&](BalanceResult& result) {
    std::vector<std::string_view> terms;
    const std::size_t left = EquationTermsInto(GetParam().text, terms);
    return BalanceEquationTerms(GetParam().text, terms, left, result);
  });
}

// The default entries follow the same rules: H2+O2=H2O gives 2 1 2 whether it comes as text or as
// side lists, and an empty left list cannot balance.
TEST(BalanceEquation, PublicEntryUsesSameRules) {
  BalanceResult result;
  EXPECT_EQ(BalanceEquation("H2+O2=H2O", result), BalanceCode::kBalanced);
  EXPECT_EQ(result.BalancedText, "2H2+O2=2H2O");
  EXPECT_EQ(BalanceEquation("H2+O2", result), BalanceCode::kNoEquals);
  EXPECT_EQ(SolveBalance({"H2", "O2"}, {"H2O"}, result), BalanceCode::kBalanced);
  EXPECT_EQ(result.CoefficientText, "2 1 2");
  EXPECT_EQ(SolveBalance({}, {"H2O"}, result), BalanceCode::kCannotBalance);
}

// A sign right before + or = stays with its term, so Cu2++2e gives Cu2+ and 2e. Only the first =
// separates the sides, and empty text still yields one empty term.
TEST(EquationTerms, SplitsAsTheBalanceDoes) {
  using Terms = std::vector<std::string>;
  EXPECT_EQ(EquationTerms("Cu2++2e=Cu"), (Terms{"Cu2+", "2e", "Cu"}));
  EXPECT_EQ(EquationTerms("Na++Cl-=NaCl"), (Terms{"Na+", "Cl-", "NaCl"}));
  EXPECT_EQ(EquationTerms("A=B=C"), (Terms{"A", "B=C"}));
  EXPECT_EQ(EquationTerms("H2+O2"), (Terms{"H2", "O2"}));
  EXPECT_EQ(EquationTerms(""), (Terms{""}));
}

// Copies each case name into the gtest parameter name.
std::string Name(const testing::TestParamInfo<BalanceCase>& info) { return info.param.name; }

// Expected texts for failing cases; Check never compares them when the code is nonzero.
const char* const kKeep = "";

// Worked case LaterEqualsBelongsToTerm: H2=H2=H2 splits into H2 and H2=H2. The right term then
// counts four hydrogens, giving 2H2=H2=H2 with coefficients 2 1. By the same first-= rule, a /= on
// the left side is taken as the separator and gives -1.
INSTANTIATE_TEST_SUITE_P(
    SplittingAndTexts, BalanceTest,
    testing::Values(
        BalanceCase{"Water", "H2+O2=H2O", 0, "2H2+O2=2H2O", "2 1 2"},
        BalanceCase{"Permanganate", "KMnO4+HCl=KCl+MnCl2+Cl2+H2O", 0,
                    "2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O", "2 16 2 2 5 8"},
        BalanceCase{"ChargeSignBeforeSeparator", "Fe3++e=Fe2+", 0, "Fe3++e=Fe2+", "1 1 1"},
        BalanceCase{"Silver", "Cu+Ag+=Cu2++Ag", 0, "Cu+2Ag+=Cu2++2Ag", "1 2 1 2"},
        BalanceCase{"SameTerm", "NaCl=NaCl", 0, "NaCl=NaCl", "1 1"},
        BalanceCase{"StateMark", "CaCO3=CaO+CO2/g", 0, "CaCO3=CaO+CO2/g", "1 1 1"},
        BalanceCase{"DoubleBondOnRight", "C2H5OH=CH2/=CH2+H2O", 0, "C2H5OH=CH2/=CH2+H2O", "1 1 1"},
        BalanceCase{"NoEquals", "H2+O2", -3, kKeep, kKeep},
        BalanceCase{"Empty", "", -3, kKeep, kKeep},
        BalanceCase{"DifferentElements", "H2=O2", -1, kKeep, kKeep},
        BalanceCase{"EmptyLeftSide", "=H2O", -1, kKeep, kKeep},
        BalanceCase{"TwoWays", "H2+O2=H2O+H2O2", -2, kKeep, kKeep},
        BalanceCase{"OnlyEquals", "=", -2, kKeep, kKeep},
        BalanceCase{"DoubleBondOnLeftSplits", "CH2/=CH2+Br2=CH2Br/-CH2Br", -1, kKeep, kKeep},
        BalanceCase{"LaterEqualsBelongsToTerm", "H2=H2=H2", 0, "2H2=H2=H2", "2 1"},
        BalanceCase{"LeadingPlusGivesEmptyTerm", "+H2+O2=H2O", -2, kKeep, kKeep}),
    Name);

// The chlorate reaction balances as 3 6 5 1 3 when written with OH1- and ClO31-, and returns -2
// when written with OH- and ClO3-. For the hydrate, the 5 after the dot multiplies H2O, so
// CuSO4.5H2O yields 5H2O.
INSTANTIATE_TEST_SUITE_P(
    Solver, BalanceTest,
    testing::Values(
        BalanceCase{"IronElectron", "Fe3++e=Fe2+", 0, "Fe3++e=Fe2+", "1 1 1"},
        BalanceCase{"PermanganateIon", "MnO41-+Fe2++H+=Mn2++Fe3++H2O", 0,
                    "MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O", "1 5 8 1 5 4"},
        BalanceCase{"SpareElement", "Na2SO4+BaCl2=BaSO4+NaCl", 0, "Na2SO4+BaCl2=BaSO4+2NaCl",
                    "1 1 1 2"},
        BalanceCase{"NineTerms", "K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O", 0,
                    "10K4[Fe(CN)6]+122KMnO4+299H2SO4=162KHSO4+5Fe2(SO4)3+122MnSO4+60HNO3+60CO2+"
                    "188H2O",
                    "10 122 299 162 5 122 60 60 188"},
        BalanceCase{"CarbonTwoWays", "C+O2=CO+CO2", -2, kKeep, kKeep},
        BalanceCase{"TooFewElementsBeforeSets", "H2+H2=H2O+O2", -2, kKeep, kKeep},
        BalanceCase{"NegativeCoefficient", "H2O2=H2O+H2", -2, kKeep, kKeep},
        BalanceCase{"PeroxideSplit", "H2O=H2+H2O2", 0, "2H2O=H2+H2O2", "2 1 1"},
        BalanceCase{"Ozone", "O2=O3", 0, "3O2=2O3", "3 2"},
        BalanceCase{"ChlorateWithOne", "Cl2+OH1-=Cl-+ClO31-+H2O", 0, "3Cl2+6OH1-=5Cl-+ClO31-+3H2O",
                    "3 6 5 1 3"},
        BalanceCase{"ChlorateWithoutOne", "Cl2+OH-=Cl-+ClO3-+H2O", -2, kKeep, kKeep},
        BalanceCase{"Hydrate", "CuSO4.5H2O=CuSO4+H2O", 0, "CuSO4.5H2O=CuSO4+5H2O", "1 1 5"},
        BalanceCase{"Alum", "K2SO4+Al2(SO4)3+H2O=K2SO4.Al2(SO4)3.24H2O", 0,
                    "K2SO4+Al2(SO4)3+24H2O=K2SO4.Al2(SO4)3.24H2O", "1 1 24 1"}),
    Name);

// Every element and the charge are checked against the solution.
INSTANTIATE_TEST_SUITE_P(
    Conservation, BalanceTest,
    testing::Values(BalanceCase{"OxygenNotConserved", "H2O=H2O2", -2, kKeep, kKeep},
                    BalanceCase{"OxygenNotConservedCarbon", "CO=CO2", -2, kKeep, kKeep},
                    BalanceCase{"SpareElementNotConserved", "NaCl=NaCl2", -2, kKeep, kKeep},
                    BalanceCase{"ChargeNotConserved", "Fe3+=Fe2+", -2, kKeep, kKeep},
                    BalanceCase{"ZeroRowUsesSpare", "H0O=H0O2", 0, "2H0O=H0O2", "2 1"},
                    BalanceCase{"ZeroRowWithoutSpare", "H0=H0", -2, kKeep, kKeep}),
    Name);

// Rows that depend on earlier ones give way to the next spare law, the charge
// included; systems with more than one balance stay -2.
INSTANTIATE_TEST_SUITE_P(
    DependentRows, BalanceTest,
    testing::Values(
        BalanceCase{"ManganateByCharge", "MnO41-+e=MnO42-", 0, "MnO41-+e=MnO42-", "1 1 1"},
        BalanceCase{"FerricyanideByCharge", "Fe(CN)63-+e=Fe(CN)64-", 0, "Fe(CN)63-+e=Fe(CN)64-",
                    "1 1 1"},
        BalanceCase{"CobaltAmmineByCharge", "[Co(NH3)6]3++e=[Co(NH3)6]2+", 0,
                    "[Co(NH3)6]3++e=[Co(NH3)6]2+", "1 1 1"},
        BalanceCase{"CyanideExchange", "Fe(CN)63-+Fe2+=Fe(CN)64-+Fe3+", 0,
                    "Fe(CN)63-+Fe2+=Fe(CN)64-+Fe3+", "1 1 1 1"},
        BalanceCase{"SumOfTwoRows", "NaCl+KCl+O2=NaKCl2O2", 0, "NaCl+KCl+O2=NaKCl2O2", "1 1 1 1"},
        BalanceCase{"HydrogenPeroxideTwoWays", "H2+O2=H2O+H2O2", -2, kKeep, kKeep},
        BalanceCase{"ChlorateTwoWays", "KClO3=KCl+O2+KClO4", -2, kKeep, kKeep},
        BalanceCase{"PeroxideThreeProducts", "H2O2=H2O+O2+H2", -2, kKeep, kKeep},
        BalanceCase{"IronOxidesTwoWays", "Fe+O2=FeO+Fe3O4", -2, kKeep, kKeep}),
    Name);

// Numbers beyond 64 bits are exact; numbers too long to read are refused.
INSTANTIATE_TEST_SUITE_P(
    LargeNumbers, BalanceTest,
    testing::Values(
        BalanceCase{"CountBeyond64Bits", "[(H999999999)999999999]999999999=H2", 0,
                    "2[(H999999999)999999999]999999999=999999997000000002999999999H2",
                    "2 999999997000000002999999999"},
        BalanceCase{"LongCoefficients", "C999999999H999999998+O2=CO2+H2O", 0,
                    "2C999999999H999999998+2499999997O2=1999999998CO2+999999998H2O",
                    "2 2499999997 1999999998 999999998"},
        BalanceCase{"TenDigitSubscript", "H2000000000=H2", 0, "H2000000000=1000000000H2",
                    "1 1000000000"},
        BalanceCase{"LargestSubscript", "H2147483647=H2", 0, "2H2147483647=2147483647H2",
                    "2 2147483647"},
        BalanceCase{"SubscriptTooLong", "H2147483648=H2", -2, kKeep, kKeep},
        BalanceCase{"SubscriptOfElevenDigits", "H10000000000=H2", -2, kKeep, kKeep},
        BalanceCase{"GroupCountTooLong", "H2=(H)12345678901234567890", -2, kKeep, kKeep},
        BalanceCase{"DotCountTooLong", "CuSO4.50000000000H2O=CuSO4+H2O", -2, kKeep, kKeep},
        BalanceCase{"LeadingDigitsAreNotRead", "12345678901H2=H2", 0, "12345678901H2=H2", "1 1"}),
    Name);

// Double-byte characters are passed over as whole characters. Their second bytes, even when equal
// to C, G or ], never count as an element, atom or bracket. Worked case VeryLongGroupWithZeros:
// the count after the group reads as 3 despite its leading zeros. That gives 50000×3=150000
// hydrogens, which balance as 75000H2.
INSTANTIATE_TEST_SUITE_P(
    HostileInput, BalanceTest,
    testing::Values(
        BalanceCase{"NestedBrackets", std::string(48, '(') + "H2" + std::string(48, ')') + "=H2", 0,
                    std::string(48, '(') + "H2" + std::string(48, ')') + "=H2", "1 1"},
        BalanceCase{
            "NestedSquareBrackets", std::string(30, '[') + "O3" + std::string(30, ']') + "2=O2", 0,
            std::string("2") + std::string(30, '[') + "O3" + std::string(30, ']') + "2=3O2", "2 3"},
        BalanceCase{"LonePlusSides", "+=+", 0, "+=+", "1 1"},
        BalanceCase{"OppositeLoneSigns", "+=-", -2, kKeep, kKeep},
        BalanceCase{"OnlySigns", "++=", -2, kKeep, kKeep},
        BalanceCase{"SlashAtEnd", "H2/=H2", 0, "H2/=H2", "1 1"},
        BalanceCase{"ChineseBytesPassOver", "\xB5\xE3H2+O2=H2O", 0, "2\xB5\xE3H2+O2=2H2O", "2 1 2"},
        BalanceCase{"ChineseBytesOnly", "\xB5\xE3=\xC8\xBC", -2, kKeep, kKeep},
        // Second bytes with the values of "C", "G" and "]" belong to their characters.
        BalanceCase{"SecondByteIsNoElement", "H2+O2=H2O\x81\x47", 0, "2H2+O2=2H2O\x81\x47",
                    "2 1 2"},
        BalanceCase{"SecondByteIsNoAtom", "C+O2=CO2\x81\x43", 0, "C+O2=CO2\x81\x43", "1 1 1"},
        BalanceCase{"SecondByteIsNoBracket",
                    "H2O\x81\x5D"
                    "2=H2+O2",
                    0,
                    "2H2O\x81\x5D"
                    "2=2H2+O2",
                    "2 2 1"},
        BalanceCase{"ManyEmptyTerms", "H2++++O2=H2O", -2, kKeep, kKeep},
        BalanceCase{"VeryLongTerm", std::string(100000, 'H') + "=H2", 0,
                    std::string(100000, 'H') + "=50000H2", "1 50000"},
        BalanceCase{
            "VeryLongGroupWithZeros",
            std::string("(") + std::string(50000, 'H') + ")" + std::string(50000, '0') + "3=H2", 0,
            std::string("(") + std::string(50000, 'H') + ")" + std::string(50000, '0') +
                "3=75000H2",
            "1 75000"}),
    Name);

// Element k: A..Z, then Aa..Za, Ab..Zb and so on.
std::string Symbol(int k) {
  // Worked example: k=27 gives 'A'+1='B' and 'a'+0='a', so Ba; k=63 gives Lb. Compound(64)
  // therefore uses 64 distinct symbols.
  std::string s(1, static_cast<char>('A' + k % 26));
  if (k >= 26) s += static_cast<char>('a' + k / 26 - 1);
  return s;
}

// E0+E1+...+E(k-1)=E0E1...E(k-1): k + 1 terms, every coefficient 1.
std::string Gathering(int k) {
  // Gathering(39) has 40 terms and balances, while Gathering(40) has 41 terms and is refused.
  std::string left, right;
  for (int e = 0; e < k; ++e) {
    left += (e > 0 ? "+" : "") + Symbol(e);
    right += Symbol(e);
  }
  return left + "=" + right;
}

// E0E1...E(k-1)=E0E1...E(k-1): two terms, k elements.
std::string Compound(int k) {
  // Both sides are the same, so for any k within the element bound the only balance is 1 1.
  std::string side;
  for (int e = 0; e < k; ++e) side += Symbol(e);
  return side + "=" + side;
}

// Ones(3) gives "1 1 1"; a count of zero or less still yields "1".
std::string Ones(int count) {
  std::string s = "1";
  for (int i = 1; i < count; ++i) s += " 1";
  return s;
}

// Past kMaxBalanceTerms terms or kMaxBalanceElements elements the solver
// refuses at once, though the equation would balance.
INSTANTIATE_TEST_SUITE_P(
    SizeBounds, BalanceTest,
    testing::Values(BalanceCase{"FortyTerms", Gathering(39), 0, Gathering(39), Ones(40)},
                    BalanceCase{"FortyOneTerms", Gathering(40), -2, kKeep, kKeep},
                    BalanceCase{"SixtyFourElements", Compound(64), 0, Compound(64), "1 1"},
                    BalanceCase{"SixtyFiveElements", Compound(65), -2, kKeep, kKeep},
                    BalanceCase{"SixtyFiveElementsDiffering", Compound(65) + "Zz", -1, kKeep,
                                kKeep}),
    Name);

// Each field between single spaces becomes one number, so "2 1 2" gives 2, 1, 2. When next reaches
// text.size(), at becomes size+1 and the loop ends.
std::vector<mpz_class> Coefficients(const std::string& text) {
  std::vector<mpz_class> c;
  for (std::size_t at = 0, next; at <= text.size(); at = next + 1) {
    next = text.find(' ', at);
    if (next == std::string::npos) next = text.size();
    c.emplace_back(text.substr(at, next - at));
  }
  return c;
}

// Checks a successful result independently of the solver: coprime positive
// coefficients that conserve every element and the charge.
void ExpectConserved(const std::vector<std::string>& left, const std::vector<std::string>& right,
                     const BalanceResult& result) {
  // One coefficient per term is required.
  const std::vector<mpz_class> c = Coefficients(result.CoefficientText);
  ASSERT_EQ(c.size(), left.size() + right.size());
  // gcd(0,v) is v, so g ends as the gcd of all coefficients. For example, 4 2 4 would give 2 and
  // fail the coprime check.
  mpz_class g = 0;
  for (const auto& v : c) {
    EXPECT_GT(v, 0);
    g = gcd(g, v);
  }
  EXPECT_EQ(g, 1) << result.BalancedText;
  // Elements are gathered from both sides together, so an element found on one side only must
  // still net to zero.
  std::vector<std::string> all = left;
  all.insert(all.end(), right.begin(), right.end());
  ElementList elements;
  CollectElements(all, elements);
  // net sums count×coefficient, positive on the left and negative on the right. For 2H2+O2=2H2O,
  // hydrogen gives 2·2−2·2=0.
  auto net = [&](auto count) {
    mpz_class sum = 0;
    for (std::size_t j = 0; j < all.size(); ++j)
      sum += (j < left.size() ? 1 : -1) * count(all[j]) * c[j];
    return sum;
  };
  // CountAtoms is dereferenced, so each element from CollectElements is expected to yield a count
  // for every term.
  for (const auto& element : elements)
    EXPECT_EQ(net([&](const std::string& t) { return *CountAtoms(t, element); }), 0)
        << result.BalancedText << " " << element;
  // The charge nets to zero the same way, using each term's charge in place of an atom count.
  EXPECT_EQ(net([](const std::string& t) { return mpz_class(TermCharge(t)); }), 0)
      << result.BalancedText;
}

// Equations put together at random from common formulas: both arithmetics
// agree, and whatever balances conserves everything.
TEST(SolveBalance, RandomEquationsAgreeAndConserve) {
  // Mixes neutral formulas, ions and e so that random equations involve the charge. Many draws
  // cannot balance and only have to agree.
  const std::vector<std::string> pool{
      "H2",    "O2",     "H2O",   "H2O2",  "CO2",   "CO",     "CH4",   "C2H6",    "C",
      "NaCl",  "Na",     "Cl2",   "NaOH",  "HCl",   "Fe",     "Fe2O3", "Fe3O4",   "FeO",
      "H2SO4", "Na2SO4", "SO2",   "SO3",   "Fe3+",  "Fe2+",   "e",     "H+",      "OH1-",
      "Cu",    "Cu2+",   "CuO",   "NO31-", "NO",    "NO2",    "HNO3",  "NH3",     "NH41+",
      "N2",    "KClO3",  "KCl",   "KMnO4", "MnO2",  "K2MnO4", "MnCl2", "Ca(OH)2", "CaCO3",
      "CaO",   "Al",     "Al2O3", "SO42-", "BaCl2", "BaSO4"};
  // A fixed seed repeats the same 3000 trials on a given standard library.
  std::mt19937 rng(1234);
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  std::uniform_int_distribution<int> sideSize(1, 3);
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<std::string> left, right;
    // Each side gets one to three terms, and the same formula may be drawn twice.
    for (int i = sideSize(rng); i > 0; --i) left.push_back(pool[pick(rng)]);
    for (int i = sideSize(rng); i > 0; --i) right.push_back(pool[pick(rng)]);
    BalanceResult fast, big;
    const BalanceCode code = SolveBalanceWith(left, right, fast, Arithmetic::kAuto);
    // The GMP-only run must return the same code. Texts are compared only for balanced results.
    ASSERT_EQ(SolveBalanceWith(left, right, big, Arithmetic::kBigOnly), code);
    if (code != BalanceCode::kBalanced) continue;
    ASSERT_EQ(fast.BalancedText, big.BalancedText);
    ASSERT_EQ(fast.CoefficientText, big.CoefficientText);
    ExpectConserved(left, right, fast);
  }
}

// Known reactions balance whatever the order of their terms and sides.
TEST(SolveBalance, KnownReactionsInAnyOrder) {
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> reactions{
      {{"Fe", "O2"}, {"Fe3O4"}},
      {{"C3H8", "O2"}, {"CO2", "H2O"}},
      {{"Cu", "HNO3"}, {"Cu(NO3)2", "NO", "H2O"}},
      {{"KMnO4"}, {"K2MnO4", "MnO2", "O2"}},
      {{"Al", "H2SO4"}, {"Al2(SO4)3", "H2"}},
      {{"Fe2O3", "CO"}, {"Fe", "CO2"}},
      {{"MnO41-", "Fe2+", "H+"}, {"Mn2+", "Fe3+", "H2O"}},
      {{"Cr2O72-", "H+", "e"}, {"Cr3+", "H2O"}},
      {{"K4[Fe(CN)6]", "KMnO4", "H2SO4"}, {"KHSO4", "Fe2(SO4)3", "MnSO4", "HNO3", "CO2", "H2O"}},
      {{"Fe(CN)63-", "e"}, {"Fe(CN)64-"}},
      {{"CuSO4.5H2O"}, {"CuSO4", "H2O"}},
      {{"Ca3(PO4)2", "SiO2", "C"}, {"CaSiO3", "P4", "CO"}},
      {{"NH4NO3"}, {"N2O", "H2O"}},
      {{"C6H12O6", "O2"}, {"CO2", "H2O"}},
      {{"As2S3", "HNO3", "H2O"}, {"H3AsO4", "H2SO4", "NO"}},
  };
  std::mt19937 rng(99);
  // Six trials per reaction: both sides are shuffled, and odd trials swap the sides so the
  // reaction is solved reversed.
  for (const auto& [l, r] : reactions) {
    for (int trial = 0; trial < 6; ++trial) {
      std::vector<std::string> left = l, right = r;
      std::shuffle(left.begin(), left.end(), rng);
      std::shuffle(right.begin(), right.end(), rng);
      if (trial % 2) std::swap(left, right);
      BalanceResult result;
      // The message names the first left term of the unshuffled reaction, to identify which
      // reaction failed.
      ASSERT_EQ(SolveBalance(left, right, result), BalanceCode::kBalanced)
          << l[0] << " trial " << trial;
      ExpectConserved(left, right, result);
    }
  }
}

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

// A symbol for element k: A..Z, then Aa, Ba, ...
std::string SymbolOf(int k) {
  // With at most 18 terms, the extra element reaches SymbolOf(18), which is S.
  std::string s(1, static_cast<char>('A' + k % 26));
  if (k >= 26) s += static_cast<char>('a' + k / 26 - 1);
  return s;
}

// Systems around the size of the fixed-size path (kSmallTerms terms,
// kSmallElements elements), built to balance: a ring of terms in which term
// j holds elements j and j+1 with subscripts that random coefficients
// balance, at times with a subscript spoilt, with counts large enough to
// leave 64 bits, with groups, dots and charges, or with one element more.
// The automatic arithmetic agrees with GMP throughout, in its texts too.
TEST(SolveBalance, FixedSizePathAgreesWithGmpAtItsBounds) {
  std::mt19937 rng(16);
  std::uniform_int_distribution<int> small(1, 6);
  std::uniform_int_distribution<int> percent(0, 99);
  int balanced = 0, overflowed = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    // Cycles the term count below, at and above kSmallTerms. Each count is even, so the
    // alternating sides put ring neighbours on opposite sides.
    const int terms = static_cast<int>(kSmallTerms) - 2 + 2 * (trial % 3);  // 14, 16, 18
    std::vector<long long> a(terms);
    // Coefficients 1 to 6; the ring is built so these balance it before reduction by their gcd.
    for (auto& v : a) v = small(rng);
    const bool huge = percent(rng) < 15;
    // About 15% of trials scale each coefficient by 1000003 times 1 to 6, roughly up to six
    // million. This pushes the solver past 64 bits.
    if (huge)
      for (auto& v : a) v *= 1000003LL * small(rng);
    const bool extra = percent(rng) < 25;  // element `terms` shadows element 0
    std::vector<std::string> left, right;
    for (int j = 0; j < terms; ++j) {
      // Element e sits in term e with count a[e−1] and in term e−1 with count a[e]. With
      // coefficients a, both sides hold a[e−1]·a[e] of it, for example 3·5 and 5·3.
      const int e1 = j, e2 = (j + 1) % terms;
      long long n1 = a[(j + terms - 1) % terms], n2 = a[(j + 1) % terms];
      // Adding 1 breaks that equal product for element j+1.
      if (percent(rng) < 2) n2 += 1;  // spoilt
      auto counted = [](const std::string& symbol, long long n) {
        // A count of 1 is left unwritten, since a bare symbol means one atom; counts here are
        // never below 1.
        return symbol + (n > 1 ? std::to_string(n) : "");
      };
      std::string term;
      const int shape = percent(rng);
      // Group and dot forms must give the same counts as plain subscripts, so the balance is
      // unchanged.
      if (shape < 10)  // the first count from a group
        term = "(" + SymbolOf(e1) + ")" + std::to_string(n1) + counted(SymbolOf(e2), n2);
      else if (shape < 15)  // the second from a dot
        term = counted(SymbolOf(e1), n1) + "." + std::to_string(n2) + SymbolOf(e2);
      else
        term = counted(SymbolOf(e1), n1) + counted(SymbolOf(e2), n2);
      // Adds one atom of element `terms` to term 0 on the left and to the last term on the right.
      // This balances only when those two coefficients are equal.
      if (extra && (e1 == 0 || e2 == 0)) term += SymbolOf(terms);
      // About 2% of terms get 2+ appended, which changes their charge and counts.
      if (percent(rng) < 2) term += "2+";
      (j % 2 == 0 ? left : right).push_back(term);
    }
    BalanceResult fast, big;
    // The same system goes through four routes: side lists with both arithmetics, the joined text,
    // and the text split first. All must return the same code.
    const BalanceCode code = SolveBalanceWith(left, right, fast, Arithmetic::kAuto);
    ASSERT_EQ(SolveBalanceWith(left, right, big, Arithmetic::kBigOnly), code) << trial;
    std::string text;
    // Joins the terms with + and = so that the text entries see the same equation.
    for (std::size_t i = 0; i < left.size(); ++i) text += (i ? "+" : "") + left[i];
    text += "=";
    for (std::size_t i = 0; i < right.size(); ++i) text += (i ? "+" : "") + right[i];
    BalanceResult fromText, fromTerms;
    ASSERT_EQ(BalanceEquationWith(text, fromText, Arithmetic::kAuto), code) << text;
    std::vector<std::string_view> split;
    const std::size_t leftCount = EquationTermsInto(text, split);
    ASSERT_EQ(BalanceEquationTerms(text, split, leftCount, fromTerms), code) << text;
    if (code != BalanceCode::kBalanced) continue;
    ++balanced;
    overflowed += huge ? 1 : 0;
    ASSERT_EQ(fast.BalancedText, big.BalancedText) << text;
    ASSERT_EQ(fast.CoefficientText, big.CoefficientText) << text;
    ASSERT_EQ(fromText.BalancedText, big.BalancedText) << text;
    ASSERT_EQ(fromTerms.BalancedText, big.BalancedText) << text;
    ASSERT_EQ(fromTerms.CoefficientText, big.CoefficientText) << text;
    ExpectConserved(left, right, fast);
  }
  // Both kinds of result are reached.
  EXPECT_GT(balanced, 200);
  // Guards the generator itself: more than 200 of 2000 trials must balance, and more than 20 of
  // those must come from scaled coefficients.
  EXPECT_GT(overflowed, 20);
}

}  // namespace
}  // namespace tavro
