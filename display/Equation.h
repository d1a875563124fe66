#pragma once
// Typesetting of a normalized equation text: coefficients in large type,
// counts as subscripts, charges as superscripts, the hydrate dot, marks for
// gas, precipitate and bonds, and the connector glyph at "=".

#include <string_view>

#include "display/Canvas.h"
#include "notation/ConnectorState.h"
#include "notation/Equation.h"

namespace tavro {

// Clears `canvas` and typesets `equation` with the given base line (the
// callers pass 7): its terms, "+" between them, and the connector between
// the sides when it has one.
// PenX is set to 1 first and ends just right of the last glyph: the width of
// the drawing, which the caller keeps per surface for the copy as picture.
// At every connector the equation's connector state is drawn. Advances are fixed pixel numbers,
// never measured from a font. A double-byte character (from an inserted library text) is drawn as
// one glyph over the two cells its two bytes take, advancing PenX by both.
void DrawEquation(Canvas& canvas, const Equation& equation, int base, int& PenX);

// The same for normalized display text (ReadEquation of `text` with `connector`).
void DrawEquation(Canvas& canvas, std::string_view text, int base, const ConnectorState& connector,
                  int& PenX);

// The PenX that DrawEquation would leave for `text`, without drawing: lets a
// caller size its image before drawing into it.
int EquationWidth(const Equation& equation);
int EquationWidth(std::string_view text, const ConnectorState& connector);

}  // namespace tavro
