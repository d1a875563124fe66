#pragma once
// The connector glyph drawn in place of "=" and the reaction conditions
// written in small type above and below it.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <string_view>

#include "display/Canvas.h"
#include "notation/ConnectorState.h"

namespace tavro {

// Width and height of one slice of the connector sprite, and of one column
// (left cap, middle, right cap) per connector type.
inline constexpr int kConnectorSlice = 7;
inline constexpr int kConnectorColumn = 3 * kConnectorSlice;

// The connector sprite: 84 by 7 pixels, silver (C0C0C0) background with black
// lines; column t (from x = 21 t) holds type t's left cap, middle and right cap.
const QImage& ConnectorSprite();

// Draws the lines of the sprite's 7 by 7 block whose left column is `sourceX`
// into the block whose top-left is `topLeft` (logical pixels), with `painter`
// working in device pixels `ratio` times as fine: straight lines as whole
// device rows of one thickness (the ratio rounded), the arrow heads' barbs as
// smooth lines of that width. The background is left as it is.
void DrawConnectorLines(QPainter& painter, int sourceX, QPoint topLeft, qreal ratio);

// Draws the connector of `type` (0 line, 1 double line, 2 arrow, 3 reversible;
// any other value draws the arrow) at PenX, rows 13 to 19, with one middle
// slice per byte of the longer condition text, and the condition texts centred
// over (y 0) and under (y 20) the middle. Advances PenX by the connector's
// width, 14 + 7 per byte of the longer text. Texts are code page 936 bytes.
void DrawConnector(Canvas& canvas, ConnectorType type, std::string_view above,
                   std::string_view below, int& PenX);

// Draws a condition text from (x, y) in small type: a double-byte character
// at size 9, 12 pixels wide; a digit right after a letter at size 8, 4 pixels
// lower; `+` and `-` at size 7, 2 pixels higher; anything else at size 9; each
// single byte 6 pixels wide.
void DrawConditionText(Canvas& canvas, std::string_view text, int x, int y);

}  // namespace tavro
