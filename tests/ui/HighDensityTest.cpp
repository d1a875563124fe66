// The windows on a high-density screen: run with QT_SCALE_FACTOR above 1
// (the suite is skipped at a device pixel ratio of 1).

#include <QLabel>
#include <QToolButton>

#include "UiFixture.h"
#include "display/CopyPicture.h"

namespace {

class HighDensityTest : public WindowsTest {
 protected:
  void SetUp() override {
    if (qApp->devicePixelRatio() <= 1.0) GTEST_SKIP() << "needs QT_SCALE_FACTOR above 1";
    WindowsTest::SetUp();
  }
};

// The strip keeps its 1x drawing for the copy and shows a drawing at the
// device resolution: at ratios of 1.5 and above the typesetter's layout, as
// big as the box.
TEST_F(HighDensityTest, StripDrawnAtDeviceResolution) {
  Type(QStringLiteral("2KClO3=2KCl+3O2"));
  const qreal ratio = Form1->PaintBox1->devicePixelRatioF();
  const QImage& plain = Form1->PaintBox1->Image();
  const QImage& sharp = Form1->PaintBox1->SharpImage();
  ASSERT_FALSE(sharp.isNull());
  EXPECT_EQ(sharp.devicePixelRatio(), ratio);
  EXPECT_EQ(plain.devicePixelRatio(), 1.0);
  EXPECT_EQ(sharp.width(), qCeil(Form1->PaintBox1->width() * ratio));
  EXPECT_EQ(sharp.height(), qCeil(plain.height() * ratio));
  EXPECT_EQ(Form1->PaintBox1->OwnScreenDrawing(), ratio >= 1.5);
  EXPECT_GE(plain.width(), 498);
  EXPECT_EQ(plain.height(), 35);
}

// The copy picture keeps its 1x size whatever the screen.
TEST_F(HighDensityTest, CopyPictureKeepsItsSize) {
  Type(QStringLiteral("H2+O2=H2O"));
  const QImage picture = tavro::MakeCopyPicture(Form1->PaintBox1->Image(), Form1->PaintBox1->PenX,
                                                qRgb(0, 0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(picture.width(), Form1->PaintBox1->PenX);
  EXPECT_LE(picture.height(), 35);
  EXPECT_EQ(picture.devicePixelRatio(), 1.0);
}

// Pictures come at the device resolution and cover their designed logical
// size.
TEST_F(HighDensityTest, PicturesAtDeviceResolution) {
  const qreal ratio = qApp->devicePixelRatio();
  const QPixmap welcome = Form1->ImageWelcome->pixmap();
  EXPECT_EQ(welcome.devicePixelRatio(), ratio);
  EXPECT_EQ(welcome.width(), qRound(148 * ratio));
  EXPECT_EQ(Form1->ImageWelcome->size(), QSize(148, 31));
  const QPixmap icon = Form1->Begin->icon().pixmap(QSize(32, 32), ratio);
  EXPECT_EQ(icon.width(), qRound(32 * ratio));
  auto* start = frmData->findChild<QLabel*>(QStringLiteral("ImageStart"));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->pixmap().devicePixelRatio(), ratio);
}

}  // namespace

namespace {

// The window icon is the program's, drawn for every size a desktop asks for.
TEST_F(WindowsTest, WindowIconAtEverySize) {
  const QIcon icon = Form1->windowIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (int size : {16, 32, 48, 64, 128, 256}) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_EQ(icon.pixmap(QSize(size, size), 1.0).size(), QSize(size, size)) << size;
  }
}

}  // namespace
