/*
 * Tests CompleteEquation, which adds the species a medium supplies (H+ and H2O in acid, OH1- and
 * H2O in base, H2O in neutral) to a typed equation and returns a CompletionCode. One parameterized
 * test runs every row. It starts from a Completion already holding "before" and "kept", so a
 * failing code must leave both untouched. kCompleted must replace them with the unbalanced
 * completed text and its balanced form. The rows are grouped by medium into three instantiations.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Completion.h"

namespace tavro {
namespace {

// One row: the typed equation, the medium and the expected code; completed and balanced are only
// compared when the code is kCompleted.
struct CompletionCase {
  const char* name;
  std::string text;
  Medium medium;
  CompletionCode code;
  std::string completed{};  // on kCompleted
  // Expected BalancedText after completion, with coefficients; left empty in failing rows, where
  // it is never read.
  std::string balanced{};
};

class CompletionTest : public testing::TestWithParam<CompletionCase> {};

TEST_P(CompletionTest, AddsTheMediumsSpecies) {
  const CompletionCase& c = GetParam();
  // Pre-filled so the else branch can tell whether a refusing call wrote into its output.
  Completion completion{"before", {"kept", "1"}};
  // ASSERT stops the test before the Completion fields are compared when the code is already
  // wrong; the equation is printed to identify the row.
  ASSERT_EQ(CompleteEquation(c.text, c.medium, completion), c.code) << c.text;
  if (c.code == CompletionCode::kCompleted) {
    EXPECT_EQ(completion.text, c.completed);
    EXPECT_EQ(completion.balanced.BalancedText, c.balanced);
  } else {
    EXPECT_EQ(completion.text, "before");
    EXPECT_EQ(completion.balanced.BalancedText, "kept");
  }
}

// The row's name becomes the gtest test name, so names must be unique within an instantiation.
std::string Name(const testing::TestParamInfo<CompletionCase>& info) { return info.param.name; }

using M = Medium;
using C = CompletionCode;

// `terms` left terms of `ion` against one `product`.
std::string Repeated(const std::string& ion, int terms, const std::string& product) {
  std::string text = ion;
  // The loop starts at 1 because the first copy is already in text: Repeated("Fe2+", 3, "Fe3+")
  // gives "Fe2++Fe2++Fe2+=Fe3+", and terms of 1 or less gives a single ion.
  for (int i = 1; i < terms; ++i) text += "+" + ion;
  return text + "=" + product;
}

// In acid, TooManyTerms shows that 41 left terms plus one right term already yield kTooLarge.
// NoEquals shows that a missing "=" is reported as kFormat rather than as nothing to add.
INSTANTIATE_TEST_SUITE_P(
    Acidic, CompletionTest,
    testing::Values(
        CompletionCase{"Permanganate", "MnO41-+Fe2+=Mn2++Fe3+", M::kAcidic, C::kCompleted,
                       "MnO41-+Fe2++H+=Mn2++Fe3++H2O", "MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O"},
        CompletionCase{"Dichromate", "Cr2O72-+Fe2+=Cr3++Fe3+", M::kAcidic, C::kCompleted,
                       "Cr2O72-+Fe2++H+=Cr3++Fe3++H2O", "Cr2O72-+6Fe2++14H+=2Cr3++6Fe3++7H2O"},
        // Water is taken up and H+ given off: each lands on its own side.
        CompletionCase{"SulphurDioxide", "SO2+MnO41-=SO42-+Mn2+", M::kAcidic, C::kCompleted,
                       "SO2+MnO41-+H2O=SO42-+Mn2++H+", "5SO2+2MnO41-+2H2O=5SO42-+2Mn2++4H+"},
        // H+ already typed is not added twice.
        CompletionCase{"HydrogenIonTyped", "MnO41-+Fe2++H+=Mn2++Fe3+", M::kAcidic, C::kCompleted,
                       "MnO41-+Fe2++H+=Mn2++Fe3++H2O", "MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O"},
        CompletionCase{"NothingToAdd", "Fe2+=Fe3+", M::kAcidic, C::kNoCompletion},
        // More typed terms than the balancer takes: refused before any
        // search (800 terms used to take over 20 s per medium).
        CompletionCase{"TooManyTerms", Repeated("Fe2+", 41, "Fe3+"), M::kAcidic, C::kTooLarge},
        CompletionCase{"FarTooManyTerms", Repeated("Fe2+", 800, "Fe3+"), M::kAcidic, C::kTooLarge},
        CompletionCase{"NoEquals", "MnO41-+Fe2+", M::kAcidic, C::kFormat}),
    Name);

// In base, the side each added species lands on depends on the reaction: Periodate takes OH1- on
// the left and gives H2O on the right, while Manganese does the opposite.
INSTANTIATE_TEST_SUITE_P(
    Alkaline, CompletionTest,
    testing::Values(CompletionCase{"Periodate", "Cl2+IO31-=IO41-+Cl1-", M::kAlkaline, C::kCompleted,
                                   "Cl2+IO31-+OH1-=IO41-+Cl1-+H2O",
                                   "Cl2+IO31-+2OH1-=IO41-+2Cl1-+H2O"},
                    CompletionCase{"Manganese", "MnO41-+SO32-=MnO2+SO42-", M::kAlkaline,
                                   C::kCompleted, "MnO41-+SO32-+H2O=MnO2+SO42-+OH1-",
                                   "2MnO41-+3SO32-+H2O=2MnO2+3SO42-+2OH1-"},
                    CompletionCase{"Chlorine", "Cl2=Cl1-+ClO31-", M::kAlkaline, C::kCompleted,
                                   "Cl2+OH1-=Cl1-+ClO31-+H2O", "3Cl2+6OH1-=5Cl1-+ClO31-+3H2O"},
                    // Two reactions hide in the typed terms: hypochlorite and chlorate.
                    CompletionCase{"TwoProducts", "Cl2=Cl1-+ClO1-+ClO31-", M::kAlkaline,
                                   C::kSeveralCompletions}),
    Name);

// Neutral adds water only, so the permanganate equation that completes in acid gives kNoCompletion
// here.
INSTANTIATE_TEST_SUITE_P(
    Neutral, CompletionTest,
    testing::Values(CompletionCase{"Sodium", "Na=NaOH+H2", M::kNeutral, C::kCompleted,
                                   "Na+H2O=NaOH+H2", "2Na+2H2O=2NaOH+H2"},
                    CompletionCase{"Carbide", "Al4C3=Al(OH)3+CH4", M::kNeutral, C::kCompleted,
                                   "Al4C3+H2O=Al(OH)3+CH4", "Al4C3+12H2O=4Al(OH)3+3CH4"},
                    CompletionCase{"NeedsHydrogenIons", "MnO41-+Fe2+=Mn2++Fe3+", M::kNeutral,
                                   C::kNoCompletion},
                    // Water or peroxide, in any proportion.
                    CompletionCase{"TwoWays", "H2+O2=H2O2", M::kNeutral, C::kSeveralCompletions}),
    Name);

}  // namespace
}  // namespace tavro
