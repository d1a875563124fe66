#include "DrawTesting.h"
#include "display/Equation.h"

namespace tavro {
namespace {

// Its text is already code page 936, unlike ConnectorCase, so lone lead bytes and odd second bytes
// can be written directly.
struct EquationCase {
  std::string name;
  std::string text;          // code page 936 bytes
  std::vector<Call> glyphs;  // after the clearing call
  // Pen position after the last glyph, which EquationWidth must also return.
  int penX;
};

void PrintTo(const EquationCase& c, std::ostream* os) { *os << c.name; }

class DrawEquationTest : public testing::TestWithParam<EquationCase> {};

// Normal glyphs are size 10 and advance 7 from x 1; subscripts and superscripts are size 8 and
// advance 6. A charge digit after a count shares the count's x: SO42- draws 4 and 2 both at 15. A
// lone one as coefficient or count is dropped. The hydrate dot advances 8, marks after a slash
// advance 12, and a double-byte character advances 14.
TEST_P(DrawEquationTest, DrawsGlyphsAtFixedAdvances) {
  const EquationCase& c = GetParam();
  RecordingCanvas canvas;
  // Starting from -99 shows that DrawEquation sets PenX rather than adding to it, since the empty
  // text still ends at 1.
  int PenX = -99;
  // The default state draws an arrow with no texts. In the last case its caps come from sprite x
  // 42 and 56, so the equals sign adds 14 pixels.
  DrawEquation(canvas, c.text, 7, ConnectorState(), PenX);
  // The clearing call comes first even for the empty text.
  std::vector<Call> expected{RecordingCanvas::Cleared()};
  expected.insert(expected.end(), c.glyphs.begin(), c.glyphs.end());
  ExpectCalls(canvas.calls(), expected);
  EXPECT_EQ(PenX, c.penX);
  // The width is computed without a canvas and must agree with the drawing.
  EXPECT_EQ(EquationWidth(c.text, ConnectorState()), c.penX);
}

// Base line 7: normal glyphs at y 10, subscripts at 16, superscripts at 7, the dot at 12.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawEquationTest,
    testing::Values(
        EquationCase{"H2O", "H2O", {T(1, 10, 10, "H"), T(8, 16, 8, "2"), T(14, 10, 10, "O")}, 21},
        EquationCase{"LeadingCoefficientIsLarge",
                     "2H2O",
                     {T(1, 10, 10, "2"), T(8, 10, 10, "H"), T(15, 16, 8, "2"), T(21, 10, 10, "O")},
                     28},
        EquationCase{"MultiDigitCoefficientStaysLarge",
                     "12H",
                     {T(1, 10, 10, "1"), T(8, 10, 10, "2"), T(15, 10, 10, "H")},
                     22},
        EquationCase{"ChargeNumberPulledBackOverCount",
                     "SO42-",
                     {T(1, 10, 10, "S"), T(8, 10, 10, "O"), T(15, 16, 8, "4"), T(15, 7, 8, "2"),
                      T(21, 7, 8, "-")},
                     27},
        EquationCase{"ChargeAfterLetterFollowsIt",
                     "Fe3+",
                     {T(1, 10, 10, "F"), T(8, 10, 10, "e"), T(15, 7, 8, "3"), T(21, 7, 8, "+")},
                     27},
        EquationCase{
            "ChargeSign", "Na+", {T(1, 10, 10, "N"), T(8, 10, 10, "a"), T(15, 7, 8, "+")}, 21},
        EquationCase{"ChargeOfOneIsSignAlone",
                     "Cu1+",
                     {T(1, 10, 10, "C"), T(8, 10, 10, "u"), T(15, 7, 8, "+")},
                     21},
        EquationCase{"ChargeThenSeparatorThenCoefficient",
                     "Cu2++2e",
                     {T(1, 10, 10, "C"), T(8, 10, 10, "u"), T(15, 7, 8, "2"), T(21, 7, 8, "+"),
                      T(27, 10, 10, "+"), T(34, 10, 10, "2"), T(41, 10, 10, "e")},
                     48},
        EquationCase{
            "LoneCoefficientOneNotDrawn", "1H2", {T(1, 10, 10, "H"), T(8, 16, 8, "2")}, 14},
        EquationCase{"LoneCountOneNotDrawn", "H1", {T(1, 10, 10, "H")}, 8},
        EquationCase{"OneInsideNumberDrawn",
                     "H10",
                     {T(1, 10, 10, "H"), T(8, 16, 8, "1"), T(14, 16, 8, "0")},
                     20},
        EquationCase{"HydrateDotMakesCoefficient",
                     "CuSO4.5H2O",
                     {T(1, 10, 10, "C"), T(8, 10, 10, "u"), T(15, 10, 10, "S"), T(22, 10, 10, "O"),
                      T(29, 16, 8, "4"), T(35, 12, 6, "·"), T(43, 10, 10, "5"), T(50, 10, 10, "H"),
                      T(57, 16, 8, "2"), T(63, 10, 10, "O")},
                     70},
        EquationCase{
            "GasMark", "H2/g", {T(1, 10, 10, "H"), T(8, 16, 8, "2"), T(14, 10, 10, "↑")}, 26},
        EquationCase{"PrecipitateMarkUpperCase", "S/S", {T(1, 10, 10, "S"), T(8, 10, 10, "↓")}, 20},
        EquationCase{
            "BondMarksAndCountAfterThem",
            "CH2/=CH2/-C/_N",
            {T(1, 10, 10, "C"), T(8, 10, 10, "H"), T(15, 16, 8, "2"), T(21, 10, 10, "＝"),
             T(33, 10, 10, "C"), T(40, 10, 10, "H"), T(47, 16, 8, "2"), T(53, 10, 10, "－"),
             T(65, 10, 10, "C"), T(72, 10, 10, "≡"), T(84, 10, 10, "N")},
            91},
        EquationCase{
            "UnknownMarkConsumesBothCharacters", "H2/x", {T(1, 10, 10, "H"), T(8, 16, 8, "2")}, 14},
        EquationCase{"TrailingSlashEndsDrawing", "H2/", {T(1, 10, 10, "H"), T(8, 16, 8, "2")}, 14},
        EquationCase{"Empty", "", {}, 1},
        EquationCase{
            "ZeroByteEndsText", std::string("H2\0O", 4), {T(1, 10, 10, "H"), T(8, 16, 8, "2")}, 14},
        // A Chinese character from a library text is one glyph over the two
        // cells its bytes take, so nothing after it moves.
        EquationCase{"DoubleByteIsOneGlyphOverTwoCells", "\xB5\xE3", {T(1, 10, 10, "点")}, 15},
        EquationCase{
            "DoubleByteInBrackets",
            "H2SO4(\xC5\xA8)",
            {T(1, 10, 10, "H"), T(8, 16, 8, "2"), T(14, 10, 10, "S"), T(21, 10, 10, "O"),
             T(28, 16, 8, "4"), T(34, 10, 10, "("), T(41, 10, 10, "浓"), T(55, 10, 10, ")")},
            62},
        EquationCase{"DigitAfterDoubleByteIsACount",
                     "\xC5\xA8H2",
                     {T(1, 10, 10, "浓"), T(15, 10, 10, "H"), T(22, 16, 8, "2")},
                     28},
        // The second byte may have the value of an ASCII letter (0x5C "\\",
        // 0x40-0x7E): it belongs to the character.
        EquationCase{"SecondByteLikeALetter",
                     "\x81\x5CH",
                     {RecordingCanvas::Text(1, 10, 10, "\x81\x5C"), T(15, 10, 10, "H")},
                     22},
        EquationCase{"LoneFirstByteAtTheEnd",
                     "H\xB5",
                     {T(1, 10, 10, "H"), RecordingCanvas::Text(8, 10, 10, "\xB5")},
                     15},
        EquationCase{
            "FirstByteWithoutASecond",
            "\xB5+H",
            {RecordingCanvas::Text(1, 10, 10, "\xB5"), T(8, 10, 10, "+"), T(15, 10, 10, "H")},
            22},
        EquationCase{"MarkTakesAWholeDoubleByteCharacter",
                     "H/\xB5\xE3O",
                     {T(1, 10, 10, "H"), T(8, 10, 10, "O")},
                     15},
        EquationCase{"CoefficientAfterConnector",
                     "H2+O2=2H2O",
                     {T(1, 10, 10, "H"), T(8, 16, 8, "2"), T(14, 10, 10, "+"), T(21, 10, 10, "O"),
                      T(28, 16, 8, "2"), B(42, 34, 13), B(56, 41, 13), T(48, 10, 10, "2"),
                      T(55, 10, 10, "H"), T(62, 16, 8, "2"), T(68, 10, 10, "O")},
                     75}),
    [](const testing::TestParamInfo<EquationCase>& info) { return info.param.name; });

// Both equals signs draw the full connector with the same below text, so the first one does not
// use up the state.
TEST(DrawEquation, ConnectorStateIsReadAtEveryEquals) {
  RecordingCanvas canvas;
  ConnectorState connector;
  connector.type = ConnectorType::kLine;
  // ASCII bytes are the same in code page 936, so no conversion is needed.
  connector.below = "ab";
  int PenX = 0;
  DrawEquation(canvas, "A=B=C", 7, connector, PenX);
  // Each connector spans 28 pixels: a cap, one middle for each of the two bytes, and a cap. "ab"
  // is 12 wide, so it starts (28 - 12) / 2 = 8 past the connector's start. That puts it at 16 for
  // the first connector and 51 for the one starting at 43.
  ExpectCalls(canvas.calls(),
              {RecordingCanvas::Cleared(), T(1, 10, 10, "A"), B(0, 8, 13), B(7, 15, 13),
               B(7, 22, 13), T(16, 20, 9, "a"), T(22, 20, 9, "b"), B(14, 29, 13),
               T(36, 10, 10, "B"), B(0, 43, 13), B(7, 50, 13), B(7, 57, 13), T(51, 20, 9, "a"),
               T(57, 20, 9, "b"), B(14, 64, 13), T(71, 10, 10, "C")});
  // A, B and C advance 7 each and the two connectors 28 each: 1 + 3 * 7 + 2 * 28 = 78.
  EXPECT_EQ(PenX, 78);
  // The width agrees even when connector texts widen the connector.
  EXPECT_EQ(EquationWidth("A=B=C", connector), 78);
}

}  // namespace
}  // namespace tavro
