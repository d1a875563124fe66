#pragma once
// The words of balancing: a failed balance, its diagnosis, completion in a
// medium, shortcut words, masses and oxidation states, in Chinese or English
// (UTF-8). The core gives the codes and data; formulas and equations it
// holds in code page 936 are converted here.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Balance.h"
#include "engine/Completion.h"
#include "engine/Diagnosis.h"
#include "engine/Explanation.h"
#include "engine/Masses.h"
#include "engine/Redox.h"
#include "text/Language.h"

namespace tavro {

// The message for a failure code (kElementsDiffer, kNoEquals); any other
// failure reads as "cannot balance".
std::string_view BalanceMessage(BalanceCode code, Language language = Language::kChinese);

// The diagnosis in a short sentence: "只在左边出现的元素：O".
std::string DiagnosisMessage(const Diagnosis& diagnosis, Language language = Language::kChinese);

// A medium as a solution is called: 酸性 / acidic, 碱性 / basic, 中性 / neutral.
std::string_view MediumWord(Medium medium, Language language = Language::kChinese);

// The texts beside a failed balance: the diagnosis, and the completion hint
// ("可在酸性溶液中补全：…（也可在碱性溶液中补全）"; "" when no medium completes it).
struct ExplanationMessage {
  std::string diagnosis;
  std::string completion;
  Language language = Language::kChinese;

  // The status-bar text: the diagnosis, then the completion hint.
  std::string StatusText() const;
};
ExplanationMessage ExplainMessage(const FailureExplanation& explanation,
                                  Language language = Language::kChinese);

// Why a completion in `medium` was refused ("" for kCompleted).
std::string CompletionRefusal(Medium medium, CompletionCode code,
                              Language language = Language::kChinese);

// What the completion commands say: the equation's own balances when it has
// several as written ("方程式本身系数不唯一，…"), else the refusal.
std::string CompletionAdviceMessage(const CompletionAdvice& advice,
                                    Language language = Language::kChinese);

// Names the shortcut words (code page 936) that the library does not hold,
// which expanded to nothing: 快捷词“ls”不在资料库中; "" for none.
std::string UnknownWordsMessage(const std::vector<std::string>& words,
                                Language language = Language::kChinese);

// A line refused because its shortcut words expand past `megabytes` MB.
std::string ExpansionTooLongMessage(std::size_t megabytes, Language language = Language::kChinese);

// The masses in the balanced amounts (coefficient times molar mass, in
// grams), one short text per side ("2KMnO4 316.06 g + 16HCl 583.33 g ...")
// and then the sides' totals.
std::string MassesMessage(const EquationMasses& masses, Language language = Language::kChinese);

// The one-line redox summary, e.g. "Fe 0→+8/3 失 8e⁻；O 0→−2 得 8e⁻；氧化剂
// O2，还原剂 Fe" (English: "Fe 0→+8/3 loses 8e⁻; ...; oxidizing agent O2,
// reducing agent Fe"); for an equation without a change of state, or a
// refusal, a sentence that says so.
std::string RedoxColumn(const RedoxAnalysis& analysis, Language language = Language::kChinese);

// The value of the JSON member "redox": null without a change of state;
// {"error": "..."} for a refusal (the column's Chinese sentence: JSON is the
// same in every language); else {"states": [...], "electrons": n,
// "oxidants": [...], "reductants": [...], "oxidized": [...], "reduced":
// [...], "half": [...]} with `states` parallel to the terms (left, then
// right), each an object from element to its shown state ("0", "+3", "-2",
// "+8/3", "-3,+5"; {} for the electron), species as their formulas, and
// `half` the balanced oxidation and reduction half-equations in that order
// ([] when there are none). `quote` writes a UTF-8 text as a JSON string and
// `integer` a decimal number as a JSON value (export/Json.h JsonQuote and
// JsonInteger).
std::string RedoxJson(const RedoxAnalysis& analysis, std::string (*quote)(std::string_view),
                      std::string (*integer)(std::string_view));

}  // namespace tavro
