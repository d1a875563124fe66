#pragma once
// Helpers of the fuzz targets: split a fuzzer's raw bytes into pieces, so one
// input can carry an equation and the texts a target needs beside it, and
// stop the run with the fuzzer's crash report when a property fails.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tavro::fuzz {

inline std::vector<std::string> SplitPieces(const std::uint8_t* data, std::size_t size,
                                            char separator = '\x01') {
  std::vector<std::string> pieces(1);
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == separator) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

[[noreturn]] inline void Fail(const char* property, int line) {
  std::fprintf(stderr, "property failed at line %d: %s\n", line, property);
  __builtin_trap();
}

}  // namespace tavro::fuzz

// Names the failed property on standard error before the crash report.
#define FUZZ_CHECK(property) \
  ((property) ? static_cast<void>(0) : ::tavro::fuzz::Fail(#property, __LINE__))
