// Where the ink sits in its cell, the hydrate dot, and the strip drawn at a
// device pixel ratio above 1.

#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "StripFixture.h"
#include "display/Canvas.h"
#include "display/Equation.h"

namespace tavro {
namespace {

bool IsInk(QRgb pixel) { return (pixel & 0xFFFFFF) == 0; }

// The strip of `text` drawn as the paint box draws its sharp image: an image
// of at least `minimumSize` logical pixels, as wide as the drawing, holding
// ratio times as many pixels each way and carrying the ratio.
QImage DrawEquationImage(std::string_view text, const ConnectorState& connector, const QFont& face,
                         QColor textColor, QColor background, qreal ratio, QSize minimumSize) {
  ratio = std::max<qreal>(1.0, ratio);
  const QSize logical(std::max({minimumSize.width(), EquationWidth(text, connector), 1}),
                      std::max(minimumSize.height(), 1));
  QImage image(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio),
               QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.setDevicePixelRatio(ratio);
  image.fill(background);
  int PenX = 1;
  {
    ImageCanvas canvas(image, face, textColor, background);
    DrawEquation(canvas, text, 7, connector, PenX);
  }
  return image;
}

// Leftmost and rightmost ink columns of `image` in [from, to), or {-1, -1}.
std::pair<int, int> InkColumns(const QImage& image, int from, int to) {
  int left = -1, right = -1;
  for (int x = from; x < to; ++x)
    for (int y = 0; y < image.height(); ++y)
      if (IsInk(image.pixel(x, y))) {
        if (left < 0) left = x;
        right = x;
        break;
      }
  return {left, right};
}

struct CellCase {
  std::string name;
  std::string glyph;  // UTF-8
  int pointSize;
  int cellWidth;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class GlyphInCellTest : public testing::TestWithParam<CellCase> {};

// A glyph narrower than its cell sits in its middle (the gaps either side
// differ by a pixel at most); one as wide as the cell stays where PutText
// puts it. The opaque background still starts at the cell's left edge.
TEST_P(GlyphInCellTest, InkCentredInTheCell) {
  const CellCase& c = GetParam();
  const std::string text = Utf8ToCp936(c.glyph).value();
  const int x = 10;
  QImage centred(40, 30, QImage::Format_RGB32), plain(40, 30, QImage::Format_RGB32);
  centred.fill(Qt::white);
  plain.fill(Qt::white);
  {
    ImageCanvas canvas(centred, SongFace(), Qt::black, Qt::green);
    canvas.PutGlyph(x, 2, c.pointSize, c.cellWidth, text);
  }
  {
    ImageCanvas canvas(plain, SongFace(), Qt::black, Qt::green);
    canvas.PutText(x, 2, c.pointSize, text);
  }
  const auto [left, right] = InkColumns(centred, 0, centred.width());
  ASSERT_GE(left, 0);
  const int inkWidth = right - left + 1;
  if (inkWidth < c.cellWidth) {
    EXPECT_GE(left, x);
    EXPECT_LT(right, x + c.cellWidth);
    EXPECT_LE(std::abs((left - x) - (x + c.cellWidth - 1 - right)), 1)
        << "ink at " << left << ".." << right;
  } else {
    EXPECT_EQ(centred, plain);
  }
  EXPECT_EQ(centred.pixel(x, 2), qRgb(0, 255, 0));
  EXPECT_EQ(centred.pixel(x - 1, 2), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GlyphInCellTest,
    testing::Values(CellCase{"NarrowLetter", "l", 10, 7}, CellCase{"NarrowCapital", "I", 10, 7},
                    CellCase{"RoundLetter", "O", 10, 7}, CellCase{"WideLetterStays", "M", 10, 7},
                    CellCase{"SubscriptOne", "1", 8, 6}, CellCase{"ConditionLetter", "i", 9, 6},
                    CellCase{"ChargeSign", "+", 7, 6}, CellCase{"GasMark", "↑", 10, 12}));

// The strip's cells do not move: the drawing is as wide as before and every
// glyph's ink stays inside the cell the typesetting gave it.
TEST_F(StripTest, CentringKeepsEveryCell) {
  const int width = Draw("2KClO3=2KCl+3O2");
  EXPECT_EQ(width, EquationWidth("2KClO3=2KCl+3O2", ConnectorState()));
  // 2 K C l O at x 1, 8, 15, 22, 29 (7 wide each).
  for (int cell = 0; cell < 5; ++cell) {
    const auto [left, right] = InkColumns(strip, 1 + 7 * cell, 8 + 7 * cell);
    EXPECT_GE(left, 1 + 7 * cell) << cell;
    EXPECT_LE(right, 7 + 7 * cell) << cell;
  }
  // The l no longer hugs the left edge of its cell: its gaps are even.
  const auto [left, right] = InkColumns(strip, 22, 29);
  EXPECT_LE(std::abs((left - 22) - (28 - right)), 1);
}

// The hydrate dot is a compact dot of at least two by two pixels, in the
// middle of its 8-pixel cell.
TEST_F(StripTest, HydrateDotIsADot) {
  Draw("CuSO4.5H2O");
  // C u S O at 1..28, the count 4 at 29..34, the dot's cell at 35..42.
  QRect dot;
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 35; x < 43; ++x)
      if (IsInk(strip.pixel(x, y))) dot |= QRect(x, y, 1, 1);
  ASSERT_FALSE(dot.isEmpty());
  EXPECT_GE(dot.width(), 2);
  EXPECT_EQ(dot.width(), dot.height());
  EXPECT_LE(dot.width(), 3);
  EXPECT_LE(std::abs((dot.left() - 35) - (42 - dot.right())), 1);
}

QImage At(const std::string& utf8, qreal ratio, ConnectorType type = ConnectorType::kArrow,
          const std::string& above = "") {
  ConnectorState connector;
  connector.type = type;
  connector.above = Utf8ToCp936(above).value();
  return DrawEquationImage(Utf8ToCp936(utf8).value(), connector, SongFace(), Qt::black,
                           kStripBackground, ratio, QSize(0, 35));
}

// At a ratio of 1 the image is exactly what a canvas on a plain image draws.
TEST_F(StripTest, RatioOneImageIsTheStrip) {
  const int width = Draw("2KMnO4+16HCl=2KCl+2MnCl2+5Cl2/g+8H2O", "△");
  ConnectorState connector;
  connector.above = Utf8ToCp936("△").value();
  const QImage image =
      DrawEquationImage(Utf8ToCp936("2KMnO4+16HCl=2KCl+2MnCl2+5Cl2/g+8H2O").value(), connector,
                        SongFace(), Qt::black, kStripBackground, 1.0, QSize(498, 35));
  EXPECT_EQ(image.devicePixelRatio(), 1.0);
  EXPECT_EQ(image.copy(0, 0, width, 35), strip.copy(0, 0, width, 35));
}

// Bounding box of the ink, in the image's own pixels.
QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 96) box |= QRect(x, y, 1, 1);
  return box;
}

// At ratio 2 the strip holds twice the pixels each way, with the 1x layout
// in logical pixels, and is drawn anew: not the 1x image enlarged.
TEST(SharpStrip, RatioTwoIsDrawnAtDeviceResolution) {
  const std::string text = "2KClO3=2KCl+3O2/g";
  const QImage one = At(text, 1.0, ConnectorType::kArrow, "MnO2");
  const QImage two = At(text, 2.0, ConnectorType::kArrow, "MnO2");
  EXPECT_EQ(two.devicePixelRatio(), 2.0);
  EXPECT_EQ(two.size(), one.size() * 2);
  EXPECT_EQ(two.deviceIndependentSize(), QSizeF(one.size()));
  const QImage enlarged = one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  int differing = 0;
  for (int y = 0; y < two.height(); ++y)
    for (int x = 0; x < two.width(); ++x) differing += two.pixel(x, y) != enlarged.pixel(x, y);
  EXPECT_GT(differing, 200);
  // Same layout: the ink spans the same logical area, to within a pixel.
  const QRect logical = InkBox(one);
  const QRect device = InkBox(two);
  EXPECT_NEAR(device.left() / 2.0, logical.left(), 1.0);
  EXPECT_NEAR((device.right() + 1) / 2.0, logical.right() + 1, 1.0);
  EXPECT_NEAR(device.top() / 2.0, logical.top(), 1.5);
  EXPECT_NEAR((device.bottom() + 1) / 2.0, logical.bottom() + 1, 1.5);
}

// Rows of pure black ink in one column of the strip, as runs (first row,
// length).
std::vector<std::pair<int, int>> BlackRuns(const QImage& image, int x) {
  std::vector<std::pair<int, int>> runs;
  for (int y = 0; y < image.height(); ++y) {
    if (!IsInk(image.pixel(x, y))) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == y)
      ++runs.back().second;
    else
      runs.emplace_back(y, 1);
  }
  return runs;
}

// The two lines of the double connector are equally thick at every ratio,
// and as thick as the ratio rounded; both lie where the 1x lines lie.
TEST(SharpStrip, DoubleConnectorLinesMatch) {
  for (qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
    const QImage image = At("A=B", ratio, ConnectorType::kDoubleLine);
    // The middle of the connector's first slice (logical x 8 to 14).
    const int x = qRound(11 * ratio);
    const auto runs = BlackRuns(image, x);
    ASSERT_EQ(runs.size(), 2u) << ratio;
    const int thickness = std::max(1, qRound(ratio));
    EXPECT_EQ(runs[0].second, thickness) << ratio;
    EXPECT_EQ(runs[1].second, thickness) << ratio;
    EXPECT_EQ(runs[0].first, qRound(15 * ratio)) << ratio;
    EXPECT_EQ(runs[1].first, qRound(17 * ratio)) << ratio;
  }
}

// The connector's slices join without a seam at any ratio: the arrow's line
// is unbroken from its left cap to its head.
TEST(SharpStrip, ConnectorLineUnbroken) {
  for (qreal ratio : {1.0, 1.5, 2.0}) {
    const QImage image = At("A=B", ratio, ConnectorType::kArrow, "MnO2");
    const int y = qRound(16 * ratio);
    // Logical x 9 (the left cap's first line pixel) to 46 (before the head).
    for (int x = qRound(9 * ratio); x < qRound(46 * ratio); ++x)
      ASSERT_TRUE(IsInk(image.pixel(x, y))) << "ratio " << ratio << " x " << x;
  }
}

}  // namespace
}  // namespace tavro
