#pragma once
// What the window says beside a failed balance: the diagnosis, and the media
// in which the equation could be completed.

#include <string>
#include <string_view>

#include "engine/Completion.h"

namespace tavro {

struct FailureExplanation {
  std::string diagnosis;  // DiagnosisMessage of the failure (UTF-8)
  // "可在酸性溶液中补全：…" for the first medium (neutral, acidic, alkaline)
  // that completes it, with the others named after it; "" when none does.
  std::string completion;

  // The status-bar text: the diagnosis, then the completion hint.
  std::string StatusText() const;
};

// Explains a failed balance of a normalized equation text; `code` is
// BalanceEquation's result for it. Texts of equations pass through `toUtf8`.
[[nodiscard]] FailureExplanation ExplainFailure(std::string_view text, BalanceCode code,
                                                std::string (*toUtf8)(std::string_view));

// Why a completion in `medium` was refused, in short Chinese (UTF-8); empty
// for kCompleted.
std::string CompletionRefusal(Medium medium, CompletionCode code);

}  // namespace tavro
