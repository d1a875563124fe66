#pragma once
// Redox of a balanced equation: the oxidation state of every element of
// every species (engine/OxidationStates.h), which atoms change state and how
// many electrons move, the oxidant and reductant with their products, and the
// two half-equations. Exact throughout; nothing here is a guess: where a
// state, a count or a half-equation cannot be settled the analysis says so.
//
// Pairing of atoms. For each element, the atoms on the left and on the right
// are each ordered by state and paired in that order (the lowest state on the
// left with the lowest on the right, and so on). This changes as few states
// as possible by as little as possible, so atoms that can keep their state
// keep it (the Cl of HCl that ends in KCl), and states of one element move
// toward each other and never cross (KClO3 + 6HCl: Cl -1 -> 0 and +5 -> 0,
// five electrons, not +5 -> -1). Disproportionation falls out the same way
// (Cl2 + 2NaOH: Cl 0 -> -1 and 0 -> +1). A mixed oxide shown by its average
// state is paired by its two states, so Fe3O4 + 8HCl changes nothing. Which
// species the paired atoms come from and go to: atoms that keep their state
// are placed first, where they share most elements (so in 2Al + 2NaOH + 6H2O
// the H2 comes from the water).
//
// Half-equations. The atoms that are oxidized and those that are reduced are
// given to two halves: a half holds shares of the equation's species (a
// species may be shared, as HCl is between the chlorine it gives and the
// chloride it keeps) such that in the oxidation half only the oxidations
// change states and in the reduction half only the reductions. Where the
// equation is in water (it holds H2O, H+, OH1- or an ion), the halves may take
// and give the species of a medium (engine/Completion.h MediumSpecies): H+
// and H2O, or OH1- and H2O when the equation holds OH1- or a hydroxide. The
// split is the one solution of these conservation laws per element and state
// (engine/Conservation.h KernelBasis); it is needed because balancing by
// elements alone cannot tell O -1 from O -2 (the halves of Na2O2 + H2O). Each
// half is written as a text BalanceEquation balances to exactly that share.
// The halves times their multipliers add up to the equation (or a whole
// multiple of it). An equation whose atoms cannot be split so (a reaction
// between solids, a thermal decomposition, a salt that would have to be
// written as its ions) gets no half-equations.

#include <gmpxx.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Balance.h"
#include "engine/Completion.h"
#include "engine/Formula.h"
#include "engine/Masses.h"
#include "engine/OxidationStates.h"

namespace tavro {

struct RedoxSpecies {
  std::string formula;    // as the balancer reads it: no coefficient, no leading digits
  mpz_class coefficient;  // from the balance
  SpeciesStates states;
};

// Atoms of one element that go from one species on the left to one on the
// right and change state.
struct StateChange {
  std::string element;
  std::size_t from = 0;  // index into RedoxAnalysis::left
  std::size_t to = 0;    // index into RedoxAnalysis::right
  mpq_class fromState;   // as the species show them (Fe3O4: +8/3)
  mpq_class toState;
  mpz_class atoms;      // in the balanced equation
  mpz_class electrons;  // lost (oxidation) or gained by these atoms, above 0
  bool oxidation = false;
};

struct HalfEquation {
  // The terms without coefficients, the electron "e" last on its side, as
  // BalanceEquation takes it: "MnO41-+H++e=Mn2++H2O".
  std::string text;
  BalanceResult balanced;  // BalanceEquation's texts for `text`
  mpz_class multiplier;    // the half is taken this many times in the sum
};

struct RedoxHalves {
  HalfEquation oxidation;  // electrons on the right
  HalfEquation reduction;  // electrons on the left
  // oxidation x its multiplier + reduction x its multiplier is `times` x the
  // equation: the electrons cancel, and so do H+, OH1- and H2O beyond what
  // the equation holds. Usually 1; 2 for Cl2 + H2O = HCl + HClO.
  mpz_class times;
  std::optional<Medium> medium;  // none when the species balance the halves alone
};

enum class RedoxCode {
  kRedox,            // states change: changes, electrons, species and halves are filled
  kNotRedox,         // no state changes (and as many electrons on each side)
  kUndetermined,     // the states of `refused` cannot be assigned
  kNotElement,       // `symbol` in `refused` names no element
  kFractional,       // `refused` has an average state and the electrons come out fractional
  kElectronsDiffer,  // electrons lost and gained differ (states that do not add up)
  kNotBalanced,      // atoms not conserved, an empty term, or a coefficient that is no number
};

struct RedoxAnalysis {
  RedoxCode code = RedoxCode::kNotBalanced;
  std::vector<RedoxSpecies> left;  // the terms in order, with their states
  std::vector<RedoxSpecies> right;
  std::string refused;  // the formula of the species a refusal names
  std::string symbol;   // kNotElement: the symbol

  std::vector<StateChange> changes;  // oxidations, then reductions
  // Electrons moved by the balanced equation: lost = gained. In an equation
  // that holds the electron "e" (a half-equation), lost + e on the left =
  // gained + e on the right, and this is that sum.
  mpz_class electrons;
  std::vector<std::size_t> reductants;         // left species whose atoms are oxidized
  std::vector<std::size_t> oxidants;           // left species whose atoms are reduced
  std::vector<std::size_t> oxidationProducts;  // right species the oxidized atoms end in
  std::vector<std::size_t> reductionProducts;
  ElementList oxidized;  // elements in order of first change
  ElementList reduced;
  std::optional<RedoxHalves> halves;  // kRedox of an equation without "e", when it splits
};

// Analyses a balanced equation given as the outputs hold it: each term's
// coefficient digits (empty for 1) and formula (notation/Equation.h
// CoefficientsAndFormulas).
RedoxAnalysis AnalyzeRedox(const std::vector<WrittenTerm>& left,
                           const std::vector<WrittenTerm>& right);

// The same for balanced display text, each term after its coefficient
// ("3Fe+2O2=Fe3O4"). kNotBalanced without "=".
RedoxAnalysis AnalyzeRedox(std::string_view text);

// A state in a sentence, its minus sign that of print (U+2212): "−2", "+8/3".
std::string PrintedState(const mpq_class& state);

// A number of electrons moved: "e⁻" for one, "8e⁻" (UTF-8).
std::string ElectronsText(const mpz_class& n);

// The analysis's changes as they are told: the changes of one element
// between the same two states (in different species) as one, their electrons
// added; oxidations first, in order.
std::vector<StateChange> TransferredChanges(const RedoxAnalysis& analysis);

}  // namespace tavro
