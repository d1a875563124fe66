/*
 * Tests the messages shown when an equation fails to balance. ExplainFailure joins a diagnosis of
 * the equation with a hint that names a medium in which it could be completed. CompletionRefusal
 * and CompletionAdvice word a medium's refusal, and UnknownWordsMessage names unrecognised
 * shortcut words. Each of these takes a translation function.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Explanation.h"

namespace tavro {
namespace {

// Identity translation, so the expected strings are the untranslated messages.
std::string Same(std::string_view s) { return std::string(s); }

// Balances first and passes the resulting code to ExplainFailure, which needs the balancer's
// verdict on the same text.
FailureExplanation Explain(const char* text) {
  BalanceResult result;
  return ExplainFailure(text, BalanceEquation(text, result), Same);
}

TEST(Explanation, DiagnosisThenCompletionHint) {
  const FailureExplanation permanganate = Explain("MnO41-+Fe2+=Mn2++Fe3+");
  EXPECT_EQ(permanganate.diagnosis, "只在左边出现的元素：O");
  EXPECT_EQ(permanganate.completion,
            "可在酸性溶液中补全：MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O（也可在碱性溶液中补全）");
  // StatusText joins diagnosis and completion with "；". When the completion is empty, as for the
  // peroxide below, it is the diagnosis alone.
  EXPECT_EQ(permanganate.StatusText(), permanganate.diagnosis + "；" + permanganate.completion);

  const FailureExplanation sodium = Explain("Na=NaOH+H2");
  // Water alone completes it: acid and base add nothing more.
  EXPECT_EQ(sodium.completion, "可在中性溶液中补全：2Na+2H2O=2NaOH+H2");

  const FailureExplanation peroxide = Explain("H2+O2=H2O+H2O2");
  EXPECT_EQ(peroxide.completion, "");
  EXPECT_EQ(peroxide.StatusText(), peroxide.diagnosis);

  EXPECT_EQ(Explain("H2+O2").StatusText(), "缺少“=”，分不出左右两边");
}

// A kCompleted code is no refusal and gives an empty string.
TEST(Explanation, CompletionRefusals) {
  EXPECT_EQ(CompletionRefusal(Medium::kNeutral, CompletionCode::kNoCompletion),
            "在中性溶液中无法补全这个方程式");
  EXPECT_EQ(CompletionRefusal(Medium::kAcidic, CompletionCode::kSeveralCompletions),
            "在酸性溶液中有不止一种补全，请多写出一些物质");
  EXPECT_EQ(CompletionRefusal(Medium::kAlkaline, CompletionCode::kCompleted), "");
}

// An equation that already has two independent balances is not short of
// substances: the advice gives its own reason. Other refusals keep theirs.
TEST(Explanation, CompletionAdviceNamesTheEquationsOwnBalances) {
  struct Row {
    const char* text;
    Medium medium;
    const char* advice;
  };
  // The same equation gets the same advice in neutral and in acid, because the advice then comes
  // from its own balances rather than from the medium.
  const Row rows[] = {
      {"H2+O2=H2O+H2O2", Medium::kNeutral,
       "方程式本身系数不唯一，最简的配平有 2 个：2H2+O2=2H2O；H2+O2=H2O2"},
      {"H2+O2=H2O+H2O2", Medium::kAcidic,
       "方程式本身系数不唯一，最简的配平有 2 个：2H2+O2=2H2O；H2+O2=H2O2"},
      {"H2+O2=H2O2", Medium::kNeutral, "在中性溶液中有不止一种补全，请多写出一些物质"},
      {"MnO41-+Fe2+=Mn2++Fe3+", Medium::kNeutral, "在中性溶液中无法补全这个方程式"},
  };
  for (const Row& row : rows) {
    Completion completion;
    const CompletionCode code = CompleteEquation(row.text, row.medium, completion);
    // Advice is only defined for refusals, so a row that completes is a broken row.
    ASSERT_NE(code, CompletionCode::kCompleted) << row.text;
    EXPECT_EQ(CompletionAdvice(row.text, row.medium, code, Same), row.advice) << row.text;
  }
}

TEST(Explanation, UnknownWordsAreNamed) {
  // An empty list gives an empty string, and further words are joined with "、".
  EXPECT_EQ(UnknownWordsMessage({}, Same), "");
  EXPECT_EQ(UnknownWordsMessage({"ls"}, Same), "快捷词“ls”不在资料库中");
  EXPECT_EQ(UnknownWordsMessage({"ls", "water"}, Same), "快捷词“ls”、“water”不在资料库中");
}

}  // namespace
}  // namespace tavro
