// Balancing a balanced result again gives the same texts: the normalizer and
// the splitter agree on where terms start, and a dropped byte changes no case.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "tests/support/BalanceAgain.h"

namespace tavro {
namespace {

// raw is balanced first, and first is the code expected from that balance; balanced is compared
// only when first is kBalanced, so the failing rows leave it empty.
struct AgainCase {
  const char* name;
  std::string raw;
  BalanceCode first;
  std::string balanced;  // BalancedText of the first balance, when it balances
};

// Lets gtest print a failing case as its name and raw text.
void PrintTo(const AgainCase& c, std::ostream* os) { *os << c.name << " [" << c.raw << "]"; }

// Words whose data texts are normalized notation.
class CleanWords : public WordLookup {
 public:
  // The std::less<> comparator lets find take the string_view directly; words not in the map give
  // nullopt.
  std::optional<std::string> LookupWord(std::string_view word) const override {
    // The data texts end in a plus, a charge or "/=", so expanding a word can change where the
    // next term starts.
    static const std::map<std::string, std::string, std::less<>> kData{
        {"water", "H2O"}, {"plus", "+"}, {"acid", "H2SO4+"}, {"ion", "Fe3+"}, {"bond", "CH2/="}};
    auto it = kData.find(word);
    if (it == kData.end()) return std::nullopt;
    return it->second;
  }
};

class BalanceAgainTest : public testing::TestWithParam<AgainCase> {};

TEST_P(BalanceAgainTest, GivesTheSameTexts) {
  const AgainCase& c = GetParam();
  CleanWords words;
  // BalanceAgain balances raw, then balances the balanced text again, keeping both results.
  const BalanceAgainOutcome outcome = BalanceAgain(c.raw, &words);
  EXPECT_EQ(outcome.first, c.first);
  // A failed first balance has no balanced text worth comparing.
  if (c.first == BalanceCode::kBalanced) {
    EXPECT_EQ(outcome.once.BalancedText, c.balanced);
  }
  // Holds is the property under test; on failure the second code and texts are printed to show
  // where the two balances part.
  EXPECT_TRUE(outcome.Holds()) << "again: " << static_cast<int>(outcome.second) << " "
                               << outcome.twice.BalancedText << " / "
                               << outcome.twice.CoefficientText;
}

// The rows cover dropped bytes, such as spaces, a stray double-byte pair and a connector group, to
// check that none of them moves a term start the second time.
INSTANTIATE_TEST_SUITE_P(
    Property, BalanceAgainTest,
    testing::Values(
        AgainCase{"Textbook", "KMnO4+HCl=KCl+MnCl2+Cl2+H2O", BalanceCode::kBalanced,
                  "2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O"},
        AgainCase{"LowerCase", "fe+o2=fe3o4", BalanceCode::kBalanced, "3Fe+2O2=Fe3O4"},
        AgainCase{"LowerCaseWithSpaces", "fe + o2 = fe3o4", BalanceCode::kBalanced,
                  "3Fe+2O2=Fe3O4"},
        AgainCase{"StraySmallLetter", "O2=O4 z", BalanceCode::kElementsDiffer, ""},
        AgainCase{"StrayLetterAfterEquals", "H2+O2= xH2O", BalanceCode::kElementsDiffer, ""},
        AgainCase{"PlusMark", "O2/+H=H2O", BalanceCode::kBalanced, "O2/+4H=2H2O"},
        AgainCase{"EqualsMarkSplitsSides", "C2H4/=CH2", BalanceCode::kBalanced, "C2H4/=2CH2"},
        AgainCase{"Electron", "Fe3+ + e = Fe2+", BalanceCode::kBalanced, "Fe3++e=Fe2+"},
        AgainCase{"ChargesAndElectrons", "Cu2++2e=Cu", BalanceCode::kBalanced, "Cu2++2e=Cu"},
        AgainCase{"ChineseDropped", "H2+O2=H2O\xB5\xE3", BalanceCode::kBalanced, "2H2+O2=2H2O"},
        AgainCase{"ConnectorGroup", "2KClO3=2KCl+3O2{2}{MnO2}{\xA1\xF7}", BalanceCode::kBalanced,
                  "2KClO3=2KCl+3O2"},
        AgainCase{"HydrateDot", "CuSO4.5H2O=CuSO4+H2O", BalanceCode::kBalanced,
                  "CuSO4.5H2O=CuSO4+5H2O"},
        AgainCase{"WordAfterCoefficient", "h2+o2=2\\water\\", BalanceCode::kBalanced,
                  "2H2+O2=2H2O"},
        AgainCase{"WordEndingInPlus", "Zn\\plus\\2H2SO4=ZnSO4+H2", BalanceCode::kBalanced,
                  "Zn+H2SO4=ZnSO4+H2"},
        AgainCase{"WordWithTermAndPlus", "\\acid\\2Zn=ZnSO4+H2", BalanceCode::kBalanced,
                  "H2SO4+Zn=ZnSO4+H2"},
        AgainCase{"WordWithCharge", "\\ion\\+e=Fe2+", BalanceCode::kBalanced, "Fe3++e=Fe2+"},
        AgainCase{"WordWithEqualsMark", "\\bond\\2C2H4", BalanceCode::kBalanced, "2CH2/=C2H4"}),
    [](const testing::TestParamInfo<AgainCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavro
