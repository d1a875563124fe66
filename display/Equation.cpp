#include "display/Equation.h"

#include <algorithm>

#include "display/Connector.h"
#include "notation/Pieces.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

// Offsets from the base line and sizes in points of the kinds of glyph.
constexpr int kLargeY = 3, kLargeSize = 10, kLargeAdvance = 7;
constexpr int kSubscriptY = 9, kSmallSize = 8, kSmallAdvance = 6;
constexpr int kSuperscriptY = 0;
constexpr int kDotY = 5, kDotSize = 6, kDotAdvance = 8;
constexpr int kMarkAdvance = 12;
// A double-byte character fills the two cells its two bytes would take.
constexpr int kDoubleByteAdvance = 2 * kLargeAdvance;

// The glyph of a mark, or nothing for an unknown one.
std::string_view MarkGlyph(MarkKind kind) {
  switch (kind) {
    case MarkKind::kGas:
      return "\xA1\xFC";  // ↑
    case MarkKind::kPrecipitate:
      return "\xA1\xFD";  // ↓
    case MarkKind::kSingleBond:
      return "\xA3\xAD";  // －
    case MarkKind::kDoubleBond:
      return "\xA3\xBD";  // ＝
    case MarkKind::kTripleBond:
      return "\xA1\xD4";  // ≡
    case MarkKind::kNone:
      break;
  }
  return {};
}

// Draws nothing; only the advances matter.
class MeasuringCanvas final : public Canvas {
 public:
  void Clear() override {}
  void PutText(int, int, int, std::string_view) override {}
  void CopyConnectorBlock(int, int, int) override {}
  QRgb Pixel(int, int) const override { return 0; }
};

}  // namespace

void DrawEquation(Canvas& canvas, std::string_view text, int base, const ConnectorState& connector,
                  int& PenX) {
  if (auto end = text.find('\0'); end != std::string_view::npos) text = text.substr(0, end);
  canvas.Clear();
  PenX = 1;
  // The pieces split a double-byte character into its bytes; the second byte
  // of one drawn whole (and of one after a mark slash) is passed over.
  std::size_t drawnUntil = 0;
  VisitEquationPieces(text, [&](const EquationPiece& piece) {
    if (piece.position < drawnUntil) return;
    const std::string_view glyph = text.substr(piece.position, 1);
    switch (piece.role) {
      case PieceRole::kConnector:
        DrawConnector(canvas, connector.type, connector.above, connector.below, PenX);
        break;
      case PieceRole::kHydrateDot:
        canvas.PutGlyph(PenX, base + kDotY, kDotSize, kDotAdvance, kHydrateDot);
        PenX += kDotAdvance;
        break;
      case PieceRole::kMark:
        drawnUntil = piece.position + 1 + CharLength(text, piece.position + 1);
        if (std::string_view mark = MarkGlyph(MarkOf(piece.byte)); !mark.empty()) {
          canvas.PutGlyph(PenX, base + kLargeY, kLargeSize, kMarkAdvance, mark);
          PenX += kMarkAdvance;
        }
        break;
      case PieceRole::kChargeNumber:
        if (piece.afterDigit) PenX -= kSmallAdvance;
        if (piece.byte != '1') {
          canvas.PutGlyph(PenX, base + kSuperscriptY, kSmallSize, kSmallAdvance, glyph);
          PenX += kSmallAdvance;
        }
        break;
      case PieceRole::kImpliedOne:
        break;
      case PieceRole::kCount:
        canvas.PutGlyph(PenX, base + kSubscriptY, kSmallSize, kSmallAdvance, glyph);
        PenX += kSmallAdvance;
        break;
      case PieceRole::kChargeSign:
        canvas.PutGlyph(PenX, base + kSuperscriptY, kSmallSize, kSmallAdvance, glyph);
        PenX += kSmallAdvance;
        break;
      case PieceRole::kCharacter:
        if (CharLength(text, piece.position) == 2) {
          canvas.PutGlyph(PenX, base + kLargeY, kLargeSize, kDoubleByteAdvance,
                          text.substr(piece.position, 2));
          PenX += kDoubleByteAdvance;
          drawnUntil = piece.position + 2;
          break;
        }
        [[fallthrough]];
      case PieceRole::kCoefficient:
      case PieceRole::kElectron:
        canvas.PutGlyph(PenX, base + kLargeY, kLargeSize, kLargeAdvance, glyph);
        PenX += kLargeAdvance;
        break;
    }
  });
}

int EquationWidth(std::string_view text, const ConnectorState& connector) {
  MeasuringCanvas canvas;
  int PenX = 1;
  DrawEquation(canvas, text, 7, connector, PenX);
  return PenX;
}

}  // namespace tavro
