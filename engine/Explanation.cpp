/*
 * Diagnoses a failed balance, then tries to complete the equation in each medium, keeping the
 * first distinct completion and listing the others. AdviseCompletion rebalances only after a
 * several-completions refusal, and it keeps the diagnosis only when it reports several solutions.
 */
#include "engine/Explanation.h"

#include <algorithm>
#include <vector>

namespace tavro {

FailureExplanation ExplainFailure(std::string_view text, BalanceCode code) {
  FailureExplanation explanation;
  explanation.diagnosis = DiagnoseEquation(text, code);
  // Without an equals sign no completion is tried.
  if (code == BalanceCode::kNoEquals) return explanation;
  std::vector<std::string> seen;
  for (Medium medium : {Medium::kNeutral, Medium::kAcidic, Medium::kAlkaline}) {
    Completion completion;
    if (CompleteEquation(text, medium, completion) != CompletionCode::kCompleted) continue;
    // A medium whose completion text was already seen is skipped.
    if (std::find(seen.begin(), seen.end(), completion.text) != seen.end()) continue;
    seen.push_back(completion.text);
    if (!explanation.completedIn) {
      explanation.completedIn = medium;
      explanation.completion = completion.balanced.BalancedText;
    } else {
      explanation.alsoIn.push_back(medium);
    }
  }
  return explanation;
}

CompletionAdvice AdviseCompletion(std::string_view text, Medium medium, CompletionCode code) {
  CompletionAdvice advice{medium, code, std::nullopt};
  // Other refusal codes return the advice with no diagnosis.
  if (code == CompletionCode::kSeveralCompletions) {
    BalanceResult result;
    const BalanceCode balance = BalanceEquation(text, result);
    if (balance != BalanceCode::kBalanced) {
      Diagnosis d = DiagnoseEquation(text, balance);
      if (d.reason == FailureReason::kSeveralSolutions) advice.ownBalances = std::move(d);
    }
  }
  return advice;
}

}  // namespace tavro
