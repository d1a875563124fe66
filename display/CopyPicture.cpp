/*
 * Turns a typeset strip into a two-colour copy picture. FindInkRows finds the topmost and lowest
 * rows holding pure-black pixels in the first columns, and MakeCopyPicture builds an image exactly
 * that tall in which ink pixels take the text colour and everything else the background. Rows are
 * read as QRgb arrays, so other formats are converted to RGB32 first.
 */
#include "display/CopyPicture.h"

#include <algorithm>

namespace tavro {
namespace {

bool RowHasInk(const QImage& strip, int y, int columns) {
  const auto* row = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
  return std::any_of(row, row + columns, IsInk);
}

}  // namespace

InkRows FindInkRows(const QImage& strip, int columns) {
  // Clamping keeps RowHasInk inside each scan line when the caller asks for more columns than the
  // strip has.
  columns = std::min(columns, strip.width());
  InkRows rows;
  const int height = strip.height();
  while (rows.first < height && !RowHasInk(strip, rows.first, columns)) ++rows.first;
  // With no ink, first reaches height while last stays -1, so Empty() holds; for example, a 20-row
  // blank strip gives first 20 and last -1.
  if (rows.first == height) return rows;
  // The downward scan stops at first at the latest, since first is known to hold ink.
  rows.last = height - 1;
  while (rows.last > rows.first && !RowHasInk(strip, rows.last, columns)) --rows.last;
  return rows;
}

QImage MakeCopyPicture(const QImage& strip, int width, QRgb textColor, QRgb backColor) {
  if (strip.isNull() || width <= 0) return QImage();
  // Other formats become RGB32 so that every scan line holds 32-bit QRgb values, as the reads
  // below need.
  const QImage source =
      strip.format() == QImage::Format_RGB32 || strip.format() == QImage::Format_ARGB32
          ? strip
          : strip.convertToFormat(QImage::Format_RGB32);
  const int columns = std::min(width, source.width());
  const InkRows rows = FindInkRows(source, columns);
  if (rows.Empty()) return QImage();
  const int top = rows.first, bottom = rows.last;

  // The alpha byte is forced to FF, as RGB32 pixels require.
  const QRgb ink = textColor | 0xFF000000u;
  const QRgb back = backColor | 0xFF000000u;
  // The columns from the strip's width up to `width` are never written after the fill, so they
  // stay background; for example, width 300 on a 200-pixel strip leaves columns 200 to 299 blank.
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
