#pragma once
// The balancing engine's entry: split a normalized equation into the terms of
// its two sides and find the smallest positive whole-number coefficients that
// conserve every element and the total charge.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavro {

// The largest system the solver takes on. A balance costs on the order of
// terms^3 operations on numbers that grow with the terms, so past these sizes
// it could keep a window frozen for seconds; such an equation is refused at
// once (-2) instead. Typed equations never come near them: a 100-byte input
// holds fewer than 30 terms that can balance. Only shortcut words that insert
// large library texts reach them. Within them any equation is balanced or
// refused in well under 0.1 s (bench/bench_engine.cpp, LargestSystem).
inline constexpr std::size_t kMaxBalanceTerms = 40;
inline constexpr std::size_t kMaxBalanceElements = 64;

// Result codes of BalanceEquation and SolveBalance.
enum class BalanceCode : int {
  kBalanced = 0,         // BalancedText and CoefficientText hold the result
  kElementsDiffer = -1,  // the two sides do not contain the same elements
  kCannotBalance = -2,   // no unique positive balance (or a number too long to read)
  kNoEquals = -3,        // the text has no "="
};

// The two texts of a successful balance. BalanceEquation writes them only on
// success; on failure they keep what they held.
struct BalanceResult {
  std::string BalancedText;     // e.g. "2H2+O2=2H2O"
  std::string CoefficientText;  // e.g. "2 1 2"
};

// Calls `each(term)` for the terms of one side of an equation (at least one,
// possibly empty), as views of it, in order. A "+" separates terms unless the
// character after it is "+", "-" or the end of the side; then it is a charge
// sign. Every split of a side into terms is this one. An `each` that returns
// a bool stops the split with false, which is then returned; else the result
// is true.
template <class Each>
bool ForEachSideTerm(std::string_view side, Each&& each) {
  auto take = [&](std::string_view term) {
    if constexpr (std::is_void_v<decltype(each(term))>) {
      each(term);
      return true;
    } else {
      return static_cast<bool>(each(term));
    }
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i < side.size(); ++i) {
    if (side[i] == '+' && i + 1 < side.size() && side[i + 1] != '+' && side[i + 1] != '-') {
      if (!take(side.substr(start, i - start))) return false;
      start = i + 1;
    }
  }
  return take(side.substr(start));
}

// The terms of both sides of an equation text, split at the first "=" (a
// later "=" belongs to a right-side term) and then by ForEachSideTerm;
// nothing when the text has no "=".
struct EquationSides {
  std::vector<std::string> left;
  std::vector<std::string> right;
};
std::optional<EquationSides> SplitSides(std::string_view text);

// Balances one normalized equation text (code page 936 bytes, no connector
// group, no shortcut words, coefficients already removed). The sides are
// split at the first "="; a later "=" belongs to a right-side term. Within a
// side a "+" separates terms unless the next character is "+", "-" or the
// end of the side (then it is a charge sign). Returns -3 without "=", else
// what SolveBalance returns for the terms. A double-byte character in a term
// (from an inserted library text) is no part of the formula: neither of its
// bytes is read as a letter or bracket, though its second byte may have the
// value of one; the result texts keep it as written.
//
// On success BalancedText is the terms in their order, each after its
// coefficient when that exceeds 1, joined by "+" within a side and "=" between
// the sides; CoefficientText lists every coefficient, separated by single
// spaces. Neither text is ever cut.
[[nodiscard]] BalanceCode BalanceEquation(std::string_view text, BalanceResult& result);

// BalanceEquation of `text` whose terms are split already: `terms` are those
// EquationTermsInto gives (views of `text`), the first `leftCount` of them
// the left side's. Where the terms are needed anyway, the text is then not
// split a second time.
[[nodiscard]] BalanceCode BalanceEquationTerms(std::string_view text,
                                               std::span<const std::string_view> terms,
                                               std::size_t leftCount, BalanceResult& result);

// The terms of a normalized equation text as BalanceEquation splits them:
// those of the left side, then those of the right side. Without "=" the whole
// text is one side. An empty text gives one empty term.
std::vector<std::string> EquationTerms(std::string_view text);

// EquationTerms into `terms`, whose strings are used again. Returns the
// number of terms of the left side (all of them without "=").
std::size_t EquationTermsInto(std::string_view text, std::vector<std::string>& terms);

// The same terms as views of `text`.
std::size_t EquationTermsInto(std::string_view text, std::vector<std::string_view>& terms);

// Balances the given terms of the two sides (each side has at least one
// term, possibly empty; an empty side gives -2). Same result codes as
// BalanceEquation, never -3. Tests, the first failing one decides:
//  - more than kMaxBalanceTerms terms: -2;
//  - fewer distinct elements on the left than terms minus 2: -2;
//  - the sides differ in their sets of elements: -1;
//  - more than kMaxBalanceElements distinct elements: -2;
//  - a number too long to read (see engine/Formula.h): -2;
//  - the elements, then the charge, give fewer independent conservation laws
//    than terms minus 1, or the only solution needs a zero or negative
//    coefficient: -2;
//  - an element or the charge is not conserved by the solution: -2.
// So 0 means the elements and the charge fix exactly one set of smallest
// positive whole-number coefficients, and those are the result.
[[nodiscard]] BalanceCode SolveBalance(const std::vector<std::string>& left,
                                       const std::vector<std::string>& right,
                                       BalanceResult& result);

}  // namespace tavro
