/*
 * Builds and analyses the conservation matrix of an equation with exact GMP arithmetic.
 * ReadConservation fills one row per element and a final charge row, with left terms counted
 * positive and right terms negative. KernelBasis, RankOf and SmallestBalances first copy the rows
 * into rationals with ToRational, then reduce them with ReduceToEchelon, and read pivot columns
 * and reduced rows from the result. AllTermsBalance adds a per-term check on top of
 * SmallestBalances, and BalanceText writes one coefficient vector against the system's terms.
 */
#include "engine/Conservation.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "engine/Balance.h"

namespace tavro {
namespace {

using RationalRows = std::vector<std::vector<mpq_class>>;

// Brings the rows into reduced row echelon form and returns the pivot
// column of each non-zero row, in order.
std::vector<std::size_t> ReduceToEchelon(RationalRows& rows, std::size_t columns) {
  std::vector<std::size_t> pivots;
  std::size_t rank = 0;
  // Columns are scanned left to right, and the loop stops once every row holds a pivot.
  for (std::size_t c = 0; c < columns && rank < rows.size(); ++c) {
    std::size_t r = rank;
    while (r < rows.size() && sgn(rows[r][c]) == 0) ++r;
    // A column with no non-zero entry at or below the current rank gets no pivot and stays free.
    if (r == rows.size()) continue;
    std::swap(rows[r], rows[rank]);
    const mpq_class pivot = rows[rank][c];
    // Dividing by the pivot makes it 1, so each other row subtracts its own entry in this column
    // times the pivot row.
    for (mpq_class& v : rows[rank]) v /= pivot;
    // Rows above the pivot are cleared as well as those below, giving the reduced form from which
    // callers read solutions directly.
    for (std::size_t other = 0; other < rows.size(); ++other) {
      if (other == rank || sgn(rows[other][c]) == 0) continue;
      const mpq_class factor = rows[other][c];
      for (std::size_t j = 0; j < columns; ++j) rows[other][j] -= factor * rows[rank][j];
    }
    pivots.push_back(c);
    ++rank;
  }
  return pivots;
}

RationalRows ToRational(const Matrix& laws, std::size_t columns) {
  // Short rows are padded with zeros and long ones cut, so every row can be indexed up to columns.
  RationalRows rows(laws.size(), std::vector<mpq_class>(columns));
  for (std::size_t i = 0; i < laws.size(); ++i)
    for (std::size_t j = 0; j < columns && j < laws[i].size(); ++j) rows[i][j] = laws[i][j];
  return rows;
}

// Scales a rational vector to coprime integers with its first non-zero
// entry positive.
IntVector ToCoprimeIntegers(const std::vector<mpq_class>& v) {
  mpz_class common = 1;
  // For example, v = (1/2, -1/3, 0) gives common 6, the numerators scale to (3, -2, 0), and their
  // gcd is 1.
  for (const mpq_class& q : v) common = lcm(common, q.get_den());
  IntVector out(v.size());
  mpz_class g = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    out[i] = v[i].get_num() * (common / v[i].get_den());
    g = gcd(g, out[i]);
  }
  // An all-zero vector has gcd 0 and is returned unchanged, which avoids dividing by zero.
  if (g == 0) return out;
  int sign = 0;
  for (const mpz_class& x : out)
    if ((sign = sgn(x)) != 0) break;
  // Giving the divisor the sign of the first non-zero entry flips the vector when that entry is
  // negative, so (-1, 2) becomes (1, -2).
  if (sign < 0) g = -g;
  for (mpz_class& x : out) x /= g;
  return out;
}

}  // namespace

ReadCode ReadConservation(std::string_view text, ConservationSystem& system) {
  const std::optional<EquationSides> sides = SplitSides(text);
  if (!sides) return ReadCode::kNoEquals;
  return ReadConservation(sides->left, sides->right, system);
}

ReadCode ReadConservation(const std::vector<std::string>& left,
                          const std::vector<std::string>& right, ConservationSystem& system) {
  // The system is reset first; on kNumberTooLong the laws are left partly filled.
  system = ConservationSystem{left, right, {}, {}, {}, {}};
  const std::vector<std::string> formulaLeft = FormulaBytes(left);
  const std::vector<std::string> formulaRight = FormulaBytes(right);
  ElementList leftElements, rightElements;
  CollectElements(formulaLeft, leftElements);
  CollectElements(formulaRight, rightElements);
  // Elements keep left-side order with right-only elements appended, and the charge row comes
  // after all of them.
  system.elements = leftElements;
  for (const std::string& e : rightElements) {
    if (!HasElement(leftElements, leftElements.size(), e)) {
      system.onlyRight.push_back(e);
      system.elements.push_back(e);
    }
  }
  for (const std::string& e : leftElements)
    if (!HasElement(rightElements, rightElements.size(), e)) system.onlyLeft.push_back(e);

  const std::size_t terms = system.Terms();
  system.laws.assign(system.elements.size() + 1, std::vector<mpz_class>(terms));
  for (std::size_t j = 0; j < terms; ++j) {
    const bool isLeft = system.IsLeft(j);
    const std::string& formula = isLeft ? formulaLeft[j] : formulaRight[j - left.size()];
    for (std::size_t e = 0; e < system.elements.size(); ++e) {
      std::optional<mpz_class> count = CountAtoms(formula, system.elements[e]);
      if (!count) return ReadCode::kNumberTooLong;
      // Right-side counts are negated, so a row times the coefficients is zero exactly when that
      // element is conserved.
      system.laws[e][j] = isLeft ? *count : mpz_class(-*count);
    }
    const int charge = TermCharge(formula);
    system.laws[system.ChargeLaw()][j] = isLeft ? charge : -charge;
  }
  return ReadCode::kRead;
}

std::vector<IntVector> KernelBasis(const Matrix& laws, std::size_t columns) {
  RationalRows rows = ToRational(laws, columns);
  // For H2+O2=H2O, rows H (2,0,-2) and O (0,2,-1) reduce to (1,0,-1) and (0,1,-1/2), with pivots 0
  // and 1 and column 2 free.
  const std::vector<std::size_t> pivots = ReduceToEchelon(rows, columns);
  std::vector<bool> isPivot(columns, false);
  for (std::size_t p : pivots) isPivot[p] = true;
  std::vector<IntVector> basis;
  for (std::size_t free = 0; free < columns; ++free) {
    if (isPivot[free]) continue;
    std::vector<mpq_class> v(columns);
    v[free] = 1;
    // With the free column at 1, each pivot variable is minus its row's entry there: (1, 1/2, 1),
    // which scales to (2, 1, 2).
    for (std::size_t r = 0; r < pivots.size(); ++r) v[pivots[r]] = -rows[r][free];
    basis.push_back(ToCoprimeIntegers(v));
  }
  return basis;
}

std::size_t RankOf(const Matrix& rows, std::size_t columns) {
  RationalRows r = ToRational(rows, columns);
  return ReduceToEchelon(r, columns).size();
}

bool SmallestBalances(const Matrix& laws, std::size_t columns, std::vector<IntVector>& balances,
                      std::size_t& budget) {
  // Balances are only pushed at the end, so after any false return they are empty.
  balances.clear();
  // Supports are sets of terms held in 64 bits.
  if (columns > 64) return false;
  RationalRows rows = ToRational(laws, columns);
  const std::vector<std::size_t> pivots = ReduceToEchelon(rows, columns);
  std::vector<bool> isPivot(columns, false);
  for (std::size_t p : pivots) isPivot[p] = true;

  // Double description over the solution space: its basis vectors (one per
  // free column, 1 there and 0 in the other free columns) span the cone of
  // solutions that are non-negative in the free columns. Each pivot column's
  // bound x >= 0 then cuts the cone: rays on its positive or zero side stay,
  // and each adjacent pair across it gives the ray where the pair meets it.
  // A ray's support is kept over the columns whose bounds are in force.
  struct Ray {
    IntVector x;
    std::uint64_t support = 0;
  };
  std::vector<Ray> rays;
  for (std::size_t free = 0; free < columns; ++free) {
    if (isPivot[free]) continue;
    mpz_class common = 1;
    // The lcm of the column's denominators scales the basis vector to integers without changing
    // its direction.
    for (std::size_t r = 0; r < pivots.size(); ++r) common = lcm(common, rows[r][free].get_den());
    // The support starts with only the free column, whose bound holds from the start.
    Ray ray{IntVector(columns), std::uint64_t{1} << free};
    ray.x[free] = common;
    for (std::size_t r = 0; r < pivots.size(); ++r) {
      const mpq_class& q = rows[r][free];
      ray.x[pivots[r]] = -q.get_num() * (common / q.get_den());
    }
    rays.push_back(std::move(ray));
  }
  for (std::size_t p : pivots) {
    std::vector<std::size_t> positive, negative;
    std::vector<Ray> next;
    for (std::size_t r = 0; r < rays.size(); ++r) {
      const int sign = sgn(rays[r].x[p]);
      if (sign < 0) negative.push_back(r);
      if (sign > 0) positive.push_back(r);
    }
    // Each pair costs one test against every ray.
    const std::size_t cost = positive.size() * negative.size() * rays.size();
    // The step's whole cost is checked before any of it is spent, and budget shrinks in place, so
    // later calls sharing the variable get only what is left.
    if (cost > budget) return false;
    budget -= cost;
    for (std::size_t a : positive) {
      for (std::size_t b : negative) {
        const std::uint64_t joint = rays[a].support | rays[b].support;
        bool adjacent = true;
        for (std::size_t r = 0; r < rays.size() && adjacent; ++r)
          adjacent = r == a || r == b || (rays[r].support & ~joint) != 0;
        if (!adjacent) continue;
        // A new edge costs a few exact operations per column.
        const std::size_t made = 64 * columns;
        if (made > budget) return false;
        budget -= made;
        Ray meet{IntVector(columns), joint};
        // These weights make column p vanish: if a has 3 there and b has -2, wa is 2 and wb is 3,
        // and 2*3 + 3*(-2) = 0.
        const mpz_class wa = -rays[b].x[p];
        const mpz_class& wb = rays[a].x[p];
        mpz_class g = 0;
        for (std::size_t j = 0; j < columns; ++j) {
          meet.x[j] = wa * rays[a].x[j] + wb * rays[b].x[j];
          g = gcd(g, meet.x[j]);
        }
        // Dividing by the gcd keeps the new ray's entries coprime.
        for (mpz_class& v : meet.x) v /= g;
        next.push_back(std::move(meet));
      }
    }
    const std::uint64_t bit = std::uint64_t{1} << p;
    for (Ray& ray : rays) {
      const int sign = sgn(ray.x[p]);
      // Rays on the negative side are dropped; those at zero are kept without the bit because they
      // do not use that term.
      if (sign < 0) continue;
      if (sign > 0) ray.support |= bit;
      next.push_back(std::move(ray));
    }
    rays = std::move(next);
  }
  // Fewest terms first, then by the terms' positions.
  std::sort(rays.begin(), rays.end(), [](const Ray& a, const Ray& b) {
    const int ca = std::popcount(a.support), cb = std::popcount(b.support);
    if (ca != cb) return ca < cb;
    const std::uint64_t differ = a.support ^ b.support;
    // When counts tie, differ's lowest set bit is the first term where the supports differ, and
    // the ray using that term sorts first.
    return differ != 0 && (a.support & differ & (~differ + 1)) != 0;
  });
  for (Ray& ray : rays) {
    mpz_class g = 0;
    for (const mpz_class& v : ray.x) g = gcd(g, v);
    if (g != 1)
      for (mpz_class& v : ray.x) v /= g;
    balances.push_back(std::move(ray.x));
  }
  return true;
}

std::string BalanceText(const ConservationSystem& system, const IntVector& coefficients) {
  std::string text;
  auto side = [&](std::size_t from, std::size_t to) {
    bool first = true;
    for (std::size_t j = from; j < to; ++j) {
      // Zero-coefficient terms are skipped, so a side with none leaves nothing beside the equals
      // sign.
      if (sgn(coefficients[j]) == 0) continue;
      if (!first) text += '+';
      first = false;
      if (coefficients[j] != 1) text += coefficients[j].get_str();
      text += system.Term(j);
    }
  };
  side(0, system.left.size());
  text += '=';
  side(system.left.size(), system.Terms());
  return text;
}

bool AllTermsBalance(const Matrix& laws, std::size_t columns, std::vector<IntVector>& balances,
                     std::size_t& budget, bool& searched) {
  // searched separates a refused search (over budget or over 64 columns) from a finished one in
  // which no balance covers every term.
  searched = SmallestBalances(laws, columns, balances, budget);
  if (!searched) return false;
  // Balances are non-negative, so if each column is positive in some balance, their sum is
  // positive everywhere.
  for (std::size_t j = 0; j < columns; ++j)
    if (std::none_of(balances.begin(), balances.end(),
                     [j](const IntVector& b) { return sgn(b[j]) > 0; }))
      return false;
  return true;
}

}  // namespace tavro
