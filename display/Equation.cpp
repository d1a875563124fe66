/*
 * Typesets an equation onto a Canvas glyph by glyph, moving a pen PenX from left to right by fixed
 * advances. Each term draws its coefficient digits and then its parts, with "+" between terms and
 * the connector between the sides. A flag carried from part to part lets a charge after a digit
 * set back over it. EquationWidth runs the same drawing on a canvas that draws nothing and returns
 * the final pen position. The text overloads first parse with ReadEquation.
 */
#include "display/Equation.h"

#include <algorithm>

#include "display/Connector.h"
#include "notation/Pieces.h"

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

// Draws nothing; only the advances matter.
class MeasuringCanvas final : public Canvas {
 public:
  void Clear() override {}
  void PutText(int, int, int, std::string_view) override {}
  void CopyConnectorBlock(int, int, int) override {}
  QRgb Pixel(int, int) const override { return 0; }
};

}  // namespace

void DrawEquation(Canvas& canvas, const Equation& equation, int base, int& PenX) {
  canvas.Clear();
  // The pen always restarts at 1, whatever value the caller passed in.
  PenX = 1;
  bool afterDigit = false;  // the last glyph drawn was a digit: a charge sets back over it
  auto large = [&](std::string_view glyph) {
    // A two-byte glyph string is taken as one double-byte character: it advances 14 instead of 7.
    const int advance = glyph.size() == 2 ? kDoubleByteAdvance : kLargeAdvance;
    canvas.PutGlyph(PenX, base + kLargeY, kLargeSize, advance, glyph);
    PenX += advance;
  };
  auto small = [&](int y, char glyph) {
    canvas.PutGlyph(PenX, base + y, kSmallSize, kSmallAdvance, std::string_view(&glyph, 1));
    PenX += kSmallAdvance;
  };
  auto connector = [&] {
    const ConnectorState& c = equation.connector;
    DrawConnector(canvas, c.type, c.above, c.below, PenX);
  };
  auto term = [&](const Term& t) {
    for (char digit : t.coefficient) large(std::string_view(&digit, 1));
    // A non-empty coefficient counts as a digit for a charge that follows it directly.
    afterDigit = !t.coefficient.empty();
    for (const Part& part : t.parts) {
      bool digit = false;
      switch (part.kind) {
        case PartKind::kElement:
        case PartKind::kNumber:
          // Elements and numbers put each character down as its own large glyph; only numbers set
          // the digit flag.
          for (char c : part.text) large(std::string_view(&c, 1));
          digit = part.kind == PartKind::kNumber;
          break;
        case PartKind::kText:
        case PartKind::kElectron:
          large(part.text);
          break;
        case PartKind::kCount:
          for (char c : part.text) small(kSubscriptY, c);
          digit = true;
          break;
        case PartKind::kCharge:
          // In SO4 with charge 2-, the count "4" sets the flag, so the pen moves back 6 and "2-"
          // starts at the x of the "4", standing over it.
          if (afterDigit) PenX -= kSmallAdvance;
          for (char c : part.text) small(kSuperscriptY, c);
          small(kSuperscriptY, part.sign);
          break;
        case PartKind::kHydrateDot:
          canvas.PutGlyph(PenX, base + kDotY, kDotSize, kDotAdvance, kHydrateDot);
          PenX += kDotAdvance;
          break;
        case PartKind::kMark:
          canvas.PutGlyph(PenX, base + kLargeY, kLargeSize, kMarkAdvance,
                          MarkSignOf(part.mark).cp936);
          PenX += kMarkAdvance;
          break;
        // A connector part inside a term draws the equation's connector state at the current pen.
        case PartKind::kConnector:
          connector();
          break;
      }
      // Any part other than a number or a count clears the flag, so a charge after an element or a
      // mark keeps its place.
      afterDigit = digit;
    }
  };
  auto side = [&](const std::vector<Term>& terms) {
    for (std::size_t i = 0; i < terms.size(); ++i) {
      if (i > 0) large("+");
      term(terms[i]);
    }
  };
  side(equation.left);
  // Without a connector, the right side is never drawn, even if it has terms.
  if (!equation.hasConnector) return;
  connector();
  side(equation.right);
}

void DrawEquation(Canvas& canvas, std::string_view text, int base, const ConnectorState& connector,
                  int& PenX) {
  DrawEquation(canvas, ReadEquation(text, connector), base, PenX);
}

int EquationWidth(const Equation& equation) {
  MeasuringCanvas canvas;
  int PenX = 1;
  // The width does not depend on the base, because the pen arithmetic never reads it.
  DrawEquation(canvas, equation, 7, PenX);
  return PenX;
}

int EquationWidth(std::string_view text, const ConnectorState& connector) {
  return EquationWidth(ReadEquation(text, connector));
}

}  // namespace tavro
