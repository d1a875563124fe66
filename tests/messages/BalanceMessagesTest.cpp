/*
 * Checks the messages built from the balancing engine's results, in Chinese by default and in
 * English. They cover why an equation fails, a completion hint naming the medium, refusals and
 * advice when completion fails, unknown shortcut words, and the masses and redox columns. Explain
 * runs the chain the interface uses: balance the text, classify the failure with ExplainFailure,
 * then render it for a language. Expected strings are compared whole, so any wording change in the
 * message table must be matched here.
 */
#include <gtest/gtest.h>

#include <string>

#include "messages/BalanceMessages.h"

namespace tavro {
namespace {

// Only the BalanceCode is passed on; ExplainFailure works again from the text.
ExplanationMessage Explain(const char* text, Language language = Language::kChinese) {
  BalanceResult result;
  return ExplainMessage(ExplainFailure(text, BalanceEquation(text, result)), language);
}

TEST(Explanation, DiagnosisThenCompletionHint) {
  const ExplanationMessage permanganate = Explain("MnO41-+Fe2+=Mn2++Fe3+");
  EXPECT_EQ(permanganate.diagnosis, "只在左边出现的元素：O");
  EXPECT_EQ(permanganate.completion,
            "可在酸性溶液中补全：MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O（也可在碱性溶液中补全）");
  // StatusText joins the diagnosis and the completion with a full-width semicolon, and gives the
  // diagnosis alone when the completion is empty, as for the peroxide equation below.
  EXPECT_EQ(permanganate.StatusText(), permanganate.diagnosis + "；" + permanganate.completion);

  const ExplanationMessage sodium = Explain("Na=NaOH+H2");
  // Water alone completes it: acid and base add nothing more.
  EXPECT_EQ(sodium.completion, "可在中性溶液中补全：2Na+2H2O=2NaOH+H2");

  const ExplanationMessage peroxide = Explain("H2+O2=H2O+H2O2");
  EXPECT_EQ(peroxide.completion, "");
  EXPECT_EQ(peroxide.StatusText(), peroxide.diagnosis);

  // With no equals sign there is only a diagnosis.
  EXPECT_EQ(Explain("H2+O2").StatusText(), "缺少“=”，分不出左右两边");
}

TEST(Explanation, MediumWords) {
  EXPECT_EQ(MediumWord(Medium::kAcidic), "酸性");
  EXPECT_EQ(MediumWord(Medium::kAlkaline), "碱性");
  EXPECT_EQ(MediumWord(Medium::kNeutral), "中性");
}

TEST(Explanation, CompletionRefusals) {
  EXPECT_EQ(CompletionRefusal(Medium::kNeutral, CompletionCode::kNoCompletion),
            "在中性溶液中无法补全这个方程式");
  EXPECT_EQ(CompletionRefusal(Medium::kAcidic, CompletionCode::kSeveralCompletions),
            "在酸性溶液中有不止一种补全，请多写出一些物质");
  // kCompleted is no refusal, so its text is empty.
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
  const Row rows[] = {
      {"H2+O2=H2O+H2O2", Medium::kNeutral,
       "方程式本身系数不唯一，最简的配平有 2 个：2H2+O2=2H2O；H2+O2=H2O2"},
      {"H2+O2=H2O+H2O2", Medium::kAcidic,
       "方程式本身系数不唯一，最简的配平有 2 个：2H2+O2=2H2O；H2+O2=H2O2"},
      {"H2+O2=H2O2", Medium::kNeutral, "在中性溶液中有不止一种补全，请多写出一些物质"},
      {"MnO41-+Fe2+=Mn2++Fe3+", Medium::kNeutral, "在中性溶液中无法补全这个方程式"},
  };
  // CompleteEquation must fail first, and its code goes to AdviseCompletion. For the peroxide
  // equation, the advice names the equation's own two smallest balances in either medium instead
  // of the generic refusal.
  for (const Row& row : rows) {
    Completion completion;
    const CompletionCode code = CompleteEquation(row.text, row.medium, completion);
    ASSERT_NE(code, CompletionCode::kCompleted) << row.text;
    EXPECT_EQ(CompletionAdviceMessage(AdviseCompletion(row.text, row.medium, code)), row.advice)
        << row.text;
  }
}

TEST(Explanation, UnknownWordsAreNamed) {
  // An empty list gives an empty string, and several words share one sentence, joined by the list
  // comma.
  EXPECT_EQ(UnknownWordsMessage({}), "");
  EXPECT_EQ(UnknownWordsMessage({"ls"}), "快捷词“ls”不在资料库中");
  EXPECT_EQ(UnknownWordsMessage({"ls", "water"}), "快捷词“ls”、“water”不在资料库中");
}

// The same data in English: the words of the table's English column, the
// formulas and numbers as they are.
TEST(Explanation, InEnglish) {
  constexpr Language en = Language::kEnglish;
  const ExplanationMessage permanganate = Explain("MnO41-+Fe2+=Mn2++Fe3+", en);
  EXPECT_EQ(permanganate.StatusText(),
            "elements only on the left: O; can be completed in acidic solution: "
            "MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O (also in basic solution)");
  struct Row {
    const char* text;
    const char* diagnosis;
  };
  const Row rows[] = {
      {"H2+O2", "no “=”, so there are no two sides"},
      {"H2=O2", "elements only on the left: H; elements only on the right: O"},
      {"Fe3+=Fe2+", "no positive coefficients: the charge cannot be conserved"},
      {"H2O=H2O2", "no positive coefficients: the number of H atoms cannot be conserved"},
      {"H2O+H2O=H2O",
       "the coefficients are not unique (“H2O” written more than once); there is 1 smallest "
       "balance: H2O=H2O"},
      {"CH2/=CH2+Br2=CH2BrCH2Br",
       "the /= on the left side was read as the equals sign; elements only on the right: Br"},
      {"H3K3Fe3+S3Fe3+P4Cl3+Ca4+Cl2Fe2+Cl4+Ca4O2+Cu3Fe3Na1+C4+P2C1N4+C1+O3+K2+H3Na4K1+N1"
       "Ca3Cl4+Na3O1+Cu3S3O3+C4Na3+C4Ca4+C1=P4H1+Cu2Ca3+Cu4Na2P4+K4Na2+Cu4S3P4+Cl3+S4C1+"
       "P4+S1+Na1+Fe3Ca2+H4N3+Ca3+K4Cu1+C3+Fe3Cl1+Cl2Ca1+S4+O2P1Fe4+Cu4Ca4",
       "conserving the elements and the charge leaves 28 coefficients free to choose; there are "
       "too many smallest balances to find them all"},
  };
  // Only the diagnosis is compared. The last row has 28 free coefficients, and its message gives
  // up listing the smallest balances.
  for (const Row& row : rows) EXPECT_EQ(Explain(row.text, en).diagnosis, row.diagnosis) << row.text;

  Completion completion;
  const CompletionCode code = CompleteEquation("H2+O2=H2O+H2O2", Medium::kAcidic, completion);
  EXPECT_EQ(CompletionAdviceMessage(AdviseCompletion("H2+O2=H2O+H2O2", Medium::kAcidic, code), en),
            "as written, the coefficients are not unique; there are 2 smallest balances: "
            "2H2+O2=2H2O; H2+O2=H2O2");
  EXPECT_EQ(CompletionRefusal(Medium::kNeutral, CompletionCode::kNoCompletion, en),
            "this equation cannot be completed in neutral solution");
  EXPECT_EQ(UnknownWordsMessage({"ls"}, en), "the shortcut word “ls” is not in the library");
  EXPECT_EQ(UnknownWordsMessage({"ls", "water"}, en),
            "the shortcut words “ls”, “water” are not in the library");
  // BalanceMessage keys only on the code, giving one fixed sentence for kNoEquals.
  EXPECT_EQ(BalanceMessage(BalanceCode::kNoEquals, en), "The input is not written right!");
}

// Equations and formulas come from the core in code page 936 and are shown
// in UTF-8.
TEST(Explanation, ConvertsTheCoreTextToUtf8) {
  // 水 in code page 936.
  EXPECT_EQ(UnknownWordsMessage({"\xCB\xAE"}), "快捷词“水”不在资料库中");
}

TEST(MassesAndRedox, InEnglish) {
  constexpr Language en = Language::kEnglish;
  EquationMasses masses;
  // Each term's mass has two decimals, followed by the totals of both sides. The redox column
  // shows average oxidation states as fractions, such as +8/3 for iron here.
  ASSERT_TRUE(WeighEquation("2H2+O2=2H2O", masses));
  EXPECT_EQ(MassesMessage(masses, en),
            "2H2 4.03 g + O2 32.00 g\n= 2H2O 36.03 g\nreactants 36.03 g, products 36.03 g");
  EXPECT_EQ(RedoxColumn(AnalyzeRedox("3Fe+2O2=Fe3O4"), en),
            "Fe 0→+8/3 loses 8e⁻; O 0→−2 gains 8e⁻; oxidizing agent O2, reducing agent Fe");
  EXPECT_EQ(RedoxColumn(AnalyzeRedox("NaOH+HCl=NaCl+H2O"), en),
            "no oxidation state changes: not a redox reaction");
}

}  // namespace
}  // namespace tavro
