#include "display/Equation.h"

#include "display/Connector.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

constexpr char kDot[] = "\xA1\xA4";  // ·

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The glyph of the two-character mark "/x", or nothing for an unknown x.
std::string_view MarkGlyph(char x) {
  switch (x) {
    case 'g':
    case 'G':
      return "\xA1\xFC";  // ↑ gas
    case 's':
    case 'S':
      return "\xA1\xFD";  // ↓ precipitate
    case '-':
      return "\xA3\xAD";  // － single bond
    case '=':
      return "\xA3\xBD";  // ＝ double bond
    case '_':
      return "\xA1\xD4";  // ≡ triple bond
    default:
      return {};
  }
}

// How a kind of glyph is drawn: its size in points, its top below the base
// line and the advance of PenX, in pixels.
struct Style {
  int size;
  int dy;
  int advance;
};

constexpr Style kLarge{10, 3, 7};      // symbols, brackets, separators, coefficients
constexpr Style kCount{8, 9, 6};       // a count, as a subscript
constexpr Style kCharge{8, 0, 6};      // a charge's number and sign, as superscripts
constexpr Style kHydrateDot{6, 5, 8};  // the dot of a hydrate
constexpr Style kMark{10, 3, 12};      // gas, precipitate and bond marks
// A double-byte character fills the two cells its two bytes would take.
constexpr Style kDoubleByte{kLarge.size, kLarge.dy, 2 * kLarge.advance};
// A charge number right after a count is drawn above that count.
constexpr int kChargePullBack = kCount.advance;

enum class Kind {
  kConnector,     // "="
  kHydrateDot,    // "."
  kMark,          // "/" with the character after it
  kChargeNumber,  // the digit of a charge (Fe3+, SO42-); a 1 is not drawn
  kImpliedOne,    // a lone count or coefficient of one, not drawn
  kCoefficient,   // a digit while the coefficient flag is set
  kCount,         // any other digit
  kChargeSign,    // "+" or "-" that ends a term
  kDoubleByte,    // a Chinese character from an inserted library text
  kOther,         // any other byte
};

struct Glyph {
  Kind kind;
  std::size_t length = 1;  // bytes of the text it takes
};

// The first rule of the renderer's table that the character at `i` meets.
Glyph Classify(std::string_view text, std::size_t i, bool coefficient) {
  auto at = [&](std::size_t j) { return j < text.size() ? text[j] : '\0'; };
  auto endsTerm = [](char c) { return c == '\0' || c == '+' || c == '='; };
  const char c = text[i];
  const char next = at(i + 1);
  if (c == '=') return {Kind::kConnector};
  if (c == '.') return {Kind::kHydrateDot};
  if (c == '/') return {Kind::kMark, i + 1 < text.size() ? 1 + CharLength(text, i + 1) : 1};
  if (IsDigit(c) && (next == '+' || next == '-') && endsTerm(at(i + 2)))
    return {Kind::kChargeNumber};
  const bool previousIsDigit = i > 0 && IsDigit(text[i - 1]);
  if (c == '1' && !IsDigit(next) && !previousIsDigit) return {Kind::kImpliedOne};
  if (IsDigit(c)) return {coefficient ? Kind::kCoefficient : Kind::kCount};
  if ((c == '+' || c == '-') && endsTerm(next)) return {Kind::kChargeSign};
  if (CharLength(text, i) == 2) return {Kind::kDoubleByte, 2};
  return {Kind::kOther};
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
  bool coefficient = true;
  auto put = [&](const Style& style, std::string_view glyph) {
    canvas.PutText(PenX, base + style.dy, style.size, glyph);
    PenX += style.advance;
  };

  for (std::size_t i = 0; i < text.size();) {
    const Glyph glyph = Classify(text, i, coefficient);
    const std::string_view bytes = text.substr(i, glyph.length);
    switch (glyph.kind) {
      case Kind::kConnector:
        DrawConnector(canvas, connector.type, connector.above, connector.below, PenX);
        coefficient = true;
        break;
      case Kind::kHydrateDot:
        put(kHydrateDot, kDot);
        coefficient = true;
        break;
      case Kind::kMark:
        if (bytes.size() < 2) return;  // a slash at the end ends the drawing
        if (const std::string_view mark = MarkGlyph(bytes[1]); !mark.empty()) put(kMark, mark);
        break;
      case Kind::kChargeNumber:
        if (i > 0 && IsDigit(text[i - 1])) PenX -= kChargePullBack;
        if (bytes != "1") put(kCharge, bytes);
        break;
      case Kind::kImpliedOne:
        break;
      case Kind::kCoefficient:
        put(kLarge, bytes);
        break;
      case Kind::kCount:
        put(kCount, bytes);
        break;
      case Kind::kChargeSign:
        put(kCharge, bytes);
        break;
      case Kind::kDoubleByte:
        put(kDoubleByte, bytes);
        coefficient = false;
        break;
      case Kind::kOther:
        put(kLarge, bytes);
        coefficient = bytes[0] == '+' || bytes[0] == '-';
        break;
    }
    i += glyph.length;
  }
}

int EquationWidth(std::string_view text, const ConnectorState& connector) {
  MeasuringCanvas canvas;
  int PenX = 1;
  DrawEquation(canvas, text, 7, connector, PenX);
  return PenX;
}

}  // namespace tavro
