#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "notation/Pieces.h"

namespace tavro {
namespace {

// One letter per piece: K coefficient digit, n count digit, q charge number
// (Q when set back over a digit), s charge sign, 1 implied one, . hydrate dot,
// / mark, = connector, e electron, c any other character.
std::string Roles(std::string_view text) {
  std::string out;
  for (const EquationPiece& piece : SplitEquationPieces(text)) {
    switch (piece.role) {
      case PieceRole::kCoefficient:
        out += 'K';
        break;
      case PieceRole::kCount:
        out += 'n';
        break;
      case PieceRole::kChargeNumber:
        out += piece.afterDigit ? 'Q' : 'q';
        break;
      case PieceRole::kChargeSign:
        out += 's';
        break;
      case PieceRole::kImpliedOne:
        out += '1';
        break;
      case PieceRole::kHydrateDot:
        out += '.';
        break;
      case PieceRole::kMark:
        out += '/';
        break;
      case PieceRole::kConnector:
        out += '=';
        break;
      case PieceRole::kElectron:
        out += 'e';
        break;
      case PieceRole::kCharacter:
        out += 'c';
        break;
    }
  }
  return out;
}

struct PiecesCase {
  const char* name;
  std::string text;
  std::string roles;
};

void PrintTo(const PiecesCase& c, std::ostream* os) { *os << c.name; }

class EquationPiecesTest : public testing::TestWithParam<PiecesCase> {};

TEST_P(EquationPiecesTest, ReadsEachCharacterAsTheStripSetsIt) {
  EXPECT_EQ(Roles(GetParam().text), GetParam().roles) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EquationPiecesTest,
    testing::Values(PiecesCase{"Counts", "H2O", "cnc"},
                    PiecesCase{"CoefficientAtStartAndAfterSeparators", "12H2+3O2=10H2O",
                               "KKcncKcn=KKcnc"},
                    PiecesCase{"ChargeNumberOverCount", "SO42-", "ccnQs"},
                    PiecesCase{"ChargeAfterLetter", "Fe3+", "ccqs"},
                    PiecesCase{"ChargeSignAlone", "Na++Cl-", "ccscccs"},
                    PiecesCase{"ChargeThenSeparatorThenCoefficient", "Cu2++2e", "ccqscKe"},
                    PiecesCase{"ChargeBeforeConnector", "Fe3+=Fe", "ccqs=cc"},
                    PiecesCase{"ElectronAlone", "e", "e"},
                    PiecesCase{"ElectronWithOwnChargeStaysCharacter", "e-", "cs"},
                    PiecesCase{"SmallELetterOfSymbolIsNoElectron", "Fe+Ne", "ccccc"},
                    PiecesCase{"LoneOnesImplied", "1H1+H10", "1c1ccnn"},
                    PiecesCase{"ChargeOfOne", "Cu1+", "ccqs"},
                    PiecesCase{"HydrateDotStartsCoefficient", "CuSO4.5H2O", "ccccn.Kcnc"},
                    PiecesCase{"MarksConsumeTwoCharacters", "O2/g+CH2/=CH2", "cn/cccn/ccn"},
                    PiecesCase{"UnknownMarkIsStillOnePiece", "H2/x", "cn/"},
                    PiecesCase{"SlashAtEndEndsText", "H2/", "cn"},
                    PiecesCase{"MinusBetweenTermsStartsCoefficient", "A-2B", "ccKc"},
                    PiecesCase{"ZeroByteEnds", std::string("H2\0O", 4), "cn"},
                    PiecesCase{"DoubleByteIsOneCharacter",
                               "\xB5\xE3"
                               "2",
                               "cn"},
                    // The second byte 0x65 of this character has the value of "e",
                    // but belongs to its character: the "e" after it stands alone.
                    PiecesCase{"SecondByteIsNoLetter",
                               "\xB0\x65"
                               "e",
                               "ce"},
                    // 0x80 (the euro sign) begins no double-byte character: the
                    // "=" after it is still the connector.
                    PiecesCase{"ByteEightyIsOneCharacter", "A\x80=B", "cc=c"},
                    PiecesCase{"Empty", "", ""}));

TEST(EquationPiecesTest, MarkKeepsTheCharacterAfterTheSlash) {
  const auto pieces = SplitEquationPieces("O2/s");
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[2].position, 2u);
  EXPECT_EQ(pieces[2].byte, 's');
  EXPECT_EQ(MarkOf('s'), MarkKind::kPrecipitate);
  EXPECT_EQ(MarkOf('G'), MarkKind::kGas);
  EXPECT_EQ(MarkOf('-'), MarkKind::kSingleBond);
  EXPECT_EQ(MarkOf('='), MarkKind::kDoubleBond);
  EXPECT_EQ(MarkOf('_'), MarkKind::kTripleBond);
  EXPECT_EQ(MarkOf('x'), MarkKind::kNone);
}

TEST(ConditionPiecesTest, DigitsAfterLettersLowerSignsRaiseDoubleBytesWide) {
  using R = ConditionRole;
  // "MnO2" then "H+" then "点" then "5" (after no letter), then a lone lead byte.
  const std::string text =
      "MnO2H+\xB5\xE3"
      "5\xB5";
  const std::vector<ConditionPiece> expected{
      {R::kPlain, 0, 1},   {R::kPlain, 1, 1}, {R::kPlain, 2, 1},
      {R::kLowered, 3, 1}, {R::kPlain, 4, 1}, {R::kRaised, 5, 1},
      {R::kWide, 6, 2},    {R::kPlain, 8, 1}, {R::kWide, 9, 1}};
  EXPECT_EQ(SplitConditionPieces(text), expected);
}

}  // namespace
}  // namespace tavro
