#pragma once
// The electron transfer of a redox equation drawn around its typeset layout,
// as Chinese textbooks teach it:
//  - the double bridge (双线桥): for each element that changes, a bridge from
//    its symbol on the left to the same element on the right, labelled with
//    the electrons lost or gained ("失去2×3e⁻，化合价升高，被氧化"); the
//    oxidations above the equation, the reductions below, each arrow ending
//    at the product;
//  - the single bridge (单线桥): one arrow above the left side from the
//    element that gives electrons to the one that takes them, labelled with
//    the electrons it carries ("6e⁻");
//  - as an option, the oxidation state of every element over its symbol.
// Bridges stack in levels away from the equation so that no two bars, labels
// or legs meet; the words in the Song face and the lines and arrowheads as
// filled shapes, so every picture (PNG, SVG, PDF) and the window draw them
// as they draw the equation.

#include <QPolygonF>
#include <QRectF>
#include <vector>

#include "display/Typeset.h"
#include "engine/Redox.h"

namespace tavro {

enum class BridgeKind { kDouble, kSingle };

struct RedoxDrawingOptions {
  BridgeKind bridges = BridgeKind::kDouble;
  bool states = false;  // the oxidation state over every element symbol
};

// Where one bridge was drawn, for the window and the tests.
struct PlacedBridge {
  bool above = true;  // above the equation, else below
  QPolygonF line;     // the leg from the start, the bar, the leg to the arrow's tip
  QRectF label;       // the ink of its words
  int level = 0;      // 0 nearest the equation
};

// The redox analysis of an equation's terms as written.
RedoxAnalysis RedoxOf(const Equation& equation);

// The bridges of `analysis`, and the states when asked, added to `layout` as
// glyphs and shapes; `layout` is TypesetEquation of `equation`, and the
// analysis was made of the same equation's terms in order
// (CoefficientsAndFormulas). The layout's ink grows to hold them. Nothing is
// added unless the analysis found a redox equation. Returns the bridges as
// placed.
std::vector<PlacedBridge> DrawRedox(EquationLayout& layout, const Equation& equation,
                                    const RedoxAnalysis& analysis,
                                    const RedoxDrawingOptions& options,
                                    const TypesetFaces& faces = InstalledTypesetFaces());

// The label of a double bridge's change in UTF-8 runs: "失去" or "得到", the
// electrons ("2×3e⁻" per atom where each atom moves a whole number, else
// the total "8e⁻"), then "，化合价升高，被氧化" or "，化合价降低，被还原".
std::vector<LabelRun> DoubleBridgeLabel(const StateChange& change);

}  // namespace tavro
