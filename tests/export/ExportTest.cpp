/*
 * Checks, one table row at a time, that ExportEquation turns a normalized equation text and its
 * connector into the expected Unicode, LaTeX and HTML forms. Rows are written in UTF-8. Connector
 * and the test body convert the text and both conditions to code page 936 before the call, while
 * the three expected forms stay UTF-8 and are compared as they are. A last test checks that a zero
 * byte ends the text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "export/Export.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

// One row: the name gtest prints, the input and its connector, and the exact string each of the
// three forms must equal.
struct ExportCase {
  const char* name;
  std::string text;  // normalized display text, UTF-8 here
  ConnectorType type;
  std::string above;  // UTF-8
  std::string below;  // UTF-8
  std::string unicode;
  // Expected TextForm::kLatex output, one mhchem \ce{...} group in every row but the empty one.
  std::string latex;
  std::string html;
};

// Found by argument-dependent lookup, so gtest prints only the row name for a failing case instead
// of dumping the struct's bytes.
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

// Both conditions pass through Utf8ToCp936, and value() throws if a condition cannot be converted,
// so a bad row fails loudly instead of exporting an empty condition.
ConnectorState Connector(const ExportCase& c) {
  ConnectorState connector;
  connector.type = c.type;
  connector.above = Utf8ToCp936(c.above).value();
  connector.below = Utf8ToCp936(c.below).value();
  return connector;
}

class ExportTest : public testing::TestWithParam<ExportCase> {};

TEST_P(ExportTest, WritesEachForm) {
  const ExportCase& c = GetParam();
  // The exporter reads code page 936, so the UTF-8 row text is converted the same way as the
  // conditions.
  const std::string text = Utf8ToCp936(c.text).value();
  const ConnectorState connector = Connector(c);
  // EXPECT_EQ keeps going after a mismatch, so one run shows every form that differs for the row.
  EXPECT_EQ(ExportEquation(TextForm::kText, text, connector), c.unicode);
  EXPECT_EQ(ExportEquation(TextForm::kLatex, text, connector), c.latex);
  EXPECT_EQ(ExportEquation(TextForm::kHtml, text, connector), c.html);
}

// Short aliases that keep each table row to a few lines.
constexpr ConnectorType kLine = ConnectorType::kLine;
constexpr ConnectorType kDouble = ConnectorType::kDoubleLine;
constexpr ConnectorType kArrow = ConnectorType::kArrow;
constexpr ConnectorType kReversible = ConnectorType::kReversible;

// The line and the double line stretched to their conditions, as amsmath
// stretches \xrightarrow; the conditions below, then above, follow.
const std::string kLineFill =
    "\\csname ext@arrow\\endcsname 0359{\\csname "
    "arrowfill@\\endcsname{\\vphantom\\rightarrow\\relbar}\\relbar\\relbar}";
// Used inside $...$ within \ce only for the line and the double line, and only when a condition is
// present. The Line row with no conditions writes three \relbar joined by \joinrel instead, while
// arrow and reversible connectors use mhchem's own ->[..][..] and <=>[..][..] syntax.
const std::string kDoubleFill =
    "\\csname ext@arrow\\endcsname 0359{\\csname "
    "arrowfill@\\endcsname{\\vphantom\\Rightarrow\\Relbar}\\Relbar\\Relbar}";

// Rows cover each connector type, charges, marks, bonds, conditions on one side or both,
// characters LaTeX or HTML must escape, Chinese text and empty input. In the Unicode and HTML
// forms the conditions follow the sign as (above, below), and an empty above still leaves "(, △)".
// A written count of 1 is dropped (Cu1+ gives Cu⁺, H1 gives H), and so is an unknown mark. A mark
// before a double-byte character swallows it, so H2/水O gives H₂O. An empty text gives empty forms
// even with a condition set.
INSTANTIATE_TEST_SUITE_P(
    Table, ExportTest,
    testing::Values(
        ExportCase{"Plain", "3Fe+2O2=Fe3O4", kArrow, "", "", "3Fe + 2O₂ → Fe₃O₄",
                   "\\ce{3Fe + 2O2 -> Fe3O4}",
                   "3Fe + 2O<sub>2</sub> → Fe<sub>3</sub>O<sub>4</sub>"},
        ExportCase{"IonsAndElectron", "Fe3++e=Fe2+", kArrow, "", "", "Fe³⁺ + e⁻ → Fe²⁺",
                   "\\ce{Fe^{3+} + e- -> Fe^{2+}}",
                   "Fe<sup>3+</sup> + e<sup>−</sup> → Fe<sup>2+</sup>"},
        ExportCase{"ChargeOverCountAndPrecipitate", "Ba2++SO42-=BaSO4/s", kArrow, "", "",
                   "Ba²⁺ + SO₄²⁻ → BaSO₄↓", "\\ce{Ba^{2+} + SO4^{2-} -> BaSO4 v}",
                   "Ba<sup>2+</sup> + SO<sub>4</sub><sup>2−</sup> → BaSO<sub>4</sub>↓"},
        ExportCase{"ChargesOfOneAndDoubleLine", "Na++Cl-=NaCl", kDouble, "", "", "Na⁺ + Cl⁻ = NaCl",
                   "\\ce{Na+ + Cl- = NaCl}", "Na<sup>+</sup> + Cl<sup>−</sup> = NaCl"},
        ExportCase{"WrittenChargeOfOne", "Cu1++e=Cu", kArrow, "", "", "Cu⁺ + e⁻ → Cu",
                   "\\ce{Cu+ + e- -> Cu}", "Cu<sup>+</sup> + e<sup>−</sup> → Cu"},
        ExportCase{"ComplexIon", "[Cu(NH3)4]2+", kArrow, "", "", "[Cu(NH₃)₄]²⁺",
                   "\\ce{[Cu(NH3)4]^{2+}}", "[Cu(NH<sub>3</sub>)<sub>4</sub>]<sup>2+</sup>"},
        ExportCase{"HydrateAndConditionBelowOnly", "CuSO4.5H2O=CuSO4+5H2O", kArrow, "", "△",
                   "CuSO₄·5H₂O →(, △) CuSO₄ + 5H₂O", "\\ce{CuSO4*5H2O ->[][\\Delta] CuSO4 + 5H2O}",
                   "CuSO<sub>4</sub>·5H<sub>2</sub>O →(, △) CuSO<sub>4</sub> + "
                   "5H<sub>2</sub>O"},
        ExportCase{"ConditionsAndGas", "2KClO3=2KCl+3O2/g", kArrow, "MnO2", "△",
                   "2KClO₃ →(MnO₂, △) 2KCl + 3O₂↑", "\\ce{2KClO3 ->[MnO2][\\Delta] 2KCl + 3O2 ^}",
                   "2KClO<sub>3</sub> →(MnO<sub>2</sub>, △) 2KCl + 3O<sub>2</sub>↑"},
        ExportCase{"GasMarkInsideTermKeepsItsSpace", "H2/gFe=X", kArrow, "", "", "H₂↑Fe → X",
                   "\\ce{H2 ^ Fe -> X}", "H<sub>2</sub>↑Fe → X"},
        ExportCase{"Bonds", "CH2/=CH2+H2=CH3/-CH3+CH/_CH", kArrow, "", "",
                   "CH₂＝CH₂ + H₂ → CH₃－CH₃ + CH≡CH",
                   "\\ce{CH2\\bond{=}CH2 + H2 -> CH3\\bond{-}CH3 + CH\\bond{3}CH}",
                   "CH<sub>2</sub>＝CH<sub>2</sub> + H<sub>2</sub> → CH<sub>3</sub>－CH<sub>3</sub>"
                   " + CH≡CH"},
        ExportCase{"UnknownMarkAndLoneOnesLeftOut", "1H2/x+H1=H10", kArrow, "", "", "H₂ + H → H₁₀",
                   "\\ce{H2 + H -> H10}", "H<sub>2</sub> + H → H<sub>10</sub>"},
        ExportCase{"Line", "A=B", kLine, "", "", "A — B",
                   "\\ce{A $\\relbar\\joinrel\\relbar\\joinrel\\relbar$ B}", "A — B"},
        ExportCase{"LineWithConditionBelow", "A=B", kLine, "", "MnO2", "A —(, MnO₂) B",
                   "\\ce{A $" + kLineFill + "{\\mathrm{MnO}_{2}}{}$ B}",
                   "A —(, MnO<sub>2</sub>) B"},
        ExportCase{"DoubleLineWithChineseCondition", "2H2+O2=2H2O", kDouble, "点燃", "",
                   "2H₂ + O₂ =(点燃) 2H₂O",
                   "\\ce{2H2 + O2 $" + kDoubleFill + "{}{\\text{点燃}}$ 2H2O}",
                   "2H<sub>2</sub> + O<sub>2</sub> =(点燃) 2H<sub>2</sub>O"},
        ExportCase{
            "DoubleLineMathConditionMixed", "A=B", kDouble, "△H+", "500℃", "A =(△H⁺, 500℃) B",
            "\\ce{A $" + kDoubleFill + "{\\mathrm{500}\\text{℃}}{\\Delta{}\\mathrm{H}^{+}}$ B}",
            "A =(△H<sup>+</sup>, 500℃) B"},
        // A run of digits or signs is one subscript or superscript: TeX
        // stops at a second one on the same base ("Double subscript").
        ExportCase{
            "LineConditionWithCountOfTwoDigits", "A=B", kLine, "C6H12O6", "", "A —(C₆H₁₂O₆) B",
            "\\ce{A $" + kLineFill + "{}{\\mathrm{C}_{6}\\mathrm{H}_{12}\\mathrm{O}_{6}}$ B}",
            "A —(C<sub>6</sub>H<sub>1</sub><sub>2</sub>O<sub>6</sub>) B"},
        ExportCase{"DoubleLineIonCondition", "A=B", kDouble, "SO42-", "--", "A =(SO₄₂⁻, ⁻⁻) B",
                   "\\ce{A $" + kDoubleFill + "{^{--}}{\\mathrm{SO}_{42}^{-}}$ B}",
                   "A =(SO<sub>4</sub><sub>2</sub><sup>−</sup>, <sup>−</sup><sup>−</sup>) B"},
        ExportCase{"ReversibleWithChineseConditions", "N2+3H2=2NH3", kReversible, "高温高压",
                   "催化剂", "N₂ + 3H₂ ⇌(高温高压, 催化剂) 2NH₃",
                   "\\ce{N2 + 3H2 <=>[{高温高压}][{催化剂}] 2NH3}",
                   "N<sub>2</sub> + 3H<sub>2</sub> ⇌(高温高压, 催化剂) 2NH<sub>3</sub>"},
        ExportCase{"ArrowConditionsMixed", "A=B", kArrow, "△MnO2", "H+,500℃",
                   "A →(△MnO₂, H⁺,500℃) B", "\\ce{A ->[\\Delta MnO2][H+{,}500{℃}] B}",
                   "A →(△MnO<sub>2</sub>, H<sup>+</sup>,500℃) B"},
        ExportCase{"SpecialCharactersEscaped", "X&Y<Z", kArrow, "", "", "X&Y<Z",
                   "\\ce{X{\\&}Y{\\textless{}}Z}", "X&amp;Y&lt;Z"},
        // < > | " have no glyph of their own in pdflatex's default encoding,
        // and ` ' would make ligatures (!` is ¡).
        ExportCase{
            "SignsWithoutGlyphsInTheDefaultEncoding", "X|Y\"Z=B", kArrow, "a<b>c", "!`'",
            "X|Y\"Z →(a<b>c, !`') B",
            "\\ce{X{\\textbar{}}Y{\\texttt{\\char34}}Z ->[a{\\textless{}}b{\\textgreater{}}c]"
            "[{!{`}{'}}] B}",
            "X|Y&quot;Z →(a&lt;b&gt;c, !`') B"},
        ExportCase{
            "SignsInALineCondition", "A=B", kLine, "a<b", "\"", "A —(a<b, \") B",
            "\\ce{A $" + kLineFill +
                "{\\text{\\texttt{\\char34}}}{\\mathrm{a}\\text{\\textless{}}\\mathrm{b}}$ B}",
            "A —(a&lt;b, &quot;) B"},
        ExportCase{"ConditionWithBracketsAndPercent", "A=B", kArrow, "[50%]", "", "A →([50%]) B",
                   "\\ce{A ->[{[}50{\\%]}] B}", "A →([50%]) B"},
        ExportCase{"ChineseInsideEquation", "2水=A", kArrow, "", "", "2水 → A", "\\ce{2{水} -> A}",
                   "2水 → A"},
        ExportCase{"MarkBeforeDoubleByteTakesItWhole", "H2/水O", kArrow, "", "", "H₂O", "\\ce{H2O}",
                   "H<sub>2</sub>O"},
        // 0x80 (€ in code page 936) is a character of its own: the "=" after
        // it is the connector, as the strip draws it.
        ExportCase{"ByteEightyBeforeConnector", "O2€=O2", kArrow, "", "", "O₂€ → O₂",
                   "\\ce{O2{€} -> O2}", "O<sub>2</sub>€ → O<sub>2</sub>"},
        ExportCase{"Empty", "", kArrow, "x", "", "", "", ""}));

// The length argument keeps the zero byte inside the string. Export stops at it, so the O after it
// never appears, only "H₂" is written, and no connector is drawn.
TEST(ExportTest, ZeroByteEndsTheText) {
  const std::string text("H2\0O", 4);
  EXPECT_EQ(ExportEquation(TextForm::kText, text, ConnectorState()), "H₂");
}

}  // namespace
}  // namespace tavro
