#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include "StripFixture.h"
#include "display/CopyPicture.h"
#include "display/Picture.h"

namespace tavro {
namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

struct PictureCase {
  const char* name;
  std::string text;  // UTF-8
  ConnectorType type;
  std::string above;
  std::string below;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

// Which pixels of an image are dark (ink, whatever shade an anti-aliasing
// renderer gives its edges).
using Mask = std::vector<std::vector<bool>>;

Mask InkOf(const QImage& image, int threshold = 128) {
  Mask mask(static_cast<std::size_t>(image.height()),
            std::vector<bool>(static_cast<std::size_t>(image.width())));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) mask[y][x] = qGray(image.pixel(x, y)) < threshold;
  return mask;
}

// How many ink pixels of `a` have no ink of `b` within two pixels. The
// Song face's hand-made bitmaps at the strip's sizes and its outlines at
// other sizes or smoothed differ by a pixel or two in a few glyphs (the
// arrows, △); a glyph in another cell, on another row or missing is off by
// six pixels or more.
int Unmatched(const Mask& a, const Mask& b) {
  constexpr int kReach = 2;
  int count = 0;
  const int h = static_cast<int>(a.size());
  for (int y = 0; y < h; ++y) {
    const int w = static_cast<int>(a[y].size());
    for (int x = 0; x < w; ++x) {
      if (!a[y][x]) continue;
      bool near = false;
      for (int dy = -kReach; dy <= kReach && !near; ++dy)
        for (int dx = -kReach; dx <= kReach && !near; ++dx) {
          const int yy = y + dy, xx = x + dx;
          near = yy >= 0 && yy < h && xx >= 0 && xx < static_cast<int>(b[yy].size()) && b[yy][xx];
        }
      if (!near) ++count;
    }
  }
  return count;
}

class PictureTest : public StripTest, public testing::WithParamInterface<PictureCase> {
 protected:
  void SetUp() override {
    const PictureCase& c = GetParam();
    text_ = Utf8ToCp936(c.text).value();
    ConnectorState connector;
    connector.type = c.type;
    connector.above = Utf8ToCp936(c.above).value();
    connector.below = Utf8ToCp936(c.below).value();
    source_.equation = ReadEquation(text_, connector);
    source_.face = SongFace();
    const int width = Draw(c.text, c.above, c.below, c.type);
    copy_ = MakeCopyPicture(strip, width, kBlack, kWhite);
    ASSERT_FALSE(copy_.isNull());
  }

  std::string text_;
  PictureSource source_;
  QImage copy_;  // what the copy command puts on the clipboard, at 1×
};

TEST_P(PictureTest, SvgRendersBackAsTheStrip) {
  const QByteArray svg = EquationSvg(source_);
  ASSERT_FALSE(svg.isEmpty());
  EXPECT_TRUE(svg.contains("<text")) << "glyphs are vector text";
  EXPECT_FALSE(svg.contains("<image")) << "nothing is a bitmap";

  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox().size(), copy_.size());
  QImage rendered(copy_.size(), QImage::Format_RGB32);
  rendered.fill(Qt::white);
  {
    QPainter painter(&rendered);
    renderer.render(&painter, QRectF(QPointF(0, 0), copy_.size()));
  }
  // The renderer smooths the glyphs' edges, so a stroke of the strip may come
  // back as grey: every ink pixel of the strip has a touch of ink near it in
  // the rendering, and every dark pixel of the rendering lies near the
  // strip's ink. The same glyphs in the same cells, the
  // connector's lines on the same rows.
  const Mask strip = InkOf(copy_);
  EXPECT_EQ(Unmatched(strip, InkOf(rendered, 224)), 0);
  EXPECT_EQ(Unmatched(InkOf(rendered, 128), strip), 0);
}

TEST_P(PictureTest, PngAtTwoHasTheLayoutAtOne) {
  const QImage twice = EquationImage(source_, 2);
  ASSERT_EQ(twice.size(), copy_.size() * 2);
  EXPECT_EQ(twice.dotsPerMeterX(), 2 * 3780);
  // Each 2 by 2 block that holds ink is one pixel of ink at 1×.
  QImage halved(copy_.size(), QImage::Format_RGB32);
  halved.fill(Qt::white);
  for (int y = 0; y < twice.height(); ++y)
    for (int x = 0; x < twice.width(); ++x)
      if (twice.pixel(x, y) == kBlack) halved.setPixel(x / 2, y / 2, kBlack);
  const Mask strip = InkOf(copy_);
  const Mask layout = InkOf(halved);
  EXPECT_EQ(Unmatched(strip, layout), 0);
  EXPECT_EQ(Unmatched(layout, strip), 0);
  // Drawn afresh, not the 1× picture enlarged.
  EXPECT_NE(twice, copy_.scaled(copy_.size() * 2));
}

TEST_P(PictureTest, PdfIsOnePageOfTheArea) {
  const QByteArray pdf = EquationPdf(source_);
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureTest,
    testing::Values(
        PictureCase{"Plain", "3Fe+2O2=Fe3O4", ConnectorType::kArrow, "", ""},
        PictureCase{"Ions", "Ba2++SO42-=BaSO4/s", ConnectorType::kArrow, "", ""},
        PictureCase{"Hydrate", "CuSO4.5H2O=CuSO4+5H2O", ConnectorType::kLine, "", "△"},
        PictureCase{"Conditions", "2KClO3=2KCl+3O2/g", ConnectorType::kArrow, "MnO2", "△"},
        PictureCase{"ChineseAbove", "2H2+O2=2H2O", ConnectorType::kDoubleLine, "点燃", ""},
        PictureCase{"Reversible", "N2+3H2=2NH3", ConnectorType::kReversible, "高温高压",
                    "催化剂"}));

PictureSource Source(std::string_view text) {
  PictureSource source;
  source.equation = ReadEquation(text, {});
  source.face = SongFace();
  return source;
}

TEST(PictureColoursTest, TwoCopyColoursOnly) {
  const std::string text = "2KClO3=2KCl+3O2/g";
  PictureSource source = Source(text);
  source.textColor = Qt::red;
  source.backColor = Qt::yellow;
  source.equation.connector.above = "MnO2";
  for (int scale : {1, 3, 4}) {
    const QImage image = EquationImage(source, scale);
    ASSERT_FALSE(image.isNull());
    bool red = false;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y) | 0xFF000000u;
        ASSERT_TRUE(p == qRgb(255, 0, 0) || p == qRgb(255, 255, 0))
            << scale << ": " << x << "," << y;
        red = red || p == qRgb(255, 0, 0);
      }
    EXPECT_TRUE(red);
  }
  EXPECT_TRUE(EquationSvg(source).contains("#ff0000"));
}

// The title is the equation as text, conditions included, which may hold
// any character the markup gives a meaning.
TEST(PictureSvgTest, TitleWithMarkupCharactersStaysWellFormed) {
  for (const QString& title :
       {QStringLiteral("N₂ + 3H₂ ⇌ 2NH₃ (T<500℃, Fe)"), QStringLiteral("2H₂ + O₂ → 2H₂O (Pt&Rh)"),
        QStringLiteral("\"a\" > 'b' &amp;")}) {
    PictureSource source = Source("H2O");
    source.title = title;
    QXmlStreamReader xml(EquationSvg(source));
    QString read;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QStringLiteral("title"))
        read = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << title.toStdString() << ": " << xml.errorString().toStdString();
    EXPECT_EQ(read, title);
  }
}

TEST(PictureEmptyTest, NothingToDrawGivesNothing) {
  for (const std::string text : {"", "1", "/"}) {
    PictureSource source = Source(text);
    EXPECT_TRUE(PictureArea(source).isEmpty()) << text;
    EXPECT_TRUE(EquationImage(source, 2).isNull());
    EXPECT_TRUE(EquationSvg(source).isEmpty());
    EXPECT_TRUE(EquationPdf(source).isEmpty());
    EXPECT_TRUE(EquationPicture(source, PictureFormat::kPng, 2).isEmpty());
  }
}

TEST(PictureEmptyTest, ScaleIsHeldToOneToFour) {
  const std::string text = "H2O";
  PictureSource source = Source(text);
  const QSize one = EquationImage(source, 1).size();
  EXPECT_EQ(EquationImage(source, 0).size(), one);
  EXPECT_EQ(EquationImage(source, 9).size(), one * 4);
}

}  // namespace
}  // namespace tavro
