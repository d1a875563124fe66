#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/Balance.h"
#include "engine/Diagnosis.h"
#include "messages/BalanceMessages.h"

namespace tavro {
namespace {

// Forty random terms over twelve elements that balance in 28 independent ways.
constexpr const char* kFortyTerms =
    "H3K3Fe3+S3Fe3+P4Cl3+Ca4+Cl2Fe2+Cl4+Ca4O2+Cu3Fe3Na1+C4+P2C1N4+C1+O3+K2+H3Na4K1+N1Ca3Cl4+Na3O1+"
    "Cu3S3O3"
    "+C4Na3+C4Ca4+C1=P4H1+Cu2Ca3+Cu4Na2P4+K4Na2+Cu4S3P4+Cl3+S4C1+P4+S1+Na1+Fe3Ca2+H4N3+Ca3+K4Cu1+"
    "C3+Fe3Cl1+Cl2Ca1+S4+O2P1Fe4+Cu4Ca4";

struct DiagnosisCase {
  const char* name;
  std::string text;
  FailureReason reason;
  ElementList onlyLeft{};
  ElementList onlyRight{};
  std::string unmet{};  // an element symbol, "charge", or "" when none is named
  std::vector<std::string> balances{};
};

class DiagnosisTest : public testing::TestWithParam<DiagnosisCase> {};

TEST_P(DiagnosisTest, ReadsTheFullSystem) {
  const DiagnosisCase& c = GetParam();
  BalanceResult result;
  const BalanceCode code = BalanceEquation(c.text, result);
  ASSERT_NE(code, BalanceCode::kBalanced) << c.text;
  const Diagnosis d = DiagnoseEquation(c.text, code);
  EXPECT_EQ(d.reason, c.reason) << DiagnosisMessage(d);
  EXPECT_EQ(d.onlyLeft, c.onlyLeft);
  EXPECT_EQ(d.onlyRight, c.onlyRight);
  EXPECT_EQ(d.unmetCharge ? std::string("charge") : d.unmetElement, c.unmet);
  EXPECT_EQ(d.balances, c.balances);
}

std::string Name(const testing::TestParamInfo<DiagnosisCase>& info) { return info.param.name; }

using R = FailureReason;

INSTANTIATE_TEST_SUITE_P(
    ElementsOnOneSide, DiagnosisTest,
    testing::Values(
        DiagnosisCase{"EachSideOwn", "H2=O2", R::kElementsDiffer, {"H"}, {"O"}},
        DiagnosisCase{"EmptyLeft", "=H2O", R::kElementsDiffer, {}, {"H", "O"}},
        // The solver answers -2 here (too few elements comes first);
        // the full system still sees oxygen on the right only.
        DiagnosisCase{"HiddenBySolverOrder", "H2+H2=H2O+O2", R::kElementsDiffer, {}, {"O"}},
        DiagnosisCase{"LeftOnly", "KClO3=KCl", R::kElementsDiffer, {"O"}, {}},
        DiagnosisCase{
            "IonsMissingOnRight", "NaCl+AgNO3=AgCl", R::kElementsDiffer, {"Na", "N", "O"}, {}}),
    Name);

INSTANTIATE_TEST_SUITE_P(
    NoBalance, DiagnosisTest,
    testing::Values(
        DiagnosisCase{"ChargeOnly", "Fe3+=Fe2+", R::kNoSolution, {}, {}, "charge"},
        DiagnosisCase{"SodiumIon", "Na+=Na", R::kNoSolution, {}, {}, "charge"},
        DiagnosisCase{"OxygenAgainstHydrogen", "H2O=H2O2", R::kNoSolution, {}, {}, "H"},
        DiagnosisCase{"NegativeCoefficient", "H2O2=H2O+H2", R::kNoSolution, {}, {}, "H"},
        DiagnosisCase{"SpareElement", "NaCl=NaCl2", R::kNoSolution, {}, {}, "Na"},
        // Two laws each rule it out: no single one can be named.
        DiagnosisCase{"TwoBlockingLaws", "H2O+Fe3+=H2O2+Fe2+", R::kNoSolution, {}, {}, ""}),
    Name);

INSTANTIATE_TEST_SUITE_P(
    SeveralBalances, DiagnosisTest,
    testing::Values(
        DiagnosisCase{"Peroxide",
                      "H2+O2=H2O+H2O2",
                      R::kSeveralSolutions,
                      {},
                      {},
                      "",
                      {"2H2+O2=2H2O", "H2+O2=H2O2"}},
        DiagnosisCase{"CarbonOxides",
                      "C+O2=CO+CO2",
                      R::kSeveralSolutions,
                      {},
                      {},
                      "",
                      {"2C+O2=2CO", "C+O2=CO2"}},
        DiagnosisCase{"Chlorate",
                      "KClO3=KCl+O2+KClO4",
                      R::kSeveralSolutions,
                      {},
                      {},
                      "",
                      {"2KClO3=2KCl+3O2", "4KClO3=KCl+3KClO4"}},
        DiagnosisCase{"IronOxides",
                      "Fe+O2=FeO+Fe3O4",
                      R::kSeveralSolutions,
                      {},
                      {},
                      "",
                      {"2Fe+O2=2FeO", "3Fe+2O2=Fe3O4"}},
        // Dimension 3.
        DiagnosisCase{"ThreeCarbonOxides",
                      "C+O2=CO+CO2+C3O2",
                      R::kSeveralSolutions,
                      {},
                      {},
                      "",
                      {"2C+O2=2CO", "C+O2=CO2", "3C+O2=C3O2"}},
        DiagnosisCase{"PeroxideAndOzone",
                      "H2+O2=H2O+H2O2+O3",
                      R::kSeveralSolutions,
                      {},
                      {},
                      "",
                      {"3O2=2O3", "2H2+O2=2H2O", "H2+O2=H2O2"}},
        DiagnosisCase{"NitrogenOxides",
                      "N2+O2=NO+NO2+N2O",
                      R::kSeveralSolutions,
                      {},
                      {},
                      "",
                      {"N2+O2=2NO", "N2+2O2=2NO2", "2N2+O2=2N2O"}},
        // Dimension 3 with four smallest balances: 3C+O2=C3O2 is the sum of
        // the second and third less the first, yet a balance of its own.
        DiagnosisCase{"MoreBalancesThanDimensions",
                      "C+CO2+O2=CO+C3O2",
                      R::kSeveralSolutions,
                      {},
                      {},
                      "",
                      {"C+CO2=2CO", "2C+CO2=C3O2", "2C+O2=2CO", "3C+O2=C3O2"}},
        // A repeated term gives the same text twice: listed once.
        DiagnosisCase{"ElectronsAlone", "e+e=e", R::kSeveralSolutions, {}, {}, "", {"e=e"}},
        DiagnosisCase{
            "RepeatedWater", "H2O+H2O=H2O", R::kSeveralSolutions, {}, {}, "", {"H2O=H2O"}}),
    Name);

INSTANTIATE_TEST_SUITE_P(FormatAndSize, DiagnosisTest,
                         testing::Values(DiagnosisCase{"NoEquals", "H2+O2", R::kFormat},
                                         DiagnosisCase{"EmptyTerm", "+H2+O2=H2O", R::kFormat},
                                         DiagnosisCase{"ZeroCountTerm", "H0=H0", R::kFormat},
                                         DiagnosisCase{"NumberTooLong", "H3000000000=H2",
                                                       R::kTooLarge}),
                         Name);

TEST(Diagnosis, NamesTheBlankTermAndTheMissingEquals) {
  BalanceResult result;
  Diagnosis d = DiagnoseEquation("H2+O2", BalanceCode::kNoEquals);
  EXPECT_TRUE(d.noEquals);
  d = DiagnoseEquation("H2+H0=H2", BalanceEquation("H2+H0=H2", result));
  EXPECT_EQ(d.reason, FailureReason::kFormat);
  EXPECT_EQ(d.blankTerm, "H0");
  EXPECT_EQ(DiagnosisMessage(d), "“H0”中没有元素也没有电荷");
}

TEST(Diagnosis, MessagesInShortChinese) {
  auto message = [](const char* text) {
    BalanceResult result;
    return DiagnosisMessage(DiagnoseEquation(text, BalanceEquation(text, result)));
  };
  EXPECT_EQ(message("H2=O2"), "只在左边出现的元素：H；只在右边出现的元素：O");
  EXPECT_EQ(message("Fe3+=Fe2+"), "没有全为正数的系数：电荷无法守恒");
  EXPECT_EQ(message("H2O=H2O2"), "没有全为正数的系数：H 原子数无法守恒");
  EXPECT_EQ(message("H2+O2=H2O+H2O2"), "系数不唯一，最简的配平有 2 个：2H2+O2=2H2O；H2+O2=H2O2");
  EXPECT_EQ(message("H2+O2"), "缺少“=”，分不出左右两边");
  EXPECT_EQ(ReasonName(FailureReason::kSeveralSolutions), "several_solutions");
  EXPECT_EQ(ReasonName(FailureReason::kElementsDiffer), "elements_differ");
  EXPECT_EQ(ReasonName(FailureReason::kNoSolution), "no_solution");
  EXPECT_EQ(ReasonName(FailureReason::kFormat), "format");
  EXPECT_EQ(ReasonName(FailureReason::kTooLarge), "too_large");
}

// A double bond typed on the left side ends the left side at its "=": the
// diagnosis says so before its reason. A bond on the right side, or any
// other mark before the "=", is not mistaken for it.
TEST(Diagnosis, NamesADoubleBondTakenForTheEquals) {
  struct Row {
    const char* text;
    bool bond;
  };
  const Row rows[] = {
      {"CH2/=CH2+Br2=CH2BrCH2Br", true},
      {"CH2/=CH2+Cl2=CH2ClCH2Cl", true},
      {"CH2BrCH2Br=Br2+CH2/=CH2+H2", false},
      {"H2/g=O2", false},
      {"H2=O2", false},
  };
  for (const Row& row : rows) {
    BalanceResult result;
    const BalanceCode code = BalanceEquation(row.text, result);
    ASSERT_NE(code, BalanceCode::kBalanced) << row.text;
    const Diagnosis d = DiagnoseEquation(row.text, code);
    EXPECT_EQ(d.bondSplitsSides, row.bond) << row.text;
    const std::string message = DiagnosisMessage(d);
    EXPECT_EQ(message.rfind("左边的 /= 被当作等号；", 0) == 0, row.bond) << message;
  }
}

// Every smallest balance is listed, also those that need negative weights
// of a basis; past eight, the count is given and eight are listed.
TEST(Diagnosis, ListsTheSmallestBalances) {
  auto diagnose = [](const std::string& text) {
    BalanceResult result;
    return DiagnoseEquation(text, BalanceEquation(text, result));
  };
  const Diagnosis iron = diagnose("Fe+HNO3=Fe(NO3)3+Fe(NO3)2+NO+NO2+N2O+H2O");
  ASSERT_EQ(iron.reason, FailureReason::kSeveralSolutions);
  EXPECT_EQ(iron.balances, (std::vector<std::string>{
                               "Fe+4HNO3=Fe(NO3)3+NO+2H2O", "Fe+6HNO3=Fe(NO3)3+3NO2+3H2O",
                               "8Fe+30HNO3=8Fe(NO3)3+3N2O+15H2O", "3Fe+8HNO3=3Fe(NO3)2+2NO+4H2O",
                               "Fe+4HNO3=Fe(NO3)2+2NO2+2H2O", "4Fe+10HNO3=4Fe(NO3)2+N2O+5H2O"}));
  EXPECT_EQ(iron.balanceCount, 6u);

  const Diagnosis many =
      diagnose("K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O+NO+NO2+SO2+CO+N2");
  ASSERT_EQ(many.reason, FailureReason::kSeveralSolutions);
  EXPECT_GT(many.balanceCount, kListedBalances);
  EXPECT_EQ(many.balances.size(), kListedBalances);
  const std::string message = DiagnosisMessage(many);
  EXPECT_EQ(
      message.rfind(
          "系数不唯一，最简的配平有 " + std::to_string(many.balanceCount) + " 个，其中 8 个：", 0),
      0u)
      << message;
  for (const std::string& text : many.balances) {
    BalanceResult part;
    EXPECT_EQ(BalanceEquation(text, part), BalanceCode::kBalanced) << text;
  }
  EXPECT_EQ(DiagnosisMessage(diagnose("H2O+H2O=H2O")),
            "系数不唯一（“H2O”写了不止一次），最简的配平有 1 个：H2O=H2O");
}

// Large solution spaces within the balancer's bounds are searched in full.
TEST(Diagnosis, SearchesLargeSolutionSpaces) {
  const std::string cases[] = {
      "K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O+NO+NO2+SO2+CO+N2",
      "CH4+C2H6+C3H8+C4H10+C2H4+C3H6+C2H2+C6H6+O2=CO2+H2O",
  };
  for (const std::string& text : cases) {
    BalanceResult result;
    const Diagnosis d = DiagnoseEquation(text, BalanceEquation(text, result));
    EXPECT_EQ(d.reason, FailureReason::kSeveralSolutions) << text;
    EXPECT_GE(d.balanceCount, d.balances.size()) << text;
    EXPECT_FALSE(d.balances.empty()) << text;
  }
}

// More distinct symbols than the balancer takes: refused for its size, not
// said to balance.
TEST(Diagnosis, RefusesTooManyElements) {
  std::string symbols;
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b : {'\0', 'a', 'b'}) {
      symbols += a;
      if (b != '\0') symbols += b;
    }
  const std::string text = symbols + "=" + symbols;
  BalanceResult result;
  const BalanceCode code = BalanceEquation(text, result);
  ASSERT_EQ(code, BalanceCode::kCannotBalance);
  EXPECT_EQ(DiagnoseEquation(text, code).reason, FailureReason::kTooLarge);
}

// Too many terms for the search of smallest balances: refused for its size.
TEST(Diagnosis, RefusesTooManyTerms) {
  std::string text = "C";
  for (int i = 0; i < 40; ++i) text += "+C" + std::to_string(i + 2) + "H" + std::to_string(i + 1);
  text += "=H2";
  for (int i = 0; i < 40; ++i) text += "+C" + std::to_string(i + 3) + "H" + std::to_string(i + 7);
  BalanceResult result;
  const Diagnosis d = DiagnoseEquation(text, BalanceEquation(text, result));
  EXPECT_EQ(d.reason, FailureReason::kTooLarge);
}

// Forty terms of twelve elements, within the balancer's bounds: the smallest
// balances are too many to search, and the diagnosis says how many
// coefficients the laws leave free instead of calling the equation too large
// to read.
TEST(Diagnosis, SearchThatGivesUpCountsTheFreeCoefficients) {
  const std::string text = kFortyTerms;
  BalanceResult result;
  const Diagnosis d = DiagnoseEquation(text, BalanceEquation(text, result));
  EXPECT_EQ(d.reason, FailureReason::kTooLarge);
  EXPECT_EQ(d.freedom, 28u);  // 40 terms, 12 independent element laws
  // Refused before any search: nothing is said to be free.
  EXPECT_EQ(DiagnoseEquation("C1234567890123456789012345=C", BalanceCode::kCannotBalance).freedom,
            0u);
}

// Over random equations the diagnosis agrees with the solver: it reports a
// balance exactly when the solver finds one, elements on one side whenever
// the solver says so, and the independent balances it names do balance.
TEST(Diagnosis, AgreesWithTheSolver) {
  const std::vector<std::string> pool{"H2",   "O2",  "H2O",  "H2O2", "CO2",  "CO",  "CH4",   "C",
                                      "NaCl", "Na",  "Cl2",  "NaOH", "HCl",  "Fe",  "Fe2O3", "FeO",
                                      "SO2",  "SO3", "Fe3+", "Fe2+", "e",    "H+",  "OH1-",  "Cu",
                                      "Cu2+", "CuO", "NO",   "NO2",  "HNO3", "NH3", "KClO3", "KCl",
                                      "MnO2", "CaO", "Al",   "O3",   "S",    "H2S", "SO42-", "N2"};
  std::mt19937 rng(4321);
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  std::uniform_int_distribution<int> sideSize(1, 3);
  int several = 0;
  for (int trial = 0; trial < 1500; ++trial) {
    std::string text;
    for (int i = sideSize(rng); i > 0; --i) text += (text.empty() ? "" : "+") + pool[pick(rng)];
    text += "=";
    for (int i = sideSize(rng), first = 1; i > 0; --i, first = 0)
      text += (first ? "" : "+") + pool[pick(rng)];
    BalanceResult result;
    const BalanceCode code = BalanceEquation(text, result);
    const Diagnosis d = DiagnoseEquation(text, code);
    ASSERT_EQ(code == BalanceCode::kBalanced, d.reason == FailureReason::kBalanced) << text;
    if (code == BalanceCode::kElementsDiffer) {
      ASSERT_EQ(d.reason, FailureReason::kElementsDiffer) << text;
    }
    for (const std::string& equation : d.balances) {
      ++several;
      BalanceResult part;
      ASSERT_EQ(BalanceEquation(equation, part), BalanceCode::kBalanced)
          << text << " -> " << equation;
    }
  }
  EXPECT_GT(several, 0);
}

}  // namespace
}  // namespace tavro
