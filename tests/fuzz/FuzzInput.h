#pragma once
// Splits a fuzzer's raw bytes into pieces at a separator byte, so one input can
// carry an equation and the texts a target needs beside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

// Stops the run with the fuzzer's crash report when a property fails.
[[noreturn]] inline void Fail() { __builtin_trap(); }

inline void Check(bool property) {
  if (!property) Fail();
}

}  // namespace tavro::fuzz
