#pragma once
// Print-quality typesetting of an equation: the letters, digits and signs in
// a Times-style serif, Chinese conditions in a Song face, every size, shift
// and space a fraction of the em or of the face's own metrics (x-height,
// cap height, the maths axis), and the connector, the gas and precipitate
// arrows, bonds and the heating triangle as vector shapes. The layout is a
// list of positioned glyphs and shapes that every picture (PNG, SVG, PDF) and
// the strip on a high-density screen draw, and that tells where each term and
// each element symbol stands.
//
// Units: layout units, in which the em is the `em` asked for (pixels, say).
// x grows to the right from the start of the first term, y downwards from the
// base line, so ink above the base line has negative y.

#include <QColor>
#include <QPainterPath>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "notation/Equation.h"

class QPainter;

namespace tavro {

// The two faces of the typesetting, chosen once among the installed ones.
struct TypesetFaces {
  QRawFont latin;    // letters, digits, signs: a Times-style serif
  QRawFont chinese;  // double-byte characters (conditions in Chinese, ℃): a Song face
};

// The families of the typesetting, by name.
struct TypesetFaceNames {
  QString latin;
  QString chinese;
};

// Picks the typesetting's faces from `installed` (the installed families):
// each the first installed of its list of candidates, Times-style serifs for
// the Latin face (Times New Roman, Liberation Serif, TeX Gyre Termes, Nimbus
// Roman) and Simplified-Chinese Song faces for the Chinese one (Noto Serif
// CJK SC, Source Han Serif SC, SimSun, AR PL UMing CN). A name is empty when
// none of its candidates is installed.
TypesetFaceNames ChooseTypesetFaces(const QStringList& installed);

// The faces of ChooseTypesetFaces over the installed families, loaded once
// at the reference size (needs a QGuiApplication). A missing Latin face is
// replaced by the Chinese one and the other way round; with neither, both
// are the default serif face.
const TypesetFaces& InstalledTypesetFaces();

// One glyph placed on the page.
struct TypesetGlyph {
  bool chinese = false;  // from the Chinese face, else from the Latin one
  quint32 index = 0;     // the glyph in its face
  QPointF origin;        // the glyph's origin on its base line
  qreal size = 0;        // its em
  QRectF ink;            // the box of its ink
};

// A filled shape: a stroke of the connector, an arrow, a bond, the hydrate
// dot, the heating triangle.
struct TypesetShape {
  QPainterPath path;
  QRectF ink;
};

// Where a part of a term stands (Equation.h's Part, by its index in the
// term's parts).
struct TypesetPart {
  int index = 0;
  PartKind kind = PartKind::kText;
  QRectF box;  // the box of the part's ink
};

struct TypesetTerm {
  bool right = false;              // on the right side, else on the left
  int index = 0;                   // in its side
  QRectF box;                      // the ink of the whole term, coefficient included
  QRectF coefficient;              // the coefficient's ink; empty without one
  std::vector<TypesetPart> parts;  // in the order of the term's parts; a part
                                   // that draws nothing has an empty box
};

struct TypesetConnector {
  QRectF stroke;  // the ink of the connector's lines and heads
  QRectF above;   // the ink of the condition above; empty without one
  QRectF below;   // the ink of the condition below
};

struct EquationLayout {
  qreal em = 0;
  qreal axis = 0;     // the maths axis, as a y (negative: above the base line)
  qreal xHeight = 0;  // of the Latin face at the em
  qreal rule = 0;     // the thickness of the strokes
  qreal width = 0;    // the advance of the whole equation
  QRectF ink;         // the ink of everything, conditions included: its top and
                      // bottom are the equation's top and bottom ink
  std::vector<TypesetGlyph> glyphs;
  std::vector<TypesetShape> shapes;
  std::vector<TypesetTerm> terms;            // left side, then right side
  std::vector<TypesetConnector> connectors;  // in order

  bool Empty() const { return glyphs.empty() && shapes.empty(); }
  // The term `index` of a side, or null.
  const TypesetTerm* Term(bool right, int index) const;
};

// Sizes and spaces, as fractions of the em, the x-height or the rule.
struct TypesetMetrics {
  static constexpr qreal kScript = 0.7;            // sub- and superscripts, conditions
  static constexpr qreal kThinSpace = 3.0 / 18;    // after a coefficient, before a mark
  static constexpr qreal kMediumSpace = 4.0 / 18;  // around "+"
  static constexpr qreal kThickSpace = 5.0 / 18;   // around the connector
  static constexpr qreal kScriptSpace = 0.05;      // em: before a charge after a letter
  static constexpr qreal kSubscriptShift = 0.4;    // of the x-height, below the base line
  static constexpr qreal kSuperscriptShift = 0.9;  // of the x-height, above the base line
  static constexpr qreal kConnectorMinimum = 1.8;  // em: the shortest connector
  static constexpr qreal kConditionMargin = 0.3;   // em: beyond a condition, each side
  static constexpr qreal kConditionGap = 0.12;     // em: between a condition and the connector
};

// Lays out `equation` at `em` layout units to the em: its terms, "+" between
// them and the connector with its conditions between the sides.
EquationLayout TypesetEquation(const Equation& equation, qreal em,
                               const TypesetFaces& faces = InstalledTypesetFaces());

// A run of label text (UTF-8), in the main size or raised as a superscript.
struct LabelRun {
  std::string text;
  bool superscript = false;
};

// Lays out a line of label text (the words of a drawing around an equation)
// at `size` layout units to the em, its pen starting at x 0 on the base line:
// Chinese characters and full-width signs from the Chinese face, the rest
// from the Latin one, superscripts at script size and raised as a charge is,
// and "-" set as a minus sign.
EquationLayout TypesetLabel(const std::vector<LabelRun>& runs, qreal size,
                            const TypesetFaces& faces = InstalledTypesetFaces());

// The head of a printed arrow with its tip at the origin pointing along +x:
// barbs `length` back and `half` out each side, covering the end of a shaft
// `rule` thick.
QPainterPath ArrowHeadPath(qreal length, qreal half, qreal rule);

// The outline of a glyph, placed and sized as in the layout.
QPainterPath GlyphOutline(const TypesetGlyph& glyph,
                          const TypesetFaces& faces = InstalledTypesetFaces());

// Fills every glyph and shape of `layout` whose ink ends left of `right` in
// `color`, with `painter` as the caller set it up (its transform maps layout
// units to the device; anti-aliasing is turned on here).
void PaintLayout(QPainter& painter, const EquationLayout& layout, QColor color,
                 qreal right = std::numeric_limits<qreal>::infinity(),
                 const TypesetFaces& faces = InstalledTypesetFaces());

// The format strip drawn from the layout: at a device pixel ratio of 1.5
// and above, and when the person chose fine typesetting.
bool StripShowsTypesetting(qreal deviceRatio, bool fineChosen);

// The em at which the typesetting fills a strip `height` units tall: a term
// with a charge over a subscript and a connector with conditions above and
// below fit.
qreal StripEm(qreal height, const TypesetFaces& faces = InstalledTypesetFaces());

// Draws `equation` into `image` (logical size its size over its device pixel
// ratio) as the strip shows it: at StripEm of the image's height, left-aligned,
// the base line where a full equation sits in the middle, in `text` on `back`.
// An equation wider than `width` logical pixels (the strip's visible width) is
// cut before the first glyph or shape that does not fit, and an ellipsis at
// the right edge shows that it goes on. Returns true when it was cut.
bool DrawTypesetStrip(QImage& image, int width, const Equation& equation, QColor text, QColor back);

}  // namespace tavro
