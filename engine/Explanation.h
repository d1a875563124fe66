#pragma once
// What the window says beside a failed balance: the diagnosis, and the media
// in which the equation could be completed.

#include <string>
#include <string_view>
#include <vector>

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

// What the completion commands say when CompleteEquation refused the
// normalized `text` with `code`: when the equation as written already has
// several independent balances, that reason ("方程式本身系数不唯一，…"),
// since no added species can fix the coefficients; otherwise
// CompletionRefusal. Equation texts pass through `toUtf8`.
std::string CompletionAdvice(std::string_view text, Medium medium, CompletionCode code,
                             std::string (*toUtf8)(std::string_view));

// Names the shortcut words that the library does not hold, which expanded to
// nothing: 快捷词“ls”不在资料库中 (several joined by "、"); "" for none. Words
// are code page 936 and pass through `toUtf8`.
std::string UnknownWordsMessage(const std::vector<std::string>& words,
                                std::string (*toUtf8)(std::string_view));

}  // namespace tavro
