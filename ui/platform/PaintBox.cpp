/*
 * Paints through two backing images: image_ at 1x and sharp_ at the screen's ratio, both sized by
 * EnsureImage. Refresh clears them and counts the clearing, and Draw draws into both through a
 * PairCanvas or into the 1x image only. paintEvent runs OnPaint and then copies the matching image
 * to the screen. painting_ and showOnly_ stop a repaint that only shows a finished drawing from
 * running OnPaint again.
 */
#include "ui/platform/PaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "display/Canvas.h"

namespace tavro::ui {

// Opaque painting holds because paintEvent fills the whole rect before it draws the image.
PaintBox::PaintBox(QWidget* parent) : QWidget(parent), color_(palette().color(QPalette::Button)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::setColor(const QColor& color) {
  color_ = color;
  update();
}

qreal PaintBox::Ratio() const { return std::max<qreal>(1.0, devicePixelRatioF()); }

void PaintBox::EnsureImage(int width) {
  // Example: a box 300 wide and a width of 900 give 900, capped at kMaxStripWidth. An unchanged
  // size keeps the old image and its pixels.
  const int w = std::min(std::max({width, this->width(), 1}), tavro::kMaxStripWidth);
  const int h = std::max(height(), 1);
  if (image_.width() != w || image_.height() != h) image_ = QImage(w, h, QImage::Format_RGB32);
  const qreal ratio = Ratio();
  if (ratio == 1.0 && !ownScreen_) {
    sharp_ = QImage();
    return;
  }
  // A drawing of the screen's own fits the box; the 1x drawing's sharp copy
  // keeps all of it, as the 1x image does.
  const int sharpWidth = ownScreen_ ? std::max(this->width(), 1) : w;
  if (sharp_.isNull() || sharp_.devicePixelRatio() != ratio ||
      sharp_.width() != qCeil(sharpWidth * ratio) || sharp_.height() != qCeil(h * ratio)) {
    // Example: ratio 1.5, sharpWidth 900 and h 20 give a 1350 by 30 image.
    sharp_ = QImage(qCeil(sharpWidth * ratio), qCeil(h * ratio), QImage::Format_RGB32);
    sharp_.setDevicePixelRatio(ratio);
  }
}

void PaintBox::Draw(const std::function<void(tavro::Canvas&)>& draw) {
  if (image_.isNull()) EnsureImage(0);
  const QColor text = palette().color(QPalette::WindowText);
  tavro::ImageCanvas plain(image_, font(), text, color_);
  if (sharp_.isNull() || ownScreen_) {
    draw(plain);
    return;
  }
  tavro::ImageCanvas sharp(sharp_, font(), text, color_);
  tavro::PairCanvas both(plain, sharp);
  draw(both);
}

void PaintBox::SetOwnScreenDrawing(bool own) { ownScreen_ = own; }

void PaintBox::DrawScreen(const std::function<void(QImage&)>& draw) {
  if (ownScreen_ && !sharp_.isNull()) draw(sharp_);
}

void PaintBox::Refresh(int width) {
  EnsureImage(width);
  image_.fill(color_);
  if (!sharp_.isNull()) sharp_.fill(color_);
  ++drawings_;
  Invalidate();
}

void PaintBox::Invalidate() {
  // During paintEvent the image is shown at its end anyway, so no second paint is queued.
  if (painting_) return;
  showOnly_ = true;
  update();
}

void PaintBox::paintEvent(QPaintEvent* event) {
  painting_ = true;
  const unsigned before = drawings_;
  if (image_.isNull()) Refresh();
  if (!showOnly_ && OnPaint) OnPaint();
  showOnly_ = false;
  painting_ = false;
  QPainter painter(this);
  painter.fillRect(rect(), color_);
  // A sharp image made for another ratio, as after a move to another screen, is not shown, and the
  // 1x image is shown instead.
  if (!sharp_.isNull() && sharp_.devicePixelRatio() == Ratio())
    painter.drawImage(0, 0, sharp_);
  else
    painter.drawImage(0, 0, image_);
  // A repaint of part of the box (a picture over it shown or hidden) that
  // redrew the image leaves the rest of the screen showing the old drawing:
  // the whole box is shown again.
  if (drawings_ != before && !QRegion(rect()).subtracted(event->region()).isEmpty()) Invalidate();
}

void PaintBox::resizeEvent(QResizeEvent*) {
  // Only growth in width, or any change in height, remakes the images; a narrower box keeps the
  // wider image and its drawing.
  if (image_.width() < width() || image_.height() != height()) {
    const QImage old = image_;
    const QImage oldSharp = sharp_;
    EnsureImage(image_.width());
    image_.fill(color_);
    // The old drawing is copied to the top left, so what was drawn survives the resize.
    if (!old.isNull()) QPainter(&image_).drawImage(0, 0, old);
    if (!sharp_.isNull()) {
      sharp_.fill(color_);
      if (!oldSharp.isNull()) QPainter(&sharp_).drawImage(0, 0, oldSharp);
    }
  }
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QWidget::mousePressEvent(event);
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs a left press on the box followed by a left release inside it.
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) {
    emit clicked();
    if (OnClick) OnClick();
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace tavro::ui
