#pragma once
// Drawing a normalized equation, or one connector, onto a paint box through
// the typesetting of display/.

#include <string_view>

#include "notation/ConnectorState.h"

namespace tavro::ui {

class PaintBox;

// Clears the box (its image made wide enough for the whole equation), draws
// the normalized text at the base line in the box's font and text colour and
// leaves the drawing's right edge in box.PenX.
void DrawEquationOn(PaintBox& box, std::string_view text, int base, const ConnectorState& state);

// Draws one connector with its condition texts at box.PenX and advances it.
void DrawConnectorOn(PaintBox& box, ConnectorType type, std::string_view above,
                     std::string_view below);

}  // namespace tavro::ui
