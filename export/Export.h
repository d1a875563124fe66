#pragma once
// The equation taken out of the program as text: Unicode, LaTeX for the
// mhchem package and HTML, each read from the normalized display text (with
// its coefficients) and the connector state, by the same reading of the
// notation as the strip's drawing.

#include <string>
#include <string_view>

#include "export/Appender.h"
#include "notation/ConnectorState.h"
#include "notation/Equation.h"

namespace tavro {

enum class TextForm {
  // Plain Unicode: 2KClO₃ →(MnO₂, △) 2KCl + 3O₂↑. Counts as subscript digits,
  // charges as superscripts (Fe³⁺, SO₄²⁻, Na⁺), the electron as e⁻, terms
  // joined by " + ", the connector by type (— = → ⇌) with its conditions in
  // brackets after the sign: (above), (above, below) or (, below).
  kText,
  // One \ce{...} of mhchem (version 4): \ce{2KClO3 ->[MnO2][\Delta] 2KCl + 3O2 ^}.
  // Charges as ^{3+} (a charge of one as the sign alone), the electron e-,
  // the hydrate dot *, gas " ^", precipitate " v", bonds \bond{-}, \bond{=},
  // \bond{3}. Arrow and reversible connectors carry their conditions as
  // mhchem's arrow texts; a line or a double line with conditions is written
  // in math with the conditions over and under it. Chinese text stays text
  // in braces ({点燃}, for an engine that sets Chinese), △ becomes \Delta.
  kLatex,
  // Inline HTML: 3Fe + 2O<sub>2</sub> → Fe<sub>3</sub>O<sub>4</sub>, charges in
  // <sup> with a true minus sign, everything else as in kText, escaped.
  kHtml,
};

// The equation in `form`, as UTF-8, with its connector between the sides.
// What the strip leaves out is left out here too (ReadEquation): a count or
// coefficient 1 standing alone, the 1 of a charge of one, an unknown mark. An
// empty equation gives an empty string in every form, a LaTeX one included.
std::string ExportEquation(TextForm form, const Equation& equation);

// ExportEquation appended to `out`.
void AppendEquation(std::string& out, TextForm form, const Equation& equation);

// ExportEquation written to `out`.
void AppendEquation(Appender& out, TextForm form, const Equation& equation);

// The text, LaTeX and HTML forms written at once, each to its own target.
void AppendEveryForm(Appender& text, Appender& latex, Appender& html, const Equation& equation);

// The same for normalized display text (ReadEquation of `text` with `connector`).
std::string ExportEquation(TextForm form, std::string_view text, const ConnectorState& connector);

}  // namespace tavro
