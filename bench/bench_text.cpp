// Speed of the code page 936 conversion at the boundaries: a library entry's
// fields (Chinese with formulas), a short ASCII formula, a long text, and the
// character-by-character paths taken when a text does not convert whole.

#include <benchmark/benchmark.h>

#include <string>

#include "text/Cp936.h"

namespace {

const std::string kEntry = "高锰酸钾与浓盐酸反应制氯气 2KMnO4+16HCl=2KCl+2MnCl2+5Cl2↑+8H2O 加热 ℃";
const std::string kFormula = "KMnO4+HCl=KCl+MnCl2+Cl2+H2O";

std::string LongText() {
  std::string text;
  while (text.size() < 64 * 1024) text += kEntry;
  return text;
}

void Utf8ToCp936Entry(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tavro::Utf8ToCp936(kEntry));
}
BENCHMARK(Utf8ToCp936Entry);

void Utf8ToCp936Ascii(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tavro::Utf8ToCp936(kFormula));
}
BENCHMARK(Utf8ToCp936Ascii);

void Cp936ToUtf8Entry(benchmark::State& state) {
  const std::string bytes = *tavro::Utf8ToCp936(kEntry);
  for (auto _ : state) benchmark::DoNotOptimize(tavro::Cp936ToUtf8(bytes));
}
BENCHMARK(Cp936ToUtf8Entry);

void RoundTrip64KiB(benchmark::State& state) {
  const std::string text = LongText();
  for (auto _ : state) benchmark::DoNotOptimize(tavro::Cp936ToUtf8(*tavro::Utf8ToCp936(text)));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(RoundTrip64KiB);

// An emoji at the end: the whole is refused, then each character is tried.
void LossyWithEmoji(benchmark::State& state) {
  const std::string text = kEntry + "\xF0\x9F\x98\x80";
  for (auto _ : state) benchmark::DoNotOptimize(tavro::Utf8ToCp936Lossy(text));
}
BENCHMARK(LossyWithEmoji);

void FirstUnconvertibleAtEnd(benchmark::State& state) {
  const std::string text = kEntry + "\xF0\x9F\x98\x80";
  for (auto _ : state) benchmark::DoNotOptimize(tavro::FirstUnconvertible(text));
}
BENCHMARK(FirstUnconvertibleAtEnd);

}  // namespace

BENCHMARK_MAIN();
