#pragma once
// A drawing surface whose drawing goes into a backing image; the paint event
// shows that image. The paint handler OnPaint
// runs when the window system asks for a repaint, before the image is shown,
// so a handler can redraw the image (guarded by its own idle flag). A repaint
// that only shows a drawing just made (Invalidate) does not run it again.

#include <QImage>
#include <QWidget>
#include <functional>

namespace tavro {
class Canvas;
}

namespace tavro::ui {

class PaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit PaintBox(QWidget* parent = nullptr);

  // Run on every repaint, before the backing image is shown.
  std::function<void()> OnPaint;
  // Run on a left click (press and release on the box).
  std::function<void()> OnClick;

  // The colour that clears the image.
  QColor Color() const { return color_; }
  void setColor(const QColor& color);

  // Clears the backing image in the background colour, making it at least
  // as wide as the box and at least `width` wide, so a drawing that runs
  // past the right edge is kept whole in the image. Then asks for a repaint
  // unless one is already running.
  void Refresh(int width = 0);

  // Shows the current image (after drawing into it) without running OnPaint.
  void Invalidate();

  // The drawing at 1x: what the copy command and pixel reads see.
  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }

  // The drawing the screen shows, at the screen's device pixel ratio: the
  // same drawing as the 1x image on a high-density screen, or the one that
  // DrawScreen made; null at a ratio of 1 unless the screen has its own.
  const QImage& SharpImage() const { return sharp_; }

  // Whether the screen shows a drawing of its own (DrawScreen) rather than
  // the 1x drawing; takes effect at the next Refresh.
  void SetOwnScreenDrawing(bool own);
  bool OwnScreenDrawing() const { return ownScreen_; }

  // Runs `draw` on a canvas over the box's images (the 1x image and, on a
  // high-density screen without a drawing of its own, the sharp one), in the
  // box's font and text colour on its background colour.
  void Draw(const std::function<void(tavro::Canvas&)>& draw);

  // Runs `draw` on the image the screen shows, when it has a drawing of its
  // own; `draw` fills the whole image.
  void DrawScreen(const std::function<void(QImage&)>& draw);

  // Right edge of the latest drawing on this surface.
  int PenX = 1;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void EnsureImage(int width);

  // The screen's device pixel ratio, 1 or more.
  qreal Ratio() const;

  QImage image_;
  QImage sharp_;
  QColor color_;
  bool painting_ = false;
  bool showOnly_ = false;
  bool pressed_ = false;
  bool ownScreen_ = false;
  unsigned drawings_ = 0;  // counts the clearings of the image
};

}  // namespace tavro::ui
