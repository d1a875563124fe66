// The pictures of an equation from the typesetter's layout: PNG at any
// scale, SVG of paths only that another renderer draws as the PNG, and PDF
// of vectors.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>

#include "display/Picture.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

struct PictureCase {
  const char* name;
  std::string text;  // UTF-8
  ConnectorType type;
  std::string above;
  std::string below;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

// Which pixels of an image are dark.
using Mask = std::vector<std::vector<bool>>;

Mask InkOf(const QImage& image, int threshold) {
  Mask mask(static_cast<std::size_t>(image.height()),
            std::vector<bool>(static_cast<std::size_t>(image.width())));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) mask[y][x] = qGray(image.pixel(x, y)) < threshold;
  return mask;
}

// How many ink pixels of `a` have no ink of `b` within `reach` pixels: two
// renderers smooth an edge differently by a pixel; a glyph in another place,
// on another row or missing is off by many.
int Unmatched(const Mask& a, const Mask& b, int reach) {
  int count = 0;
  const int h = static_cast<int>(a.size());
  for (int y = 0; y < h; ++y) {
    const int w = static_cast<int>(a[y].size());
    for (int x = 0; x < w; ++x) {
      if (!a[y][x]) continue;
      bool near = false;
      for (int dy = -reach; dy <= reach && !near; ++dy)
        for (int dx = -reach; dx <= reach && !near; ++dx) {
          const int yy = y + dy, xx = x + dx;
          near = yy >= 0 && yy < h && xx >= 0 && xx < static_cast<int>(b[yy].size()) && b[yy][xx];
        }
      if (!near) ++count;
    }
  }
  return count;
}

int InkCount(const Mask& mask) {
  int count = 0;
  for (const auto& row : mask) count += static_cast<int>(std::count(row.begin(), row.end(), true));
  return count;
}

PictureSource SourceOf(const std::string& utf8, ConnectorType type = ConnectorType::kArrow,
                       const std::string& above = "", const std::string& below = "") {
  ConnectorState connector;
  connector.type = type;
  connector.above = Utf8ToCp936(above).value();
  connector.below = Utf8ToCp936(below).value();
  PictureSource source;
  source.equation = ReadEquation(Utf8ToCp936(utf8).value(), connector);
  source.title = QString::fromStdString(utf8);
  return source;
}

// The elements of an XML document by name, with the text of the title;
// fails the test when it is not well-formed.
struct SvgReading {
  std::map<QString, int> elements;
  QString title;
  QString viewBox;
};

SvgReading ReadSvg(const QByteArray& svg) {
  SvgReading reading;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    const QString name = xml.name().toString();
    ++reading.elements[name];
    if (name == QStringLiteral("svg"))
      reading.viewBox = xml.attributes().value(QStringLiteral("viewBox")).toString();
    if (name == QStringLiteral("title")) {
      reading.title = xml.readElementText();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return reading;
}

class PictureTest : public testing::TestWithParam<PictureCase> {
 protected:
  void SetUp() override {
    const PictureCase& c = GetParam();
    source_ = SourceOf(c.text, c.type, c.above, c.below);
    area_ = PictureArea(source_);
    ASSERT_FALSE(area_.isEmpty());
  }

  PictureSource source_;
  QRect area_;
};

TEST_P(PictureTest, SvgIsPathsWithATitleAndAViewBox) {
  const QByteArray svg = EquationSvg(source_);
  const SvgReading reading = ReadSvg(svg);
  EXPECT_EQ(reading.elements.count(QStringLiteral("text")), 0u) << "no glyph needs a font";
  EXPECT_EQ(reading.elements.count(QStringLiteral("image")), 0u) << "nothing is a bitmap";
  EXPECT_EQ(reading.elements.at(QStringLiteral("rect")), 1) << "one background, none behind glyphs";
  const EquationLayout layout = PictureLayout(source_);
  EXPECT_EQ(reading.elements.at(QStringLiteral("path")),
            static_cast<int>(layout.glyphs.size() + layout.shapes.size()));
  EXPECT_EQ(reading.title, QString::fromStdString(GetParam().text));
  EXPECT_EQ(reading.viewBox, QStringLiteral("0 0 %1 %2").arg(area_.width()).arg(area_.height()));
  EXPECT_FALSE(svg.contains("font")) << "no face is named";
}

// Another renderer, with none of the program's faces, draws the SVG as the
// program draws its PNG of the same scale.
TEST_P(PictureTest, SvgRendersElsewhereAsThePng) {
  const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
  if (rsvg.isEmpty()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString svgPath = dir.filePath(QStringLiteral("e.svg"));
  const QString pngPath = dir.filePath(QStringLiteral("e.png"));
  {
    QFile file(svgPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EquationSvg(source_));
  }
  for (int scale : {1, 3}) {
    QProcess process;
    process.start(rsvg, {QStringLiteral("-z"), QString::number(scale), QStringLiteral("-o"),
                         pngPath, svgPath});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage rendered(pngPath);
    const QImage ours = EquationImage(source_, scale);
    ASSERT_EQ(rendered.size(), ours.size()) << scale;
    // Every clearly dark pixel of each lies within a pixel of some ink of the
    // other, and both hold about as much ink.
    const Mask theirs = InkOf(rendered, 128), mine = InkOf(ours, 128);
    EXPECT_EQ(Unmatched(mine, InkOf(rendered, 224), 1), 0) << scale;
    EXPECT_EQ(Unmatched(theirs, InkOf(ours, 224), 1), 0) << scale;
    EXPECT_NEAR(InkCount(theirs), InkCount(mine), 0.05 * InkCount(mine) + 20) << scale;
  }
}

TEST_P(PictureTest, PngAtEveryScaleIsSmooth) {
  for (int scale : {1, 2, 5, 8}) {
    const QImage image = EquationImage(source_, scale);
    ASSERT_EQ(image.size(), area_.size() * scale);
    EXPECT_EQ(image.dotsPerMeterX(), 3780 * scale);
    int grey = 0, black = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const int g = qGray(image.pixel(x, y));
        grey += g > 0 && g < 255;
        black += g == 0;
      }
    EXPECT_GT(grey, 0) << "anti-aliased edges at " << scale;
    EXPECT_GT(black, 0) << scale;
  }
}

TEST_P(PictureTest, PdfIsOnePageOfVectors) {
  const QByteArray pdf = EquationPdf(source_);
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1);
  EXPECT_FALSE(pdf.contains("/Subtype /Image")) << "nothing is a bitmap";
  EXPECT_FALSE(pdf.contains("/Type /Font")) << "glyphs are paths";
  const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
  if (pdffonts.isEmpty()) return;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("e.pdf"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
  }
  QProcess process;
  process.start(pdffonts, {path});
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0);
  // The heading and its rule, and no font after them.
  EXPECT_EQ(process.readAllStandardOutput().count('\n'), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureTest,
    testing::Values(
        PictureCase{"Plain", "3Fe+2O2=Fe3O4", ConnectorType::kArrow, "", ""},
        PictureCase{"Ions", "Ba2++SO42-=BaSO4/s", ConnectorType::kArrow, "", ""},
        PictureCase{"Hydrate", "CuSO4.5H2O=CuSO4+5H2O", ConnectorType::kLine, "", "△"},
        PictureCase{"Conditions", "2KClO3=2KCl+3O2/g", ConnectorType::kArrow, "MnO2", "△"},
        PictureCase{"ChineseAbove", "2H2+O2=2H2O", ConnectorType::kDoubleLine, "点燃", ""},
        PictureCase{"Reversible", "N2+3H2=2NH3", ConnectorType::kReversible, "高温高压", "催化剂"}),
    [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

// Every pixel is the text colour, the background colour or a blend of the
// two at an edge.
TEST(PictureColoursTest, TwoCopyColoursAndTheirBlends) {
  PictureSource source = SourceOf("2KClO3=2KCl+3O2/g", ConnectorType::kArrow, "MnO2", "△");
  source.textColor = Qt::red;
  source.backColor = Qt::yellow;
  const QImage image = EquationImage(source, 2);
  ASSERT_FALSE(image.isNull());
  bool red = false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      ASSERT_EQ(qRed(p), 255) << x << "," << y;
      ASSERT_EQ(qBlue(p), 0) << x << "," << y;
      red = red || qGreen(p) == 0;
    }
  EXPECT_TRUE(red);
  const QByteArray svg = EquationSvg(source);
  EXPECT_TRUE(svg.contains("fill=\"#ff0000\""));
  EXPECT_TRUE(svg.contains("fill=\"#ffff00\""));
}

// The title is the equation as text, conditions included, which may hold
// any character the markup gives a meaning.
TEST(PictureSvgTest, TitleWithMarkupCharactersStaysWellFormed) {
  for (const QString& title :
       {QStringLiteral("N₂ + 3H₂ ⇌ 2NH₃ (T<500℃, Fe)"), QStringLiteral("2H₂ + O₂ → 2H₂O (Pt&Rh)"),
        QStringLiteral("\"a\" > 'b' &amp;")}) {
    PictureSource source = SourceOf("H2O");
    source.title = title;
    EXPECT_EQ(ReadSvg(EquationSvg(source)).title, title);
  }
}

TEST(PictureEmptyTest, NothingToDrawGivesNothing) {
  for (const std::string text : {"", "1", "/"}) {
    const PictureSource source = SourceOf(text);
    EXPECT_TRUE(PictureArea(source).isEmpty()) << text;
    EXPECT_TRUE(EquationImage(source, 2).isNull());
    EXPECT_TRUE(EquationSvg(source).isEmpty());
    EXPECT_TRUE(EquationPdf(source).isEmpty());
    EXPECT_TRUE(EquationPicture(source, PictureFormat::kPng, 2).isEmpty());
  }
}

TEST(PictureEmptyTest, ScaleIsHeldToOneToEight) {
  const PictureSource source = SourceOf("H2O");
  const QSize one = EquationImage(source, 1).size();
  EXPECT_EQ(EquationImage(source, 0).size(), one);
  EXPECT_EQ(EquationImage(source, 9).size(), one * 8);
  QImage png;
  ASSERT_TRUE(png.loadFromData(EquationPicture(source, PictureFormat::kPng, 6), "PNG"));
  EXPECT_EQ(png.size(), one * 6);
}

}  // namespace
}  // namespace tavro
