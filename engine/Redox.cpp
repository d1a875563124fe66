#include "engine/Redox.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/Conservation.h"
#include "text/CharClass.h"

namespace tavro {
namespace {

// Atoms of one element in one species that share one state.
struct AtomShare {
  std::size_t term;  // index into its side
  mpq_class state;   // their own state
  mpq_class shown;   // the state the species shows for the element
  mpz_class atoms;   // coefficient x atoms in one formula unit
};

// An element at one state: what each half conserves apart from the changes
// it is given.
using StateKey = std::pair<std::string, mpq_class>;
struct StateKeyLess {
  bool operator()(const StateKey& a, const StateKey& b) const {
    if (a.first != b.first) return a.first < b.first;
    return a.second < b.second;
  }
};
using StateCounts = std::map<StateKey, mpz_class, StateKeyLess>;

std::vector<WrittenTerm> WrittenTerms(const std::vector<std::string>& terms) {
  std::vector<WrittenTerm> written;
  for (const std::string& term : terms) {
    std::size_t digits = 0;
    while (digits < term.size() && IsDigit(term[digits])) ++digits;
    written.emplace_back(term.substr(0, digits), term.substr(digits));
  }
  return written;
}

bool ReadSide(const std::vector<WrittenTerm>& terms, std::vector<RedoxSpecies>& side) {
  for (const auto& [digits, formula] : terms) {
    if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return false;
    RedoxSpecies species;
    species.coefficient = digits.empty() ? mpz_class(1) : mpz_class(digits);
    if (sgn(species.coefficient) == 0) return false;
    std::size_t lead = 0;
    while (lead < formula.size() && IsDigit(formula[lead])) ++lead;
    species.formula = formula.substr(lead);
    if (species.formula.empty()) return false;
    species.states = OxidationStates(species.formula);
    side.push_back(std::move(species));
  }
  return true;
}

// The atoms of `element` on one side, ordered by state (stably, so species
// keep their order within a state).
std::vector<AtomShare> SharesOf(const std::vector<RedoxSpecies>& side, const std::string& element) {
  std::vector<AtomShare> shares;
  for (std::size_t t = 0; t < side.size(); ++t)
    for (const ElementState& e : side[t].states.elements) {
      if (e.element != element) continue;
      const mpq_class shown = e.averaged ? e.Average() : mpq_class(0);
      for (const StateSite& site : e.sites)
        shares.push_back(
            {t, site.state, e.averaged ? shown : site.state, side[t].coefficient * site.atoms});
    }
  std::stable_sort(shares.begin(), shares.end(),
                   [](const AtomShare& a, const AtomShare& b) { return a.state < b.state; });
  return shares;
}

mpz_class TotalAtoms(const std::vector<AtomShare>& shares) {
  mpz_class total = 0;
  for (const AtomShare& s : shares) total += s.atoms;
  return total;
}

// Atoms of one element going from one state to another.
struct Flow {
  mpq_class from;
  mpq_class to;
  mpz_class atoms;
};

// The states of the two sides paired in order, lowest with lowest: the
// fewest and smallest changes, which never cross.
std::vector<Flow> StateFlows(const std::vector<AtomShare>& from, const std::vector<AtomShare>& to) {
  std::vector<Flow> flows;
  std::size_t a = 0, b = 0;
  mpz_class restA = from.empty() ? mpz_class(0) : from[0].atoms;
  mpz_class restB = to.empty() ? mpz_class(0) : to[0].atoms;
  while (a < from.size() && b < to.size()) {
    const mpz_class n = restA < restB ? restA : restB;
    if (sgn(n) > 0) {
      if (!flows.empty() && flows.back().from == from[a].state && flows.back().to == to[b].state)
        flows.back().atoms += n;
      else
        flows.push_back({from[a].state, to[b].state, n});
    }
    restA -= n;
    restB -= n;
    if (sgn(restA) == 0 && ++a < from.size()) restA = from[a].atoms;
    if (sgn(restB) == 0 && ++b < to.size()) restB = to[b].atoms;
  }
  return flows;
}

// How many elements two species have in common.
std::size_t Shared(const RedoxSpecies& a, const RedoxSpecies& b) {
  std::size_t n = 0;
  for (const ElementState& x : a.states.elements)
    for (const ElementState& y : b.states.elements) n += x.element == y.element;
  return n;
}

// Atoms moving from share `from` (left) to share `to` (right).
struct Move {
  std::size_t from;
  std::size_t to;
  mpz_class atoms;
};

// Which species the atoms of each state pairing come from and go to. Atoms
// that keep their state are placed first, each where it has most elements in
// common (the H of NaOH stays with Na[Al(OH)4], so the H2 comes from the
// water); the changing atoms are the ones left.
std::vector<Move> PairAtoms(const RedoxAnalysis& r, const std::vector<AtomShare>& from,
                            const std::vector<AtomShare>& to) {
  std::vector<Flow> flows = StateFlows(from, to);
  std::stable_partition(flows.begin(), flows.end(), [](const Flow& f) { return f.from == f.to; });
  std::vector<mpz_class> restFrom, restTo;
  for (const AtomShare& s : from) restFrom.push_back(s.atoms);
  for (const AtomShare& s : to) restTo.push_back(s.atoms);
  std::vector<Move> moves;
  for (Flow& flow : flows) {
    while (sgn(flow.atoms) > 0) {
      std::optional<std::pair<std::size_t, std::size_t>> best;
      std::size_t bestShared = 0;
      for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].state != flow.from || sgn(restFrom[i]) == 0) continue;
        for (std::size_t j = 0; j < to.size(); ++j) {
          if (to[j].state != flow.to || sgn(restTo[j]) == 0) continue;
          const std::size_t shared = Shared(r.left[from[i].term], r.right[to[j].term]);
          if (!best || shared > bestShared) {
            best = {i, j};
            bestShared = shared;
          }
        }
      }
      if (!best) break;
      const auto [i, j] = *best;
      mpz_class n = flow.atoms;
      if (restFrom[i] < n) n = restFrom[i];
      if (restTo[j] < n) n = restTo[j];
      if (flow.from != flow.to) moves.push_back({i, j, n});
      restFrom[i] -= n;
      restTo[j] -= n;
      flow.atoms -= n;
    }
  }
  return moves;
}

// A change of state being summed up, with its electrons still exact fractions.
struct PendingChange {
  StateChange change;
  mpq_class electrons;
};

void AddChange(std::vector<PendingChange>& changes, const std::string& element,
               const AtomShare& from, const AtomShare& to, const mpz_class& atoms) {
  const bool oxidation = to.state > from.state;
  auto same = std::find_if(changes.begin(), changes.end(), [&](const PendingChange& p) {
    const StateChange& c = p.change;
    return c.element == element && c.from == from.term && c.to == to.term &&
           c.fromState == from.shown && c.toState == to.shown && c.oxidation == oxidation;
  });
  if (same == changes.end()) {
    PendingChange p;
    p.change.element = element;
    p.change.from = from.term;
    p.change.to = to.term;
    p.change.fromState = from.shown;
    p.change.toState = to.shown;
    p.change.atoms = 0;
    p.change.oxidation = oxidation;
    p.electrons = 0;
    changes.push_back(std::move(p));
    same = changes.end() - 1;
  }
  same->change.atoms += atoms;
  same->electrons += abs(to.state - from.state) * atoms;
}

template <class T>
void AddOnce(std::vector<T>& list, const T& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// ---- Half-equations ----

// One unknown of the split: a typed species, an added medium species, the
// electron, or the scale.
struct Column {
  std::string text;    // the formula as a half writes it
  StateCounts counts;  // per formula unit
  int charge = 0;
  bool medium = false;  // H+, OH1- or H2O of the chosen medium: on either side, any amount
  // Where it stands on its side of a half: the equation's species first, then
  // the medium species in the order the medium adds them.
  std::size_t mediumRank = 0;
};

Column ColumnOf(const std::string& formula, const SpeciesStates& states) {
  Column c;
  c.text = formula;
  c.charge = TermCharge(formula);
  for (const ElementState& e : states.elements)
    for (const StateSite& s : e.sites) c.counts[{e.element, s.state}] += s.atoms;
  return c;
}

bool SameSpecies(const Column& a, const Column& b) {
  return a.charge == b.charge && a.counts == b.counts;
}

// The column of a species the halves add or look for (H+, OH1-, H2O), read
// once.
const Column& KnownColumn(const std::string& formula) {
  static const std::map<std::string, Column> known = [] {
    std::map<std::string, Column> columns;
    for (const Medium m : {Medium::kAcidic, Medium::kAlkaline})
      for (const std::string& text : MediumSpecies(m))
        columns.emplace(text, ColumnOf(text, OxidationStates(text)));
    return columns;
  }();
  return known.at(formula);
}

std::string Joined(const std::vector<std::string>& terms) {
  std::string out;
  for (const std::string& t : terms) out += (out.empty() ? "" : "+") + t;
  return out;
}

// The amount of each column in a balanced half (right side positive).
std::optional<std::vector<mpq_class>> Amounts(const std::string& text,
                                              const BalanceResult& balanced,
                                              const std::vector<Column>& columns,
                                              std::size_t electron) {
  const std::optional<EquationSides> sides = SplitSides(text);
  if (!sides) return std::nullopt;
  std::vector<mpz_class> coefficients;
  std::size_t start = 0;
  const std::string& list = balanced.CoefficientText;
  while (start < list.size()) {
    std::size_t end = list.find(' ', start);
    if (end == std::string::npos) end = list.size();
    coefficients.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  if (coefficients.size() != sides->left.size() + sides->right.size()) return std::nullopt;
  std::vector<mpq_class> amounts(columns.size() + 1);
  std::size_t k = 0;
  for (const std::vector<std::string>* side : {&sides->left, &sides->right}) {
    const int sign = side == &sides->left ? -1 : 1;
    for (const std::string& term : *side) {
      std::size_t column = electron;
      if (term != "e") {
        auto at = std::find_if(columns.begin(), columns.end(),
                               [&](const Column& c) { return c.text == term; });
        if (at == columns.end()) return std::nullopt;
        column = static_cast<std::size_t>(at - columns.begin());
      }
      amounts[column] += sign * mpq_class(coefficients[k++]);
    }
  }
  return amounts;
}

// Writes one half with the amounts `expected` (one per column, then the
// electron) and checks that BalanceEquation balances it to them; `scale`
// receives the factor from the balanced half to `expected`. On each side the
// species come in the equation's order, the medium species after them (H+ or
// OH1- before H2O) and the electron last.
std::optional<HalfEquation> WriteHalf(const std::vector<Column>& columns,
                                      const std::vector<mpq_class>& expected, mpq_class& scale) {
  const std::size_t electron = columns.size();
  std::vector<std::size_t> order(columns.size());
  for (std::size_t j = 0; j < order.size(); ++j) order[j] = j;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return columns[a].mediumRank < columns[b].mediumRank;
  });
  std::vector<std::string> reactants, products;
  for (std::size_t j : order) {
    if (sgn(expected[j]) < 0) reactants.push_back(columns[j].text);
    if (sgn(expected[j]) > 0) products.push_back(columns[j].text);
  }
  const bool electronsRight = sgn(expected[electron]) > 0;
  if (reactants.empty() || products.empty()) return std::nullopt;
  (electronsRight ? products : reactants).push_back("e");
  HalfEquation half;
  half.text = Joined(reactants) + "=" + Joined(products);
  if (BalanceEquation(half.text, half.balanced) != BalanceCode::kBalanced) return std::nullopt;
  const std::optional<std::vector<mpq_class>> got =
      Amounts(half.text, half.balanced, columns, electron);
  if (!got || sgn((*got)[electron]) == 0) return std::nullopt;
  scale = expected[electron] / (*got)[electron];
  for (std::size_t j = 0; j <= electron; ++j)
    if (expected[j] != scale * (*got)[j]) return std::nullopt;
  return half;
}

// Splits the equation into its halves with the species of `medium` added
// (none: the species alone).
std::optional<RedoxHalves> SplitInMedium(const RedoxAnalysis& analysis,
                                         const StateCounts& oxidationChange,
                                         const std::optional<Medium>& medium) {
  std::vector<Column> columns;
  std::vector<mpq_class> whole;  // the equation's own amounts, right side positive
  for (const std::vector<RedoxSpecies>* side : {&analysis.left, &analysis.right})
    for (const RedoxSpecies& s : *side) {
      columns.push_back(ColumnOf(s.formula, s.states));
      whole.emplace_back(side == &analysis.left ? mpz_class(-s.coefficient) : s.coefficient);
    }
  const std::vector<std::string> mediumSpecies =
      medium ? MediumSpecies(*medium) : std::vector<std::string>();
  for (std::size_t k = 0; k < mediumSpecies.size(); ++k) {
    const std::string& text = mediumSpecies[k];
    Column added = KnownColumn(text);
    added.medium = true;
    added.mediumRank = k + 1;
    auto typed = std::find_if(columns.begin(), columns.end(),
                              [&](const Column& c) { return SameSpecies(c, added); });
    if (typed != columns.end()) {
      typed->medium = true;
      typed->mediumRank = added.mediumRank;
    } else {
      columns.push_back(std::move(added));
      whole.emplace_back(0);
    }
  }
  // Unknowns: each column's share in the oxidation half, the electrons it
  // gives off, and a scale t for the changes it must make: for every element
  // at every state, the share's atoms there change by exactly t times the
  // oxidations' change, and the charge is kept with the electrons.
  const std::size_t electron = columns.size();
  const std::size_t scale = electron + 1;
  StateCounts keys = oxidationChange;
  for (const Column& c : columns)
    for (const auto& [key, n] : c.counts) keys.emplace(key, 0);
  Matrix laws;
  for (const auto& [key, change] : keys) {
    std::vector<mpz_class> row(scale + 1);
    for (std::size_t j = 0; j < columns.size(); ++j) {
      auto at = columns[j].counts.find(key);
      if (at != columns[j].counts.end()) row[j] = at->second;
    }
    auto at = oxidationChange.find(key);
    if (at != oxidationChange.end()) row[scale] = -at->second;
    laws.push_back(std::move(row));
  }
  std::vector<mpz_class> charge(scale + 1);
  for (std::size_t j = 0; j < columns.size(); ++j) charge[j] = columns[j].charge;
  charge[electron] = -1;
  laws.push_back(std::move(charge));
  const std::vector<IntVector> kernel = KernelBasis(laws, scale + 1);
  if (kernel.size() != 1 || sgn(kernel[0][scale]) == 0) return std::nullopt;

  std::vector<mpq_class> oxidation(electron + 1), reduction(electron + 1);
  for (std::size_t j = 0; j <= electron; ++j) {
    oxidation[j] = mpq_class(kernel[0][j]) / kernel[0][scale];
    oxidation[j].canonicalize();
    reduction[j] = (j < electron ? whole[j] : mpq_class(0)) - oxidation[j];
  }
  // A species gives each half a part of what the equation holds of it, on its
  // own side; a medium species may stand on either side in either half.
  for (std::size_t j = 0; j < electron; ++j) {
    if (columns[j].medium) continue;
    if (sgn(oxidation[j]) * sgn(whole[j]) < 0 || sgn(reduction[j]) * sgn(whole[j]) < 0)
      return std::nullopt;
  }
  if (sgn(oxidation[electron]) <= 0) return std::nullopt;

  RedoxHalves halves;
  halves.medium = medium;
  mpq_class oxidationScale, reductionScale;
  std::optional<HalfEquation> ox = WriteHalf(columns, oxidation, oxidationScale);
  if (!ox) return std::nullopt;
  std::optional<HalfEquation> red = WriteHalf(columns, reduction, reductionScale);
  if (!red) return std::nullopt;
  // oxidation = a x (its balanced half), reduction = b x (its): the halves
  // taken p and q times with p/q = a/b add up to (p/a) x the equation.
  mpq_class ratio = oxidationScale / reductionScale;
  ratio.canonicalize();
  ox->multiplier = ratio.get_num();
  red->multiplier = ratio.get_den();
  mpq_class times = mpq_class(ox->multiplier) / oxidationScale;
  times.canonicalize();
  if (times.get_den() != 1) return std::nullopt;
  halves.oxidation = std::move(*ox);
  halves.reduction = std::move(*red);
  halves.times = times.get_num();
  return halves;
}

// A hydroxide: O, H and metals only, written with OH (NaOH, Ca(OH)2).
bool IsHydroxide(const RedoxSpecies& s) {
  if (s.formula.find("OH") == std::string::npos) return false;
  bool metal = false;
  for (const ElementState& e : s.states.elements) {
    if (e.element == "O" || e.element == "H") continue;
    if (!IsMetalSymbol(e.element)) return false;
    metal = true;
  }
  return metal;
}

std::optional<RedoxHalves> SplitHalves(const RedoxAnalysis& analysis,
                                       const StateCounts& oxidationChange) {
  bool water = false, acid = false, base = false, hydroxide = false;
  for (const std::vector<RedoxSpecies>* side : {&analysis.left, &analysis.right})
    for (const RedoxSpecies& s : *side) {
      const Column column = ColumnOf(s.formula, s.states);
      water = water || SameSpecies(column, KnownColumn("H2O")) || column.charge != 0;
      acid = acid || SameSpecies(column, KnownColumn("H+"));
      base = base || SameSpecies(column, KnownColumn("OH1-"));
      hydroxide = hydroxide || IsHydroxide(s);
    }
  std::vector<std::optional<Medium>> media;
  if (base)
    media = {Medium::kAlkaline};
  else if (acid)
    media = {Medium::kAcidic};
  else if (water && hydroxide)
    media = {Medium::kAlkaline, Medium::kAcidic};
  else if (water)
    media = {Medium::kAcidic, Medium::kAlkaline};
  else
    media = {std::nullopt};
  for (const std::optional<Medium>& medium : media)
    if (std::optional<RedoxHalves> halves = SplitInMedium(analysis, oxidationChange, medium))
      return halves;
  return std::nullopt;
}

}  // namespace

RedoxAnalysis AnalyzeRedox(const std::vector<WrittenTerm>& left,
                           const std::vector<WrittenTerm>& right) {
  RedoxAnalysis r;
  if (!ReadSide(left, r.left) || !ReadSide(right, r.right)) return r;
  for (const std::vector<RedoxSpecies>* side : {&r.left, &r.right})
    for (const RedoxSpecies& s : *side) {
      if (s.states.code == StatesCode::kNotElement) {
        r.code = RedoxCode::kNotElement;
        r.refused = s.formula;
        r.symbol = s.states.symbol;
        return r;
      }
      if (s.states.code == StatesCode::kUndetermined) {
        r.code = RedoxCode::kUndetermined;
        r.refused = s.formula;
        return r;
      }
    }

  ElementList elements;
  for (const std::vector<RedoxSpecies>* side : {&r.left, &r.right})
    for (const RedoxSpecies& s : *side)
      for (const ElementState& e : s.states.elements) AddOnce(elements, e.element);

  std::vector<PendingChange> pending;
  StateCounts oxidationChange;  // per element and state: atoms gained there by oxidations
  for (const std::string& element : elements) {
    const std::vector<AtomShare> from = SharesOf(r.left, element);
    const std::vector<AtomShare> to = SharesOf(r.right, element);
    if (TotalAtoms(from) != TotalAtoms(to)) return r;
    for (const Move& m : PairAtoms(r, from, to)) {
      AddChange(pending, element, from[m.from], to[m.to], m.atoms);
      if (to[m.to].state > from[m.from].state) {
        oxidationChange[{element, from[m.from].state}] -= m.atoms;
        oxidationChange[{element, to[m.to].state}] += m.atoms;
      }
    }
  }

  mpz_class electronsLeft = 0, electronsRight = 0;
  for (const RedoxSpecies& s : r.left)
    if (s.states.code == StatesCode::kElectron) electronsLeft += s.coefficient;
  for (const RedoxSpecies& s : r.right)
    if (s.states.code == StatesCode::kElectron) electronsRight += s.coefficient;
  if (pending.empty()) {
    r.code = electronsLeft == electronsRight ? RedoxCode::kNotRedox : RedoxCode::kElectronsDiffer;
    return r;
  }

  mpq_class lost = 0, gained = 0;
  for (const PendingChange& p : pending) (p.change.oxidation ? lost : gained) += p.electrons;
  if (lost + electronsLeft != gained + electronsRight) {
    r.code = RedoxCode::kElectronsDiffer;
    return r;
  }
  for (const PendingChange& p : pending) {
    mpq_class e = p.electrons;
    e.canonicalize();
    if (e.get_den() != 1) {
      const RedoxSpecies& from = r.left[p.change.from];
      const bool averaged = std::any_of(
          from.states.elements.begin(), from.states.elements.end(),
          [&](const ElementState& x) { return x.element == p.change.element && x.averaged; });
      r.code = RedoxCode::kFractional;
      r.refused = averaged || p.change.fromState.get_den() != 1 ? from.formula
                                                                : r.right[p.change.to].formula;
      return r;
    }
  }

  std::stable_partition(pending.begin(), pending.end(),
                        [](const PendingChange& p) { return p.change.oxidation; });
  for (PendingChange& p : pending) {
    p.electrons.canonicalize();
    p.change.electrons = p.electrons.get_num();
    StateChange& c = p.change;
    if (c.oxidation) {
      AddOnce(r.reductants, c.from);
      AddOnce(r.oxidationProducts, c.to);
      AddOnce(r.oxidized, c.element);
    } else {
      AddOnce(r.oxidants, c.from);
      AddOnce(r.reductionProducts, c.to);
      AddOnce(r.reduced, c.element);
    }
    r.changes.push_back(std::move(c));
  }
  mpq_class moved = lost + electronsLeft;
  moved.canonicalize();
  r.electrons = moved.get_num();
  r.code = RedoxCode::kRedox;
  if (sgn(electronsLeft) == 0 && sgn(electronsRight) == 0)
    r.halves = SplitHalves(r, oxidationChange);
  return r;
}

RedoxAnalysis AnalyzeRedox(std::string_view text) {
  const std::optional<EquationSides> sides = SplitSides(text);
  if (!sides) return RedoxAnalysis{};
  return AnalyzeRedox(WrittenTerms(sides->left), WrittenTerms(sides->right));
}

std::string PrintedState(const mpq_class& state) {
  std::string text = StateText(state);
  if (!text.empty() && text[0] == '-') text.replace(0, 1, "\xE2\x88\x92");
  return text;
}

std::string ElectronsText(const mpz_class& n) {
  return (n == 1 ? std::string() : n.get_str()) + "e\xE2\x81\xBB";
}

std::vector<StateChange> TransferredChanges(const RedoxAnalysis& analysis) {
  std::vector<StateChange> told;
  for (const StateChange& c : analysis.changes) {
    auto same = std::find_if(told.begin(), told.end(), [&](const StateChange& t) {
      return t.element == c.element && t.fromState == c.fromState && t.toState == c.toState &&
             t.oxidation == c.oxidation;
    });
    if (same == told.end())
      told.push_back(c);
    else
      same->electrons += c.electrons;
  }
  return told;
}

}  // namespace tavro
