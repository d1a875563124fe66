#include "engine/Conservation.h"

#include <algorithm>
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
  for (std::size_t c = 0; c < columns && rank < rows.size(); ++c) {
    std::size_t r = rank;
    while (r < rows.size() && sgn(rows[r][c]) == 0) ++r;
    if (r == rows.size()) continue;
    std::swap(rows[r], rows[rank]);
    const mpq_class pivot = rows[rank][c];
    for (mpq_class& v : rows[rank]) v /= pivot;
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
  RationalRows rows(laws.size(), std::vector<mpq_class>(columns));
  for (std::size_t i = 0; i < laws.size(); ++i)
    for (std::size_t j = 0; j < columns && j < laws[i].size(); ++j) rows[i][j] = laws[i][j];
  return rows;
}

// Scales a rational vector to coprime integers with its first non-zero
// entry positive.
IntVector ToCoprimeIntegers(const std::vector<mpq_class>& v) {
  mpz_class common = 1;
  for (const mpq_class& q : v) common = lcm(common, q.get_den());
  IntVector out(v.size());
  mpz_class g = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    out[i] = v[i].get_num() * (common / v[i].get_den());
    g = gcd(g, out[i]);
  }
  if (g == 0) return out;
  int sign = 0;
  for (const mpz_class& x : out)
    if ((sign = sgn(x)) != 0) break;
  if (sign < 0) g = -g;
  for (mpz_class& x : out) x /= g;
  return out;
}

// The columns of `laws` picked by `chosen`.
Matrix ColumnsOf(const Matrix& laws, const std::vector<std::size_t>& chosen) {
  Matrix out(laws.size(), std::vector<mpz_class>(chosen.size()));
  for (std::size_t i = 0; i < laws.size(); ++i)
    for (std::size_t k = 0; k < chosen.size(); ++k) out[i][k] = laws[i][chosen[k]];
  return out;
}

// Binomial coefficient, saturating at `cap`.
std::size_t Choose(std::size_t n, std::size_t k, std::size_t cap) {
  std::uint64_t result = 1;
  for (std::size_t i = 1; i <= k; ++i) {
    result = result * (n - k + i) / i;
    if (result > cap) return cap + 1;
  }
  return static_cast<std::size_t>(result);
}

}  // namespace

ReadCode ReadConservation(std::string_view text, ConservationSystem& system) {
  const std::optional<EquationSides> sides = SplitSides(text);
  if (!sides) return ReadCode::kNoEquals;
  return ReadConservation(sides->left, sides->right, system);
}

ReadCode ReadConservation(const std::vector<std::string>& left,
                          const std::vector<std::string>& right, ConservationSystem& system) {
  system = ConservationSystem{left, right, {}, {}, {}, {}};
  const std::vector<std::string> formulaLeft = FormulaBytes(left);
  const std::vector<std::string> formulaRight = FormulaBytes(right);
  ElementList leftElements, rightElements;
  CollectElements(formulaLeft, leftElements);
  CollectElements(formulaRight, rightElements);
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
      system.laws[e][j] = isLeft ? *count : mpz_class(-*count);
    }
    const int charge = TermCharge(formula);
    system.laws[system.ChargeLaw()][j] = isLeft ? charge : -charge;
  }
  return ReadCode::kRead;
}

std::vector<IntVector> KernelBasis(const Matrix& laws, std::size_t columns) {
  RationalRows rows = ToRational(laws, columns);
  const std::vector<std::size_t> pivots = ReduceToEchelon(rows, columns);
  std::vector<bool> isPivot(columns, false);
  for (std::size_t p : pivots) isPivot[p] = true;
  std::vector<IntVector> basis;
  for (std::size_t free = 0; free < columns; ++free) {
    if (isPivot[free]) continue;
    std::vector<mpq_class> v(columns);
    v[free] = 1;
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
  balances.clear();
  // A smallest balance uses a set of terms whose columns leave exactly one
  // solution direction, so it uses at most rank + 1 terms.
  const std::size_t largest = std::min(columns, RankOf(laws, columns) + 1);
  std::size_t sets = 0;
  for (std::size_t k = 1; k <= largest; ++k) {
    sets += Choose(columns, k, budget);
    if (sets > budget) return false;
  }
  budget -= sets;
  std::vector<std::vector<std::size_t>> supports;
  for (std::size_t k = 1; k <= largest; ++k) {
    std::vector<std::size_t> chosen(k);
    for (std::size_t i = 0; i < k; ++i) chosen[i] = i;
    for (;;) {
      // A set holding the terms of a smaller balance cannot be smallest.
      const bool holdsSmaller =
          std::any_of(supports.begin(), supports.end(), [&](const std::vector<std::size_t>& s) {
            return std::includes(chosen.begin(), chosen.end(), s.begin(), s.end());
          });
      if (!holdsSmaller) {
        const std::vector<IntVector> kernel = KernelBasis(ColumnsOf(laws, chosen), k);
        if (kernel.size() == 1 && std::all_of(kernel[0].begin(), kernel[0].end(),
                                              [](const mpz_class& v) { return sgn(v) > 0; })) {
          IntVector balance(columns);
          for (std::size_t i = 0; i < k; ++i) balance[chosen[i]] = kernel[0][i];
          balances.push_back(std::move(balance));
          supports.push_back(chosen);
        }
      }
      // Next set of k terms in order.
      std::size_t i = k;
      while (i > 0 && chosen[i - 1] == columns - k + i - 1) --i;
      if (i == 0) break;
      ++chosen[i - 1];
      for (std::size_t j = i; j < k; ++j) chosen[j] = chosen[j - 1] + 1;
    }
  }
  return true;
}

std::vector<IntVector> IndependentOf(const std::vector<IntVector>& vectors) {
  std::vector<IntVector> picked;
  Matrix rows;
  for (const IntVector& v : vectors) {
    rows.push_back(v);
    if (RankOf(rows, v.size()) == rows.size()) {
      picked.push_back(v);
    } else {
      rows.pop_back();
    }
  }
  return picked;
}

std::string BalanceText(const ConservationSystem& system, const IntVector& coefficients) {
  std::string text;
  auto side = [&](std::size_t from, std::size_t to) {
    bool first = true;
    for (std::size_t j = from; j < to; ++j) {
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
  searched = SmallestBalances(laws, columns, balances, budget);
  if (!searched) return false;
  for (std::size_t j = 0; j < columns; ++j)
    if (std::none_of(balances.begin(), balances.end(),
                     [j](const IntVector& b) { return sgn(b[j]) > 0; }))
      return false;
  return true;
}

}  // namespace tavro
