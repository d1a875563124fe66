/*
 * Weighs each species of an equation by taking off its coefficient, reading its formula with the
 * rules of engine/Formula.h, and summing exact atomic weight times atom count into a molar mass.
 * WeighEquation first splits normalized text into sides, while WeighTerms takes terms already
 * split and can set each coefficient from separate digits. Both weigh into a fresh EquationMasses,
 * sharing one unknown list across the two sides. They compute the side totals last and copy the
 * result out only on success, so the caller's record is untouched when they return false.
 */
#include "engine/Masses.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Balance.h"
#include "text/CharClass.h"

namespace tavro {
namespace {

// One row of kWeights: the weight is kept as decimal text so that DecimalValue can turn it into an
// exact fraction, with no floating-point rounding.
struct Weight {
  std::string_view symbol;
  std::string_view value;  // exact decimal as published
};

// IUPAC (CIAAW) standard atomic weights 2021; for the interval elements H,
// Li, B, C, N, O, Mg, Si, S, Cl, Ar, Br, Tl and Pb the conventional values.
// Elements without a standard atomic weight are absent.
constexpr std::array kWeights = {
    Weight{"H", "1.008"},       Weight{"He", "4.002602"},    Weight{"Li", "6.94"},
    Weight{"Be", "9.0121831"},  Weight{"B", "10.81"},        Weight{"C", "12.011"},
    Weight{"N", "14.007"},      Weight{"O", "15.999"},       Weight{"F", "18.998403162"},
    Weight{"Ne", "20.1797"},    Weight{"Na", "22.98976928"}, Weight{"Mg", "24.305"},
    Weight{"Al", "26.9815384"}, Weight{"Si", "28.085"},      Weight{"P", "30.973761998"},
    Weight{"S", "32.06"},       Weight{"Cl", "35.45"},       Weight{"Ar", "39.95"},
    Weight{"K", "39.0983"},     Weight{"Ca", "40.078"},      Weight{"Sc", "44.955907"},
    Weight{"Ti", "47.867"},     Weight{"V", "50.9415"},      Weight{"Cr", "51.9961"},
    Weight{"Mn", "54.938043"},  Weight{"Fe", "55.845"},      Weight{"Co", "58.933194"},
    Weight{"Ni", "58.6934"},    Weight{"Cu", "63.546"},      Weight{"Zn", "65.38"},
    Weight{"Ga", "69.723"},     Weight{"Ge", "72.630"},      Weight{"As", "74.921595"},
    Weight{"Se", "78.971"},     Weight{"Br", "79.904"},      Weight{"Kr", "83.798"},
    Weight{"Rb", "85.4678"},    Weight{"Sr", "87.62"},       Weight{"Y", "88.905838"},
    Weight{"Zr", "91.224"},     Weight{"Nb", "92.90637"},    Weight{"Mo", "95.95"},
    Weight{"Ru", "101.07"},     Weight{"Rh", "102.90549"},   Weight{"Pd", "106.42"},
    Weight{"Ag", "107.8682"},   Weight{"Cd", "112.414"},     Weight{"In", "114.818"},
    Weight{"Sn", "118.710"},    Weight{"Sb", "121.760"},     Weight{"Te", "127.60"},
    Weight{"I", "126.90447"},   Weight{"Xe", "131.293"},     Weight{"Cs", "132.90545196"},
    Weight{"Ba", "137.327"},    Weight{"La", "138.90547"},   Weight{"Ce", "140.116"},
    Weight{"Pr", "140.90766"},  Weight{"Nd", "144.242"},     Weight{"Sm", "150.36"},
    Weight{"Eu", "151.964"},    Weight{"Gd", "157.25"},      Weight{"Tb", "158.925354"},
    Weight{"Dy", "162.500"},    Weight{"Ho", "164.930329"},  Weight{"Er", "167.259"},
    Weight{"Tm", "168.934219"}, Weight{"Yb", "173.045"},     Weight{"Lu", "174.9668"},
    Weight{"Hf", "178.486"},    Weight{"Ta", "180.94788"},   Weight{"W", "183.84"},
    Weight{"Re", "186.207"},    Weight{"Os", "190.23"},      Weight{"Ir", "192.217"},
    Weight{"Pt", "195.084"},    Weight{"Au", "196.966570"},  Weight{"Hg", "200.592"},
    Weight{"Tl", "204.38"},     Weight{"Pb", "207.2"},       Weight{"Bi", "208.98040"},
    Weight{"Th", "232.0377"},   Weight{"Pa", "231.03588"},   Weight{"U", "238.02891"},
};

// Reads a plain decimal as an exact fraction: its digits, with the dot removed, over 10 to the
// number of fraction digits. For example "6.94" becomes 694/100, which canonicalizes to 347/50;
// text without a dot gets denominator 1.
mpq_class DecimalValue(std::string_view text) {
  const std::size_t dot = text.find('.');
  std::string digits(text.substr(0, dot));
  mpz_class denominator = 1;
  if (dot != std::string_view::npos) {
    digits += text.substr(dot + 1);
    for (std::size_t i = dot + 1; i < text.size(); ++i) denominator *= 10;
  }
  mpq_class q(mpz_class(digits), denominator);
  q.canonicalize();
  return q;
}

// Splits a display-form term into its leading coefficient (any length: the
// balancer writes coefficients beyond 64 bits) and its formula.
void TakeCoefficient(std::string_view term, mpz_class& coefficient, std::string& formula) {
  // With no leading digit the coefficient is 1; "2H2O" gives coefficient 2 and formula "H2O".
  std::size_t digits = 0;
  while (digits < term.size() && IsDigit(term[digits])) ++digits;
  formula = std::string(term.substr(digits));
  coefficient = digits == 0 ? mpz_class(1) : mpz_class(std::string(term.substr(0, digits)));
}

// Appends one SpeciesMass per term to out. A symbol with no weight leaves that species' molar
// empty and is added to unknown once, while the other elements are still counted. Returns false as
// soon as a count cannot be read.
bool WeighSide(const std::vector<std::string>& terms, std::vector<SpeciesMass>& out,
               ElementList& unknown) {
  for (const std::string& written : terms) {
    SpeciesMass species;
    TakeCoefficient(written, species.coefficient, species.term);
    // FormulaBytes masks the second byte of each double-byte character, so a byte with an ASCII
    // letter's value is not read as a symbol or bracket.
    const std::vector<std::string> formula = FormulaBytes({species.term});
    ElementList elements;
    // An electron term "e" yields no elements, so its molar mass is 0.
    CollectElements(formula, elements);
    mpq_class molar = 0;
    bool known = true;
    for (const std::string& symbol : elements) {
      std::optional<mpz_class> count = CountAtoms(formula[0], symbol);
      if (!count) return false;
      std::optional<mpq_class> weight = AtomicWeight(symbol);
      if (!weight) {
        known = false;
        if (!HasElement(unknown, unknown.size(), symbol)) unknown.push_back(symbol);
        continue;
      }
      molar += *weight * *count;
    }
    // Set only when every element had a weight; otherwise molar stays empty, and SideTotal then
    // reports the whole side as unknown.
    if (known) species.molar = molar;
    out.push_back(std::move(species));
  }
  return true;
}

// The mass of a side; nothing when a species' mass is unknown.
std::optional<mpq_class> SideTotal(const std::vector<SpeciesMass>& side) {
  mpq_class total = 0;
  for (const SpeciesMass& species : side) {
    const std::optional<mpq_class> mass = species.Mass();
    if (!mass) return std::nullopt;
    total += *mass;
  }
  return total;
}

// False when SplitSides finds no "=" or either side has an unreadable count; masses is assigned
// only on success.
bool WeighSides(std::string_view text, EquationMasses& masses) {
  const std::optional<EquationSides> sides = SplitSides(text);
  if (!sides) return false;
  EquationMasses result;
  if (!WeighSide(sides->left, result.left, result.unknown) ||
      !WeighSide(sides->right, result.right, result.unknown))
    return false;
  masses = std::move(result);
  return true;
}

// Must run after both sides are weighed, because the totals come from the finished species lists.
void Total(EquationMasses& masses) {
  masses.leftTotal = SideTotal(masses.left);
  masses.rightTotal = SideTotal(masses.right);
}

}  // namespace

// Linear search through kWeights; the decimal text is converted anew on each call.
std::optional<mpq_class> AtomicWeight(std::string_view symbol) {
  for (const Weight& w : kWeights)
    if (w.symbol == symbol) return DecimalValue(w.value);
  return std::nullopt;
}

bool WeighEquation(std::string_view text, EquationMasses& masses) {
  EquationMasses result;
  if (!WeighSides(text, result)) return false;
  Total(result);
  masses = std::move(result);
  return true;
}

// Each formula goes through WeighSide, where TakeCoefficient strips its own leading digits as the
// coefficient. A non-empty digit string in the first member then replaces that coefficient; an
// empty one keeps it.
bool WeighTerms(const std::vector<WrittenTerm>& left, const std::vector<WrittenTerm>& right,
                EquationMasses& masses) {
  EquationMasses result;
  auto side = [&](const std::vector<WrittenTerm>& terms, std::vector<SpeciesMass>& out) {
    std::vector<std::string> formulas;
    for (const WrittenTerm& term : terms) formulas.push_back(term.second);
    if (!WeighSide(formulas, out, result.unknown)) return false;
    for (std::size_t i = 0; i < terms.size(); ++i) {
      const std::string& digits = terms[i].first;
      if (digits.empty()) continue;
      // Every character must be a digit, so a sign or space rejects the whole call before
      // mpz_class parses the text.
      if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return false;
      out[i].coefficient = mpz_class(digits);
    }
    return true;
  };
  if (!side(left, result.left) || !side(right, result.right)) return false;
  Total(result);
  masses = std::move(result);
  return true;
}

// Scales the absolute value by 10 to the power decimals, rounds it to an integer, then writes the
// digits with a dot inserted decimals places from the right.
std::string MassText(const mpq_class& mass, int decimals) {
  mpz_class scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const bool negative = sgn(mass) < 0;
  const mpq_class scaled = abs(mass) * scale;
  // Half up: floor(scaled + 1/2).
  mpz_class units = (scaled.get_num() * 2 + scaled.get_den()) / (scaled.get_den() * 2);
  std::string digits = units.get_str();
  if (decimals > 0) {
    // Pads with zeros so that at least one digit stands before the dot: units 5 at 2 places
    // becomes "005", then "0.05".
    if (digits.size() <= static_cast<std::size_t>(decimals))
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  }
  // The minus sign is dropped when the value rounds to zero, so -0.001 shows as "0.00".
  return (negative && units != 0 ? "-" : "") + digits;
}

}  // namespace tavro
