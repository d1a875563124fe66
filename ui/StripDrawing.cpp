#include "ui/StripDrawing.h"

#include <QFont>
#include <QPainter>

#include "ui/platform/PaintBox.h"
#include "ui/platform/TextBoundary.h"

namespace tavro::ui {

void InstallSongTypeface() {
  QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"));
  QFont::insertSubstitution(QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"));
}

void DrawEquationOn(PaintBox& box, std::string_view text, int base, const ConnectorState&) {
  box.Refresh(1 + 7 * static_cast<int>(text.size()));
  QPainter painter(&box.Image());
  QFont font = box.font();
  font.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(font);
  painter.setPen(box.palette().color(QPalette::WindowText));
  int x = 1;
  for (char c : text) {
    painter.drawText(QPoint(x, base + 3 + painter.fontMetrics().ascent()), FromCp936({&c, 1}));
    x += 7;
  }
  box.PenX = x;
  box.Invalidate();
}

void DrawConnectorOn(PaintBox& box, int, std::string_view, std::string_view) { box.PenX += 14; }

QImage CopyPicture(const QImage& strip, int width, QRgb textColor, QRgb backColor) {
  width = std::min(width, strip.width());
  int top = -1, bottom = -1;
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < width; ++x)
      if ((strip.pixel(x, y) & 0xFFFFFF) == 0) {
        if (top < 0) top = y;
        bottom = y;
      }
  if (top < 0 || width <= 0) return {};
  QImage out(width, bottom - top + 1, QImage::Format_RGB32);
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < width; ++x)
      out.setPixel(x, y - top, (strip.pixel(x, y) & 0xFFFFFF) == 0 ? textColor : backColor);
  return out;
}

QImage ConnectorSpriteImage() {
  QImage sprite(84, 7, QImage::Format_RGB32);
  sprite.fill(0xC0C0C0);
  return sprite;
}

}  // namespace tavro::ui
