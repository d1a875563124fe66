#pragma once
// One equation as every output reads it: the terms of its two sides, each with
// its coefficient and its pieces in reading order, and the connector with its
// conditions. The strip, the text forms, JSON, the pictures and the masses all
// read this value; none of them reads the equation's text again.
//
// Two readings make it. ReadEquation reads normalized display text, as the
// strip shows what is typed: a term's leading digits are its coefficient.
// BalancedEquation reads the text the balancer was given with the balancer's
// coefficients: digits at the start of a term (from a shortcut word's library
// text, say "2H2") are set aside as the balancer sets them aside, so they never
// run into the coefficient ("22H2"). For an ordinary equation both readings of
// a balance agree: BalancedEquation(text, coefficients) equals ReadEquation of
// the balanced text.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "notation/ConnectorState.h"
#include "notation/Pieces.h"

namespace tavro {

enum class PartKind {
  kElement,     // an element symbol: a capital and at most one small letter ("Fe", "O")
  kCount,       // digits set as a subscript: the 4 of SO4, the 2 after "(OH)"
  kNumber,      // digits in the main size inside a term: the 5 of CuSO4.5H2O
  kCharge,      // a charge set as a superscript: `text` its number ("" for one), `sign`
  kElectron,    // the electron "e", written e⁻
  kHydrateDot,  // the "." joining the parts of a hydrate, written "·"
  kMark,        // "/" and a character: gas, precipitate or a bond (`mark`)
  kConnector,   // an "=" after the first, inside a right-side term
  kText,        // any other character in the main size: a bracket, a small letter standing
                // alone, a sign between terms' parts, a double-byte character (two bytes)
};

struct Part {
  PartKind kind = PartKind::kText;
  // Code page 936 bytes as written (the digits of a number): a view of the
  // text of the equation that holds the part (Equation::source).
  std::string_view text;
  char sign = 0;                    // kCharge: '+' or '-'
  MarkKind mark = MarkKind::kNone;  // kMark: never kNone (an unknown mark is left out)

  friend bool operator==(const Part&, const Part&) = default;
};

// A term's texts, as its parts', are views of the text of its equation
// (Equation::source).
struct Term {
  // The coefficient's digits as written (a lone "1" is none) or as balanced
  // (none for 1); empty for none.
  std::string_view coefficient;
  std::vector<Part> parts;
  // The term as the balancer reads it: its text without the coefficient
  // (code page 936), for what is computed from formulas (masses, species).
  std::string_view formula;

  friend bool operator==(const Term&, const Term&) = default;
};

struct Equation {
  std::vector<Term> left;     // every term when the text has no "="
  std::vector<Term> right;    // the terms after the first "="
  bool hasConnector = false;  // the text has an "=": the connector stands between the sides
  ConnectorState connector;
  // The equation's own copy of the text it was read from (and of the
  // balancer's coefficients), which the texts of its terms and parts view,
  // so that none costs a string of its own. It is kept on the heap: a moved
  // equation's views stay where they are, and a copy's are moved onto its
  // own copy.
  std::vector<char> source;

  Equation() = default;
  Equation(const Equation& other);
  Equation& operator=(const Equation& other);
  Equation(Equation&&) noexcept = default;
  Equation& operator=(Equation&&) noexcept = default;

  // True when nothing is written: no term has a coefficient or a part, and
  // there is no connector.
  bool Empty() const;

  // Equal when they write the same: where their bytes are kept (`source`)
  // does not count.
  friend bool operator==(const Equation& a, const Equation& b) {
    return a.left == b.left && a.right == b.right && a.hasConnector == b.hasConnector &&
           a.connector == b.connector;
  }
};

// The coefficient and formula of each term of a side, in order: what the
// masses are computed from (engine/Masses.h WrittenTerm).
std::vector<std::pair<std::string, std::string>> CoefficientsAndFormulas(
    const std::vector<Term>& side);

// Reads normalized display text (code page 936; a zero byte ends it) exactly
// as the strip sets it (notation/Pieces.h): the sides part at the first "="
// that is a connector (not the "=" of a bond "/="), and terms at each "+" the
// pieces read as a character (not a charge sign) and the balancer splits at
// (engine/Balance.h: not followed by "+" or "-"). Digits read as a coefficient
// are the term's coefficient at its start, else a kNumber part; a lone "1"
// (coefficient or count) is left out, as is a mark of no known kind.
Equation ReadEquation(std::string_view text, const ConnectorState& connector);

// The equation that was balanced, from the balancer's own terms (SplitSides of
// engine/Balance.h over the text it was given) and its CoefficientText ("2 1
// 2", one number per term in order; a missing one counts as 1). Each term is
// read alone as the strip reads it, never split again; digits at its start are
// set aside, and its coefficient is the balancer's (none written for 1).
Equation BalancedEquation(const std::vector<std::string>& left,
                          const std::vector<std::string>& right, std::string_view coefficients,
                          const ConnectorState& connector);

// BalancedEquation into `equation`, whose terms, parts and text are used
// again, so that balancing line after line allocates little. The texts are
// copied into the equation's own (`source`), so they must not be views of it.
void BalancedEquationInto(Equation& equation, std::span<const std::string_view> left,
                          std::span<const std::string_view> right, std::string_view coefficients,
                          const ConnectorState& connector);

}  // namespace tavro
