// Copy as picture: the strip's ink cut to its rows and to the drawing's
// width, in the two chosen colours; nothing put on the clipboard without ink.

#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>

#include "UiFixture.h"

namespace {

// The expected picture, computed from the strip's own pixels.
QImage Expected(const QImage& strip, int width, QRgb ink, QRgb back) {
  // A row counts as inked if any pixel within width is pure black once alpha is dropped. top and
  // bottom are the first and last such rows.
  int top = -1, bottom = -1;
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < width; ++x)
      if (qRgb(qRed(strip.pixel(x, y)), qGreen(strip.pixel(x, y)), qBlue(strip.pixel(x, y))) ==
          qRgb(0, 0, 0)) {
        if (top < 0) top = y;
        bottom = y;
      }
  // The result keeps every column up to width but only the rows from top through bottom, with each
  // black pixel turned to ink and every other pixel to back. For example, ink on rows 10 to 19
  // gives a picture 10 rows high.
  QImage out(width, bottom - top + 1, QImage::Format_RGB32);
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < width; ++x)
      out.setPixel(x, y - top, (strip.pixel(x, y) & 0xFFFFFF) == 0 ? ink : back);
  return out;
}

void AnswerColorDialog(QColor color, bool accept) {
  // The answer is queued on a zero timer, so it runs inside the modal dialog's event loop that the
  // command starts next. It must be set up before the call, because the call blocks until the
  // dialog closes.
  QTimer::singleShot(0, [color, accept] {
    Form1->ColorDialog1->setCurrentColor(color);
    accept ? Form1->ColorDialog1->accept() : Form1->ColorDialog1->reject();
  });
}

}  // namespace

TEST_F(WindowsTest, CopyPutsTheInkOfTheStripOnTheClipboard) {
  Form1->Edit1->setText(QStringLiteral("H2O"));
  const QImage strip = Form1->PaintBox1->Image().copy();
  const int width = Form1->PaintBox1->PenX;
  Form1->Copy->click();
  // The image is converted to RGB32 so its format matches Expected's image in the comparison.
  const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(copied.width(), width);
  // The copy is shorter than the strip because the empty rows above and below the ink are cut off.
  EXPECT_LT(copied.height(), strip.height());
  EXPECT_TRUE(copied == Expected(strip, width, qRgb(0, 0, 0), qRgb(255, 255, 255)));
}

TEST_F(WindowsTest, CopyUsesTheChosenColours) {
  AnswerColorDialog(Qt::red, true);
  // N4Click picks the ink colour, and the chosen colour also stays as the dialog's current colour.
  Form1->N4Click();
  EXPECT_EQ(Form1->CopyTextColor, QColor(Qt::red));
  EXPECT_EQ(Form1->ColorDialog1->currentColor(), QColor(Qt::red));

  // The dialog opens with the colour last chosen, whichever command chose it.
  QColor openedWith;
  // This answer first records the colour the dialog opened with, so the red chosen through N4 must
  // be N5's starting colour.
  QTimer::singleShot(0, [&openedWith] {
    openedWith = Form1->ColorDialog1->currentColor();
    Form1->ColorDialog1->setCurrentColor(Qt::yellow);
    Form1->ColorDialog1->accept();
  });
  Form1->N5Click();
  EXPECT_EQ(openedWith, QColor(Qt::red));
  EXPECT_EQ(Form1->CopyBackColor, QColor(Qt::yellow));

  AnswerColorDialog(Qt::green, false);  // cancelled: nothing changes
  // A rejected dialog leaves CopyBackColor at yellow.
  Form1->N5Click();
  EXPECT_EQ(Form1->CopyBackColor, QColor(Qt::yellow));

  Form1->Edit1->setText(QStringLiteral("A=B"));
  // N6 copies with the chosen colours: red ink on a yellow ground.
  Form1->N6->trigger();
  const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(copied.isNull());
  EXPECT_TRUE(copied == Expected(Form1->PaintBox1->Image(), Form1->PaintBox1->PenX, qRgb(255, 0, 0),
                                 qRgb(255, 255, 0)));
}

TEST_F(WindowsTest, CopyWithoutInkLeavesTheClipboardAsItWas) {
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  // Spaces alone draw no ink, so the copy is skipped and the earlier clipboard text stays.
  Form1->Edit1->setText(QStringLiteral("  "));
  Form1->CopyClick();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasImage());
}

TEST_F(WindowsTest, CopyReadsTheStripNotWhatCoversIt) {
  Form1->Edit1->setText(QStringLiteral("H2O"));
  Form1->N7Click();
  // The dialog is moved over the strip. The copy reads the box's own image, so the covering window
  // does not appear in the picture.
  EqualDialog->move(Form1->mapToGlobal(Form1->PaintBox1->pos()));
  Form1->CopyClick();
  const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(copied == Expected(Form1->PaintBox1->Image(), Form1->PaintBox1->PenX, qRgb(0, 0, 0),
                                 qRgb(255, 255, 255)));
}
