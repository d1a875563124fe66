#include "display/Equation.h"

#include "display/Connector.h"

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

  const std::size_t n = text.size();
  auto at = [&](std::size_t i) { return i < n ? text[i] : '\0'; };
  auto endPlusOrEquals = [](char c) { return c == '\0' || c == '+' || c == '='; };

  std::size_t i = 0;
  while (i < n) {
    const char c = text[i];
    const char next = at(i + 1);
    const char afterNext = at(i + 2);
    const bool previousIsDigit = i > 0 && IsDigit(text[i - 1]);
    const std::string_view glyph = text.substr(i, 1);

    if (c == '=') {
      DrawConnector(canvas, connector.type, connector.above, connector.below, PenX);
      coefficient = true;
    } else if (c == '.') {
      canvas.PutText(PenX, base + 5, 6, kDot);
      PenX += 8;
      coefficient = true;
    } else if (c == '/') {
      if (next == '\0') break;
      if (std::string_view mark = MarkGlyph(next); !mark.empty()) {
        canvas.PutText(PenX, base + 3, 10, mark);
        PenX += 12;
      }
      i += 2;
      continue;
    } else if (IsDigit(c) && (next == '+' || next == '-') && endPlusOrEquals(afterNext)) {
      if (previousIsDigit) PenX -= 6;
      if (c != '1') {
        canvas.PutText(PenX, base, 8, glyph);
        PenX += 6;
      }
    } else if (c == '1' && !IsDigit(next) && !previousIsDigit) {
      // A lone count or coefficient of one is implied and not drawn.
    } else if (IsDigit(c) && coefficient) {
      canvas.PutText(PenX, base + 3, 10, glyph);
      PenX += 7;
    } else if (IsDigit(c)) {
      canvas.PutText(PenX, base + 9, 8, glyph);
      PenX += 6;
    } else if ((c == '+' || c == '-') && endPlusOrEquals(next)) {
      canvas.PutText(PenX, base, 8, glyph);
      PenX += 6;
    } else {
      canvas.PutText(PenX, base + 3, 10, glyph);
      PenX += 7;
      coefficient = c == '+' || c == '-';
    }
    ++i;
  }
}

int EquationWidth(std::string_view text, const ConnectorState& connector) {
  MeasuringCanvas canvas;
  int PenX = 1;
  DrawEquation(canvas, text, 7, connector, PenX);
  return PenX;
}

}  // namespace tavro
