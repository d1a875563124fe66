#include "engine/Balance.h"

#include <iterator>

#include "engine/Solver.h"

namespace tavro {
namespace {

// Splits one side of an equation into its terms (at least one, possibly
// empty). A "+" separates terms unless the character after it is "+", "-" or
// the end of the side; then it is a charge sign.
std::vector<std::string> SplitSide(std::string_view side) {
  std::vector<std::string> terms(1);
  for (std::size_t i = 0; i < side.size(); ++i) {
    const char c = side[i];
    if (c == '+' && i + 1 < side.size() && side[i + 1] != '+' && side[i + 1] != '-') {
      terms.emplace_back();
      continue;
    }
    terms.back() += c;
  }
  return terms;
}

}  // namespace

std::optional<EquationSides> SplitSides(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return EquationSides{SplitSide(text.substr(0, equals)), SplitSide(text.substr(equals + 1))};
}

std::vector<std::string> EquationTerms(std::string_view text) {
  std::optional<EquationSides> sides = SplitSides(text);
  if (!sides) return SplitSide(text);
  std::vector<std::string> terms = std::move(sides->left);
  terms.insert(terms.end(), std::make_move_iterator(sides->right.begin()),
               std::make_move_iterator(sides->right.end()));
  return terms;
}

BalanceCode BalanceEquation(std::string_view text, BalanceResult& result) {
  return BalanceEquationWith(text, result, Arithmetic::kAuto);
}

BalanceCode SolveBalance(const std::vector<std::string>& left,
                         const std::vector<std::string>& right, BalanceResult& result) {
  return SolveBalanceWith(left, right, result, Arithmetic::kAuto);
}

}  // namespace tavro
