#pragma once
// The typeset equation as a picture to keep or print, from the typesetter's
// layout (display/Typeset.h): PNG at 1 to 8 times, anti-aliased; SVG with
// every glyph as a path, so it needs no font and renders the same
// everywhere; PDF with the same paths. At 1 time the em is 16 pixels (12
// points at 96 dots per inch), the size of body text, and each picture
// carries that resolution, so it prints at that size. Every picture shows
// the ink with a small margin, in the two copy colours.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>

#include "display/RedoxDrawing.h"
#include "display/Typeset.h"
#include "notation/Equation.h"

namespace tavro {

enum class PictureFormat { kPng, kSvg, kPdf };

// The em of a picture at 1 time, in pixels at 96 dots per inch.
inline constexpr qreal kPictureEm = 16;
// The largest PNG scale.
inline constexpr int kMaxPictureScale = 8;

// What to draw and how: the equation with its connector and the two copy
// colours.
struct PictureSource {
  Equation equation;
  QColor textColor = Qt::black;
  QColor backColor = Qt::white;
  QString title;  // the SVG's and PDF's title, say the equation as text
  // The electron transfer drawn around a redox equation (display/RedoxDrawing.h);
  // an equation without a change of state is drawn alone.
  std::optional<RedoxDrawingOptions> redox;
};

// The layout of a picture: the equation at kPictureEm, with its bridges
// when asked.
EquationLayout PictureLayout(const PictureSource& source);

// The area a picture shows, in layout units (pixels at 1 time): the ink
// with a margin, widened to whole pixels. Empty when there is no ink.
QRect PictureArea(const EquationLayout& layout);
QRect PictureArea(const PictureSource& source);

// PNG pixels at `scale` (held to 1 to 8): the area's size times the scale,
// anti-aliased, with dots per inch set to 96 times the scale. A null image
// when the area is empty.
QImage EquationImage(const PictureSource& source, int scale);

// An SVG document of the area, one user unit per pixel at 1 time: a
// <title>, the background, and each glyph and shape as a <path>. Empty when
// the area is empty.
QByteArray EquationSvg(const PictureSource& source);

// A one-page PDF of the area at 96 pixels to the inch, glyphs and shapes as
// filled paths. Empty when the area is empty.
QByteArray EquationPdf(const PictureSource& source);

// The picture in `format`: PNG bytes at `scale`, or the SVG or PDF document.
QByteArray EquationPicture(const PictureSource& source, PictureFormat format, int scale);

// The file name extension of a format, without the dot: png, svg, pdf.
const char* PictureExtension(PictureFormat format);

}  // namespace tavro
