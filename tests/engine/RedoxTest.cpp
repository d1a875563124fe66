/*
 * Tests oxidation-state assignment and redox analysis. OxidationStates maps one formula to a
 * SpeciesStates that carries a code and, when assigned, per-element states; ShownState prints each
 * one as a signed integer, a fraction or a comma list. AnalyzeRedox takes a balanced equation
 * text, or coefficient and formula pairs for each side. It returns a RedoxAnalysis with a code, an
 * electron count, the state changes between species and, for some equations, two half-equations
 * with multipliers. RedoxColumn and RedoxJson render that analysis, and local helpers rebuild
 * species amounts from balanced texts so the halves can be checked against the whole equation.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Balance.h"
#include "engine/Redox.h"
#include "messages/BalanceMessages.h"

namespace tavro {
namespace {

// RedoxJson takes two string functions. Quoted adds surrounding double quotes and nothing more,
// and Plain returns its input unchanged, which keeps the expected JSON literal.
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string Plain(std::string_view s) { return std::string(s); }

// The states of a species as "Fe=+8/3 O=-2", or the code when not assigned.
std::string Described(const SpeciesStates& states) {
  // Only kAssigned falls through to list the elements. Every other code returns its word, and
  // kNotElement adds the offending symbol from states.symbol.
  switch (states.code) {
    case StatesCode::kElectron:
      return "electron";
    case StatesCode::kUndetermined:
      return "undetermined";
    case StatesCode::kNotElement:
      return "not an element: " + states.symbol;
    case StatesCode::kAssigned:
      break;
  }
  std::string out;
  // Elements appear in the order OxidationStates gives them, joined by single spaces, as in
  // "Fe=+8/3 O=-2" for Fe3O4.
  for (const ElementState& e : states.elements)
    out += (out.empty() ? "" : " ") + e.element + "=" + ShownState(e);
  return out;
}

struct StatesCase {
  const char* name;
  const char* formula;
  const char* states;
};

class OxidationStatesTest : public testing::TestWithParam<StatesCase> {};

TEST_P(OxidationStatesTest, AsTextbooksGiveThem) {
  EXPECT_EQ(Described(OxidationStates(GetParam().formula)), GetParam().states)
      << GetParam().formula;
}

std::string StatesName(const testing::TestParamInfo<StatesCase>& info) { return info.param.name; }

// Expected strings follow Described's shape. A fraction such as +8/3 is an average over atoms of
// one element, and a comma list such as N=-3,+5 records one element holding two states in
// different parts of the formula. Anything the rules cannot settle must come back as
// "undetermined" rather than as a guessed state.
INSTANTIATE_TEST_SUITE_P(
    Species, OxidationStatesTest,
    testing::Values(
        // Elements and single-atom ions.
        StatesCase{"Iron", "Fe", "Fe=0"}, StatesCase{"Oxygen", "O2", "O=0"},
        StatesCase{"Sulfur", "S8", "S=0"}, StatesCase{"FerricIon", "Fe3+", "Fe=+3"},
        StatesCase{"Chloride", "Cl-", "Cl=-1"}, StatesCase{"PeroxideIon", "O22-", "O=-1"},
        StatesCase{"Mercurous", "Hg22+", "Hg=+1"}, StatesCase{"Electron", "e", "electron"},
        // The rules, the last element taking the rest.
        StatesCase{"Water", "H2O", "H=+1 O=-2"},
        StatesCase{"SulphuricAcid", "H2SO4", "H=+1 S=+6 O=-2"},
        StatesCase{"Sulphate", "SO42-", "S=+6 O=-2"}, StatesCase{"Ammonium", "NH41+", "N=-3 H=+1"},
        StatesCase{"Permanganate", "MnO41-", "Mn=+7 O=-2"},
        StatesCase{"Dichromate", "Cr2O72-", "Cr=+6 O=-2"},
        StatesCase{"Tetrathionate", "S4O62-", "S=+5/2 O=-2"},
        StatesCase{"MagneticOxide", "Fe3O4", "Fe=+8/3 O=-2"},
        StatesCase{"Ferrate", "K2FeO4", "K=+1 Fe=+6 O=-2"},
        StatesCase{"Chlorate", "KClO3", "K=+1 Cl=+5 O=-2"},
        StatesCase{"Hypochlorite", "NaClO", "Na=+1 Cl=+1 O=-2"},
        StatesCase{"Perchloric", "HClO4", "H=+1 Cl=+7 O=-2"},
        StatesCase{"IodineMonochloride", "ICl", "I=+1 Cl=-1"},
        StatesCase{"IodinePentafluoride", "IF5", "I=+5 F=-1"},
        StatesCase{"OxygenDifluoride", "OF2", "O=+2 F=-1"},
        StatesCase{"ThionylChloride", "SOCl2", "S=+4 O=-2 Cl=-1"},
        StatesCase{"Thiosulphate", "Na2S2O3", "Na=+1 S=+2 O=-2"},
        StatesCase{"Azide", "NaN3", "Na=+1 N=-1/3"},
        StatesCase{"CalciumCarbide", "CaC2", "Ca=+2 C=-1"},
        StatesCase{"Hydrazine", "N2H4", "N=-2 H=+1"},
        // Peroxides, superoxide, hydrides.
        StatesCase{"HydrogenPeroxide", "H2O2", "H=+1 O=-1"},
        StatesCase{"SodiumPeroxide", "Na2O2", "Na=+1 O=-1"},
        StatesCase{"BariumPeroxide", "BaO2", "Ba=+2 O=-1"},
        StatesCase{"Superoxide", "KO2", "K=+1 O=-1/2"},
        StatesCase{"SodiumHydride", "NaH", "Na=+1 H=-1"},
        StatesCase{"CalciumHydride", "CaH2", "Ca=+2 H=-1"},
        StatesCase{"LithiumAluminiumHydride", "LiAlH4", "Li=+1 Al=+3 H=-1"},
        StatesCase{"Borohydride", "NaBH4", "Na=+1 B=+3 H=-1"},
        StatesCase{"CopperHydride", "CuH", "Cu=+1 H=-1"},
        // Textbook conventions and ions read by their usual states.
        StatesCase{"Pyrite", "FeS2", "Fe=+2 S=-1"},
        StatesCase{"Chalcopyrite", "CuFeS2", "Cu=+2 Fe=+2 S=-2"},
        StatesCase{"Thiocyanate", "KSCN", "K=+1 S=-2 C=+4 N=-3"},
        StatesCase{"AmmoniumNitrate", "NH4NO3", "N=-3,+5 H=+1 O=-2"},
        StatesCase{"AmmoniumSulphate", "(NH4)2SO4", "N=-3 H=+1 S=+6 O=-2"},
        StatesCase{"NitrogenTrichloride", "NCl3", "N=-3 Cl=+1"},
        StatesCase{"Urea", "CO(NH2)2", "C=+4 O=-2 N=-3 H=+1"},
        StatesCase{"RedLead", "Pb3O4", "Pb=+8/3 O=-2"},
        StatesCase{"ChromiumPeroxide", "CrO5", "Cr=+6 O=-2,-1"},
        StatesCase{"Peroxodisulphate", "(NH4)2S2O8", "N=-3 H=+1 S=+6 O=-2,-1"},
        StatesCase{"Ferrocyanide", "K4[Fe(CN)6]", "K=+1 Fe=+2 C=+2 N=-3"},
        StatesCase{"FerricThiocyanate", "Fe(SCN)3", "Fe=+3 S=-2 C=+4 N=-3"},
        StatesCase{"CopperSulphate", "CuSO4", "Cu=+2 S=+6 O=-2"},
        StatesCase{"FerricSulphate", "Fe2(SO4)3", "Fe=+3 S=+6 O=-2"},
        StatesCase{"CopperNitrate", "Cu(NO3)2", "Cu=+2 N=+5 O=-2"},
        StatesCase{"Tetraamminecopper", "[Cu(NH3)4]SO4", "Cu=+2 N=-3 H=+1 S=+6 O=-2"},
        StatesCase{"Malachite", "Cu2(OH)2CO3", "Cu=+2 O=-2 H=+1 C=+4"},
        StatesCase{"FerrousOxalate", "FeC2O4", "Fe=+2 C=+3 O=-2"},
        StatesCase{"LeadAcetate", "Pb(CH3COO)2", "Pb=+2 C=0 H=+1 O=-2"},
        StatesCase{"CuprousSulphide", "Cu2S", "Cu=+1 S=-2"},
        StatesCase{"CarbonDisulphide", "CS2", "C=+4 S=-2"},
        // Organic compounds by the average state of C.
        StatesCase{"Methane", "CH4", "C=-4 H=+1"},
        StatesCase{"Ethanol", "C2H5OH", "C=-2 H=+1 O=-2"},
        StatesCase{"AceticAcid", "CH3COOH", "C=0 H=+1 O=-2"},
        StatesCase{"Glucose", "C6H12O6", "C=0 H=+1 O=-2"},
        StatesCase{"Acetaldehyde", "CH3CHO", "C=-1 H=+1 O=-2"},
        StatesCase{"Chloroform", "CHCl3", "C=+2 H=+1 Cl=-1"},
        // Hydrates part by part; marks are no part of the formula.
        StatesCase{"BlueVitriol", "CuSO4.5H2O", "Cu=+2 S=+6 O=-2 H=+1"},
        StatesCase{"FerricChlorideHydrate", "FeCl3.6H2O", "Fe=+3 Cl=-1 H=+1 O=-2"},
        StatesCase{"Alum", "KAl(SO4)2.12H2O", "K=+1 Al=+3 S=+6 O=-2 H=+1"},
        StatesCase{"MixedOxideAsParts", "FeO.Fe2O3", "Fe=+2,+3 O=-2"},
        StatesCase{"GasMark", "CO2/g", "C=+4 O=-2"},
        // What the rules cannot settle is refused, never guessed.
        StatesCase{"Carbonyl", "Fe(CO)5", "undetermined"},
        StatesCase{"Acetonitrile", "CH3CN", "undetermined"},
        StatesCase{"Nitrobenzene", "C6H5NO2", "undetermined"},
        StatesCase{"StatesOutOfRange", "Na2S2O9", "undetermined"},
        StatesCase{"NotAnElement", "Xx2O", "not an element: Xx"}),
    StatesName);

// The species of a side with their amounts (right side positive), electrons
// included, as a map from formula to amount.
using Amounts = std::map<std::string, mpz_class>;

// Adds each species' signed amount, scaled by times, into the map. Leading digits of a term are
// its coefficient (1 when there are none) and the rest is the key; left terms count negative and
// right terms positive. For "2H2+O2=2H2O" with times 1 this gives H2 −2, O2 −1 and H2O +2.
void AddBalanced(Amounts& amounts, const std::string& balancedText, const mpz_class& times) {
  const std::optional<EquationSides> sides = SplitSides(balancedText);
  // An ASSERT here returns only from this helper; the failure is recorded, but the calling test
  // keeps running.
  ASSERT_TRUE(sides) << balancedText;
  for (const std::vector<std::string>* side : {&sides->left, &sides->right})
    for (const std::string& term : *side) {
      std::size_t digits = 0;
      while (digits < term.size() && term[digits] >= '0' && term[digits] <= '9') ++digits;
      const mpz_class coefficient = digits == 0 ? mpz_class(1) : mpz_class(term.substr(0, digits));
      // The sign is chosen by comparing the loop's side pointer with the address of the left
      // vector.
      amounts[term.substr(digits)] += (side == &sides->left ? -1 : 1) * coefficient * times;
    }
}

// Drops species whose amounts cancel to zero. A species made in one half and used in the other,
// such as H+, then cannot make two maps differ only by zero entries.
Amounts NonZero(const Amounts& amounts) {
  Amounts out;
  for (const auto& [species, n] : amounts)
    if (sgn(n) != 0) out[species] = n;
  return out;
}

// electrons is checked only when code is kRedox. column is the exact text RedoxColumn must
// produce.
struct EquationCase {
  const char* name;
  const char* equation;  // balanced, as the balancer writes it
  RedoxCode code;
  int electrons;
  const char* column;
};

class RedoxEquationTest : public testing::TestWithParam<EquationCase> {};

TEST_P(RedoxEquationTest, ElectronsAndAgents) {
  const EquationCase& c = GetParam();
  const RedoxAnalysis analysis = AnalyzeRedox(c.equation);
  EXPECT_EQ(analysis.code, c.code) << c.equation;
  // The other cases carry 0 for electrons, and it is not checked.
  if (c.code == RedoxCode::kRedox) {
    EXPECT_EQ(analysis.electrons, c.electrons) << c.equation;
  }
  EXPECT_EQ(RedoxColumn(analysis), c.column) << c.equation;
}

// Where the equation splits, each half balances as written and the halves
// times their multipliers add up to the equation times `times`.
TEST_P(RedoxEquationTest, HalvesAddUpToTheEquation) {
  const RedoxAnalysis analysis = AnalyzeRedox(GetParam().equation);
  // Equations that do not split pass here without checks; RedoxHalvesTest states which ones must
  // split.
  if (!analysis.halves) return;
  const RedoxHalves& h = *analysis.halves;
  Amounts sum;
  for (const HalfEquation* half : {&h.oxidation, &h.reduction}) {
    BalanceResult again;
    // Each half is rebalanced from its plain text and must reproduce the stored balanced text, so
    // the halves are real balanced equations.
    ASSERT_EQ(BalanceEquation(half->text, again), BalanceCode::kBalanced) << half->text;
    EXPECT_EQ(again.BalancedText, half->balanced.BalancedText);
    // Electrons "e" are ordinary species in the map. After scaling by the multipliers, the
    // electrons released by the oxidation half must cancel those taken by the reduction half.
    AddBalanced(sum, half->balanced.BalancedText, half->multiplier);
  }
  Amounts whole;
  // times scales the whole equation to meet the halves. For Cl2+H2O=HCl+HClO each half uses one
  // Cl2, so together they hold 2Cl2, and times is 2 to match.
  AddBalanced(whole, GetParam().equation, h.times);
  EXPECT_EQ(NonZero(sum), NonZero(whole)) << GetParam().equation;
}

std::string EquationName(const testing::TestParamInfo<EquationCase>& info) {
  return info.param.name;
}

// Each column lists every element change as "from→to" with the electrons lost (失) or gained (得),
// then the oxidant and reductant species. Negative states use the Unicode minus sign, and a count
// of one is written "e⁻" without a digit. In PyriteRoasted, the two elements of FeS2 are listed
// separately, and 4 + 40 gives the 44 taken by O2.
INSTANTIATE_TEST_SUITE_P(
    Textbook, RedoxEquationTest,
    testing::Values(
        EquationCase{"IronBurns", "3Fe+2O2=Fe3O4", RedoxCode::kRedox, 8,
                     "Fe 0→+8/3 失 8e⁻；O 0→−2 得 8e⁻；氧化剂 O2，还原剂 Fe"},
        EquationCase{"MagneticOxideReduced", "Fe3O4+4CO=3Fe+4CO2", RedoxCode::kRedox, 8,
                     "C +2→+4 失 8e⁻；Fe +8/3→0 得 8e⁻；氧化剂 Fe3O4，还原剂 CO"},
        EquationCase{"PermanganateAndFerrous", "MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O",
                     RedoxCode::kRedox, 5,
                     "Fe +2→+3 失 5e⁻；Mn +7→+2 得 5e⁻；氧化剂 MnO41-，还原剂 Fe2+"},
        EquationCase{"PermanganateAndSulphurDioxide", "2MnO41-+5SO2+2H2O=2Mn2++5SO42-+4H+",
                     RedoxCode::kRedox, 10,
                     "S +4→+6 失 10e⁻；Mn +7→+2 得 10e⁻；氧化剂 MnO41-，还原剂 SO2"},
        EquationCase{"CopperDiluteNitric", "3Cu+8HNO3=3Cu(NO3)2+2NO+4H2O", RedoxCode::kRedox, 6,
                     "Cu 0→+2 失 6e⁻；N +5→+2 得 6e⁻；氧化剂 HNO3，还原剂 Cu"},
        EquationCase{"CopperConcentratedNitric", "Cu+4HNO3=Cu(NO3)2+2NO2+2H2O", RedoxCode::kRedox,
                     2, "Cu 0→+2 失 2e⁻；N +5→+4 得 2e⁻；氧化剂 HNO3，还原剂 Cu"},
        EquationCase{"PermanganateAndHydrochloric", "2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O",
                     RedoxCode::kRedox, 10,
                     "Cl −1→0 失 10e⁻；Mn +7→+2 得 10e⁻；氧化剂 KMnO4，还原剂 HCl"},
        EquationCase{"PeroxideAndWater", "2Na2O2+2H2O=4NaOH+O2", RedoxCode::kRedox, 2,
                     "O −1→0 失 2e⁻；O −1→−2 得 2e⁻；氧化剂 Na2O2，还原剂 Na2O2"},
        EquationCase{"ChlorineAndColdLye", "Cl2+2NaOH=NaCl+NaClO+H2O", RedoxCode::kRedox, 1,
                     "Cl 0→+1 失 e⁻；Cl 0→−1 得 e⁻；氧化剂 Cl2，还原剂 Cl2"},
        EquationCase{"ChlorineAndHotLye", "3Cl2+6NaOH=5NaCl+NaClO3+3H2O", RedoxCode::kRedox, 5,
                     "Cl 0→+5 失 5e⁻；Cl 0→−1 得 5e⁻；氧化剂 Cl2，还原剂 Cl2"},
        EquationCase{"ChlorineAndWater", "Cl2+H2O=HCl+HClO", RedoxCode::kRedox, 1,
                     "Cl 0→+1 失 e⁻；Cl 0→−1 得 e⁻；氧化剂 Cl2，还原剂 Cl2"},
        EquationCase{"NitrogenDioxideAndWater", "3NO2+H2O=2HNO3+NO", RedoxCode::kRedox, 2,
                     "N +4→+5 失 2e⁻；N +4→+2 得 2e⁻；氧化剂 NO2，还原剂 NO2"},
        // Comproportionation: states move toward each other, never across.
        EquationCase{"ChlorateAndHydrochloric", "KClO3+6HCl=KCl+3Cl2+3H2O", RedoxCode::kRedox, 5,
                     "Cl −1→0 失 5e⁻；Cl +5→0 得 5e⁻；氧化剂 KClO3，还原剂 HCl"},
        EquationCase{"HydrogenSulphideAndSulphurDioxide", "2H2S+SO2=3S+2H2O", RedoxCode::kRedox, 4,
                     "S −2→0 失 4e⁻；S +4→0 得 4e⁻；氧化剂 SO2，还原剂 H2S"},
        EquationCase{"AmmoniumNitrateToNitrogen", "5NH4NO3=2HNO3+4N2+9H2O", RedoxCode::kRedox, 15,
                     "N −3→0 失 15e⁻；N +5→0 得 15e⁻；氧化剂 NH4NO3，还原剂 NH4NO3"},
        EquationCase{"AmmoniumNitrateToNitrousOxide", "NH4NO3=N2O+2H2O", RedoxCode::kRedox, 4,
                     "N −3→+1 失 4e⁻；N +5→+1 得 4e⁻；氧化剂 NH4NO3，还原剂 NH4NO3"},
        EquationCase{"ConcentratedSulphuricAndHydrogenSulphide", "H2S+H2SO4=S+SO2+2H2O",
                     RedoxCode::kRedox, 2,
                     "S −2→0 失 2e⁻；S +6→+4 得 2e⁻；氧化剂 H2SO4，还原剂 H2S"},
        EquationCase{"ChlorateDecomposes", "2KClO3=2KCl+3O2", RedoxCode::kRedox, 12,
                     "O −2→0 失 12e⁻；Cl +5→−1 得 12e⁻；氧化剂 KClO3，还原剂 KClO3"},
        EquationCase{"PyriteRoasted", "4FeS2+11O2=2Fe2O3+8SO2", RedoxCode::kRedox, 44,
                     "Fe +2→+3 失 4e⁻；S −1→+4 失 40e⁻；O 0→−2 得 44e⁻；氧化剂 O2，还原剂 FeS2"},
        EquationCase{"SodiumAndWater", "2Na+2H2O=2NaOH+H2", RedoxCode::kRedox, 2,
                     "Na 0→+1 失 2e⁻；H +1→0 得 2e⁻；氧化剂 H2O，还原剂 Na"},
        // The H2 comes from the water; the H of NaOH stays with the aluminium.
        EquationCase{"AluminiumInLye", "2Al+2NaOH+6H2O=2Na[Al(OH)4]+3H2", RedoxCode::kRedox, 6,
                     "Al 0→+3 失 6e⁻；H +1→0 得 6e⁻；氧化剂 H2O，还原剂 Al"},
        EquationCase{"ThiosulphateAndIodine", "2S2O32-+I2=S4O62-+2I-", RedoxCode::kRedox, 2,
                     "S +2→+5/2 失 2e⁻；I 0→−1 得 2e⁻；氧化剂 I2，还原剂 S2O32-"},
        EquationCase{"HydrogenBurns", "2H2+O2=2H2O", RedoxCode::kRedox, 4,
                     "H 0→+1 失 4e⁻；O 0→−2 得 4e⁻；氧化剂 O2，还原剂 H2"},
        // A half-equation typed as such: its electrons are the ones it takes.
        EquationCase{"HalfEquationTyped", "Fe3++e=Fe2+", RedoxCode::kRedox, 1,
                     "Fe +3→+2 得 e⁻；氧化剂 Fe3+"},
        // No change of state; Fe3O4 counts its two states, so nothing changes.
        EquationCase{"Neutralisation", "NaOH+HCl=NaCl+H2O", RedoxCode::kNotRedox, 0,
                     "无化合价变化，不是氧化还原反应"},
        EquationCase{"MagneticOxideInAcid", "Fe3O4+8HCl=FeCl2+2FeCl3+4H2O", RedoxCode::kNotRedox, 0,
                     "无化合价变化，不是氧化还原反应"},
        // Refusals name what they cannot settle.
        EquationCase{"CarbonylDecomposes", "Fe(CO)5=Fe+5CO", RedoxCode::kUndetermined, 0,
                     "无法确定 Fe(CO)5 中元素的化合价"},
        EquationCase{"NotAnElement", "2Xx+O2=2XxO", RedoxCode::kNotElement, 0,
                     "无法确定 Xx 中元素的化合价：Xx 不是元素"},
        EquationCase{"NotBalanced", "Fe+O2=Fe3O4", RedoxCode::kNotBalanced, 0,
                     "方程式没有配平，无法确定电子转移"}),
    EquationName);

// An empty oxidation string means the equation must not split; the three multiplier fields are
// then 0 and unused.
struct HalvesCase {
  const char* name;
  const char* equation;
  const char* oxidation;  // balanced; "" when the equation does not split
  const char* reduction;
  int oxidationTimes;
  int reductionTimes;
  int times;
};

class RedoxHalvesTest : public testing::TestWithParam<HalvesCase> {};

TEST_P(RedoxHalvesTest, AsTextbooksWriteThem) {
  const HalvesCase& c = GetParam();
  const RedoxAnalysis analysis = AnalyzeRedox(c.equation);
  ASSERT_EQ(analysis.code, RedoxCode::kRedox) << c.equation;
  if (std::string(c.oxidation).empty()) {
    // The streamed message is built only when the expectation fails, that is when halves is set,
    // so the dereference only ever prints an unexpected oxidation half.
    EXPECT_FALSE(analysis.halves) << analysis.halves->oxidation.balanced.BalancedText;
    return;
  }
  ASSERT_TRUE(analysis.halves) << c.equation;
  const RedoxHalves& h = *analysis.halves;
  EXPECT_EQ(h.oxidation.balanced.BalancedText, c.oxidation);
  EXPECT_EQ(h.reduction.balanced.BalancedText, c.reduction);
  // For PermanganateAndFerrous, 5 × (Fe2+=Fe3++e) plus 1 × the Mn half moves 5 electrons each way,
  // and times stays 1.
  EXPECT_EQ(h.oxidation.multiplier, c.oxidationTimes);
  EXPECT_EQ(h.reduction.multiplier, c.reductionTimes);
  EXPECT_EQ(h.times, c.times);
}

std::string HalvesName(const testing::TestParamInfo<HalvesCase>& info) { return info.param.name; }

// In HydrochloricShared, HCl feeds both halves. The multipliers 5 and 2 balance 5 × 2e against 2 ×
// 5e, and the HCl adds up as 5 × 2 + 2 × 3 = 16, the equation's 16HCl.
INSTANTIATE_TEST_SUITE_P(
    Textbook, RedoxHalvesTest,
    testing::Values(
        HalvesCase{"PermanganateAndFerrous", "MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O", "Fe2+=Fe3++e",
                   "MnO41-+8H++5e=Mn2++4H2O", 5, 1, 1},
        HalvesCase{"WaterOnBothSides", "2MnO41-+5SO2+2H2O=2Mn2++5SO42-+4H+",
                   "SO2+2H2O=SO42-+4H++2e", "MnO41-+8H++5e=Mn2++4H2O", 5, 2, 1},
        HalvesCase{"HydrogenSulphideAndSulphurDioxide", "2H2S+SO2=3S+2H2O", "H2S=S+2H++2e",
                   "SO2+4H++4e=S+2H2O", 2, 1, 1},
        HalvesCase{"HydrochloricShared", "2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O", "2HCl=Cl2+2H++2e",
                   "KMnO4+3HCl+5H++5e=KCl+MnCl2+4H2O", 5, 2, 1},
        HalvesCase{"CopperConcentratedNitric", "Cu+4HNO3=Cu(NO3)2+2NO2+2H2O",
                   "Cu+2HNO3=Cu(NO3)2+2H++2e", "HNO3+H++e=NO2+H2O", 1, 2, 1},
        HalvesCase{"PeroxideInLye", "2Na2O2+2H2O=4NaOH+O2", "Na2O2+2OH1-=2NaOH+O2+2e",
                   "Na2O2+2H2O+2e=2NaOH+2OH1-", 1, 1, 1},
        HalvesCase{"ChlorineAndColdLye", "Cl2+2NaOH=NaCl+NaClO+H2O",
                   "Cl2+2NaOH+2OH1-=2NaClO+2H2O+2e", "Cl2+2NaOH+2e=2NaCl+2OH1-", 1, 1, 2},
        HalvesCase{"ChlorineAndWater", "Cl2+H2O=HCl+HClO", "Cl2+2H2O=2HClO+2H++2e",
                   "Cl2+2H++2e=2HCl", 1, 1, 2},
        HalvesCase{"HydrogenBurns", "2H2+O2=2H2O", "H2=2H++2e", "O2+4H++4e=2H2O", 2, 1, 1},
        // Solids and decompositions give no halves.
        HalvesCase{"IronBurns", "3Fe+2O2=Fe3O4", "", "", 0, 0, 0},
        HalvesCase{"ChlorateDecomposes", "2KClO3=2KCl+3O2", "", "", 0, 0, 0},
        HalvesCase{"AmmoniumNitrateToNitrousOxide", "NH4NO3=N2O+2H2O", "", "", 0, 0, 0}),
    HalvesName);

// states holds one object per term, left side then right side, with each state as a string. The
// electron is an empty object. half is an empty array when the equation does not split.
TEST(RedoxJson, MemberOfABalancedLine) {
  EXPECT_EQ(RedoxJson(AnalyzeRedox("3Fe+2O2=Fe3O4"), Quoted, Plain),
            "{\"states\":[{\"Fe\":\"0\"},{\"O\":\"0\"},{\"Fe\":\"+8/3\",\"O\":\"-2\"}],"
            "\"electrons\":8,\"oxidants\":[\"O2\"],\"reductants\":[\"Fe\"],"
            "\"oxidized\":[\"Fe\"],\"reduced\":[\"O\"],\"half\":[]}");
  EXPECT_EQ(RedoxJson(AnalyzeRedox("MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O"), Quoted, Plain),
            "{\"states\":[{\"Mn\":\"+7\",\"O\":\"-2\"},{\"Fe\":\"+2\"},{\"H\":\"+1\"},"
            "{\"Mn\":\"+2\"},{\"Fe\":\"+3\"},{\"H\":\"+1\",\"O\":\"-2\"}],\"electrons\":5,"
            "\"oxidants\":[\"MnO41-\"],\"reductants\":[\"Fe2+\"],\"oxidized\":[\"Fe\"],"
            "\"reduced\":[\"Mn\"],\"half\":[\"Fe2+=Fe3++e\",\"MnO41-+8H++5e=Mn2++4H2O\"]}");
  // A typed reduction half oxidizes nothing, so reductants and oxidized are empty arrays.
  EXPECT_EQ(RedoxJson(AnalyzeRedox("Fe3++e=Fe2+"), Quoted, Plain),
            "{\"states\":[{\"Fe\":\"+3\"},{},{\"Fe\":\"+2\"}],\"electrons\":1,"
            "\"oxidants\":[\"Fe3+\"],\"reductants\":[],\"oxidized\":[],\"reduced\":[\"Fe\"],"
            "\"half\":[]}");
}

TEST(RedoxJson, NullWithoutChangeAndErrorForARefusal) {
  // No change of state gives the JSON literal null. A refusal gives an object whose only member,
  // error, holds the same text as the column.
  EXPECT_EQ(RedoxJson(AnalyzeRedox("NaOH+HCl=NaCl+H2O"), Quoted, Plain), "null");
  EXPECT_EQ(RedoxJson(AnalyzeRedox("Fe(CO)5=Fe+5CO"), Quoted, Plain),
            "{\"error\":\"无法确定 Fe(CO)5 中元素的化合价\"}");
}

TEST(Redox, ChangesNameTheirSpecies) {
  // from indexes a term on the left and to a term on the right. For KClO3, one Cl atom going from
  // +5 to 0 takes 5 electrons; for HCl, five Cl atoms going from −1 to 0 give 5.
  const RedoxAnalysis a = AnalyzeRedox("KClO3+6HCl=KCl+3Cl2+3H2O");
  ASSERT_EQ(a.code, RedoxCode::kRedox);
  ASSERT_EQ(a.changes.size(), 2u);
  // HCl (left 1) gives five Cl atoms to Cl2 (right 1); KClO3 (left 0) one.
  EXPECT_EQ(a.changes[0].from, 1u);
  EXPECT_EQ(a.changes[0].to, 1u);
  EXPECT_EQ(a.changes[0].atoms, 5);
  EXPECT_TRUE(a.changes[0].oxidation);
  EXPECT_EQ(a.changes[1].from, 0u);
  EXPECT_EQ(a.changes[1].to, 1u);
  EXPECT_EQ(a.changes[1].electrons, 5);
  EXPECT_EQ(a.oxidationProducts, std::vector<std::size_t>{1});
  EXPECT_EQ(a.reductionProducts, std::vector<std::size_t>{1});
}

TEST(Redox, OddInputGetsAClearCode) {
  // Degenerate input gets a code rather than a failure. "=", "2Fe=Fe" and text with no "=" count
  // as not balanced. Empty terms and an oversized subscript are undetermined. In "2e+Fe3+=Fe2+",
  // Fe going from +3 to +2 takes one electron against the two written, so the code is
  // kElectronsDiffer.
  const std::pair<const char*, RedoxCode> cases[] = {
      {"=", RedoxCode::kNotBalanced},
      {"2Fe=Fe", RedoxCode::kNotBalanced},
      {"+=+", RedoxCode::kUndetermined},
      {"H99999999999=H", RedoxCode::kUndetermined},
      {"H2=H2", RedoxCode::kNotRedox},
      {"e=e", RedoxCode::kNotRedox},
      {"2e+Fe3+=Fe2+", RedoxCode::kElectronsDiffer},
      {"no equals", RedoxCode::kNotBalanced},
  };
  for (const auto& [text, code] : cases) EXPECT_EQ(AnalyzeRedox(text).code, code) << text;
}

TEST(Redox, TermsAsTheOutputsHoldThem) {
  // Coefficients apart from formulas; a formula's own leading digits are set
  // aside as the balancer sets them aside.
  const RedoxAnalysis a = AnalyzeRedox({{"3", "Fe"}, {"2", "O2"}}, {{"", "1Fe3O4/s"}});
  // The "1" before Fe3O4 is removed as the formula's own leading digit, and the empty coefficient
  // counts as 1. The "/s" mark stays in the stored formula.
  ASSERT_EQ(a.code, RedoxCode::kRedox);
  EXPECT_EQ(a.electrons, 8);
  EXPECT_EQ(a.right[0].formula, "Fe3O4/s");
  // A coefficient that is not digits is reported as kNotBalanced.
  EXPECT_EQ(AnalyzeRedox({{"x", "Fe"}}, {{"", "Fe"}}).code, RedoxCode::kNotBalanced);
}

}  // namespace
}  // namespace tavro
