#include <QFontInfo>
#include <QFontMetrics>
#include <set>

#include "StripFixture.h"
#include "display/Canvas.h"

namespace tavro {
namespace {

TEST(SongTypeface, ResolvesToUming) {
  QFont face = SongFace();
  EXPECT_EQ(QFontInfo(face).family(), "AR PL UMing CN");
  QFont latin("SimSun");
  EXPECT_EQ(QFontInfo(latin).family(), "AR PL UMing CN");
}

TEST(PointsToPixels, NinetySixDotsPerInch) {
  const int expected[][2] = {{6, 8}, {7, 9}, {8, 11}, {9, 12}, {10, 13}};
  for (const auto& [points, pixels] : expected) EXPECT_EQ(PointsToPixels(points), pixels) << points;
}

class ImageCanvasTest : public StripTest {};

// The opaque background shows the character cell: its top-left corner is the
// point given, and it is as high as the font's ascent plus descent.
TEST_F(ImageCanvasTest, CellTopLeftAtGivenPoint) {
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image, SongFace(), Qt::black, Qt::green);
    canvas.PutText(10, 5, 10, "H");
  }
  QFont font = SongFace();
  font.setPixelSize(13);
  const int cellHeight = QFontMetrics(font).ascent() + QFontMetrics(font).descent();
  QRect cell;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) cell |= QRect(x, y, 1, 1);
  EXPECT_EQ(cell.topLeft(), QPoint(10, 5));
  EXPECT_EQ(cell.height(), cellHeight);
}

// The canvas draws what QPainter::drawText draws with the cell's top-left at
// the point and an opaque background, for every character and size the
// typesetting uses. (The hydrate dot is the exception, tested below.)
TEST_F(ImageCanvasTest, SameAsDrawTextWithOpaqueBackground) {
  std::vector<std::string> texts;
  for (char c = 0x21; c < 0x7F; ++c) texts.emplace_back(1, c);
  for (const char* utf8 : {"↑", "↓", "－", "＝", "≡", "℃", "△", "点", "燃", "催化剂"})
    texts.push_back(Utf8ToCp936(utf8).value());
  for (int size = 6; size <= 10; ++size) {
    QFont font = SongFace();
    font.setPixelSize(PointsToPixels(size));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    for (const std::string& text : texts) {
      QImage expected(48, 24, QImage::Format_RGB32);
      expected.fill(Qt::white);
      {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::green);
        painter.drawText(QPoint(3, 2 + QFontMetrics(font).ascent()),
                         QString::fromStdString(Cp936ToUtf8(text)));
      }
      QImage drawn(48, 24, QImage::Format_RGB32);
      drawn.fill(Qt::white);
      {
        ImageCanvas canvas(drawn, SongFace(), Qt::black, Qt::green);
        canvas.PutText(3, 2, size, text);
      }
      EXPECT_EQ(drawn, expected) << Cp936ToUtf8(text) << " size " << size;
    }
  }
}

TEST_F(ImageCanvasTest, DoubleBytePairIsOneCharacter) {
  QImage image(60, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image, SongFace(), Qt::black, Qt::green);
    canvas.PutText(0, 0, 9, Utf8ToCp936("点").value());
  }
  int cellWidth = 0;
  while (cellWidth < image.width() && image.pixel(cellWidth, 0) != qRgb(255, 255, 255)) ++cellWidth;
  EXPECT_EQ(cellWidth, 12);  // one full-width character at 12 pixels, not two replacement marks
}

TEST_F(ImageCanvasTest, ClearFillsBackgroundAndPixelReadsBack) {
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  ImageCanvas canvas(image, SongFace(), Qt::black, Qt::yellow);
  canvas.Clear();
  EXPECT_EQ(canvas.Pixel(19, 9), qRgb(255, 255, 0));
  EXPECT_EQ(canvas.Pixel(100, 100), qRgb(255, 255, 0));
  canvas.CopyConnectorBlock(42, 0, 0);
  EXPECT_EQ(canvas.Pixel(1, 3), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.Pixel(0, 0), qRgb(255, 255, 0));  // the sprite's silver takes the background
}

// The hydrate dot is drawn at size 6 (8 pixels), where the face draws the
// half-width U+00B7 as nothing at all.
TEST_F(ImageCanvasTest, HydrateDotIsVisible) {
  Draw("CuSO4.5H2O");
  int ink = 0;
  for (int y = 12; y < 12 + 8; ++y)
    for (int x = 35; x < 35 + 8; ++x) ink += strip.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_GT(ink, 0);
}

// Every pixel of a drawn strip is the text colour, the background or the
// sprite's silver: no anti-aliased grey, at every size the drawing uses.
TEST_F(ImageCanvasTest, InkIsPureTextColour) {
  const int width =
      Draw("2KClO3=2KCl+3O2/g+CuSO4.5H2O+SO42-+Cu2+/s+CH2/=CH2", "MnO2+H+", "△500℃点燃");
  std::set<QRgb> colours;
  int ink = 0;
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < width; ++x) {
      colours.insert(strip.pixel(x, y));
      ink += strip.pixel(x, y) == qRgb(0, 0, 0);
    }
  EXPECT_GT(ink, 300);
  for (QRgb c : colours)
    EXPECT_TRUE(c == qRgb(0, 0, 0) || c == kStripBackground.rgb() || c == qRgb(0xC0, 0xC0, 0xC0))
        << std::hex << c;
}

}  // namespace
}  // namespace tavro
