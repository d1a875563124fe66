/*
 * Checks MakeCopyPicture, which cuts a drawn strip down to a picture for copying. It keeps only
 * the columns left of the drawing width, and the rows from the first to the last that hold black
 * ink within those columns. It maps black to the text colour and every other pixel to the
 * background colour, and gives a null image when nothing is left. The StripTest fixture draws into
 * strip. The helpers here find the ink rows on their own, so each result can be compared pixel by
 * pixel with the strip.
 */
#include "StripFixture.h"
#include "display/CopyPicture.h"

namespace tavro {
namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);

class CopyPictureTest : public StripTest {
 protected:
  // First row with ink in the first width columns, or the strip height when no row has any.
  int TopInkRow(int width) {
    int y = 0;
    while (y < strip.height() && !RowHasInk(strip, y, width)) ++y;
    return y;
  }
  // Last such row, or -1 when there is none. Together with TopInkRow it gives the expected height
  // as bottom - top + 1.
  int BottomInkRow(int width) {
    int y = strip.height() - 1;
    while (y >= 0 && !RowHasInk(strip, y, width)) --y;
    return y;
  }
  // The picture is the strip's rows top..top+height-1, ink to text colour.
  void ExpectTwoColourCopy(const QImage& picture, int top, QRgb text, QRgb back) {
    // Picture row y must come from strip row y + top, and only exact black counts as ink.
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        ASSERT_EQ(picture.pixel(x, y), strip.pixel(x, y + top) == kBlack ? text : back)
            << x << "," << y;
  }
};

TEST_F(CopyPictureTest, CutToInkRowsAndDrawingWidth) {
  const int width = Draw("H2O");
  // H and O advance 7 and the subscript advances 6, starting from x 1: 1 + 7 + 6 + 7 = 21.
  ASSERT_EQ(width, 21);
  QImage picture = MakeCopyPicture(strip, width, kBlack, kWhite);
  ASSERT_FALSE(picture.isNull());
  const int top = TopInkRow(width);
  EXPECT_EQ(picture.width(), 21);
  EXPECT_EQ(picture.height(), BottomInkRow(width) - top + 1);
  EXPECT_GE(top, 10);                           // the letters' cells start at y 10
  EXPECT_GT(BottomInkRow(width), 10 + 13 - 2);  // the subscript reaches below the letters
  // Both edge rows carry ink, so no blank row is kept above or below the drawing.
  EXPECT_TRUE(RowHasInk(picture, 0, 21));
  EXPECT_TRUE(RowHasInk(picture, picture.height() - 1, 21));
  ExpectTwoColourCopy(picture, top, kBlack, kWhite);
}

TEST_F(CopyPictureTest, ConditionTextsSetTopAndBottomRows) {
  const int plainWidth = Draw("2KClO3=2KCl+3O2");
  const QImage plain = MakeCopyPicture(strip, plainWidth, kBlack, kWhite);
  const int plainTop = TopInkRow(plainWidth);

  const int width = Draw("2KClO3=2KCl+3O2", "MnO2", "△");
  const QImage picture = MakeCopyPicture(strip, width, kBlack, kWhite);
  const int top = TopInkRow(width);
  EXPECT_LT(top, 12);  // ink of the text above, drawn from y 0
  // The text above moves the cut higher than the same equation drawn without conditions.
  EXPECT_LT(top, plainTop);
  EXPECT_GT(BottomInkRow(width), 20);  // ink of the text below, drawn from y 20
  EXPECT_GT(picture.height(), plain.height());
  ExpectTwoColourCopy(picture, top, kBlack, kWhite);
}

TEST_F(CopyPictureTest, RedOnYellowAroundTheConnector) {
  const int width = Draw("A=B", "点燃");
  const QImage picture = MakeCopyPicture(strip, width, kRed, kYellow);
  ASSERT_FALSE(picture.isNull());
  const int top = TopInkRow(width);
  ExpectTwoColourCopy(picture, top, kRed, kYellow);
  // Around the connector's lines (rows 13 to 19 of the strip) every pixel
  // that is not ink becomes yellow.
  ASSERT_NE(strip.pixel(8, 13), kBlack);
  EXPECT_EQ(picture.pixel(8, 13 - top), kYellow);
  // The strip pixel at (9, 16) is expected to be black connector ink, so it turns red.
  EXPECT_EQ(picture.pixel(9, 16 - top), kRed);
}

TEST_F(CopyPictureTest, PixelsRightOfWidthNeverCopied) {
  const int width = Draw("H2O");
  // Ink beyond the width, higher and lower than the drawing.
  for (int x = width; x < width + 5; ++x) {
    // Ink in rows 0 and 34 lies just right of the width. If these columns were scanned, the cut
    // would stretch to those rows.
    strip.setPixel(x, 0, kBlack);
    strip.setPixel(x, 34, kBlack);
  }
  const QImage picture = MakeCopyPicture(strip, width, kRed, kYellow);
  EXPECT_EQ(picture.width(), width);
  EXPECT_EQ(picture.height(), BottomInkRow(width) - TopInkRow(width) + 1);
  // The height staying below 34 shows that the extra ink was ignored.
  EXPECT_LT(picture.height(), 34);
}

TEST_F(CopyPictureTest, WidthBeyondImageIsBackground) {
  Draw("H2O");
  const QImage narrow = strip.copy(0, 0, 10, strip.height());
  // Asks for 21 columns of a 10-column image. Columns 10 to 20 have no source pixel, so they must
  // come out as background.
  const QImage picture = MakeCopyPicture(narrow, 21, kRed, kYellow);
  ASSERT_EQ(picture.width(), 21);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 10; x < 21; ++x) EXPECT_EQ(picture.pixel(x, y), kYellow);
}

TEST_F(CopyPictureTest, NoInkGivesNullPicture) {
  // An empty equation leaves no ink, so even a one-column cut is null.
  Draw("");
  EXPECT_TRUE(MakeCopyPicture(strip, 1, kBlack, kWhite).isNull());
  Draw("H2O");
  strip.fill(kWhite);
  // Only column 30 is black. Width 30 covers columns 0 to 29 and misses it, while width 31 reaches
  // it.
  for (int y = 0; y < strip.height(); ++y) strip.setPixel(30, y, kBlack);
  EXPECT_TRUE(MakeCopyPicture(strip, 30, kBlack, kWhite).isNull());
  EXPECT_FALSE(MakeCopyPicture(strip, 31, kBlack, kWhite).isNull());
  // Zero width and a null image also give a null picture.
  EXPECT_TRUE(MakeCopyPicture(strip, 0, kBlack, kWhite).isNull());
  EXPECT_TRUE(MakeCopyPicture(QImage(), 21, kBlack, kWhite).isNull());
}

TEST_F(CopyPictureTest, SingleInkRowAtBottom) {
  strip = QImage(40, 35, QImage::Format_RGB32);
  strip.fill(kWhite);
  // Ink only on the last row checks that the bottom scan starts at height - 1, and that a one-row
  // cut is kept.
  strip.setPixel(3, 34, kBlack);
  const QImage picture = MakeCopyPicture(strip, 40, kRed, kYellow);
  ASSERT_EQ(picture.size(), QSize(40, 1));
  EXPECT_EQ(picture.pixel(3, 0), kRed);
  EXPECT_EQ(picture.pixel(4, 0), kYellow);
}

}  // namespace
}  // namespace tavro
