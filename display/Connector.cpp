/*
 * Builds the connector sprite from a table of strokes and draws connectors through a Canvas. A
 * connector is a left cap, one middle slice per byte of the longer condition text, and a right
 * cap, each copied as a 7 by 7 block from its type's sprite column. ImageCanvas copies sprite
 * pixels at ratio 1 and above it calls DrawConnectorLines, which redraws the same strokes at
 * device resolution, so both paths share kStrokes. Condition texts are centred over the middle
 * slices and drawn glyph by glyph.
 */
#include "display/Connector.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "notation/Pieces.h"

namespace tavro {
namespace {

constexpr int kConnectorTop = 13;
constexpr int kAboveY = 0;
constexpr int kBelowY = 20;
constexpr int kConditionByteWidth = 6;

// The lines of the connector glyphs, from pixel centre to pixel centre in a
// type's column of the sprite (x 0 to 20, y 0 to 6), both ends included:
// straight lines and the barbs of the arrow heads.
struct Stroke {
  int type;
  int x0, y0, x1, y1;
};
// A stroke's type picks the sprite column, and x runs across all three slices of it: the left cap
// holds x 0 to 6, the middle 7 to 13, the right cap 14 to 20.
constexpr Stroke kStrokes[] = {
    {0, 1, 3, 19, 3},                                                         // line
    {1, 1, 2, 19, 2}, {1, 1, 4, 19, 4},                                       // double line
    {2, 1, 3, 19, 3}, {2, 16, 1, 19, 3}, {2, 16, 5, 19, 3},                   // arrow
    {3, 1, 2, 19, 2}, {3, 1, 4, 19, 4},  {3, 16, 0, 19, 2}, {3, 1, 4, 4, 6},  // reversible
};

// The pixels of a stroke at 1x: one per column, the row rounded to nearest.
template <typename Plot>
void Rasterize(const Stroke& s, Plot plot) {
  for (int x = s.x0; x <= s.x1; ++x) {
    // A vertical stroke (x0 == x1) takes t = 0 and plots one pixel at y0. Example: the barb from
    // (16, 1) to (19, 3) at x 17 gives t = 1/3 and y 1.67, row 2.
    const double t = s.x1 == s.x0 ? 0.0 : double(x - s.x0) / (s.x1 - s.x0);
    plot(x, static_cast<int>(std::lround(s.y0 + t * (s.y1 - s.y0))));
  }
}

QImage BuildSprite() {
  QImage sprite(4 * kConnectorColumn, kConnectorSlice, QImage::Format_RGB32);
  sprite.fill(qRgb(0xC0, 0xC0, 0xC0));
  for (const Stroke& s : kStrokes)
    Rasterize(
        s, [&](int x, int y) { sprite.setPixel(s.type * kConnectorColumn + x, y, qRgb(0, 0, 0)); });
  return sprite;
}

}  // namespace

void DrawConnectorLines(QPainter& painter, int sourceX, QPoint topLeft, qreal ratio) {
  // Example: sourceX 49 (type 2's middle, 42 + 7) gives type 2 and columnX = topLeft.x - 7, so the
  // strokes are placed as in the whole column and the clip keeps only this slice.
  const int type = std::clamp(sourceX / kConnectorColumn, 0, 3);
  const int columnX = topLeft.x() - (sourceX - type * kConnectorColumn);
  auto device = [ratio](int logical) { return qRound(logical * ratio); };
  const QRect block(
      QPoint(device(topLeft.x()), device(topLeft.y())),
      QPoint(device(topLeft.x() + kConnectorSlice) - 1, device(topLeft.y() + kConnectorSlice) - 1));
  // The ratio rounded, at least 1: 1.5 gives 2, 1.25 gives 1.
  const int thickness = std::max(1, qRound(ratio));
  // Restoring afterwards puts back the clip, pen and hints of the canvas's painter before later
  // text is drawn.
  painter.save();
  painter.setClipRect(block);
  for (const Stroke& s : kStrokes) {
    if (s.type != type) continue;
    if (s.y0 == s.y1) {
      // Whole device rows, the same number for every line, so the lines of
      // the double connector match and the slices join without a seam.
      const int left = device(columnX + s.x0);
      // x1 + 1 takes in the last pixel's column, as the inclusive ends of Rasterize do at 1x.
      const int right = device(columnX + s.x1 + 1);
      painter.fillRect(QRect(left, device(topLeft.y() + s.y0), right - left, thickness), Qt::black);
    } else {
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.setPen(QPen(Qt::black, thickness, Qt::SolidLine, Qt::RoundCap));
      // Half the thickness puts the pen's centre in the middle of the rows that straight lines
      // fill, so barbs meet them.
      const qreal top = device(topLeft.y()) + thickness / 2.0;
      auto centre = [&](int x, int y) {
        return QPointF(device(columnX + x) + thickness / 2.0,
                       top + (device(topLeft.y() + y) - device(topLeft.y())));
      };
      painter.drawLine(centre(s.x0, s.y0), centre(s.x1, s.y1));
      painter.setRenderHint(QPainter::Antialiasing, false);
    }
  }
  painter.restore();
}

const QImage& ConnectorSprite() {
  // Built on the first call and then shared by every caller.
  static const QImage sprite = BuildSprite();
  return sprite;
}

void DrawConnector(Canvas& canvas, ConnectorType type, std::string_view above,
                   std::string_view below, int& PenX) {
  const int column = static_cast<int>(type) * kConnectorColumn;

  canvas.CopyConnectorBlock(column, PenX, kConnectorTop);
  PenX += kConnectorSlice;
  const int middleStart = PenX;

  // With both texts empty the loop draws nothing and the connector is the two caps, 14 pixels.
  const std::size_t n = std::max(above.size(), below.size());
  for (std::size_t i = 0; i < n; ++i) {
    canvas.CopyConnectorBlock(column + kConnectorSlice, PenX, kConnectorTop);
    PenX += kConnectorSlice;
  }

  auto centred = [&](std::string_view text) {
    // Example: a 2-byte text with middleStart 107 and PenX 121 starts at (107 + 121 - 12) / 2 =
    // 108, ending at 120 inside the middle.
    return (middleStart + PenX - kConditionByteWidth * static_cast<int>(text.size())) / 2;
  };
  if (!above.empty()) DrawConditionText(canvas, above, centred(above), kAboveY);
  if (!below.empty()) DrawConditionText(canvas, below, centred(below), kBelowY);

  canvas.CopyConnectorBlock(column + 2 * kConnectorSlice, PenX, kConnectorTop);
  PenX += kConnectorSlice;
}

void DrawConditionText(Canvas& canvas, std::string_view text, int x, int y) {
  VisitConditionPieces(text, [&](const ConditionPiece& piece) {
    const std::string_view glyph = text.substr(piece.position, piece.length);
    switch (piece.role) {
      case ConditionRole::kWide:
        // This case returns early because it has already advanced 12 pixels; the other cases fall
        // through to the shared 6-pixel advance.
        canvas.PutGlyph(x, y, 9, 2 * kConditionByteWidth, glyph);
        x += 2 * kConditionByteWidth;
        return;
      case ConditionRole::kLowered:
        canvas.PutGlyph(x, y + 4, 8, kConditionByteWidth, glyph);
        break;
      case ConditionRole::kRaised:
        canvas.PutGlyph(x, y - 2, 7, kConditionByteWidth, glyph);
        break;
      case ConditionRole::kPlain:
        canvas.PutGlyph(x, y, 9, kConditionByteWidth, glyph);
        break;
    }
    x += kConditionByteWidth;
  });
}

}  // namespace tavro
