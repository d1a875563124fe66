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

namespace {

std::string Same(std::string_view s) { return std::string(s); }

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
  for (auto _ : state) benchmark::DoNotOptimize(tavro::ExplainFailure(text, code, Same));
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
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
