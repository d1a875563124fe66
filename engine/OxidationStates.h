#pragma once
// Oxidation states of the elements of one species, read from its formula text
// (as the balancer reads it: engine/Formula.h) and kept exact: a state is a
// fraction where the species makes it one (Fe3O4: Fe +8/3, S4O62-: S +5/2).
//
// How a species is read, first applicable step first:
//  - The electron "e" has no elements. An element alone has the species'
//    charge shared among its atoms: 0 in Fe, O2, S8; +3 in Fe3+; -1 in O22-.
//  - A few species take the states textbooks give them, since the rules below
//    would leave them open or give an average where the textbooks count two
//    states: FeS2, CuFeS2, NCl3, CO(NH2)2, CrO5, CaOCl2, and the mixed oxides
//    Fe3O4, Mn3O4, Co3O4 and Pb3O4 (shown by their average, counted as their
//    two states when electrons are counted).
//  - The ammonium group NH4 is always N -3 and H +1 (so NH4NO3 holds N -3 and
//    +5), the peroxodisulfate group S2O8 always S +6 with one O-O bridge.
//  - The rules in their order: F -1; alkali metals +1; alkaline-earth metals
//    +2; Al +3, Zn +2, Ag +1; H +1, but -1 when every other element is a metal
//    or B (NaH, CaH2, LiAlH4, NaBH4); O -2; a halogen -1 unless a more
//    electronegative halogen is present or it is combined with oxygen (a
//    species with O and without C: KClO3, NaClO), except where leaving it open
//    leaves the states open or out of range (SOCl2, POCl3: Cl -1). A rule never
//    settles the last element left open: that element takes what makes the
//    species' charge, which is how H2O2 and Na2O2 get O -1, KO2 O -1/2, OF2
//    O +2 and NaH H -1. Organic compounds get the average state of their C.
//  - When the rules leave two or more elements open, common ions and ligands
//    are read by their usual states, one at a time until one element is left:
//    SCN-, CN-, CO3 2-, C2O4 2-, CH3COO-, SO4 2-, SO3 2-, NO3-, NO2-, PO4 3-,
//    SiO3 2- and the ligand NH3 (CuSO4, K4[Fe(CN)6], KSCN, [Cu(NH3)4]SO4). An
//    ion holding C is read only when it holds all the C of the species, and
//    one without C not at all in an organic compound.
//  - Last, a binary compound of a metal and S, Se, Te, N, P, As, C, Si or B
//    (or of two of these) gives the more electronegative one its lowest state
//    (Cu2S: Cu +1, S -2).
//  - The parts of a hydrate or double salt joined by "." are read one by one.
// A species still open after all this, whose states do not add up to its
// charge, or whose states lie outside what its elements take (a metal below
// 0, S above +6, any element above +8), is refused: no state is guessed.

#include <gmpxx.h>

#include <string>
#include <string_view>
#include <vector>

namespace tavro {

// Atoms of one element of a species that share one state.
struct StateSite {
  mpq_class state;
  mpz_class atoms;  // in one formula unit

  friend bool operator==(const StateSite&, const StateSite&) = default;
};

struct ElementState {
  std::string element;  // "Fe"
  // One site for most elements. An element in two ions or parts has one site
  // per state, in the order the formula writes them (NH4NO3: N -3, then +5).
  std::vector<StateSite> sites;
  // The sites are shown by their average (Fe3O4: +8/3), not one by one.
  bool averaged = false;

  mpz_class Atoms() const;
  mpq_class Average() const;
};

enum class StatesCode {
  kAssigned,      // `elements` holds every element
  kElectron,      // the electron e: no elements
  kUndetermined,  // the rules and conventions leave the states open
  kNotElement,    // `symbol` names no element
};

struct SpeciesStates {
  StatesCode code = StatesCode::kUndetermined;
  std::vector<ElementState> elements;  // in order of first appearance; empty unless kAssigned
  std::string symbol;                  // kNotElement: the symbol
};

// The oxidation states of one term's formula text (code page 936, without
// its coefficient; marks such as /g are no part of it).
SpeciesStates OxidationStates(std::string_view formula);

// True when `symbol` is one of the metals: every element but H, B, C, N, O, F,
// Si, P, S, Cl, As, Se, Br, Te, I, At and the noble gases.
bool IsMetalSymbol(std::string_view symbol);

// A state as the outputs write it: "0", "+3", "-2", "+8/3", "-1/2".
std::string StateText(const mpq_class& state);

// An element's state as shown: its average when averaged, else its sites'
// states in order, joined by "," ("-3,+5" for N in NH4NO3).
std::string ShownState(const ElementState& element);

}  // namespace tavro
