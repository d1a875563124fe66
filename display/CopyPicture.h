#pragma once
// The copy of a typeset strip as a two-colour picture.

#include <QImage>

namespace tavro {

// Cuts `strip` to the rows from its topmost to its lowest ink row and to the
// columns 0 to width - 1, and gives every ink pixel (pure black, RGB 000000)
// `textColor` and every other pixel `backColor`. Columns at or right of
// `width` are never read; columns the strip does not have count as background.
// Returns a null image when those columns hold no ink (or width <= 0): the
// caller then leaves the clipboard as it was.
QImage MakeCopyPicture(const QImage& strip, int width, QRgb textColor, QRgb backColor);

// Ink as the copy reads it: pure black.
inline bool IsInk(QRgb pixel) { return (pixel & 0x00FFFFFFu) == 0; }

// The rows of an RGB32 `strip` from its topmost to its lowest ink row, over
// the columns 0 to columns - 1 (at most the strip's width); an empty range
// (first > last) when those columns hold no ink.
struct InkRows {
  int first = 0;
  int last = -1;
  bool Empty() const { return first > last; }
};
InkRows FindInkRows(const QImage& strip, int columns);

}  // namespace tavro
