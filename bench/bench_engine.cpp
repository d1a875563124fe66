// Balancing speed: textbook equations from raw text (normalization plus
// balance), and a scaling series of generated equations with 4 to 40 terms.
// Then the redox analysis of each balanced textbook equation (states,
// electrons, half-equations), as --redox and the window compute it.
// Each benchmark runs once with the automatic arithmetic (checked 64-bit,
// falling back to GMP) and once with GMP throughout, to show what the fast
// path is worth.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Balance.h"
#include "engine/Redox.h"
#include "engine/Solver.h"
#include "notation/Normalize.h"

namespace {

using tavro::Arithmetic;

const std::vector<std::pair<const char*, const char*>> kTextbook{
    {"Water", "H2+O2=H2O"},
    {"IronBurning", "Fe+O2=Fe3O4"},
    {"Methane", "CH4+O2=CO2+H2O"},
    {"Propane", "C3H8+O2=CO2+H2O"},
    {"Chlorate", "KClO3=KCl+O2"},
    {"PermanganateHeat", "KMnO4=K2MnO4+MnO2+O2"},
    {"CopperDiluteNitric", "Cu+HNO3=Cu(NO3)2+NO+H2O"},
    {"CopperConcNitric", "Cu+HNO3=Cu(NO3)2+NO2+H2O"},
    {"PermanganateHCl", "KMnO4+HCl=KCl+MnCl2+Cl2+H2O"},
    {"BlastFurnace", "Fe2O3+CO=Fe+CO2"},
    {"AluminiumAcid", "Al+H2SO4=Al2(SO4)3+H2"},
    {"Barium", "Na2SO4+BaCl2=BaSO4+NaCl"},
    {"Limestone", "CaCO3+HCl=CaCl2+H2O+CO2"},
    {"Ammonia", "NH3+O2=NO+H2O"},
    {"Glucose", "C6H12O6+O2=CO2+H2O"},
    {"ChlorineLab", "MnO2+HCl=MnCl2+Cl2+H2O"},
    {"IronIon", "Fe3++e=Fe2+"},
    {"PermanganateIon", "MnO41-+Fe2++H+=Mn2++Fe3++H2O"},
    {"Dichromate", "Cr2O72-+Fe2++H+=Cr3++Fe3++H2O"},
    {"Phosphorus", "Ca3(PO4)2+SiO2+C=CaSiO3+P4+CO"},
    {"Hydrate", "CuSO4.5H2O=CuSO4+H2O"},
    {"Ferrocyanide", "K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O"},
    {"Orpiment", "As2S3+HNO3+H2O=H3AsO4+H2SO4+NO"},
    {"HotChlorine", "Cl2+NaOH=NaCl+NaClO3+H2O"},
    {"Pyrite", "FeS2+O2=Fe2O3+SO2"},
    {"WhitePhosphorus", "P4+NaOH+H2O=PH3+NaH2PO2"},
    {"Oxalate", "KMnO4+H2C2O4+H2SO4=K2SO4+MnSO4+CO2+H2O"},
    {"CopperSulphide", "Cu2S+HNO3=Cu(NO3)2+H2SO4+NO+H2O"},
    {"Bicarbonate", "NaHCO3=Na2CO3+H2O+CO2"},
    {"ZincNitric", "Zn+HNO3=Zn(NO3)2+NH4NO3+H2O"},
};

const char* const kSymbols[] = {"H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na",
                                "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti",
                                "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As",
                                "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo"};

// A ring of `terms` (even) two-element terms: term j holds elements j and
// j+1 (mod terms) and stands on the left when j is even, on the right when
// odd. Its subscripts are chosen so that the coefficients a_j = 1, 2, 3, 1, 2,
// ... balance it: term j is E_j with subscript a_(j-1) and E_(j+1) with
// subscript a_(j+1). Each element ties two neighbouring coefficients, so the
// balance is unique.
std::string RingEquation(int terms, const char* const* symbols) {
  auto a = [&](int j) { return 1 + ((j % terms + terms) % terms) % 3; };
  auto part = [](const char* symbol, int count) {
    return std::string(symbol) + (count > 1 ? std::to_string(count) : "");
  };
  std::string left, right;
  for (int j = 0; j < terms; ++j) {
    std::string term = part(symbols[j], a(j - 1)) + part(symbols[(j + 1) % terms], a(j + 1));
    std::string& side = j % 2 == 0 ? left : right;
    side += (side.empty() ? "" : "+") + term;
  }
  return left + "=" + right;
}

// Normalizes and balances one text again and again, into the same strings,
// as tavro-balance does line after line.
void BalanceText(benchmark::State& state, const std::string& raw, Arithmetic arithmetic) {
  tavro::BalanceResult result;
  std::string text;
  for (auto _ : state) {
    tavro::NormalizeEquationInto(text, raw, tavro::NormalizeMode::kBalance, nullptr, nullptr);
    tavro::BalanceCode code = tavro::BalanceEquationWith(text, result, arithmetic);
    benchmark::DoNotOptimize(code);
    if (code != tavro::BalanceCode::kBalanced) {
      state.SkipWithError("does not balance");
      break;
    }
  }
  state.SetLabel(std::to_string(raw.size()) + " chars: " + result.CoefficientText);
}

// Counts that fill 10 digits, up to the largest count read (2147483647).
std::string BigCount(std::mt19937& rng) {
  return std::to_string(std::uniform_int_distribution<long>(1000000000L, 2147483647L)(rng));
}

// A symbol for element k: A..Z, then Aa..Zz.
std::string Symbol(int k) {
  std::string s(1, static_cast<char>('A' + k % 26));
  if (k >= 26) s += static_cast<char>('a' + (k / 26 - 1) % 26);
  return s;
}

// The hardest systems within the solver's bounds: `terms` terms, each holding
// `perTerm` of `independent` elements with 10-digit counts; then `copies`
// further elements whose counts repeat those of the first ones, so every one
// of them is a spare row that turns out to depend on the rows taken.
std::string DenseEquation(int terms, int independent, int copies, int perTerm) {
  std::mt19937 rng(20261213);
  std::vector<std::vector<std::string>> counts(terms, std::vector<std::string>(independent));
  for (int t = 0; t < terms; ++t) {
    const int local = t < terms / 2 ? t : t - terms / 2;
    for (int k = 0; k < perTerm; ++k) {
      const int e = k < 2 ? (2 * local + k) % independent : static_cast<int>(rng() % independent);
      counts[t][e] = BigCount(rng);
    }
  }
  std::string text;
  for (int t = 0; t < terms; ++t) {
    if (t > 0) text += t == terms / 2 ? "=" : "+";
    for (int e = 0; e < independent; ++e) {
      if (counts[t][e].empty()) continue;
      text += Symbol(e) + counts[t][e];
      if (e < copies) text += Symbol(independent + e) + counts[t][e];
    }
  }
  return text;
}

// The redox analysis of a balanced equation; the label gives the electrons
// moved and whether the equation split into half-equations.
void AnalyzeBalanced(benchmark::State& state, const std::string& raw) {
  const std::string text =
      tavro::NormalizeEquation(raw, tavro::NormalizeMode::kBalance, nullptr, nullptr);
  tavro::BalanceResult result;
  if (tavro::BalanceEquation(text, result) != tavro::BalanceCode::kBalanced) {
    state.SkipWithError("does not balance");
    return;
  }
  tavro::RedoxAnalysis analysis;
  for (auto _ : state) {
    analysis = tavro::AnalyzeRedox(result.BalancedText);
    benchmark::DoNotOptimize(analysis);
  }
  state.SetLabel(analysis.code == tavro::RedoxCode::kRedox
                     ? analysis.electrons.get_str() + " e" + (analysis.halves ? ", halves" : "")
                     : "code " + std::to_string(static_cast<int>(analysis.code)));
}

// Balances or refuses, whichever the text gives; the label says which.
void BalanceAny(benchmark::State& state, const std::string& raw) {
  tavro::BalanceResult result;
  tavro::BalanceCode code = tavro::BalanceCode::kBalanced;
  for (auto _ : state) {
    std::string text =
        tavro::NormalizeEquation(raw, tavro::NormalizeMode::kBalance, nullptr, nullptr);
    code = tavro::BalanceEquation(text, result);
    benchmark::DoNotOptimize(code);
  }
  state.SetLabel(std::to_string(raw.size()) + " chars, code " +
                 std::to_string(static_cast<int>(code)));
}

void RegisterLargeSystems() {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"LargestSystem/Dense40Terms", DenseEquation(40, 39, 0, 8)},
      {"LargestSystem/Dense40TermsSpares", DenseEquation(40, 38, 26, 8)},
      {"LargestSystem/Ring40", RingEquation(40, kSymbols)},
      {"LargestSystem/Refused41Terms", DenseEquation(41, 40, 0, 8)},
      {"LargestSystem/Refused400Terms", DenseEquation(400, 399, 0, 8)},
  };
  for (const auto& [name, raw] : cases) {
    benchmark::RegisterBenchmark(name.c_str(), [raw](benchmark::State& s) {
      BalanceAny(s, raw);
    })->Unit(benchmark::kMillisecond);
  }
}

void RegisterAll() {
  RegisterLargeSystems();
  for (const auto& [name, text] : kTextbook) {
    const std::string raw = text;
    benchmark::RegisterBenchmark(
        (std::string("Textbook/") + name).c_str(),
        [raw](benchmark::State& s) { BalanceText(s, raw, Arithmetic::kAuto); });
  }
  for (const auto& [name, text] : kTextbook) {
    const std::string raw = text;
    benchmark::RegisterBenchmark(
        (std::string("TextbookGmpOnly/") + name).c_str(),
        [raw](benchmark::State& s) { BalanceText(s, raw, Arithmetic::kBigOnly); });
  }
  for (const auto& [name, text] : kTextbook) {
    const std::string raw = text;
    benchmark::RegisterBenchmark((std::string("Redox/") + name).c_str(), [raw](
                                                                             benchmark::State& s) {
      AnalyzeBalanced(s, raw);
    })->Unit(benchmark::kMicrosecond);
  }
  for (int terms = 4; terms <= 40; terms += 2) {
    const std::string raw = RingEquation(terms, kSymbols);
    benchmark::RegisterBenchmark(
        ("Ring/" + std::to_string(terms)).c_str(),
        [raw](benchmark::State& s) { BalanceText(s, raw, Arithmetic::kAuto); });
    benchmark::RegisterBenchmark(
        ("RingGmpOnly/" + std::to_string(terms)).c_str(),
        [raw](benchmark::State& s) { BalanceText(s, raw, Arithmetic::kBigOnly); });
  }
  // The most terms a 99-character input holds in this shape: one-letter
  // symbols first, two-letter ones after.
  static const char* const kShortFirst[] = {
      "H",  "B",  "C",  "N",  "O",  "F",  "P",  "S",  "K",  "V",  "Y",  "I",  "W",  "U",
      "He", "Li", "Be", "Ne", "Na", "Mg", "Al", "Si", "Cl", "Ar", "Ca", "Sc", "Ti", "Cr"};
  int largest = 4;
  while (largest + 2 <= 28 && RingEquation(largest + 2, kShortFirst).size() <= 99) largest += 2;
  const std::string raw = RingEquation(largest, kShortFirst);
  benchmark::RegisterBenchmark(
      ("Largest99Chars/" + std::to_string(largest)).c_str(),
      [raw](benchmark::State& s) { BalanceText(s, raw, Arithmetic::kAuto); });
  benchmark::RegisterBenchmark(
      ("Largest99CharsGmpOnly/" + std::to_string(largest)).c_str(),
      [raw](benchmark::State& s) { BalanceText(s, raw, Arithmetic::kBigOnly); });
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
