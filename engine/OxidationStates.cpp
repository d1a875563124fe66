#include "engine/OxidationStates.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "engine/Formula.h"
#include "text/CharClass.h"

namespace tavro {
namespace {

// Every element symbol, by atomic number.
constexpr std::array<std::string_view, 118> kSymbols = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db",
    "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

// The non-metals with the range of states they take in compounds and their
// Pauling electronegativity (times 100). Every other element is a metal:
// never below 0, never above +8.
struct Nonmetal {
  std::string_view symbol;
  int lowest;
  int highest;
  int electronegativity;
};
constexpr std::array kNonmetals = {
    Nonmetal{"H", -1, 1, 220},  Nonmetal{"He", 0, 0, 0},    Nonmetal{"B", -3, 3, 204},
    Nonmetal{"C", -4, 4, 255},  Nonmetal{"N", -3, 5, 304},  Nonmetal{"O", -2, 2, 344},
    Nonmetal{"F", -1, 0, 398},  Nonmetal{"Ne", 0, 0, 0},    Nonmetal{"Si", -4, 4, 190},
    Nonmetal{"P", -3, 5, 219},  Nonmetal{"S", -2, 6, 258},  Nonmetal{"Cl", -1, 7, 316},
    Nonmetal{"Ar", 0, 0, 0},    Nonmetal{"As", -3, 5, 218}, Nonmetal{"Se", -2, 6, 255},
    Nonmetal{"Br", -1, 7, 296}, Nonmetal{"Kr", 0, 2, 300},  Nonmetal{"Te", -2, 6, 210},
    Nonmetal{"I", -1, 7, 266},  Nonmetal{"Xe", 0, 8, 260},  Nonmetal{"At", -1, 7, 220},
    Nonmetal{"Rn", 0, 6, 220},
};
constexpr int kHighestState = 8;

constexpr std::array<std::string_view, 6> kAlkali = {"Li", "Na", "K", "Rb", "Cs", "Fr"};
constexpr std::array<std::string_view, 6> kAlkalineEarth = {"Be", "Mg", "Ca", "Sr", "Ba", "Ra"};
// The halogens after F, most electronegative first.
constexpr std::array<std::string_view, 4> kHalogens = {"Cl", "Br", "I", "At"};

template <std::size_t N>
bool Among(const std::array<std::string_view, N>& list, std::string_view symbol) {
  return std::find(list.begin(), list.end(), symbol) != list.end();
}

const Nonmetal* FindNonmetal(std::string_view symbol) {
  for (const Nonmetal& n : kNonmetals)
    if (n.symbol == symbol) return &n;
  return nullptr;
}

bool IsMetal(std::string_view symbol) { return FindNonmetal(symbol) == nullptr; }

bool InRange(std::string_view symbol, const mpq_class& state) {
  const Nonmetal* n = FindNonmetal(symbol);
  if (n == nullptr) return sgn(state) >= 0 && state <= kHighestState;
  return state >= n->lowest && state <= n->highest;
}

struct FixedSite {
  std::string_view element;
  int state;
  int atoms;
};

// A group of atoms read by its usual states while the rest of the species is
// read by the rules. In the text it stands as `symbol`, two letters that name
// no element, so that the formula rules count the groups as they count atoms.
struct Group {
  std::string_view text;
  std::string_view symbol;
  int charge;
  std::array<FixedSite, 3> sites;  // unused ones have no element
  bool always;                     // read before the rules, not only when they leave it open
  bool HoldsCarbon() const {
    return std::any_of(sites.begin(), sites.end(),
                       [](const FixedSite& s) { return s.element == "C"; });
  }
};
constexpr std::array kGroups = {
    Group{"NH4", "Qa", 1, {{{"N", -3, 1}, {"H", 1, 4}}}, true},
    Group{"S2O8", "Qb", -2, {{{"S", 6, 2}, {"O", -2, 6}, {"O", -1, 2}}}, true},
    Group{"SCN", "Qc", -1, {{{"S", -2, 1}, {"C", 4, 1}, {"N", -3, 1}}}, false},
    Group{"CN", "Qd", -1, {{{"C", 2, 1}, {"N", -3, 1}}}, false},
    Group{"CO3", "Qe", -2, {{{"C", 4, 1}, {"O", -2, 3}}}, false},
    Group{"C2O4", "Qf", -2, {{{"C", 3, 2}, {"O", -2, 4}}}, false},
    Group{"CH3COO", "Qg", -1, {{{"C", 0, 2}, {"H", 1, 3}, {"O", -2, 2}}}, false},
    Group{"SO4", "Qh", -2, {{{"S", 6, 1}, {"O", -2, 4}}}, false},
    Group{"SO3", "Qi", -2, {{{"S", 4, 1}, {"O", -2, 3}}}, false},
    Group{"NO3", "Qj", -1, {{{"N", 5, 1}, {"O", -2, 3}}}, false},
    Group{"NO2", "Qk", -1, {{{"N", 3, 1}, {"O", -2, 2}}}, false},
    Group{"PO4", "Ql", -3, {{{"P", 5, 1}, {"O", -2, 4}}}, false},
    Group{"SiO3", "Qm", -2, {{{"Si", 4, 1}, {"O", -2, 3}}}, false},
    Group{"NH3", "Qn", 0, {{{"N", -3, 1}, {"H", 1, 3}}}, false},
};

const Group* FindGroup(std::string_view symbol) {
  for (const Group& g : kGroups)
    if (g.symbol == symbol) return &g;
  return nullptr;
}

// Species whose states the textbooks fix where the rules leave them open or
// would give one average for two states. `averaged` names the element shown
// by its average.
struct Convention {
  std::string_view formula;
  std::string_view averaged;
  std::array<FixedSite, 5> sites;
};
constexpr std::array kConventions = {
    Convention{"FeS2", "", {{{"Fe", 2, 1}, {"S", -1, 2}}}},
    Convention{"CuFeS2", "", {{{"Cu", 2, 1}, {"Fe", 2, 1}, {"S", -2, 2}}}},
    Convention{"NCl3", "", {{{"N", -3, 1}, {"Cl", 1, 3}}}},
    Convention{"CO(NH2)2", "", {{{"C", 4, 1}, {"O", -2, 1}, {"N", -3, 2}, {"H", 1, 4}}}},
    Convention{"CrO5", "", {{{"Cr", 6, 1}, {"O", -2, 1}, {"O", -1, 4}}}},
    Convention{"CaOCl2", "", {{{"Ca", 2, 1}, {"O", -2, 1}, {"Cl", -1, 1}, {"Cl", 1, 1}}}},
    Convention{"Fe3O4", "Fe", {{{"Fe", 2, 1}, {"Fe", 3, 2}, {"O", -2, 4}}}},
    Convention{"Mn3O4", "Mn", {{{"Mn", 2, 1}, {"Mn", 3, 2}, {"O", -2, 4}}}},
    Convention{"Co3O4", "Co", {{{"Co", 2, 1}, {"Co", 3, 2}, {"O", -2, 4}}}},
    Convention{"Pb3O4", "Pb", {{{"Pb", 2, 2}, {"Pb", 4, 1}, {"O", -2, 4}}}},
};

// Element symbols with their counts, in order of first appearance; elements
// counted 0 (H0) are left out.
using Composition = std::vector<std::pair<std::string, mpz_class>>;

std::optional<Composition> CompositionOf(const std::string& text) {
  ElementList symbols;
  CollectElements({text}, symbols);
  Composition composition;
  for (const std::string& symbol : symbols) {
    const std::optional<mpz_class> count = CountAtoms(text, symbol);
    if (!count) return std::nullopt;
    if (sgn(*count) != 0) composition.emplace_back(symbol, *count);
  }
  return composition;
}

mpz_class CountIn(const Composition& composition, std::string_view symbol) {
  for (const auto& [s, n] : composition)
    if (s == symbol) return n;
  return 0;
}

bool SameComposition(const Composition& a, const Composition& b) {
  if (a.size() != b.size()) return false;
  return std::all_of(a.begin(), a.end(),
                     [&](const auto& e) { return CountIn(b, e.first) == e.second; });
}

// The first place `symbol` stands as a whole symbol in `text`.
std::size_t SymbolPosition(std::string_view text, std::string_view symbol) {
  for (std::size_t at = text.find(symbol); at != std::string_view::npos;
       at = text.find(symbol, at + 1)) {
    const std::size_t after = at + symbol.size();
    if (after >= text.size() || !IsLower(text[after])) return at;
  }
  return text.size();
}

// One part of a species as the rules see it: the elements outside groups and
// the groups, each with its count.
struct Reading {
  std::string text;  // with group symbols in place of their groups
  Composition plain;
  std::vector<std::pair<const Group*, mpz_class>> groups;
};

std::optional<Reading> Read(std::string text,
                            std::optional<Composition> composition = std::nullopt) {
  if (!composition) composition = CompositionOf(text);
  if (!composition) return std::nullopt;
  Reading reading;
  reading.text = std::move(text);
  for (auto& [symbol, count] : *composition) {
    if (const Group* g = FindGroup(symbol))
      reading.groups.emplace_back(g, count);
    else
      reading.plain.emplace_back(symbol, count);
  }
  return reading;
}

// The reading with every occurrence of `group` replaced by its symbol, when
// the counts of all elements stay what the whole part holds.
std::optional<Reading> WithGroup(const Reading& reading, const Group& group,
                                 const Composition& whole) {
  if (reading.text.find(group.text) == std::string::npos) return std::nullopt;
  std::string text;
  bool found = false;
  for (std::size_t i = 0; i < reading.text.size();) {
    const std::size_t after = i + group.text.size();
    if (reading.text.compare(i, group.text.size(), group.text) == 0 &&
        (after >= reading.text.size() || !IsLower(reading.text[after]))) {
      text += group.symbol;
      i = after;
      found = true;
    } else {
      text += reading.text[i++];
    }
  }
  if (!found) return std::nullopt;
  std::optional<Reading> next = Read(std::move(text));
  if (!next) return std::nullopt;
  for (const auto& [symbol, count] : whole) {
    mpz_class total = CountIn(next->plain, symbol);
    for (const auto& [g, n] : next->groups)
      for (const FixedSite& site : g->sites)
        if (site.element == symbol) total += n * site.atoms;
    if (total != count) return std::nullopt;
  }
  for (const auto& [symbol, count] : next->plain)
    if (CountIn(whole, symbol) == 0) return std::nullopt;
  return next;
}

bool Has(const Composition& c, std::string_view symbol) { return CountIn(c, symbol) != 0; }

// Applies the rules in their order to the elements outside groups, leaving
// the last open element open.
void ApplyRules(const Reading& reading, const Composition& whole, bool halogensNegative,
                std::vector<std::optional<mpq_class>>& states) {
  const Composition& plain = reading.plain;
  states.assign(plain.size(), std::nullopt);
  auto fix = [&](auto matches, int state) {
    for (std::size_t i = 0; i < plain.size(); ++i) {
      if (states[i] || !matches(plain[i].first)) continue;
      const auto open = std::count_if(states.begin(), states.end(),
                                      [](const std::optional<mpq_class>& s) { return !s; });
      if (open <= 1) return;
      states[i] = state;
    }
  };
  auto is = [](std::string_view symbol) {
    return [symbol](std::string_view s) { return s == symbol; };
  };
  fix(is("F"), -1);
  fix([](std::string_view s) { return Among(kAlkali, s); }, 1);
  fix([](std::string_view s) { return Among(kAlkalineEarth, s); }, 2);
  fix(is("Al"), 3);
  fix(is("Zn"), 2);
  fix(is("Ag"), 1);
  const bool hydride =
      reading.groups.empty() && std::all_of(whole.begin(), whole.end(), [](const auto& e) {
        return e.first == "H" || e.first == "B" || IsMetal(e.first);
      });
  fix(is("H"), hydride ? -1 : 1);
  fix(is("O"), -2);
  if (!halogensNegative) return;
  for (std::size_t h = 0; h < kHalogens.size(); ++h) {
    const bool stronger =
        Has(whole, "F") || std::any_of(kHalogens.begin(), kHalogens.begin() + h,
                                       [&](std::string_view x) { return Has(whole, x); });
    if (!stronger) fix(is(kHalogens[h]), -1);
  }
}

std::size_t OpenCount(const std::vector<std::optional<mpq_class>>& states) {
  return static_cast<std::size_t>(std::count_if(
      states.begin(), states.end(), [](const std::optional<mpq_class>& s) { return !s; }));
}

// A binary compound of a metal and a non-metal that takes a negative state
// (or of two such non-metals): the more electronegative one takes its lowest
// state.
void ApplyBinaryRule(const Reading& reading, std::vector<std::optional<mpq_class>>& states) {
  if (reading.plain.size() != 2 || !reading.groups.empty() || OpenCount(states) != 2) return;
  const Nonmetal* a = FindNonmetal(reading.plain[0].first);
  const Nonmetal* b = FindNonmetal(reading.plain[1].first);
  // Each is a metal (no entry) or a non-metal that takes a negative state.
  auto eligible = [](const Nonmetal* n) {
    return n == nullptr || (n->lowest < 0 && n->symbol != "H");
  };
  if (!eligible(a) || !eligible(b) || (a == nullptr && b == nullptr)) return;
  if (a != nullptr && b != nullptr && a->electronegativity == b->electronegativity) return;
  const bool second = a == nullptr || (b != nullptr && b->electronegativity > a->electronegativity);
  states[second ? 1 : 0] = (second ? b : a)->lowest;
}

// Gives the open element what makes the charge and checks the result: every
// state set, adding up to the charge, each within its element's range.
bool Finish(const Reading& reading, int charge, std::vector<std::optional<mpq_class>>& states) {
  if (OpenCount(states) > 1) return false;
  mpq_class fixed = 0;
  for (const auto& [g, n] : reading.groups) fixed += mpq_class(n * g->charge);
  std::optional<std::size_t> open;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i])
      fixed += *states[i] * reading.plain[i].second;
    else
      open = i;
  }
  if (open) {
    mpq_class state = (mpq_class(charge) - fixed) / reading.plain[*open].second;
    state.canonicalize();
    states[*open] = state;
  } else if (fixed != charge) {
    return false;
  }
  for (std::size_t i = 0; i < states.size(); ++i)
    if (!InRange(reading.plain[i].first, *states[i])) return false;
  return true;
}

struct PlacedSite {
  std::string element;
  StateSite site;
  std::size_t position;  // where its atoms stand in the text
  bool averaged = false;
};

std::vector<PlacedSite> SitesOf(const Reading& reading,
                                const std::vector<std::optional<mpq_class>>& states) {
  std::vector<PlacedSite> sites;
  for (std::size_t i = 0; i < reading.plain.size(); ++i)
    sites.push_back({reading.plain[i].first,
                     {*states[i], reading.plain[i].second},
                     SymbolPosition(reading.text, reading.plain[i].first)});
  for (const auto& [g, n] : reading.groups)
    for (const FixedSite& s : g->sites)
      if (!s.element.empty())
        sites.push_back({std::string(s.element),
                         {s.state, n * s.atoms},
                         SymbolPosition(reading.text, g->symbol)});
  return sites;
}

std::optional<std::vector<PlacedSite>> ConventionSites(const Reading& reading, int charge) {
  if (charge != 0 || !reading.groups.empty()) return std::nullopt;
  static const std::vector<Composition> compositions = [] {
    std::vector<Composition> all;
    for (const Convention& c : kConventions) all.push_back(*CompositionOf(std::string(c.formula)));
    return all;
  }();
  for (std::size_t k = 0; k < kConventions.size(); ++k) {
    const Convention& c = kConventions[k];
    if (!SameComposition(compositions[k], reading.plain)) continue;
    std::vector<PlacedSite> sites;
    std::size_t order = 0;
    for (const FixedSite& s : c.sites)
      if (!s.element.empty())
        sites.push_back(
            {std::string(s.element), {s.state, s.atoms}, order++, s.element == c.averaged});
    return sites;
  }
  return std::nullopt;
}

// The sites of one part (no dot in `text`) of the given charge.
std::optional<std::vector<PlacedSite>> PartSites(const std::string& text, int charge,
                                                 const std::optional<Composition>& composition) {
  std::optional<Reading> reading = Read(text, composition);
  if (!reading) return std::nullopt;
  const Composition whole = reading->plain;
  for (const Group& g : kGroups)
    if (g.always)
      if (std::optional<Reading> next = WithGroup(*reading, g, whole)) reading = std::move(next);
  if (std::optional<std::vector<PlacedSite>> sites = ConventionSites(*reading, charge))
    return sites;

  const bool organic = Has(whole, "C") && Has(whole, "H");
  const bool halogen = std::any_of(kHalogens.begin(), kHalogens.end(),
                                   [&](std::string_view x) { return Has(whole, x); });
  // In an inorganic species with oxygen a halogen is taken to be bound to the
  // oxygen and left to the remainder (KClO3, NaClO); where that leaves the
  // states open or out of range, it is read as -1 after all (SOCl2, POCl3).
  std::vector<bool> attempts = {true};
  if (halogen && Has(whole, "O") && !Has(whole, "C")) attempts = {false, true};
  for (const bool halogensNegative : attempts) {
    Reading r = *reading;
    std::vector<std::optional<mpq_class>> states;
    ApplyRules(r, whole, halogensNegative, states);
    for (const Group& g : kGroups) {
      if (OpenCount(states) <= 1) break;
      if (g.always) continue;
      std::optional<Reading> next = WithGroup(r, g, whole);
      if (!next) continue;
      // An ion with C must hold all the C; one without C is no part of an
      // organic compound.
      if (g.HoldsCarbon() ? Has(next->plain, "C") : organic && Has(next->plain, "C")) continue;
      r = std::move(*next);
      ApplyRules(r, whole, halogensNegative, states);
    }
    ApplyBinaryRule(r, states);
    if (Finish(r, charge, states)) return SitesOf(r, states);
  }
  return std::nullopt;
}

// The text without its marks: "/" and the character after it.
std::string WithoutMarks(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '/') {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

struct Part {
  std::string text;
  mpz_class times;
};

// The parts of a neutral species joined by ".", each with the number it is
// taken times; one part when there is no dot or the parts would not count
// the atoms the whole formula counts.
std::vector<Part> PartsOf(const std::string& text, int charge, const Composition& whole) {
  const std::vector<Part> one = {{text, 1}};
  if (charge != 0 || text.find('.') == std::string::npos) return one;
  std::vector<Part> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('.', start);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(start, end - start);
    std::size_t digits = 0;
    while (digits < piece.size() && IsDigit(piece[digits])) ++digits;
    if (digits == piece.size()) return one;
    mpz_class times = 1;
    if (digits > 0) {
      const std::optional<int> n = ReadNumber(piece, 0);
      if (!n) return one;
      times = *n;
    }
    parts.push_back({piece.substr(digits), times});
    start = end + 1;
  }
  Composition sum;
  for (const Part& p : parts) {
    const std::optional<Composition> c = CompositionOf(p.text);
    if (!c) return one;
    for (const auto& [symbol, n] : *c) {
      auto at = std::find_if(sum.begin(), sum.end(),
                             [&symbol = symbol](const auto& e) { return e.first == symbol; });
      if (at == sum.end())
        sum.emplace_back(symbol, n * p.times);
      else
        at->second += n * p.times;
    }
  }
  return SameComposition(sum, whole) ? parts : one;
}

}  // namespace

bool IsMetalSymbol(std::string_view symbol) {
  return std::find(kSymbols.begin(), kSymbols.end(), symbol) != kSymbols.end() && IsMetal(symbol);
}

mpz_class ElementState::Atoms() const {
  mpz_class atoms = 0;
  for (const StateSite& s : sites) atoms += s.atoms;
  return atoms;
}

mpq_class ElementState::Average() const {
  mpq_class total = 0;
  for (const StateSite& s : sites) total += s.state * s.atoms;
  const mpz_class atoms = Atoms();
  if (sgn(atoms) == 0) return 0;
  mpq_class average = total / atoms;
  average.canonicalize();
  return average;
}

SpeciesStates OxidationStates(std::string_view formula) {
  SpeciesStates result;
  std::string text = FormulaBytes({std::string(formula)})[0];
  std::size_t digits = 0;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  text.erase(0, digits);
  const int charge = TermCharge(text);

  ElementList symbols;
  CollectElements({text}, symbols);
  for (const std::string& symbol : symbols)
    if (std::find(kSymbols.begin(), kSymbols.end(), symbol) == kSymbols.end()) {
      result.code = StatesCode::kNotElement;
      result.symbol = symbol;
      return result;
    }
  const std::optional<Composition> whole = CompositionOf(text);
  if (!whole) return result;
  if (whole->empty()) {
    if (symbols.empty() && charge == -1) result.code = StatesCode::kElectron;
    return result;
  }
  const std::string clean = WithoutMarks(text);
  if (clean.size() != text.size()) {
    const std::optional<Composition> cleanWhole = CompositionOf(clean);
    if (!cleanWhole || !SameComposition(*cleanWhole, *whole)) return result;
  }

  std::vector<PlacedSite> sites;
  if (whole->size() == 1) {
    mpq_class state(mpz_class(charge), (*whole)[0].second);
    state.canonicalize();
    if (sgn(state) != 0 && !InRange((*whole)[0].first, state)) return result;
    sites.push_back({(*whole)[0].first, {state, (*whole)[0].second}, 0});
  } else {
    std::size_t offset = 0;
    const std::vector<Part> parts = PartsOf(clean, charge, *whole);
    for (const Part& part : parts) {
      // One part is the whole formula, whose counts are known.
      std::optional<std::vector<PlacedSite>> partSites =
          PartSites(part.text, charge, parts.size() == 1 ? whole : std::nullopt);
      if (!partSites) return result;
      for (PlacedSite& s : *partSites) {
        s.site.atoms *= part.times;
        s.position += offset;
        sites.push_back(std::move(s));
      }
      offset += part.text.size() + 1;
    }
  }
  std::stable_sort(sites.begin(), sites.end(), [](const PlacedSite& a, const PlacedSite& b) {
    return a.position < b.position;
  });
  for (const auto& [symbol, count] : *whole) {
    ElementState element;
    element.element = symbol;
    for (const PlacedSite& s : sites) {
      if (s.element != symbol) continue;
      element.averaged = element.averaged || s.averaged;
      auto same = std::find_if(element.sites.begin(), element.sites.end(),
                               [&](const StateSite& e) { return e.state == s.site.state; });
      if (same != element.sites.end())
        same->atoms += s.site.atoms;
      else
        element.sites.push_back(s.site);
    }
    if (element.Atoms() != count) return result;
    result.elements.push_back(std::move(element));
  }
  result.code = StatesCode::kAssigned;
  return result;
}

std::string StateText(const mpq_class& state) {
  if (sgn(state) == 0) return "0";
  return (sgn(state) > 0 ? "+" : "") + state.get_str();
}

std::string ShownState(const ElementState& element) {
  if (element.averaged) return StateText(element.Average());
  std::string text;
  for (const StateSite& s : element.sites) {
    if (!text.empty()) text += ',';
    text += StateText(s.state);
  }
  return text;
}

}  // namespace tavro
