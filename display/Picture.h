#pragma once
// The typeset equation as a picture to keep or print: SVG and PDF with the
// strip's glyphs as vector text and the connector as vector lines, and PNG
// drawn afresh at 1 to 4 times the strip's pixel size. Every picture shows
// exactly the area the copy picture takes (the columns up to PenX, the rows
// from the topmost to the lowest ink), in the two copy colours.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <string_view>

#include "notation/Equation.h"

namespace tavro {

enum class PictureFormat { kPng, kSvg, kPdf };

// What to draw and how: the equation with its connector, the strip's face
// and the two copy colours.
struct PictureSource {
  Equation equation;
  QFont face;
  QColor textColor = Qt::black;
  QColor backColor = Qt::white;
  QString title;  // the SVG's and PDF's title, say the equation as text
};

// The strip's area that a picture shows, in strip pixels (base line 7): the
// columns 0 to PenX - 1 and the rows that hold ink when the strip is drawn.
// Empty when the drawing has no ink (an empty text, say).
QRect PictureArea(const PictureSource& source);

// PNG pixels at `scale` (1 to 4) strip pixels per pixel: the same layout as
// the strip, the glyphs drawn at the scaled pixel size and the connector's
// lines scale pixels wide; dots per inch set to 96 times the scale, so it
// prints at the strip's size. A null image when the area is empty.
QImage EquationImage(const PictureSource& source, int scale);

// An SVG document of the area, one user unit per strip pixel: the glyphs as
// <text> in the strip's face, the connector's lines as rectangles, on a
// background rectangle. Empty when the area is empty.
QByteArray EquationSvg(const PictureSource& source);

// A one-page PDF of the area at 96 strip pixels to the inch, drawn as the SVG
// is. Empty when the area is empty.
QByteArray EquationPdf(const PictureSource& source);

// The picture in `format`: PNG bytes at `scale`, or the SVG or PDF document.
QByteArray EquationPicture(const PictureSource& source, PictureFormat format, int scale);

// The file name extension of a format, without the dot: png, svg, pdf.
const char* PictureExtension(PictureFormat format);

}  // namespace tavro
