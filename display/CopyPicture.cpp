#include "display/CopyPicture.h"

#include <algorithm>

namespace tavro {
namespace {

bool IsInk(QRgb pixel) { return (pixel & 0x00FFFFFFu) == 0; }

bool RowHasInk(const QImage& strip, int y, int columns) {
  const auto* row = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
  return std::any_of(row, row + columns, IsInk);
}

}  // namespace

QImage MakeCopyPicture(const QImage& strip, int width, QRgb textColor, QRgb backColor) {
  if (strip.isNull() || width <= 0) return QImage();
  const QImage source =
      strip.format() == QImage::Format_RGB32 || strip.format() == QImage::Format_ARGB32
          ? strip
          : strip.convertToFormat(QImage::Format_RGB32);
  const int columns = std::min(width, source.width());
  const int height = source.height();

  int top = 0;
  while (top < height && !RowHasInk(source, top, columns)) ++top;
  if (top == height) return QImage();
  int bottom = height - 1;
  while (bottom > top && !RowHasInk(source, bottom, columns)) --bottom;

  const QRgb ink = textColor | 0xFF000000u;
  const QRgb back = backColor | 0xFF000000u;
  QImage picture(width, bottom - top + 1, QImage::Format_RGB32);
  if (picture.isNull()) return QImage();
  picture.fill(back);
  for (int y = top; y <= bottom; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y - top));
    for (int x = 0; x < columns; ++x)
      if (IsInk(in[x])) out[x] = ink;
  }
  return picture;
}

}  // namespace tavro
