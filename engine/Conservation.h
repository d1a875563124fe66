#pragma once
// The full conservation system of an equation: one law per element of either
// side and one for the charge, over all terms, with exact rational algebra on
// it. The balancing solver takes only as many laws as it has unknowns; the
// explanations of a failed balance, the completion of ionic equations and
// the masses read the whole system from here.

#include <gmpxx.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Formula.h"
#include "engine/Solver.h"

namespace tavro {

// One row per law, one column per term; left terms count positive, right
// terms negative, so coefficients x conserve a law when its row times x is 0.
struct ConservationSystem {
  std::vector<std::string> left;  // the terms as written
  std::vector<std::string> right;
  ElementList elements;   // every element, in order of first appearance
  ElementList onlyLeft;   // elements of the left side missing on the right
  ElementList onlyRight;  // elements of the right side missing on the left
  Matrix laws;            // elements in list order, then the charge

  std::size_t Terms() const { return left.size() + right.size(); }
  std::size_t ChargeLaw() const { return elements.size(); }
  bool IsLeft(std::size_t term) const { return term < left.size(); }
  const std::string& Term(std::size_t term) const {
    return term < left.size() ? left[term] : right[term - left.size()];
  }
};

enum class ReadCode {
  kRead,           // the system is filled
  kNoEquals,       // the text has no "="
  kNumberTooLong,  // a count has more digits than the formula rules read
};

// Reads the system of a normalized equation text (split as BalanceEquation
// splits it) or of the terms of its two sides.
[[nodiscard]] ReadCode ReadConservation(std::string_view text, ConservationSystem& system);
[[nodiscard]] ReadCode ReadConservation(const std::vector<std::string>& left,
                                        const std::vector<std::string>& right,
                                        ConservationSystem& system);

// An integer vector, one entry per term.
using IntVector = std::vector<mpz_class>;

// A basis of the solutions x of laws * x = 0 (`columns` unknowns), each
// vector scaled to coprime integers with its first non-zero entry positive.
std::vector<IntVector> KernelBasis(const Matrix& laws, std::size_t columns);

// The number of independent rows.
std::size_t RankOf(const Matrix& rows, std::size_t columns);

// The smallest balances: every solution with non-negative entries whose
// non-zero entries could not be fewer (the edges of the cone of non-negative
// solutions, found by double description), each scaled to coprime positive
// integers. Every non-negative solution is a sum of multiples of them.
// Ordered by the number of terms they use, then by the terms' positions.
// Each step of the search (a pair of edges tested against one other edge)
// costs one unit of `budget`, each edge found 64 units per unknown; returns
// false when the search would need more than is left, or when there are more
// than 64 unknowns.
[[nodiscard]] bool SmallestBalances(const Matrix& laws, std::size_t columns,
                                    std::vector<IntVector>& balances, std::size_t& budget);

// True when every one of the `columns` unknowns takes part in some smallest
// balance, that is, when some balance gives every unknown a positive value.
// `balances` receives the smallest balances; `searched` is false (and so is
// the result) when the search would exceed `budget`.
[[nodiscard]] bool AllTermsBalance(const Matrix& laws, std::size_t columns,
                                   std::vector<IntVector>& balances, std::size_t& budget,
                                   bool& searched);

// What one diagnosis or completion may spend on SmallestBalances: some
// millions of steps, a few milliseconds.
inline constexpr std::size_t kSearchBudget = 4000000;

// The text of a balance of the system's terms: each term with a non-zero
// coefficient, after its coefficient when that exceeds 1, "+" within a side
// and "=" between them, as the balancer writes its result.
std::string BalanceText(const ConservationSystem& system, const IntVector& coefficients);

}  // namespace tavro
