/*
 * Draws onto a PaintBox by wrapping its image in an ImageCanvas with the box's font, text colour
 * and fill colour, then runs the display drawer.
 */
#include "ui/StripDrawing.h"

#include "display/Display.h"
#include "ui/platform/PaintBox.h"

namespace tavro::ui {

void DrawEquationOn(PaintBox& box, std::string_view text, int base, const ConnectorState& state) {
  box.Refresh(tavro::EquationWidth(text, state));
  {
    ImageCanvas canvas(box.Image(), box.font(), box.palette().color(QPalette::WindowText),
                       box.Color());
    tavro::DrawEquation(canvas, text, base, state, box.PenX);
  }
  box.Invalidate();
}

void DrawConnectorOn(PaintBox& box, ConnectorType type, std::string_view above,
                     std::string_view below) {
  {
    ImageCanvas canvas(box.Image(), box.font(), box.palette().color(QPalette::WindowText),
                       box.Color());
    tavro::DrawConnector(canvas, type, above, below, box.PenX);
  }
  box.Invalidate();
}

}  // namespace tavro::ui
