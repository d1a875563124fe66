// Load, save and word lookup on a library of 100,110 entries: 10 top-level
// groups of 10 groups of 10 groups, each of those holding 99 data entries.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "library/LibraryFile.h"

namespace {

using namespace tavro;
namespace fs = std::filesystem;

// For example, ("entry", 7) gives "entry7".
std::string Numbered(const char* stem, int n) {
  std::string text = stem;
  text += std::to_string(n);
  return text;
}

// The top three levels make 10, 100 and 1,000 groups, and each of the 1,000 deepest groups holds
// 99 data entries. That gives 99,000 entries in all, and n runs from 0 to 98998.
LibraryTree MakeLibrary() {
  LibraryTree tree;
  int n = 0;
  for (int i = 0; i < 10; ++i) {
    LibraryEntry* g1 = tree.AddChild(nullptr, Numbered("group", i), MyData{"0", "top group", ""});
    for (int j = 0; j < 10; ++j) {
      LibraryEntry* g2 = tree.AddChild(g1, Numbered("sub", j), MyData{"0", "", ""});
      for (int k = 0; k < 10; ++k) {
        LibraryEntry* g3 = tree.AddChild(g2, Numbered("\xD7\xCA\xC1\xCF", k), MyData{"0", "", ""});
        for (int m = 0; m < 99; ++m, ++n) {
          // Each entry's word is "w" plus its running number, so the last entry added carries
          // "w98998".
          tree.AddChild(g3, Numbered("entry", n),
                        MyData{"Fe2(SO4)3+KOH=Fe(OH)3+K2SO4", Numbered("a remark with spaces ", n),
                               Numbered("w", n)});
        }
      }
    }
  }
  return tree;
}

struct Fixture {
  // The text is formatted once here and the file saved once, so the parse and load benchmarks read
  // what FormatLibrary and Save produce. A non-zero result from Save aborts the run.
  Fixture() : tree(MakeLibrary()) {
    FormatLibrary(tree, text);
    std::string pattern = (fs::temp_directory_path() / "tavro-bench-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX inside the buffer it is given, which is why it receives the
    // string's writable data.
    dir = ::mkdtemp(pattern.data());
    file = dir / "Tavro.qdb";
    if (LibraryFile(file).Save(tree)) std::abort();
  }
  // Removes the saved file along with its directory.
  ~Fixture() { fs::remove_all(dir); }
  LibraryTree tree;
  std::string text;
  fs::path dir, file;
};

Fixture& Shared() {
  // The fixture is built on the first call, before any timed loop, and every benchmark that uses
  // it shares that one instance.
  static Fixture fixture;
  return fixture;
}

void BM_ParseText(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    LibraryTree tree;
    ParseLibrary(f.text, tree);
    benchmark::DoNotOptimize(tree.First());
  }
  // Counting the bytes parsed lets the report show throughput.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.text.size()));
}
BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond);

// A damaged file of nameless entries under one group: each is named
// 未命名, 未命名2 ... in turn.
void BM_ParseNameless(benchmark::State& state) {
  // A top-level group line followed by range(0) entry lines with no names, for 4,000 and for
  // 100,000 entries.
  std::string text = "a 0 \"\" \\\r\n";
  for (int64_t i = 0; i < state.range(0); ++i) text += "- H2O \"\" \\\r\n";
  for (auto _ : state) {
    LibraryTree tree;
    ParseLibrary(text, tree);
    benchmark::DoNotOptimize(tree.First());
  }
}
BENCHMARK(BM_ParseNameless)->Arg(4000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadFile(benchmark::State& state) {
  Fixture& f = Shared();
  LibraryFile library(f.file);
  for (auto _ : state) {
    LibraryTree tree;
    LoadResult result = library.Load(tree);
    // An iteration is skipped if the load reports an error or any damage, so the timings only
    // cover clean loads.
    if (result.error || result.damage.Any()) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(tree.First());
  }
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);

void BM_FormatText(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    std::string text;
    FormatLibrary(f.tree, text);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_FormatText)->Unit(benchmark::kMillisecond);

// Includes the flush to disk and the rename.
void BM_SaveFile(benchmark::State& state) {
  Fixture& f = Shared();
  LibraryFile library(f.file);
  for (auto _ : state) {
    // Each iteration overwrites the same file with the same tree.
    if (library.Save(f.tree)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);

// A word that no entry carries: the lookup walks the whole tree.
void BM_LookupMissingWord(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(LookupWord(f.tree, "nowhere"));
}
BENCHMARK(BM_LookupMissingWord)->Unit(benchmark::kMicrosecond);

// The last entry's word: found at the end of the walk.
void BM_LookupLastWord(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(LookupWord(f.tree, "w98999"));
}
BENCHMARK(BM_LookupLastWord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
