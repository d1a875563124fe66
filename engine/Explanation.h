#pragma once
// What the programs say beside a failed balance, as data: the diagnosis, and
// the media in which the equation could be completed. messages/ words it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Completion.h"
#include "engine/Diagnosis.h"

namespace tavro {

struct FailureExplanation {
  Diagnosis diagnosis;
  // The first medium (neutral, acidic, alkaline) that completes the
  // equation, with the balanced completion (code page 936); nothing when
  // none does. Neutral comes first, so that an equation that needs only
  // water is not said to need an acid.
  std::optional<Medium> completedIn;
  std::string completion;
  // The other media that complete it, each adding something of its own (a
  // medium whose completion is the same equation is not named again).
  std::vector<Medium> alsoIn;
};

// Explains a failed balance of a normalized equation text; `code` is
// BalanceEquation's result for it. Without "=" nothing is completed.
[[nodiscard]] FailureExplanation ExplainFailure(std::string_view text, BalanceCode code);

// What the completion commands answer when CompleteEquation refused the
// normalized `text` in `medium` with `code`.
struct CompletionAdvice {
  Medium medium = Medium::kNeutral;
  CompletionCode code = CompletionCode::kCompleted;
  // The equation as written already has several independent balances: no
  // added species can fix the coefficients, so this is the reason given
  // rather than the refusal.
  std::optional<Diagnosis> ownBalances;
};
[[nodiscard]] CompletionAdvice AdviseCompletion(std::string_view text, Medium medium,
                                                CompletionCode code);

}  // namespace tavro
