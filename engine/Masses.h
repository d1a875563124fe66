#pragma once
// Molar masses of the species of an equation and of its two sides, from the
// IUPAC standard atomic weights of 2021 (CIAAW, "Standard atomic weights of
// the elements 2021", Pure Appl. Chem. 94 (2022) 573-600), with the
// conventional values for the elements whose weight is given as an interval.
// All sums are exact decimals; electrons weigh nothing and a charge does not
// change a mass.

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Formula.h"

namespace tavro {

// The standard atomic weight of an element symbol as an exact decimal, or
// nothing for a symbol without one (elements with no stable isotope, such as
// Tc, Pm and Po, and letters that name no element).
std::optional<mpq_class> AtomicWeight(std::string_view symbol);

struct SpeciesMass {
  std::string term;                // the term as written, its coefficient taken off
  mpz_class coefficient;           // its leading coefficient, 1 when none is written
  std::optional<mpq_class> molar;  // g/mol; nothing when some weight is unknown
  // coefficient * molar, the mass the species has in the equation
  std::optional<mpq_class> Mass() const {
    if (!molar) return std::nullopt;
    return *molar * coefficient;
  }
};

struct EquationMasses {
  std::vector<SpeciesMass> left;
  std::vector<SpeciesMass> right;
  std::optional<mpq_class> leftTotal;  // nothing when a species' mass is unknown
  std::optional<mpq_class> rightTotal;
  ElementList unknown;  // symbols without a standard atomic weight
};

// Weighs an equation in normalized text (display form: each term may carry
// its coefficient in front). Returns false without "=" or when a count in a
// formula is too long to read.
[[nodiscard]] bool WeighEquation(std::string_view text, EquationMasses& masses);

// A term as an output holds it: the digits of its coefficient (empty for 1),
// then its formula text, whose own leading digits are set aside as the
// balancer sets them aside.
using WrittenTerm = std::pair<std::string, std::string>;

// Weighs the terms of the two sides. False when a coefficient is not a number
// or a count in a formula is too long to read.
[[nodiscard]] bool WeighTerms(const std::vector<WrittenTerm>& left,
                              const std::vector<WrittenTerm>& right, EquationMasses& masses);

// A mass as a decimal rounded half up to `decimals` places ("316.06").
std::string MassText(const mpq_class& mass, int decimals = 2);

}  // namespace tavro
