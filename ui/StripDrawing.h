#pragma once
// The windows' one road to the typesetting of display/: drawing a normalized
// equation onto a paint box, the copy picture and the connector sprite.

#include <QImage>
#include <string_view>

#include "notation/ConnectorState.h"

namespace tavro::ui {

class PaintBox;

// Clears the box (its image made wide enough for the whole equation), draws
// the normalized text at the base line in the box's font and text colour and
// leaves the drawing's right edge in box.PenX.
void DrawEquationOn(PaintBox& box, std::string_view text, int base, const ConnectorState& state);

// Draws one connector with its condition texts at box.PenX and advances it.
void DrawConnectorOn(PaintBox& box, int type, std::string_view above, std::string_view below);

// The two-colour copy of the strip's first `width` columns cut to its ink
// rows; a null image when there is no ink.
QImage CopyPicture(const QImage& strip, int width, QRgb textColor, QRgb backColor);

// The connector glyph picture (84 by 7).
QImage ConnectorSpriteImage();

}  // namespace tavro::ui
