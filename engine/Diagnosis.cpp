#include "engine/Diagnosis.h"

#include <algorithm>

#include "engine/Balance.h"
#include "engine/Conservation.h"

namespace tavro {
namespace {

// The first "=", where the sides split, is the "=" of a "/=" mark: a
// double bond written on the left side. (No byte of a double-byte character
// is "=", so the first byte equal to it is the character.)
bool BondSplitsSides(std::string_view text) {
  const std::size_t split = text.find('=');
  return split != std::string_view::npos && split > 0 && text[split - 1] == '/';
}

}  // namespace

Diagnosis DiagnoseEquation(std::string_view text, BalanceCode code) {
  Diagnosis d;
  d.bondSplitsSides = BondSplitsSides(text);
  ConservationSystem system;
  const ReadCode read =
      code == BalanceCode::kNoEquals ? ReadCode::kNoEquals : ReadConservation(text, system);
  if (read == ReadCode::kNoEquals) {
    d.noEquals = true;
    return d;
  }
  if (read == ReadCode::kNumberTooLong) {
    d.reason = FailureReason::kTooLarge;
    return d;
  }
  if (!system.onlyLeft.empty() || !system.onlyRight.empty()) {
    d.reason = FailureReason::kElementsDiffer;
    d.onlyLeft = system.onlyLeft;
    d.onlyRight = system.onlyRight;
    return d;
  }
  const std::size_t terms = system.Terms();
  // Past the balancer's bounds nothing is searched: the balancer refused it
  // for its size, whatever its balances are.
  if (terms > kMaxBalanceTerms || system.elements.size() > kMaxBalanceElements) {
    d.reason = FailureReason::kTooLarge;
    return d;
  }
  for (std::size_t j = 0; j < terms; ++j) {
    const bool blank =
        std::all_of(system.laws.begin(), system.laws.end(),
                    [j](const std::vector<mpz_class>& law) { return sgn(law[j]) == 0; });
    if (blank) {
      d.blankTerm = system.Term(j);
      return d;
    }
  }

  std::vector<IntVector> balances;
  std::size_t budget = kSearchBudget;
  bool searched = false;
  if (AllTermsBalance(system.laws, terms, balances, budget, searched)) {
    if (balances.size() == 1) {
      d.reason = FailureReason::kBalanced;
      return d;
    }
    d.reason = FailureReason::kSeveralSolutions;
    std::vector<std::string> texts;
    for (const IntVector& b : balances) {
      std::string text = BalanceText(system, b);
      if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    }
    d.balanceCount = texts.size();
    if (texts.size() > kListedBalances) texts.resize(kListedBalances);
    d.balances = std::move(texts);
    for (std::size_t j = 0; j < terms; ++j) {
      const std::string& term = system.Term(j);
      bool earlier = false;
      for (std::size_t k = 0; k < j && !earlier; ++k) earlier = system.Term(k) == term;
      bool later = false;
      for (std::size_t k = j + 1; k < terms && !later; ++k) later = system.Term(k) == term;
      if (!earlier && later) d.repeatedTerms.push_back(term);
    }
    return d;
  }
  if (!searched) {
    // Too many smallest balances to search: say how many coefficients are
    // left free, which the rank tells at once.
    d.reason = FailureReason::kTooLarge;
    d.freedom = terms - RankOf(system.laws, terms);
    return d;
  }
  // No balance uses every term. Name the first law (the charge, then the
  // elements in order) without which one would.
  d.reason = FailureReason::kNoSolution;
  std::vector<std::size_t> order{system.ChargeLaw()};
  for (std::size_t e = 0; e < system.elements.size(); ++e) order.push_back(e);
  for (std::size_t law : order) {
    Matrix others = system.laws;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(law));
    if (!AllTermsBalance(others, terms, balances, budget, searched)) {
      if (!searched) break;
      continue;
    }
    if (law == system.ChargeLaw())
      d.unmetCharge = true;
    else
      d.unmetElement = system.elements[law];
    break;
  }
  return d;
}

std::string_view ReasonName(FailureReason reason) {
  switch (reason) {
    case FailureReason::kBalanced:
      return "balanced";
    case FailureReason::kFormat:
      return "format";
    case FailureReason::kElementsDiffer:
      return "elements_differ";
    case FailureReason::kNoSolution:
      return "no_solution";
    case FailureReason::kSeveralSolutions:
      return "several_solutions";
    case FailureReason::kTooLarge:
      return "too_large";
  }
  return "format";
}

}  // namespace tavro
