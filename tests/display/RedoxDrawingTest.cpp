// The bridges drawn around redox equations: where they start and end, that
// no two of them, their words or the equation meet, that everything lies in
// the picture, and the words of the double bridge.

#include <gtest/gtest.h>

#include <algorithm>

#include "display/Picture.h"
#include "display/RedoxDrawing.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

constexpr qreal kEm = 16;

Equation Read(const std::string& utf8) {
  ConnectorState connector;
  connector.type = ConnectorType::kArrow;
  return ReadEquation(Utf8ToCp936(utf8).value(), connector);
}

std::string Joined(const std::vector<LabelRun>& runs) {
  std::string out;
  for (const LabelRun& run : runs) out += run.superscript ? "^" + run.text : run.text;
  return out;
}

// True when the axis-parallel segments a-b and c-d share a point.
bool Meet(QPointF a, QPointF b, QPointF c, QPointF d) {
  const QRectF one = QRectF(a, b).normalized().adjusted(-0.01, -0.01, 0.01, 0.01);
  const QRectF two = QRectF(c, d).normalized().adjusted(-0.01, -0.01, 0.01, 0.01);
  return one.intersects(two);
}

bool LineMeetsBox(const QPolygonF& line, const QRectF& box) {
  for (int i = 0; i + 1 < line.size(); ++i)
    if (QRectF(line[i], line[i + 1])
            .normalized()
            .adjusted(-0.01, -0.01, 0.01, 0.01)
            .intersects(box))
      return true;
  return false;
}

struct Case {
  const char* equation;
  BridgeKind kind;
  std::size_t bridges;
  // Legs that must cross a bar: bridges whose ends interleave on one side
  // (FeS2's Fe and S go to two products) cannot all miss each other.
  int crossings = 0;
};

class RedoxDrawingTest : public testing::TestWithParam<Case> {};

TEST_P(RedoxDrawingTest, BridgesMeetNothingAndStayInThePicture) {
  const Equation equation = Read(GetParam().equation);
  const RedoxAnalysis analysis = RedoxOf(equation);
  ASSERT_EQ(analysis.code, RedoxCode::kRedox) << GetParam().equation;
  EquationLayout layout = TypesetEquation(equation, kEm);
  const QRectF equationInk = layout.ink;
  const std::vector<PlacedBridge> bridges =
      DrawRedox(layout, equation, analysis, {GetParam().kind, false});
  ASSERT_EQ(bridges.size(), GetParam().bridges);

  const QRectF area = PictureArea(layout);
  int crossings = 0;
  for (std::size_t i = 0; i < bridges.size(); ++i) {
    const PlacedBridge& b = bridges[i];
    SCOPED_TRACE(i);
    // Legs upright, the bar level, outside the equation's ink.
    ASSERT_EQ(b.line.size(), 4);
    EXPECT_EQ(b.line[0].x(), b.line[1].x());
    EXPECT_EQ(b.line[1].y(), b.line[2].y());
    EXPECT_EQ(b.line[2].x(), b.line[3].x());
    if (b.above)
      EXPECT_LT(b.line[1].y(), equationInk.top());
    else
      EXPECT_GT(b.line[1].y(), equationInk.bottom());
    // Its words over (or under) its own bar, clear of the equation.
    EXPECT_FALSE(b.label.intersects(equationInk));
    EXPECT_TRUE(b.above ? b.label.bottom() < b.line[1].y() : b.label.top() > b.line[1].y());
    EXPECT_TRUE(area.contains(b.label.toAlignedRect()));
    EXPECT_TRUE(area.contains(b.line.boundingRect().toAlignedRect()));
    for (std::size_t j = 0; j < bridges.size(); ++j) {
      if (j == i) continue;
      const PlacedBridge& o = bridges[j];
      EXPECT_FALSE(b.label.intersects(o.label)) << j;
      EXPECT_FALSE(LineMeetsBox(o.line, b.label)) << j;
      if (j < i)
        for (int s = 0; s + 1 < 4; ++s)
          for (int t = 0; t + 1 < 4; ++t)
            crossings += Meet(b.line[s], b.line[s + 1], o.line[t], o.line[t + 1]) ? 1 : 0;
    }
  }
  EXPECT_EQ(crossings, GetParam().crossings);
}

INSTANTIATE_TEST_SUITE_P(
    Textbook, RedoxDrawingTest,
    testing::Values(Case{"3Fe+2O2=Fe3O4", BridgeKind::kDouble, 2},
                    Case{"2KClO3=2KCl+3O2", BridgeKind::kDouble, 2},
                    Case{"KClO3+6HCl=KCl+3Cl2+3H2O", BridgeKind::kDouble, 2},
                    Case{"Cl2+2NaOH=NaCl+NaClO+H2O", BridgeKind::kDouble, 2},
                    Case{"3NO2+H2O=2HNO3+NO", BridgeKind::kDouble, 2},
                    Case{"4FeS2+11O2=2Fe2O3+8SO2", BridgeKind::kDouble, 4, 1},
                    Case{"2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O", BridgeKind::kDouble, 2},
                    Case{"3Cu+8HNO3=3Cu(NO3)2+2NO+4H2O", BridgeKind::kDouble, 2},
                    Case{"MnO2+4HCl=MnCl2+Cl2+2H2O", BridgeKind::kSingle, 1},
                    Case{"Cl2+2NaOH=NaCl+NaClO+H2O", BridgeKind::kSingle, 1},
                    Case{"4FeS2+11O2=2Fe2O3+8SO2", BridgeKind::kSingle, 2},
                    Case{"2H2S+SO2=3S+2H2O", BridgeKind::kSingle, 1}));

// The double bridge ends at the same element on the right; the single one
// runs between two elements of the left side, from the one that gives.
TEST(RedoxBridgeEndsTest, FromElementToElement) {
  const Equation equation = Read("MnO2+4HCl=MnCl2+Cl2+2H2O");
  const RedoxAnalysis analysis = RedoxOf(equation);
  for (BridgeKind kind : {BridgeKind::kDouble, BridgeKind::kSingle}) {
    EquationLayout layout = TypesetEquation(equation, kEm);
    const TypesetTerm* mno2 = layout.Term(false, 0);
    const TypesetTerm* hcl = layout.Term(false, 1);
    const TypesetTerm* mncl2 = layout.Term(true, 0);
    const TypesetTerm* cl2 = layout.Term(true, 1);
    const QRectF mn = mno2->parts[0].box, clOfHcl = hcl->parts[1].box;
    const QRectF mnRight = mncl2->parts[0].box, clRight = cl2->parts[0].box;
    const auto bridges = DrawRedox(layout, equation, analysis, {kind, false});
    auto within = [](qreal x, const QRectF& box) { return x > box.left() && x < box.right(); };
    if (kind == BridgeKind::kDouble) {
      ASSERT_EQ(bridges.size(), 2u);
      const PlacedBridge& up = bridges[0].above ? bridges[0] : bridges[1];
      const PlacedBridge& down = bridges[0].above ? bridges[1] : bridges[0];
      EXPECT_TRUE(within(up.line[0].x(), clOfHcl));  // Cl -1 -> 0, oxidized
      EXPECT_TRUE(within(up.line[3].x(), clRight));
      EXPECT_TRUE(within(down.line[0].x(), mn));  // Mn +4 -> +2, reduced
      EXPECT_TRUE(within(down.line[3].x(), mnRight));
    } else {
      ASSERT_EQ(bridges.size(), 1u);
      EXPECT_TRUE(bridges[0].above);
      EXPECT_TRUE(within(bridges[0].line[0].x(), clOfHcl));
      EXPECT_TRUE(within(bridges[0].line[3].x(), mn));
    }
  }
}

TEST(RedoxBridgeLabelTest, ElectronsAsTextbooksWriteThem) {
  struct Row {
    const char* equation;
    std::vector<std::string> labels;  // of the changes in order
  };
  const Row rows[] = {
      {"3Fe+2O2=Fe3O4", {"失去8e^-，化合价升高，被氧化", "得到4×2e^-，化合价降低，被还原"}},
      {"MnO2+4HCl=MnCl2+Cl2+2H2O",
       {"失去2×e^-，化合价升高，被氧化", "得到2e^-，化合价降低，被还原"}},
      {"2KClO3=2KCl+3O2", {"失去6×2e^-，化合价升高，被氧化", "得到2×6e^-，化合价降低，被还原"}},
  };
  for (const Row& row : rows) {
    const RedoxAnalysis analysis = RedoxOf(Read(row.equation));
    ASSERT_EQ(analysis.changes.size(), row.labels.size()) << row.equation;
    for (std::size_t i = 0; i < row.labels.size(); ++i)
      EXPECT_EQ(Joined(DoubleBridgeLabel(analysis.changes[i])), row.labels[i]) << row.equation;
  }
}

TEST(RedoxStatesTest, StateOverEverySymbolWhenAsked) {
  const Equation equation = Read("NH4NO3=N2O+2H2O");
  EquationLayout plain = TypesetEquation(equation, kEm);
  EquationLayout states = plain;
  const RedoxAnalysis analysis = RedoxOf(equation);
  DrawRedox(states, equation, analysis, {BridgeKind::kDouble, true});
  EquationLayout bridges = plain;
  DrawRedox(bridges, equation, analysis, {BridgeKind::kDouble, false});
  // NH4NO3 N H N O, N2O N O, H2O H O: eight states of one or two characters.
  EXPECT_GE(states.glyphs.size(), bridges.glyphs.size() + 8);
  EXPECT_LT(states.ink.top(), bridges.ink.top());
}

TEST(RedoxDrawingNothingTest, NoBridgesWithoutAChangeOfState) {
  const Equation equation = Read("NaOH+HCl=NaCl+H2O");
  EquationLayout layout = TypesetEquation(equation, kEm);
  const EquationLayout before = layout;
  EXPECT_TRUE(DrawRedox(layout, equation, RedoxOf(equation), {}).empty());
  EXPECT_EQ(layout.glyphs.size(), before.glyphs.size());
  EXPECT_EQ(layout.ink, before.ink);
}

TEST(RedoxPictureTest, PicturesGrowToHoldTheBridges) {
  PictureSource source;
  source.equation = Read("3Cu+8HNO3=3Cu(NO3)2+2NO+4H2O");
  const QRect plain = PictureArea(source);
  source.redox = RedoxDrawingOptions{BridgeKind::kDouble, false};
  const QRect drawn = PictureArea(source);
  EXPECT_LT(drawn.top(), plain.top());
  EXPECT_GT(drawn.bottom(), plain.bottom());
  EXPECT_FALSE(EquationSvg(source).isEmpty());
  EXPECT_FALSE(EquationPdf(source).isEmpty());
  EXPECT_EQ(EquationImage(source, 2).size(), drawn.size() * 2);
}

}  // namespace
}  // namespace tavro
