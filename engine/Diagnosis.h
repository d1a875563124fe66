#pragma once
// Why an equation does not balance, read from its full conservation system
// (every element of either side and the charge, over all terms).

#include <string>
#include <string_view>
#include <vector>

#include "engine/Balance.h"
#include "engine/Formula.h"

namespace tavro {

enum class FailureReason {
  kBalanced,          // exactly one balance with positive coefficients: nothing failed
  kFormat,            // no "=", or a term that holds no element and no charge
  kElementsDiffer,    // some element stands on one side only
  kNoSolution,        // no balance with every coefficient positive
  kSeveralSolutions,  // independent balances: the coefficients are not fixed
  kTooLarge,          // a number too long to read, more terms or elements than the
                      // balancer takes, or too many balances to search
};

// The most smallest balances a diagnosis lists.
inline constexpr std::size_t kListedBalances = 8;

struct Diagnosis {
  FailureReason reason = FailureReason::kFormat;
  bool noEquals = false;     // kFormat: the text has no "="
  std::string blankTerm;     // kFormat: a term with nothing to conserve ("" when empty)
  ElementList onlyLeft;      // BalanceCode::kElementsDiffer: elements found on the left only
  ElementList onlyRight;     // BalanceCode::kElementsDiffer: elements found on the right only
  std::string unmetElement;  // kNoSolution: an element whose law rules out a balance
  bool unmetCharge = false;  // kNoSolution: the charge's law rules it out
  // kSeveralSolutions: the smallest balances (no balance uses a subset of
  // their terms; every balance is a sum of multiples of them) with smallest
  // positive whole coefficients, the terms they leave out written without;
  // code page 936 texts as the balancer writes them, each text once, the
  // first kListedBalances of them in order. balanceCount says how many
  // different texts there are in all.
  std::vector<std::string> balances;
  std::size_t balanceCount = 0;
  // kSeveralSolutions: terms written more than once (each named once), which
  // alone leave their coefficients free.
  std::vector<std::string> repeatedTerms;
  // kTooLarge when the search for the smallest balances gave up: how many
  // coefficients the laws leave free (the dimension of the space of
  // balances, terms minus independent laws); 0 when nothing was searched.
  std::size_t freedom = 0;
  // The text's first "=" closes a double-bond mark "/=" of the left side, so
  // the sides were split inside a formula (CH2/=CH2+Br2=...).
  bool bondSplitsSides = false;
};

// Diagnoses a normalized equation text (as BalanceEquation takes it). `code`
// is what BalanceEquation returned for it; kNoEquals is read as kFormat at once.
[[nodiscard]] Diagnosis DiagnoseEquation(std::string_view text, BalanceCode code);

// The reason's name in machine-readable output: "elements_differ",
// "no_solution", "several_solutions", "format", "too_large" ("balanced" for
// BalanceCode::kBalanced).
std::string_view ReasonName(FailureReason reason);

}  // namespace tavro
