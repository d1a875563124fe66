#include "display/Connector.h"

#include <algorithm>

#include "notation/Pieces.h"

namespace tavro {
namespace {

constexpr int kConnectorTop = 13;
constexpr int kAboveY = 0;
constexpr int kBelowY = 20;
constexpr int kConditionByteWidth = 6;

QImage BuildSprite() {
  QImage sprite(4 * kConnectorColumn, kConnectorSlice, QImage::Format_RGB32);
  sprite.fill(qRgb(0xC0, 0xC0, 0xC0));
  const QRgb black = qRgb(0, 0, 0);
  auto line = [&](int type, int row, int from, int to) {
    for (int x = from; x <= to; ++x) sprite.setPixel(type * kConnectorColumn + x, row, black);
  };
  line(0, 3, 1, 19);

  line(1, 2, 1, 19);
  line(1, 4, 1, 19);

  line(2, 3, 1, 19);
  line(2, 2, 17, 18);
  line(2, 4, 17, 18);
  line(2, 1, 16, 16);
  line(2, 5, 16, 16);

  line(3, 2, 1, 19);
  line(3, 4, 1, 19);
  line(3, 1, 17, 18);
  line(3, 0, 16, 16);
  line(3, 5, 2, 3);
  line(3, 6, 4, 4);
  return sprite;
}

}  // namespace

const QImage& ConnectorSprite() {
  static const QImage sprite = BuildSprite();
  return sprite;
}

void DrawConnector(Canvas& canvas, ConnectorType type, std::string_view above,
                   std::string_view below, int& PenX) {
  if (type < kConnectorLine || type > kConnectorReversible) type = kConnectorArrow;
  const int column = type * kConnectorColumn;

  canvas.CopyConnectorBlock(column, PenX, kConnectorTop);
  PenX += kConnectorSlice;
  const int middleStart = PenX;

  const std::size_t n = std::max(above.size(), below.size());
  for (std::size_t i = 0; i < n; ++i) {
    canvas.CopyConnectorBlock(column + kConnectorSlice, PenX, kConnectorTop);
    PenX += kConnectorSlice;
  }

  auto centred = [&](std::string_view text) {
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
        canvas.PutText(x, y, 9, glyph);
        x += 2 * kConditionByteWidth;
        return;
      case ConditionRole::kLowered:
        canvas.PutText(x, y + 4, 8, glyph);
        break;
      case ConditionRole::kRaised:
        canvas.PutText(x, y - 2, 7, glyph);
        break;
      case ConditionRole::kPlain:
        canvas.PutText(x, y, 9, glyph);
        break;
    }
    x += kConditionByteWidth;
  });
}

}  // namespace tavro
