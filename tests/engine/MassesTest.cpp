/*
 * Checks the molar-mass side of the engine. WeighEquation reads an equation text into an
 * EquationMasses that holds each term's coefficient, an optional molar mass and optional side
 * totals. WeighTerms fills the same structure from coefficient and formula pairs. MassText prints
 * an exact rational mass rounded half up, and AtomicWeight looks up one element. A missing molar
 * mass or total comes from an element with no table weight, and that element is listed in unknown.
 * The balance check passes BalanceEquation's output through WeighEquation, so conservation of mass
 * is tested with exact rationals rather than rounded text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Balance.h"
#include "engine/Masses.h"
#include "messages/BalanceMessages.h"

namespace tavro {
namespace {

struct MolarCase {
  const char* name;
  std::string term;
  std::string grams;  // to three decimals, as tables of compounds give them
};

class MolarMassTest : public testing::TestWithParam<MolarCase> {};

TEST_P(MolarMassTest, MatchesPublishedValue) {
  const MolarCase& c = GetParam();
  EquationMasses masses;
  // Appending "=" makes the single term a left side with an empty right side, so each compound is
  // weighed alone; WeighEquation must accept that shape.
  ASSERT_TRUE(WeighEquation(c.term + "=", masses));
  ASSERT_EQ(masses.left.size(), 1u);
  ASSERT_TRUE(masses.left[0].molar) << c.term;
  // The second argument of MassText is the number of decimals; three matches the grams strings of
  // the table.
  EXPECT_EQ(MassText(*masses.left[0].molar, 3), c.grams) << c.term;
}

// Uses each case's name field as the test suffix, so a failure reads as
// Compounds/MolarMassTest.Water.
std::string Name(const testing::TestParamInfo<MolarCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Compounds, MolarMassTest,
    testing::Values(MolarCase{"Water", "H2O", "18.015"},
                    MolarCase{"CarbonDioxide", "CO2", "44.009"},
                    MolarCase{"SodiumChloride", "NaCl", "58.440"},
                    MolarCase{"Permanganate", "KMnO4", "158.032"},
                    MolarCase{"SulphuricAcid", "H2SO4", "98.072"},
                    MolarCase{"Glucose", "C6H12O6", "180.156"},
                    MolarCase{"CopperSulphateHydrate", "CuSO4.5H2O", "249.677"},
                    MolarCase{"Ferrocyanide", "K4[Fe(CN)6]", "368.346"},
                    MolarCase{"CalciumPhosphate", "Ca3(PO4)2", "310.174"},
                    MolarCase{"Ammonium", "NH41+", "18.039"},
                    // A charge changes nothing; the electron weighs nothing.
                    MolarCase{"FerricIon", "Fe3+", "55.845"}, MolarCase{"Electron", "e", "0.000"},
                    MolarCase{"StateMark", "CO2/g", "44.009"}),
    Name);

TEST(Masses, SpeciesAndSidesOfABalancedEquation) {
  EquationMasses masses;
  ASSERT_TRUE(WeighEquation("2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O", masses));
  ASSERT_EQ(masses.left.size(), 2u);
  EXPECT_EQ(masses.left[0].term, "KMnO4");
  EXPECT_EQ(masses.left[0].coefficient, 2);
  // The printed value is twice the KMnO4 molar mass checked above: 2 × 158.032 = 316.064, shown as
  // "316.06" with MassText's default of two decimals.
  EXPECT_EQ(MassText(*masses.left[0].Mass()), "316.06");
  EXPECT_EQ(MassText(*masses.left[1].Mass()), "583.33");
  ASSERT_TRUE(masses.leftTotal && masses.rightTotal);
  // The totals compare as exact rationals, so they are equal only when the coefficients truly
  // conserve every element.
  EXPECT_EQ(*masses.leftTotal, *masses.rightTotal);
  EXPECT_EQ(MassText(*masses.leftTotal), "899.39");
  // The left side goes on the first line and the right side on a second line starting with "= ".
  // Each term is its coefficient and formula followed by its mass in grams. A closing line gives
  // both side totals.
  EXPECT_EQ(MassesMessage(masses),
            "2KMnO4 316.06 g + 16HCl 583.33 g\n"
            "= 2KCl 149.10 g + 2MnCl2 251.68 g + 5Cl2 354.50 g + 8H2O 144.12 g\n"
            "反应物 899.39 g，生成物 899.39 g");
}

TEST(Masses, UnknownWeightsAndBadInput) {
  EquationMasses masses;
  // Tc has no table weight, so its ion has no molar mass and the left total is absent. The
  // electron still has its zero mass, and Tc appears once in unknown.
  ASSERT_TRUE(WeighEquation("TcO41-+e=TcO42-", masses));
  EXPECT_FALSE(masses.left[0].molar);
  EXPECT_TRUE(masses.left[1].molar);
  EXPECT_FALSE(masses.leftTotal);
  EXPECT_EQ(masses.unknown, ElementList{"Tc"});
  // Text without "=" is refused, and so is a subscript as large as 3000000000. A coefficient far
  // beyond 64 bits is kept exactly as an mpz_class.
  EXPECT_FALSE(WeighEquation("H2O", masses));
  EXPECT_FALSE(WeighEquation("H3000000000=H2", masses));
  ASSERT_TRUE(WeighEquation("999999997000000002999999999H2=H2", masses));
  EXPECT_EQ(masses.left[0].coefficient, mpz_class("999999997000000002999999999"));
}

TEST(Masses, RoundsHalfUp) {
  // 1/200 = 0.005 sits exactly halfway and rounds up to 0.01, while 1/201 is just below it and
  // rounds down. 1234.5 with zero decimals gives 1235, and a whole number still gets two decimals.
  EXPECT_EQ(MassText(mpq_class(1, 200)), "0.01");
  EXPECT_EQ(MassText(mpq_class(1, 201)), "0.00");
  EXPECT_EQ(MassText(mpq_class(12345, 10), 0), "1235");
  EXPECT_EQ(MassText(mpq_class(7)), "7.00");
}

// Every balanced equation has equal masses on its two sides, exactly.
TEST(Masses, BalancedSidesWeighTheSame) {
  const char* const equations[] = {
      "H2+O2=H2O",
      "KMnO4+HCl=KCl+MnCl2+Cl2+H2O",
      "K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O",
      "MnO41-+Fe2++H+=Mn2++Fe3++H2O",
      "Fe3++e=Fe2+",
      "CuSO4.5H2O=CuSO4+H2O",
      "Ca3(PO4)2+SiO2+C=CaSiO3+P4+CO",
      "C6H12O6+O2=CO2+H2O",
      "As2S3+HNO3+H2O=H3AsO4+H2SO4+NO",
  };
  for (const char* text : equations) {
    BalanceResult result;
    ASSERT_EQ(BalanceEquation(text, result), BalanceCode::kBalanced) << text;
    EquationMasses masses;
    // The balancer's BalancedText is the input here, so a coefficient error in either engine would
    // show up as unequal totals.
    ASSERT_TRUE(WeighEquation(result.BalancedText, masses));
    ASSERT_TRUE(masses.leftTotal && masses.rightTotal) << text;
    EXPECT_EQ(*masses.leftTotal, *masses.rightTotal) << result.BalancedText;
  }
}

// The given coefficients weigh the terms; digits written at a formula's
// start are set aside as the balancer sets them aside (a library text "2H2").
TEST(Masses, WeighTermsTakesTheGivenCoefficients) {
  EquationMasses masses;
  // The leading digit of "2H2" is dropped, leaving H2 with the given coefficient 2 rather than 4.
  // An empty coefficient string counts as 1.
  ASSERT_TRUE(WeighTerms({{"2", "2H2"}, {"", "O2"}}, {{"2", "H2O"}}, masses));
  EXPECT_EQ(masses.left[0].term, "H2");
  EXPECT_EQ(masses.left[0].coefficient, 2);
  EXPECT_EQ(masses.left[1].coefficient, 1);
  EXPECT_EQ(masses.right[0].coefficient, 2);
  ASSERT_TRUE(masses.leftTotal && masses.rightTotal);
  EXPECT_EQ(*masses.leftTotal, *masses.rightTotal);
  EXPECT_EQ(MassText(*masses.leftTotal), "36.03");
  // A coefficient string that is not digits makes WeighTerms fail.
  EXPECT_FALSE(WeighTerms({{"x", "H2"}}, {{"", "H2"}}, masses));
}

TEST(Masses, AtomicWeightsOfTheTable) {
  // Weights come back as exact rationals built from their decimal form, so 1.008 is 1008/1000. An
  // element the table gives no weight and a symbol that is no element both yield an empty result.
  EXPECT_EQ(*AtomicWeight("H"), mpq_class(1008) / 1000);
  EXPECT_EQ(*AtomicWeight("Mn"), mpq_class(54938043) / 1000000);
  EXPECT_EQ(*AtomicWeight("Pb"), mpq_class(2072) / 10);
  EXPECT_FALSE(AtomicWeight("Tc"));
  EXPECT_FALSE(AtomicWeight("Xx"));
}

}  // namespace
}  // namespace tavro
