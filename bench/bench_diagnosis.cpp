// Speed of what the window computes after a failed balance: the diagnosis
// (with its search for the smallest balances) and the completion hint in the
// three media, for textbook failures and for a growing number of terms.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Balance.h"
#include "engine/Completion.h"
#include "engine/Diagnosis.h"
#include "engine/Explanation.h"
#include "engine/Masses.h"
#include "messages/BalanceMessages.h"

namespace {

const std::vector<std::pair<const char*, const char*>> kFailures{
    {"ElementsDiffer", "KMnO4+HCl=KCl+MnCl2+H2O"},
    {"NoSolution", "H2O+Fe3+=H2O2+Fe2+"},
    {"TwoBalances", "H2+O2=H2O+H2O2"},
    {"ThreeBalances", "C+CO2+O2=CO+C3O2"},
    {"IonicAcid", "MnO41-+Fe2+=Mn2++Fe3+"},
    {"IonicBase", "Cl2+IO31-=IO41-+Cl1-"},
};

// 800 ions on the left: past the balancer's bound, so refused, and the
// completion hints must be refused as quickly.
const std::string kManyIons = [] {
  std::string text = "Fe2+";
  for (int i = 1; i < 800; ++i) text += "+Fe2+";
  return text + "=Fe3+";
}();

void BM_ExplainFailure(benchmark::State& state, const std::string& text) {
  tavro::BalanceResult result;
  const tavro::BalanceCode code = tavro::BalanceEquation(text, result);
  for (auto _ : state)
    benchmark::DoNotOptimize(tavro::ExplainMessage(tavro::ExplainFailure(text, code)));
}

// Carbon and oxygen in ever more oxides: the solution space grows by one
// dimension per term, so the search for smallest balances grows fastest.
std::string Oxides(int terms) {
  std::string text = "C+O2=";
  for (int i = 1; i <= terms - 2; ++i) text += (i > 1 ? "+C" : "C") + std::to_string(i) + "O2";
  return text;
}

void BM_DiagnoseOxides(benchmark::State& state) {
  const std::string text = Oxides(static_cast<int>(state.range(0)));
  tavro::BalanceResult result;
  const tavro::BalanceCode code = tavro::BalanceEquation(text, result);
  for (auto _ : state) benchmark::DoNotOptimize(tavro::DiagnoseEquation(text, code));
}

// The diagnosis alone, and the completion in one medium alone, of a failed
// equation.
void BM_Diagnose(benchmark::State& state, const std::string& text) {
  tavro::BalanceResult result;
  const tavro::BalanceCode code = tavro::BalanceEquation(text, result);
  tavro::Diagnosis d;
  for (auto _ : state) benchmark::DoNotOptimize(d = tavro::DiagnoseEquation(text, code));
  state.SetLabel(std::string(tavro::ReasonName(d.reason)) + ", " + std::to_string(d.balanceCount) +
                 " smallest balances");
}

void BM_Complete(benchmark::State& state, const std::string& text) {
  tavro::Completion completion;
  for (auto _ : state)
    benchmark::DoNotOptimize(tavro::CompleteEquation(text, tavro::Medium::kAcidic, completion));
}

// Large solution spaces within the balancer's bounds: 14 to 40 terms.
const std::vector<std::pair<const char*, std::string>> kLarge{
    {"Ferrocyanide15Terms",
     "K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O+NO+NO2+SO2+CO+N2"},
    {"EightHydrocarbonsBurning", "CH4+C2H6+C3H8+C4H10+C2H4+C3H6+C2H2+C6H6+O2=CO2+H2O+CO+C"},
    {"IronNitric", "Fe+HNO3=Fe(NO3)3+Fe(NO3)2+NO+NO2+N2O+H2O"},
    // 20 carbon oxides on each side: every pair and triple across may balance.
    {"Oxides40Terms",
     [] {
       std::string text;
       for (int i = 1; i <= 20; ++i) text += (i > 1 ? "+C" : "C") + std::to_string(i) + "O";
       text += "=";
       for (int i = 1; i <= 20; ++i)
         text += (i > 1 ? "+C" : "C") + std::to_string(i) + "O" + std::to_string(i + 1);
       return text;
     }()},
    // 20 random compounds of C, H and O on each side.
    {"Random40Terms",
     [] {
       std::string text;
       unsigned seed = 40;
       auto next = [&seed] {
         seed = seed * 1103515245u + 12345u;
         return 1 + (seed >> 16) % 4;
       };
       for (int i = 0; i < 40; ++i) {
         if (i > 0) text += i == 20 ? "=" : "+";
         text += "C" + std::to_string(next()) + "H" + std::to_string(next()) + "O" +
                 std::to_string(next());
       }
       return text;
     }()},
    // 40 hydrocarbons and oxygen to carbon dioxide and water.
    {"Hydrocarbons40Terms",
     [] {
       std::string text;
       for (int i = 1; i <= 37; ++i)
         text += (i > 1 ? "+C" : "C") + std::to_string(i) + "H" + std::to_string(2 * i + 2);
       return text + "+O2=CO2+H2O";
     }()},
};

void BM_WeighEquation(benchmark::State& state) {
  const char* text =
      "10K4[Fe(CN)6]+122KMnO4+299H2SO4=162KHSO4+5Fe2(SO4)3+122MnSO4+60HNO3+60CO2+188H2O";
  tavro::EquationMasses masses;
  for (auto _ : state) benchmark::DoNotOptimize(tavro::WeighEquation(text, masses));
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& [name, text] : kFailures)
    benchmark::RegisterBenchmark((std::string("ExplainFailure/") + name).c_str(), BM_ExplainFailure,
                                 std::string(text))
        ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("ExplainFailure/ManyIons", BM_ExplainFailure, kManyIons)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("DiagnoseOxides", BM_DiagnoseOxides)
      ->DenseRange(4, 24, 4)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("WeighEquation", BM_WeighEquation)->Unit(benchmark::kMicrosecond);
  for (const auto& [name, text] : kFailures) {
    benchmark::RegisterBenchmark((std::string("Diagnose/") + name).c_str(), BM_Diagnose,
                                 std::string(text))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("CompleteInAcid/") + name).c_str(), BM_Complete,
                                 std::string(text))
        ->Unit(benchmark::kMicrosecond);
  }
  for (const auto& [name, text] : kLarge) {
    benchmark::RegisterBenchmark((std::string("ExplainFailure/") + name).c_str(), BM_ExplainFailure,
                                 text)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Diagnose/") + name).c_str(), BM_Diagnose, text)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
