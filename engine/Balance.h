#pragma once
// The balancing engine's entry: split a normalized equation into the terms of
// its two sides and find the smallest positive whole-number coefficients that
// conserve every element and the total charge.

#include <string>
#include <string_view>
#include <vector>

namespace tavro {

// Result codes of BalanceEquation and SolveBalance.
enum BalanceCode : int {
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

// Balances one normalized equation text (code page 936 bytes, no connector
// group, no shortcut words, coefficients already removed).
int BalanceEquation(std::string_view text, BalanceResult& result);

// Balances the given terms of the two sides (each side has at least one
// term, possibly empty). Same result codes as BalanceEquation, never -3.
int SolveBalance(const std::vector<std::string>& left, const std::vector<std::string>& right,
                 BalanceResult& result);

}  // namespace tavro
