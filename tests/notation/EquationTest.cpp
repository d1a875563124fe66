// The structured equation: what the strip, the text forms and the pictures
// read. Each equation is written back in a compact form to compare: terms
// joined by " + ", sides by " = ", a coefficient and a space before its term,
// counts as _n, numbers inside a term as #n, charges as ^n+, the electron as
// e-, a later "=" as (=), any other character in quotes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Balance.h"
#include "notation/Equation.h"

namespace tavro {
namespace {

std::string Compact(const Term& term) {
  std::string out = term.coefficient.empty() ? "" : std::string(term.coefficient) + " ";
  for (const Part& part : term.parts) {
    switch (part.kind) {
      case PartKind::kElement:
        out += part.text;
        break;
      case PartKind::kCount:
        out += "_" + std::string(part.text);
        break;
      case PartKind::kNumber:
        out += "#" + std::string(part.text);
        break;
      case PartKind::kCharge:
        out += "^" + std::string(part.text) + part.sign;
        break;
      case PartKind::kElectron:
        out += "e-";
        break;
      case PartKind::kHydrateDot:
        out += ".";
        break;
      case PartKind::kMark:
        out += part.text;
        break;
      case PartKind::kConnector:
        out += "(=)";
        break;
      case PartKind::kText:
        out += "'" + std::string(part.text) + "'";
        break;
    }
  }
  return out;
}

std::string Compact(const Equation& equation) {
  auto side = [](const std::vector<Term>& terms) {
    std::string out;
    for (std::size_t i = 0; i < terms.size(); ++i) out += (i ? " + " : "") + Compact(terms[i]);
    return out;
  };
  return side(equation.left) + (equation.hasConnector ? " = " + side(equation.right) : "");
}

struct ReadCase {
  const char* name;
  std::string text;
  std::string compact;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadEquationTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadEquationTest, ReadsAsTheStripSetsIt) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(Compact(ReadEquation(c.text, {})), c.compact);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadEquationTest,
    testing::Values(ReadCase{"CoefficientsAndCounts", "2H2+O2=2H2O", "2 H_2 + O_2 = 2 H_2O"},
                    ReadCase{"ChargesAndElectron", "SO42-+Fe3++e=Fe2+",
                             "SO_4^2- + Fe^3+ + e- = Fe^2+"},
                    ReadCase{"ChargeOfOneHasNoNumber", "Cu1+=Cu2+", "Cu^+ = Cu^2+"},
                    ReadCase{"HydrateNumberIsNoCoefficient", "CuSO4.5H2O", "CuSO_4.#5H_2O"},
                    ReadCase{"LoneOnesAreLeftOut", "1H1=H10", "H = H_10"},
                    ReadCase{"BondOnTheLeftIsNoConnector", "CH2/=CH2+Br2=CH2BrCH2Br",
                             "CH_2/=CH_2 + Br_2 = CH_2BrCH_2Br"},
                    ReadCase{"UnknownMarkLeftOut", "H2/x+O2/g", "H_2 + O_2/g"},
                    ReadCase{"LaterEqualsInsideTheRightTerm", "A=B=C", "A = B(=)C"},
                    ReadCase{"BracketsAndSmallLetters", "Ca(OH)2+KcL", "Ca'('OH')'_2 + KcL"},
                    ReadCase{"DoubleByteCharacter", "2\xCB\xAE=A", "2 '\xCB\xAE' = A"},
                    ReadCase{"ByteEightyKeepsTheConnector", "O2\x80=H2O", "O_2'\x80' = H_2O"},
                    ReadCase{"LeadingSeparatorLeavesAnEmptyTerm", "+H2", " + H_2"},
                    ReadCase{"SignBetweenPartsIsNoSeparator", "A+-2B", "A'+''-'#2B"}));

TEST(ReadEquationTest, EmptyAndFormulas) {
  EXPECT_TRUE(ReadEquation("", {}).Empty());
  EXPECT_FALSE(ReadEquation("=", {}).Empty());
  const Equation equation = ReadEquation("2H2+O2=10H2O", {});
  EXPECT_EQ(equation.left[0].formula, "H2");
  EXPECT_EQ(equation.left[1].formula, "O2");
  EXPECT_EQ(equation.right[0].formula, "H2O");
}

TEST(BalancedEquationTest, SetsAsideDigitsAtATermsStart) {
  // A shortcut word's library text "2H2" before "+O2=H2O": the balancer reads
  // the term as H2 and gives it the coefficient 2. Its balanced text runs the
  // two together ("22H2"); the structure does not.
  BalanceResult result;
  ASSERT_EQ(BalanceEquation("2H2+O2=H2O", result), BalanceCode::kBalanced);
  EXPECT_EQ(result.BalancedText, "22H2+O2=2H2O");
  const std::optional<EquationSides> sides = SplitSides("2H2+O2=H2O");
  const Equation equation = BalancedEquation(sides->left, sides->right, result.CoefficientText, {});
  EXPECT_EQ(Compact(equation), "2 H_2 + O_2 = 2 H_2O");
  EXPECT_EQ(equation.left[0].formula, "2H2");
}

// For equations without such digits, the structure of a balance is the
// reading of its balanced text.
TEST(BalancedEquationTest, AgreesWithTheBalancedText) {
  const ConnectorState connector{ConnectorType::kReversible, "MnO2", "\xA1\xF7"};
  for (const char* text :
       {"H2+O2=H2O", "KMnO4+HCl=KCl+MnCl2+Cl2+H2O", "Fe3++e=Fe2+", "Cu+Ag+=Cu2++Ag",
        "CuSO4.5H2O=CuSO4+H2O", "CaCO3=CaO+CO2/g", "C2H5OH=CH2/=CH2+H2O", "Ba2++SO42-=BaSO4/s",
        "K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O",
        "MnO41-+Fe2++H+=Mn2++Fe3++H2O", "NH41++OH1-=NH3+H2O"}) {
    BalanceResult result;
    ASSERT_EQ(BalanceEquation(text, result), BalanceCode::kBalanced) << text;
    const std::optional<EquationSides> sides = SplitSides(text);
    EXPECT_EQ(BalancedEquation(sides->left, sides->right, result.CoefficientText, connector),
              ReadEquation(result.BalancedText, connector))
        << text;
  }
}

// The texts of terms and parts view the equation's own copy of its text: a
// copy views its own, a move takes the views with the text, and reading
// another equation into the original leaves both alone.
TEST(EquationTest, CopiesAndMovesKeepTheirTexts) {
  const ConnectorState connector{ConnectorType::kArrow, "MnO2", ""};
  const std::string first = "KMnO4+HCl=KCl+MnCl2+Cl2+H2O";
  const std::string compact = "2 KMnO_4 + 16 HCl = 2 KCl + 2 MnCl_2 + 5 Cl_2 + 8 H_2O";
  Equation original = [&] {
    // The terms' and coefficients' texts go away once it is read.
    const std::optional<EquationSides> sides = SplitSides(first);
    return BalancedEquation(sides->left, sides->right, std::string("2 16 2 2 5 8"), connector);
  }();
  ASSERT_EQ(Compact(original), compact);
  const Equation copy = original;
  Equation assigned = ReadEquation("Fe+O2=Fe3O4", {});
  assigned = original;
  Equation toMove = original;
  const Equation moved = std::move(toMove);
  toMove = ReadEquation("H2+Cl2=HCl", {});
  const std::vector<std::string_view> views = {"Fe3+", "e", "Fe2+"};
  BalancedEquationInto(original, std::span(views).first(2), std::span(views).subspan(2), "1 1 1",
                       {});
  EXPECT_EQ(Compact(original), "Fe^3+ + e- = Fe^2+");
  for (const Equation* equation : {&copy, &std::as_const(assigned), &moved}) {
    EXPECT_EQ(Compact(*equation), compact);
    EXPECT_EQ(equation->left[0].formula, "KMnO4");
    EXPECT_EQ(equation->right[2].coefficient, "5");
  }
}

}  // namespace
}  // namespace tavro
