#include "engine/Explanation.h"

#include <algorithm>
#include <vector>

#include "engine/Diagnosis.h"

namespace tavro {

std::string FailureExplanation::StatusText() const {
  if (completion.empty()) return diagnosis;
  if (diagnosis.empty()) return completion;
  return diagnosis + "；" + completion;
}

FailureExplanation ExplainFailure(std::string_view text, BalanceCode code,
                                  std::string (*toUtf8)(std::string_view)) {
  FailureExplanation explanation;
  explanation.diagnosis = DiagnosisMessage(DiagnoseEquation(text, code), toUtf8);
  if (code == BalanceCode::kNoEquals) return explanation;
  // The first medium that completes it is shown in full, the others by name;
  // neutral comes first, so that an equation that needs only water is not
  // said to need an acid. A medium whose completion adds nothing of its own
  // (the same equation as before) is not named again.
  std::string others;
  std::vector<std::string> seen;
  for (Medium medium : {Medium::kNeutral, Medium::kAcidic, Medium::kAlkaline}) {
    Completion completion;
    if (CompleteEquation(text, medium, completion) != CompletionCode::kCompleted) continue;
    if (std::find(seen.begin(), seen.end(), completion.text) != seen.end()) continue;
    seen.push_back(completion.text);
    if (explanation.completion.empty()) {
      explanation.completion = "可在" + std::string(MediumName(medium)) + "溶液中补全：" +
                               toUtf8(completion.balanced.BalancedText);
    } else {
      others += (others.empty() ? "" : "、") + std::string(MediumName(medium));
    }
  }
  if (!others.empty()) explanation.completion += "（也可在" + others + "溶液中补全）";
  return explanation;
}

std::string CompletionRefusal(Medium medium, CompletionCode code) {
  const std::string in = "在" + std::string(MediumName(medium)) + "溶液中";
  switch (code) {
    case CompletionCode::kCompleted:
      return {};
    case CompletionCode::kNoCompletion:
      return in + "无法补全这个方程式";
    case CompletionCode::kSeveralCompletions:
      return in + "有不止一种补全，请多写出一些物质";
    case CompletionCode::kFormat:
      return "输入格式有误，无法补全";
    case CompletionCode::kTooLarge:
      return "方程式太大，无法补全";
  }
  return {};
}

std::string CompletionAdvice(std::string_view text, Medium medium, CompletionCode code,
                             std::string (*toUtf8)(std::string_view)) {
  if (code == CompletionCode::kSeveralCompletions) {
    BalanceResult result;
    const BalanceCode balance = BalanceEquation(text, result);
    if (balance != BalanceCode::kBalanced) {
      const Diagnosis d = DiagnoseEquation(text, balance);
      if (d.reason == FailureReason::kSeveralSolutions)
        return "方程式本身" + DiagnosisMessage(d, toUtf8);
    }
  }
  return CompletionRefusal(medium, code);
}

std::string UnknownWordsMessage(const std::vector<std::string>& words,
                                std::string (*toUtf8)(std::string_view)) {
  if (words.empty()) return {};
  std::string out = "快捷词";
  for (std::size_t i = 0; i < words.size(); ++i)
    out += (i > 0 ? "、“" : "“") + toUtf8(words[i]) + "”";
  return out + "不在资料库中";
}

}  // namespace tavro
