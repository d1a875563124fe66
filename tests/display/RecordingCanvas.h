#pragma once
// A canvas that records every call in order and draws nothing, so the
// typesetting is checked against tables of expected calls.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/Canvas.h"
#include "text/Cp936.h"

namespace tavro {

class RecordingCanvas final : public Canvas {
 public:
  enum class Kind { kClear, kText, kBlock };

  struct Call {
    Kind kind = Kind::kClear;
    int x = 0;
    int y = 0;
    int pointSize = 0;  // kText only
    std::string text;   // kText only, code page 936 bytes
    int sourceX = 0;    // kBlock only

    friend bool operator==(const Call&, const Call&) = default;
  };

  // Pixel reads give `background`.
  explicit RecordingCanvas(QRgb background = qRgb(0xC0, 0xC0, 0xC0)) : background_(background) {}

  void Clear() override { calls_.push_back(Cleared()); }
  void PutText(int x, int y, int pointSize, std::string_view cp936) override {
    calls_.push_back(Text(x, y, pointSize, std::string(cp936)));
  }
  void CopyConnectorBlock(int sourceX, int x, int y) override {
    calls_.push_back(Block(sourceX, x, y));
  }
  QRgb Pixel(int, int) const override { return background_; }

  const std::vector<Call>& calls() const { return calls_; }

  static Call Text(int x, int y, int pointSize, std::string text) {
    return Call{Kind::kText, x, y, pointSize, std::move(text), 0};
  }
  static Call Block(int sourceX, int x, int y) { return Call{Kind::kBlock, x, y, 0, {}, sourceX}; }
  static Call Cleared() { return Call{}; }

 private:
  QRgb background_;
  std::vector<Call> calls_;
};

// Readable form of a recorded call, for test failure messages.
inline std::string Describe(const RecordingCanvas::Call& call) {
  using Kind = RecordingCanvas::Kind;
  switch (call.kind) {
    case Kind::kClear:
      return "clear";
    case Kind::kText:
      return "text \"" + Cp936ToUtf8(call.text) + "\" size " + std::to_string(call.pointSize) +
             " at (" + std::to_string(call.x) + ", " + std::to_string(call.y) + ")";
    case Kind::kBlock:
      return "block from x " + std::to_string(call.sourceX) + " to (" + std::to_string(call.x) +
             ", " + std::to_string(call.y) + ")";
  }
  return "?";
}

}  // namespace tavro
