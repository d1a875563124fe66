/*
 * Splits normalized equation texts into the terms of their sides and hands balancing to the
 * solver's ...With functions, each called with Arithmetic::kAuto. ForEachEquationTerm runs
 * ForEachSideTerm over the left side, then the right, counting terms so that callers learn where
 * the left side ends. SplitSides, EquationTerms and both EquationTermsInto overloads split through
 * ForEachSideTerm, so every split agrees.
 */
#include "engine/Balance.h"

#include "engine/Solver.h"

namespace tavro {
namespace {

// Calls `each(term)` for the terms of both sides of an equation text (of the
// whole text as one side without "="); returns the number on the left.
template <class Each>
std::size_t ForEachEquationTerm(std::string_view text, Each each) {
  std::size_t count = 0;
  auto take = [&](std::string_view term) {
    each(term);
    ++count;
  };
  // Without "=", equals is npos, so substr(0, npos) is the whole text and every term counts as
  // left.
  const std::size_t equals = text.find('=');
  ForEachSideTerm(text.substr(0, equals), take);
  // Taken before the right side is split: for "H2+O2=H2O" the left count is 2 of 3 terms.
  const std::size_t left = count;
  if (equals != std::string_view::npos) ForEachSideTerm(text.substr(equals + 1), take);
  return left;
}

std::vector<std::string> SplitSide(std::string_view side) {
  std::vector<std::string> terms;
  ForEachSideTerm(side, [&](std::string_view term) { terms.emplace_back(term); });
  return terms;
}

}  // namespace

std::optional<EquationSides> SplitSides(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return EquationSides{SplitSide(text.substr(0, equals)), SplitSide(text.substr(equals + 1))};
}

std::vector<std::string> EquationTerms(std::string_view text) {
  std::vector<std::string> terms;
  EquationTermsInto(text, terms);
  return terms;
}

std::size_t EquationTermsInto(std::string_view text, std::vector<std::string>& terms) {
  std::size_t count = 0;
  auto take = [&](std::string_view term) {
    // Assigning into a string already in the vector keeps its buffer; only terms beyond the
    // vector's size become new strings.
    if (count < terms.size())
      terms[count].assign(term);
    else
      terms.emplace_back(term);
    ++count;
  };
  const std::size_t left = ForEachEquationTerm(text, take);
  // Drops strings left over from a longer earlier split, e.g. 5 terms down to 3.
  terms.resize(count);
  return left;
}

std::size_t EquationTermsInto(std::string_view text, std::vector<std::string_view>& terms) {
  // push_back appends, so views from an earlier call must go first.
  terms.clear();
  return ForEachEquationTerm(text, [&](std::string_view term) { terms.push_back(term); });
}

BalanceCode BalanceEquation(std::string_view text, BalanceResult& result) {
  return BalanceEquationWith(text, result, Arithmetic::kAuto);
}

BalanceCode BalanceEquationTerms(std::string_view text, std::span<const std::string_view> terms,
                                 std::size_t leftCount, BalanceResult& result) {
  return BalanceTermsWith(text, terms, leftCount, result, Arithmetic::kAuto);
}

BalanceCode SolveBalance(const std::vector<std::string>& left,
                         const std::vector<std::string>& right, BalanceResult& result) {
  return SolveBalanceWith(left, right, result, Arithmetic::kAuto);
}

}  // namespace tavro
