/*
 * Checks how a reaction's connector is typeset from 7-pixel blocks of an 84-by-7 sprite, and how
 * condition texts are centred above and below it. Each table case is drawn inside "A=B" on a
 * RecordingCanvas. Its expected calls are spliced between the clearing call, the "A" glyph and the
 * "B" glyph, so each case also fixes where the pen lands after the connector. Two further tests
 * cover a lone lead byte in a condition text and every pixel of the sprite.
 */
#include "DrawTesting.h"
#include "display/Connector.h"
#include "display/Equation.h"

namespace tavro {
namespace {

struct ConnectorCase {
  std::string name;
  // Passed to ConnectorTypeOf. The cases show it selects the sprite column starting at type * 21:
  // type 2 takes its caps from 42 and 56 and its middles from 49.
  int type;
  std::string above;        // UTF-8
  std::string below;        // UTF-8
  std::vector<Call> calls;  // everything DrawConnector draws, starting at PenX 8
  // The x where B is drawn, which is the connector's right end. With no texts it is 8 + 7 (left
  // cap) + 7 (right cap) = 22. Each byte of the longer text adds one 7-pixel middle block, so four
  // bytes give 50.
  int penX;
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ConnectorCase& c, std::ostream* os) { *os << c.name; }

class DrawConnectorTest : public testing::TestWithParam<ConnectorCase> {};

// Drawn as part of A=B, so the connector starts at PenX 8 and B follows it.
TEST_P(DrawConnectorTest, CapsMiddlesAndCentredTexts) {
  const ConnectorCase& c = GetParam();
  ConnectorState connector;
  connector.type = ConnectorTypeOf(c.type);
  connector.above = Utf8ToCp936(c.above).value();
  connector.below = Utf8ToCp936(c.below).value();
  RecordingCanvas canvas;
  int PenX = 0;
  DrawEquation(canvas, "A=B", 7, connector, PenX);

  std::vector<Call> expected{RecordingCanvas::Cleared(), T(1, 10, 10, "A")};
  expected.insert(expected.end(), c.calls.begin(), c.calls.end());
  expected.push_back(T(c.penX, 10, 10, "B"));
  ExpectCalls(canvas.calls(), expected);
  // B is a normal glyph, so the pen ends one 7-pixel advance past it.
  EXPECT_EQ(PenX, c.penX + 7);
}

// Texts advance 6 per byte at size 9 and are centred with the remainder halved down. For example,
// the five bytes of "500℃" under a connector from 8 to 57 start at 8 + (49 - 30) / 2 = 17. Above
// texts sit at y 0 and below texts at y 20. Subscripts sit 4 lower at size 8, and charge signs 2
// higher at size 7.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawConnectorTest,
    testing::Values(
        ConnectorCase{"ArrowWithoutTexts", 2, "", "", {B(42, 8, 13), B(56, 15, 13)}, 22},
        ConnectorCase{"Line", 0, "", "", {B(0, 8, 13), B(14, 15, 13)}, 22},
        ConnectorCase{"DoubleLine", 1, "", "", {B(21, 8, 13), B(35, 15, 13)}, 22},
        ConnectorCase{"Reversible", 3, "", "", {B(63, 8, 13), B(77, 15, 13)}, 22},
        ConnectorCase{"ChineseAbove",
                      2,
                      "点燃",
                      "",
                      {B(42, 8, 13), B(49, 15, 13), B(49, 22, 13), B(49, 29, 13), B(49, 36, 13),
                       T(17, 0, 9, "点"), T(29, 0, 9, "燃"), B(56, 43, 13)},
                      50},
        ConnectorCase{
            "FormulaAboveHasSubscript",
            2,
            "MnO2",
            "",
            {B(42, 8, 13), B(49, 15, 13), B(49, 22, 13), B(49, 29, 13), B(49, 36, 13),
             T(17, 0, 9, "M"), T(23, 0, 9, "n"), T(29, 0, 9, "O"), T(35, 4, 8, "2"), B(56, 43, 13)},
            50},
        ConnectorCase{"DigitsWithoutLetterAndDegreeBelow",
                      2,
                      "",
                      "500℃",
                      {B(42, 8, 13), B(49, 15, 13), B(49, 22, 13), B(49, 29, 13), B(49, 36, 13),
                       B(49, 43, 13), T(17, 20, 9, "5"), T(23, 20, 9, "0"), T(29, 20, 9, "0"),
                       T(35, 20, 9, "℃"), B(56, 50, 13)},
                      57},
        ConnectorCase{"ChargeSignRaised",
                      2,
                      "H+",
                      "",
                      {B(42, 8, 13), B(49, 15, 13), B(49, 22, 13), T(16, 0, 9, "H"),
                       T(22, -2, 7, "+"), B(56, 29, 13)},
                      36},
        ConnectorCase{"SignClearsLetterFlag",
                      0,
                      "",
                      "H+2",
                      {B(0, 8, 13), B(7, 15, 13), B(7, 22, 13), B(7, 29, 13), T(16, 20, 9, "H"),
                       T(22, 18, 7, "+"), T(28, 20, 9, "2"), B(14, 36, 13)},
                      43},
        ConnectorCase{"LongerTextSetsLengthBothCentred",
                      3,
                      "点燃",
                      "H2",
                      {B(63, 8, 13), B(70, 15, 13), B(70, 22, 13), B(70, 29, 13), B(70, 36, 13),
                       T(17, 0, 9, "点"), T(29, 0, 9, "燃"), T(23, 20, 9, "H"), T(29, 24, 8, "2"),
                       B(77, 43, 13)},
                      50}),
    [](const testing::TestParamInfo<ConnectorCase>& info) { return info.param.name; });

// The lone byte has no UTF-8 form, so it is expected through RecordingCanvas::Text with raw bytes
// rather than T. It is still drawn at size 9, 6 pixels after A.
TEST(DrawConditionText, LoneLeadByteAtEndIsDrawnAlone) {
  RecordingCanvas canvas;
  DrawConditionText(canvas, "A\xB5", 10, 0);
  ExpectCalls(canvas.calls(), {T(10, 0, 9, "A"), RecordingCanvas::Text(16, 0, 9, "\xB5")});
}

TEST(ConnectorSprite, MatchesPixelTable) {
  // One string per row; '#' black, '.' silver; four columns of 21 pixels, types 0 to 3.
  const char* rows[7] = {
      "...............................................................................#....",
      "..........................................................#.....................##..",
      "......................###################..................##...###################.",
      ".###################.......................###################......................",
      "......................###################..................##...###################.",
      "..........................................................#......##.................",
      "...................................................................#................",
  };
  // The block sources run from 0 up to 77, and each block is 7 pixels wide, so the sprite must be
  // exactly 84 columns by 7 rows.
  const QImage& sprite = ConnectorSprite();
  ASSERT_EQ(sprite.size(), QSize(84, 7));
  std::string drawn, expected;
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 84; ++x) {
      QRgb p = sprite.pixel(x, y);
      // A third colour fails at once with its coordinates, because the '#'/'.' strings built below
      // could not show it.
      ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(0xC0, 0xC0, 0xC0)) << x << "," << y;
      drawn += p == qRgb(0, 0, 0) ? '#' : '.';
    }
    drawn += '\n';
    expected += std::string(rows[y]) + '\n';
  }
  // Comparing whole pictures as strings makes a failure print the drawn and expected rows one
  // under the other.
  EXPECT_EQ(drawn, expected);
}

}  // namespace
}  // namespace tavro
