// Normalizes and balances raw bytes the way the window does, with shortcut
// words whose texts the fuzzer chooses. Input: the equation, then pieces
// "word=text" separated by 0x01. Checks that nothing crashes, that a success
// writes a balance whose coefficients are positive, and that balancing the
// balanced text again gives the same texts.
#include <map>

#include "engine/Balance.h"
#include "notation/Normalize.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

class PieceWords : public tavro::WordLookup {
 public:
  explicit PieceWords(const std::vector<std::string>& pieces) {
    for (std::size_t i = 1; i < pieces.size(); ++i) {
      const std::size_t eq = pieces[i].find('=');
      if (eq == std::string::npos) continue;
      words_.emplace(pieces[i].substr(0, eq), pieces[i].substr(eq + 1));
    }
  }
  std::optional<std::string> LookupWord(std::string_view word) const override {
    const auto it = words_.find(std::string(word));
    if (it == words_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, std::string> words_;
};

bool AllPositive(const std::string& coefficients) {
  if (coefficients.empty()) return false;
  bool in_number = false;
  for (const char c : coefficients) {
    if (c == ' ') {
      if (!in_number) return false;
      in_number = false;
    } else if (c >= '0' && c <= '9') {
      if (!in_number && c == '0') return false;
      in_number = true;
    } else {
      return false;
    }
  }
  return in_number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> pieces = tavro::fuzz::SplitPieces(data, size);
  const PieceWords words(pieces);

  tavro::ConnectorState shown;
  tavro::ConnectorStateSink shown_sink(shown);
  (void)tavro::NormalizeEquation(pieces[0], tavro::kModeDisplay, &shown_sink, &words);

  tavro::ConnectorState state;
  tavro::ConnectorStateSink sink(state);
  const std::string text = tavro::NormalizeEquation(pieces[0], tavro::kModeBalance, &sink, &words);
  tavro::BalanceResult first;
  if (tavro::BalanceEquation(text, first) != tavro::kBalanced) return 0;
  FUZZ_CHECK(AllPositive(first.CoefficientText));

  // The balanced text is what the window puts back into the input field;
  // balancing it again must change nothing.
  const std::string again =
      tavro::NormalizeEquation(first.BalancedText, tavro::kModeBalance, nullptr, nullptr);
  tavro::BalanceResult second;
  FUZZ_CHECK(tavro::BalanceEquation(again, second) == tavro::kBalanced);
  FUZZ_CHECK(second.BalancedText == first.BalancedText);
  FUZZ_CHECK(second.CoefficientText == first.CoefficientText);
  return 0;
}
