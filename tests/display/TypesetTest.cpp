// The typesetter's layout: faces, spaces, sizes and shifts, the connector
// and its conditions, and the boxes the layout tells of.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "display/Typeset.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

// Every test below measures against this em, so a tolerance of 0.2 em means 4 pixels and the 70 %
// script size means 14.
constexpr qreal kEm = 20;

using M = TypesetMetrics;

// Converts the equation and both condition texts to Cp936 and reads them with the chosen
// connector; value() assumes each conversion succeeded.
Equation Read(const std::string& utf8, ConnectorType type = ConnectorType::kArrow,
              const std::string& above = "", const std::string& below = "") {
  ConnectorState connector;
  connector.type = type;
  connector.above = Utf8ToCp936(above).value();
  connector.below = Utf8ToCp936(below).value();
  return ReadEquation(Utf8ToCp936(utf8).value(), connector);
}

// Typesets at kEm, so every box, origin and glyph size the tests compare is in the same pixel
// units as kEm.
EquationLayout Layout(const std::string& utf8, ConnectorType type = ConnectorType::kArrow,
                      const std::string& above = "", const std::string& below = "") {
  return TypesetEquation(Read(utf8, type, above, below), kEm);
}

// The glyphs whose ink lies within `box`.
std::vector<TypesetGlyph> GlyphsIn(const EquationLayout& layout, const QRectF& box) {
  // Only glyphs whose whole ink lies inside the box count, not glyphs that merely overlap it; the
  // box is widened by 1e-6 so that ink edges equal to the box's edges, up to rounding, still count
  // as inside.
  std::vector<TypesetGlyph> found;
  for (const TypesetGlyph& glyph : layout.glyphs)
    if (box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(glyph.ink)) found.push_back(glyph);
  return found;
}

const TypesetPart& PartOf(const TypesetTerm& term, PartKind kind, int nth = 0) {
  for (const TypesetPart& part : term.parts)
    if (part.kind == kind && nth-- == 0) return part;
  // When no such part exists, the test is marked failed but keeps running, and a reference to a
  // static default part is returned so the caller still has something to read.
  ADD_FAILURE() << "no such part";
  static const TypesetPart none;
  return none;
}

// The installed list is in no useful order. The expected face is the first one in the chooser's
// own preference order: in the Debian case DejaVu Serif comes first in the list, yet Liberation
// Serif is chosen. The Nothing case expects empty names.
TEST(TypesetFacesTest, FirstInstalledCandidateOfEachList) {
  struct Case {
    const char* name;
    QStringList installed;
    QString latin;
    QString chinese;
  };
  const Case cases[] = {
      {"Debian",
       {"DejaVu Serif", "Liberation Serif", "AR PL UMing CN"},
       "Liberation Serif",
       "AR PL UMing CN"},
      {"DebianWithNoto",
       {"TeX Gyre Termes", "AR PL UMing CN", "Noto Serif CJK SC", "Liberation Serif"},
       "Liberation Serif",
       "Noto Serif CJK SC"},
      {"Windows",
       {"Arial", "SimSun", "Times New Roman", "Microsoft YaHei"},
       "Times New Roman",
       "SimSun"},
      {"OnlyTermes", {"TeX Gyre Termes"}, "TeX Gyre Termes", ""},
      {"Nothing", {"DejaVu Sans", "Inconsolata"}, "", ""},
  };
  for (const Case& c : cases) {
    const TypesetFaceNames names = ChooseTypesetFaces(c.installed);
    EXPECT_EQ(names.latin, c.latin) << c.name;
    EXPECT_EQ(names.chinese, c.chinese) << c.name;
  }
}

// The face that KCl and MnO2 are set in tells l from 1 from I and O from 0
// at a glance: their outlines differ in a good share of their ink.
TEST(TypesetFacesTest, LookalikeCharactersDiffer) {
  // Sets one character at a 40-pixel em with a default connector and paints it with its base line
  // at y 45 in a 40 by 60 grey image, so every character shares one origin.
  auto ink = [](char c) {
    const EquationLayout layout = TypesetEquation(ReadEquation(std::string(1, c), {}), 40);
    QImage image(40, 60, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(10, 45);
    PaintLayout(painter, layout, Qt::black);
    return image;
  };
  // Gives the share of pixels inked in either image that are inked in only one, with ink meaning
  // grey below 128. If neither image has ink the result is 0, which fails the 0.25 bound instead
  // of dividing by zero.
  auto share = [](const QImage& a, const QImage& b) {
    int differ = 0, either = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const bool inkA = qGray(a.pixel(x, y)) < 128, inkB = qGray(b.pixel(x, y)) < 128;
        either += inkA || inkB;
        differ += inkA != inkB;
      }
    return either == 0 ? 0.0 : static_cast<double>(differ) / either;
  };
  const std::pair<char, char> pairs[] = {{'l', '1'}, {'l', 'I'}, {'1', 'I'}, {'O', '0'}};
  for (const auto& [a, b] : pairs) EXPECT_GT(share(ink(a), ink(b)), 0.25) << a << " and " << b;
}

TEST(TypesetFacesTest, ChineseConditionsFromTheChineseFace) {
  // The two Chinese glyphs come from 点燃. The six Latin ones are A, B and the four of MnO2. The
  // connector itself adds no glyph.
  const EquationLayout layout = Layout("A=B", ConnectorType::kArrow, "点燃", "MnO2");
  int chinese = 0, latin = 0;
  for (const TypesetGlyph& glyph : layout.glyphs) (glyph.chinese ? chinese : latin)++;
  EXPECT_EQ(chinese, 2);
  EXPECT_EQ(latin, 2 + 4);
}

// Medium spaces around "+" and thick ones around the connector: at least
// 0.2 em of clear space between the ink of a sign and its neighbours.
TEST(TypesetSpacingTest, SpaceAroundOperators) {
  // For each side, every pair of neighbouring terms is checked. The loop stops at the first index
  // where Term gives null. The search box spans four ems of height between the two term boxes, so
  // any glyph there is found, and exactly one, the plus, must be there.
  for (const std::string text : {"2H2+O2=2H2O", "Ba2++SO42-=BaSO4/s", "Cu2++2e=Cu", "A+B+C=D"}) {
    const EquationLayout layout = Layout(text);
    for (bool right : {false, true}) {
      for (int i = 1; layout.Term(right, i); ++i) {
        const QRectF before = layout.Term(right, i - 1)->box;
        const QRectF after = layout.Term(right, i)->box;
        const std::vector<TypesetGlyph> between = GlyphsIn(
            layout, QRectF(before.right(), -kEm * 2, after.left() - before.right(), kEm * 4));
        ASSERT_EQ(between.size(), 1u)
            << text << ": the plus between terms " << i - 1 << " and " << i;
        // At kEm 20, the plus needs at least 4 pixels of clear space from each term box.
        EXPECT_GE(between[0].ink.left() - before.right(), 0.2 * kEm) << text;
        EXPECT_GE(after.left() - between[0].ink.right(), 0.2 * kEm) << text;
      }
    }
    ASSERT_EQ(layout.connectors.size(), 1u);
    const QRectF stroke = layout.connectors[0].stroke;
    qreal leftEnd = 0;
    // leftEnd ends as the right edge of the last term on the left side, which is the term just
    // before the connector.
    for (int i = 0; layout.Term(false, i); ++i) leftEnd = layout.Term(false, i)->box.right();
    EXPECT_GE(stroke.left() - leftEnd, 0.2 * kEm) << text;
    EXPECT_GE(layout.Term(true, 0)->box.left() - stroke.right(), 0.2 * kEm) << text;
  }
}

TEST(TypesetSpacingTest, ThinSpaceAfterACoefficient) {
  const EquationLayout layout = Layout("2H2O");
  const TypesetTerm& term = *layout.Term(false, 0);
  ASSERT_FALSE(term.coefficient.isEmpty());
  // The gap runs from the coefficient's box to the first element's box. It must be at least the
  // thin space and at most 0.4 em, which is 8 pixels here.
  const qreal gap = PartOf(term, PartKind::kElement).box.left() - term.coefficient.right();
  EXPECT_GE(gap, M::kThinSpace * kEm);
  EXPECT_LE(gap, 0.4 * kEm);
}

// Subscripts and charges at 70 %, below and above the base line, and a
// charge over a subscript starting where the subscript starts.
TEST(TypesetScriptTest, SizesAndShifts) {
  // In SO42-, the 4 is the count and 2- is the charge, so both script kinds appear in one term.
  const EquationLayout layout = Layout("SO42-");
  const TypesetTerm& term = *layout.Term(false, 0);
  const TypesetPart& count = PartOf(term, PartKind::kCount);
  const TypesetPart& charge = PartOf(term, PartKind::kCharge);
  for (const TypesetPart* part : {&count, &charge}) {
    const std::vector<TypesetGlyph> glyphs = GlyphsIn(layout, part->box);
    ASSERT_FALSE(glyphs.empty());
    for (const TypesetGlyph& glyph : glyphs) EXPECT_NEAR(glyph.size, 0.7 * kEm, 1e-9);
  }
  const TypesetGlyph four = GlyphsIn(layout, count.box).front();
  // y grows downward from the base line: the subscript's origin is below it, at a positive y, and
  // the charge's origin is above it, at a negative y.
  EXPECT_NEAR(four.origin.y(), M::kSubscriptShift * layout.xHeight, 1e-9);
  EXPECT_GT(four.ink.bottom(), 0) << "the subscript reaches below the base line";
  for (const TypesetGlyph& glyph : GlyphsIn(layout, charge.box))
    EXPECT_NEAR(glyph.origin.y(), -M::kSuperscriptShift * layout.xHeight, 1e-9);
  // Stacked: the 2 begins where the 4 begins, wholly above it.
  EXPECT_NEAR(GlyphsIn(layout, charge.box).front().origin.x(), four.origin.x(), 1e-9);
  // Both boxes share a left edge but do not overlap vertically. The charge is wider because its
  // sign follows the digit.
  EXPECT_LT(charge.box.bottom(), count.box.top());
  EXPECT_GT(charge.box.right(), count.box.right()) << "the sign follows the digit";
  // The letters in the main size on the base line.
  for (const TypesetGlyph& glyph : GlyphsIn(layout, PartOf(term, PartKind::kElement).box)) {
    EXPECT_EQ(glyph.size, kEm);
    EXPECT_EQ(glyph.origin.y(), 0);
  }
}

TEST(TypesetScriptTest, ChargeAfterALetterFollowsIt) {
  // Na+ has no count, so its charge must begin after the element and not over it.
  const EquationLayout layout = Layout("Na+");
  const TypesetTerm& term = *layout.Term(false, 0);
  EXPECT_GE(PartOf(term, PartKind::kCharge).box.left(),
            PartOf(term, PartKind::kElement).box.right());
}

TEST(TypesetScriptTest, ElectronWithItsMinus) {
  // Only the e and its raised minus lie in the electron part's box: the e at full size, the minus
  // at 70 % with a negative origin y.
  const EquationLayout layout = Layout("Cu2++2e=Cu");
  const TypesetPart& electron = PartOf(*layout.Term(false, 1), PartKind::kElectron);
  const std::vector<TypesetGlyph> glyphs = GlyphsIn(layout, electron.box);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].size, kEm);
  EXPECT_NEAR(glyphs[1].size, 0.7 * kEm, 1e-9);
  EXPECT_LT(glyphs[1].origin.y(), 0);
}

// The hydrate dot on the maths axis, with space both sides.
TEST(TypesetMarkTest, HydrateDotCentredWithSpace) {
  // The dot's centre must be within 0.01 em (0.2 pixels) of layout.axis. It needs at least 0.1 em
  // (2 pixels) of space from the 4 before it and from the 5 after it.
  const EquationLayout layout = Layout("CuSO4.5H2O");
  const TypesetTerm& term = *layout.Term(false, 0);
  const TypesetPart& dot = PartOf(term, PartKind::kHydrateDot);
  EXPECT_NEAR(dot.box.center().y(), layout.axis, 0.01 * kEm);
  EXPECT_GE(dot.box.left() - PartOf(term, PartKind::kCount).box.right(), 0.1 * kEm);
  EXPECT_GE(PartOf(term, PartKind::kNumber).box.left() - dot.box.right(), 0.1 * kEm);
}

// Gas and precipitate arrows a little taller than a capital, from below the
// base line, after the formula with a space; bonds as lines on the axis.
TEST(TypesetMarkTest, ArrowsAndBonds) {
  // The mark must rise above the element's top and reach below the base line (bottom > 0), yet
  // stay under 1.3 times the capital's height. It must start more than 0.1 em after the count.
  for (const std::string text : {"O2/g", "BaSO4/s"}) {
    const EquationLayout layout = Layout(text);
    const TypesetTerm& term = *layout.Term(false, 0);
    const TypesetPart& mark = PartOf(term, PartKind::kMark);
    const QRectF capital = PartOf(term, PartKind::kElement).box;
    EXPECT_LT(mark.box.top(), capital.top()) << text;
    EXPECT_GT(mark.box.bottom(), 0) << text;
    EXPECT_LT(mark.box.height(), 1.3 * capital.height()) << text;
    EXPECT_GT(mark.box.left(), PartOf(term, PartKind::kCount).box.right() + 0.1 * kEm) << text;
  }
  // Each pair is a bond and the number of line shapes expected inside its mark box. Each line must
  // be over five times as wide as it is tall.
  const std::pair<const char*, int> bonds[] = {{"CH2/-CH2", 1}, {"CH2/=CH2", 2}, {"CH/_CH", 3}};
  for (const auto& [text, lines] : bonds) {
    const EquationLayout layout = Layout(text);
    const TypesetPart& bond = PartOf(*layout.Term(false, 0), PartKind::kMark);
    int shapes = 0;
    for (const TypesetShape& shape : layout.shapes)
      if (bond.box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(shape.ink)) {
        ++shapes;
        EXPECT_GT(shape.ink.width(), 5 * shape.ink.height()) << text << " a line";
      }
    EXPECT_EQ(shapes, lines) << text;
    EXPECT_NEAR(bond.box.center().y(), layout.axis, 0.01 * kEm) << text;
  }
}

// The instantiation names each case after name, so every name must be unique and usable as a test
// name.
struct ConnectorCase {
  const char* name;
  ConnectorType type;
  std::string above;
  std::string below;
};

class TypesetConnectorTest : public testing::TestWithParam<ConnectorCase> {};

// The connector at least as long as the wider condition and its margins;
// each condition centred over or under it with a small gap.
TEST_P(TypesetConnectorTest, ConditionsCentredOnALongEnoughConnector) {
  const ConnectorCase& c = GetParam();
  const EquationLayout layout = Layout("2KClO3=2KCl+3O2", c.type, c.above, c.below);
  ASSERT_EQ(layout.connectors.size(), 1u);
  const TypesetConnector& connector = layout.connectors[0];
  // The stroke must be at least as long as the larger of two lengths: the minimum connector
  // length, or the wider condition plus a margin on each side. The 1e-9 allows for rounding when
  // the two are equal.
  const qreal widest = std::max(connector.above.width(), connector.below.width());
  EXPECT_GE(connector.stroke.width() + 1e-9,
            std::max(M::kConnectorMinimum * kEm, widest + 2 * M::kConditionMargin * kEm));
  EXPECT_NEAR(connector.stroke.center().y(), layout.axis, 0.01 * kEm);
  for (const QRectF& condition : {connector.above, connector.below}) {
    if (condition.isEmpty()) continue;
    EXPECT_NEAR(condition.center().x(), connector.stroke.center().x(), 1e-6);
  }
  // A condition's box is empty exactly when its text is empty, so a bare arrow reserves no room
  // above or below.
  EXPECT_EQ(connector.above.isEmpty(), c.above.empty());
  EXPECT_EQ(connector.below.isEmpty(), c.below.empty());
  if (!c.above.empty()) {
    const qreal gap = connector.stroke.top() - connector.above.bottom();
    EXPECT_GT(gap, 0);
    EXPECT_LT(gap, 0.3 * kEm);
  }
  if (!c.below.empty()) {
    const qreal gap = connector.below.top() - connector.stroke.bottom();
    EXPECT_GT(gap, 0);
    EXPECT_LT(gap, 0.3 * kEm);
  }
  // Conditions are in the smaller size.
  for (const QRectF& condition : {connector.above, connector.below})
    for (const TypesetGlyph& glyph : GlyphsIn(layout, condition))
      EXPECT_LE(glyph.size, 0.7 * kEm + 1e-9);
  // The equation's ink box must take in the stroke and both conditions, so anything sized from
  // layout.ink leaves none of them out.
  EXPECT_TRUE(
      layout.ink.contains(connector.above.united(connector.below).united(connector.stroke)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypesetConnectorTest,
    testing::Values(ConnectorCase{"BareArrow", ConnectorType::kArrow, "", ""},
                    ConnectorCase{"Catalyst", ConnectorType::kArrow, "MnO2", "△"},
                    ConnectorCase{"LongAbove", ConnectorType::kReversible, "高温高压", "催化剂"},
                    ConnectorCase{"LongBelow", ConnectorType::kLine, "", "点燃点燃点燃点燃"},
                    ConnectorCase{"DoubleLine", ConnectorType::kDoubleLine, "500℃", "H+"}),
    [](const testing::TestParamInfo<ConnectorCase>& info) { return info.param.name; });

// Each connector type as its own strokes: a line; two lines; a shaft with a
// head; two shafts with a half head each.
TEST(TypesetConnectorShapeTest, StrokesOfEachType) {
  // Each type is paired with the number of shapes its layout must hold, since the equation A=B
  // draws nothing else as shapes.
  const std::pair<ConnectorType, std::size_t> types[] = {{ConnectorType::kLine, 1},
                                                         {ConnectorType::kDoubleLine, 2},
                                                         {ConnectorType::kArrow, 2},
                                                         {ConnectorType::kReversible, 4}};
  for (const auto& [type, shapes] : types) {
    const EquationLayout layout = Layout("A=B", type);
    EXPECT_EQ(layout.shapes.size(), shapes) << static_cast<int>(type);
    const QRectF stroke = layout.connectors[0].stroke;
    const qreal rule = layout.rule;
    // A plain line's stroke is about one rule thick; 0.9 allows for rounding. Every other type
    // stacks two strokes or carries a head, so its stroke box is taller than two rules.
    EXPECT_GT(stroke.height(), type == ConnectorType::kLine ? 0.9 * rule : 2 * rule);
  }
}

// No two glyphs of an equation lie on each other, nor a glyph on a shape
// (the strokes of one arrow join, so shapes may touch shapes).
TEST(TypesetOverlapTest, NoTwoInksOverlap) {
  // Between them, these equations bring in conditions, charges over subscripts, gas and
  // precipitate marks, hydrate dots, electrons, bonds and parentheses.
  const std::vector<Equation> equations = {
      Read("2KClO3=2KCl+3O2/g", ConnectorType::kArrow, "MnO2", "△"),
      Read("Ba2++SO42-=BaSO4/s"),
      Read("CuSO4.5H2O=CuSO4+5H2O", ConnectorType::kLine, "", "△"),
      Read("N2+3H2=2NH3", ConnectorType::kReversible, "高温高压", "催化剂"),
      Read("Cu2++2e=Cu"),
      Read("2MnO4-+16H++10Cl-=2Mn2++5Cl2/g+8H2O"),
      Read("CH2/=CH2+Br2=CH2Br/-CH2Br"),
      Read("Fe3++3OH-=Fe(OH)3/s"),
      Read("3Fe+2O2=Fe3O4", ConnectorType::kArrow, "点燃", ""),
  };
  for (const Equation& equation : equations) {
    const EquationLayout layout = TypesetEquation(equation, kEm);
    std::vector<QRectF> inks;
    for (const TypesetGlyph& glyph : layout.glyphs) inks.push_back(glyph.ink);
    const std::size_t glyphs = inks.size();
    for (const TypesetShape& shape : layout.shapes) inks.push_back(shape.ink);
    // i runs over glyphs only, while j runs over the later glyphs and then all shapes. So glyph
    // pairs and glyph-shape pairs are checked, but two shapes are never compared. The overlap
    // allowed is 1e-3 square em, 0.4 square pixels at kEm 20.
    for (std::size_t i = 0; i < glyphs; ++i)
      for (std::size_t j = i + 1; j < inks.size(); ++j) {
        const QRectF both = inks[i].intersected(inks[j]);
        EXPECT_TRUE(both.isEmpty() || both.width() * both.height() < 1e-3 * kEm * kEm)
            << equation.left.front().formula << ": ink " << i << " and " << j;
      }
  }
}

// What redox bridges are drawn from: each element symbol's box, in reading
// order within its term, and the ink of the whole equation around them.
TEST(TypesetBoxesTest, ElementSymbolsAndTerms) {
  // The left side has two terms and the right side four (KCl, MnCl2, Cl2, H2O), so Term(true, 3)
  // is the last and Term(true, 5) is past the end.
  const EquationLayout layout = Layout("2KMnO4+16HCl=2KCl+2MnCl2+5Cl2/g+8H2O");
  ASSERT_NE(layout.Term(false, 0), nullptr);
  ASSERT_NE(layout.Term(true, 3), nullptr);
  EXPECT_EQ(layout.Term(true, 5), nullptr);
  const TypesetTerm& permanganate = *layout.Term(false, 0);
  std::vector<QRectF> symbols;
  for (const TypesetPart& part : permanganate.parts)
    if (part.kind == PartKind::kElement) symbols.push_back(part.box);
  ASSERT_EQ(symbols.size(), 3u);  // K, Mn, O
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    EXPECT_TRUE(permanganate.box.contains(symbols[i]));
    EXPECT_TRUE(layout.ink.contains(symbols[i]));
    if (i > 0) {
      // Element symbols come in reading order and never overlap: each starts at or after the
      // previous one's right edge.
      EXPECT_GE(symbols[i].left(), symbols[i - 1].right());
    }
  }
  qreal previous = -1e9;
  // layout.terms runs left to right across both sides, and each term's box starts strictly after
  // the previous one ends.
  for (const TypesetTerm& term : layout.terms) {
    EXPECT_GT(term.box.left(), previous);
    previous = term.box.right();
  }
  EXPECT_LE(layout.ink.right(), layout.width + 1e-9);
}

TEST(TypesetBoxesTest, EmptyEquationHasNoInk) {
  // None of these texts yields a term, so the layout must report itself empty.
  for (const std::string text : {"", "1", "/"}) {
    const EquationLayout layout = Layout(text);
    EXPECT_TRUE(layout.Empty()) << text;
  }
}

// The layout scales with the em: nothing is a fixed number of pixels.
TEST(TypesetBoxesTest, LayoutScalesWithTheEm) {
  const Equation equation = Read("2KClO3=2KCl+3O2/g", ConnectorType::kArrow, "MnO2", "△");
  // With ems of 10 and 70, every measure must scale by exactly 7 to within 1e-6. A width of 150 at
  // the small em must become 1050 at the large one. Any fixed pixel offset in the typesetter would
  // break this.
  const EquationLayout small = TypesetEquation(equation, 10);
  const EquationLayout large = TypesetEquation(equation, 70);
  EXPECT_NEAR(large.width, 7 * small.width, 1e-6);
  EXPECT_NEAR(large.ink.top(), 7 * small.ink.top(), 1e-6);
  EXPECT_NEAR(large.ink.bottom(), 7 * small.ink.bottom(), 1e-6);
}

}  // namespace
}  // namespace tavro
