#pragma once
// Helpers shared by the display tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingCanvas.h"
#include "text/Cp936.h"

namespace tavro {

using Call = RecordingCanvas::Call;

// A text call with UTF-8 text, converted to the code page 936 bytes the
// drawing passes.
inline Call T(int x, int y, int size, const std::string& utf8) {
  return RecordingCanvas::Text(x, y, size, Utf8ToCp936(utf8).value());
}
inline Call B(int sourceX, int x, int y) { return RecordingCanvas::Block(sourceX, x, y); }

inline std::string Listing(const std::vector<Call>& calls) {
  std::string out;
  for (const Call& c : calls) out += "  " + Describe(c) + "\n";
  return out;
}

inline void ExpectCalls(const std::vector<Call>& actual, const std::vector<Call>& expected) {
  EXPECT_EQ(actual, expected) << "drawn:\n"
                              << Listing(actual) << "expected:\n"
                              << Listing(expected);
}

}  // namespace tavro
