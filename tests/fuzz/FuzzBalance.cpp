// Normalizes and balances raw bytes the way the window does, with shortcut
// words whose texts the fuzzer chooses. Input: the equation, then pieces
// "word=text" separated by 0x01. Checks that nothing crashes, that a success
// writes a balance whose coefficients are positive, and that balancing the
// balanced text again gives the same texts.
#include <map>

#include "engine/Balance.h"
#include "notation/Normalize.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/BalanceAgain.h"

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
    if (!tavro::KeepsBalanceAgain(it->second)) inserted_unstable_ = true;
    return it->second;
  }
  bool AllKeepBalanceAgain() const { return !inserted_unstable_; }

 private:
  std::map<std::string, std::string> words_;
  mutable bool inserted_unstable_ = false;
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
  (void)tavro::NormalizeEquation(pieces[0], tavro::NormalizeMode::kDisplay, &shown_sink, &words);

  const tavro::BalanceAgainOutcome outcome = tavro::BalanceAgain(pieces[0], &words);
  if (outcome.first != tavro::BalanceCode::kBalanced) return 0;
  FUZZ_CHECK(AllPositive(outcome.once.CoefficientText));
  // The balanced text is what the window puts back into the input field;
  // balancing it again changes nothing. That holds for text that can be typed
  // (whole code-page characters: a lone lead byte would pair with whatever
  // follows it once the bytes between are dropped) and inserted texts that
  // read the same wherever they stand.
  if (tavro::IsTypable(pieces[0]) && words.AllKeepBalanceAgain()) FUZZ_CHECK(outcome.Holds());
  return 0;
}
