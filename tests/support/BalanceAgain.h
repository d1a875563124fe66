#pragma once
// The property that balancing a balanced result again gives the same texts,
// for the tests and the fuzz targets: the raw input is balanced as the
// balance command does it (normalized for balancing, then balanced), and when
// that succeeds its BalancedText is balanced the same way once more.
//
// It holds for every typed input. Shortcut words insert their data texts as
// stored, unnormalized, so with `words` it holds when every data text a word
// inserts passes KeepsBalanceAgain.

#include <string>
#include <string_view>

#include "engine/Balance.h"
#include "notation/Normalize.h"
#include "notation/WordLookup.h"
#include "text/Cp936.h"

namespace tavro {

struct BalanceAgainOutcome {
  BalanceCode first = BalanceCode::kNoEquals;   // the result of the first balance
  BalanceResult once;                           // its texts, when it balanced
  BalanceCode second = BalanceCode::kNoEquals;  // the result of balancing once.BalancedText
  BalanceResult twice;                          // its texts, when it balanced

  // True when the first balance failed, or the second balanced to the same
  // texts.
  bool Holds() const {
    return first != BalanceCode::kBalanced ||
           (second == BalanceCode::kBalanced && twice.BalancedText == once.BalancedText &&
            twice.CoefficientText == once.CoefficientText);
  }
};

// True for text the window or the command line can hand over, and the
// library can hold: code page 936 text that converts to Unicode and back
// unchanged (whole characters: a lone lead byte would pair with whatever
// follows it).
inline bool IsTypable(std::string_view text) {
  const auto back = Utf8ToCp936(Cp936ToUtf8(text));
  return back && *back == text;
}

// True for a data text that reads the same wherever a word inserts it:
// typable text that normalization leaves as it is, with no group or word in
// it ("{", "\\"), that neither begins nor ends with the electron "e" (beside
// an inserted letter it would read as a symbol) and does not end with the "/"
// of a mark (the character after the word would complete it).
inline bool KeepsBalanceAgain(std::string_view data) {
  return IsTypable(data) &&
         NormalizeEquation(data, NormalizeMode::kBalance, nullptr, nullptr) == data &&
         data.find_first_of("{\\") == std::string_view::npos &&
         (data.empty() || (data.front() != 'e' && data.back() != 'e' && data.back() != '/'));
}

inline BalanceAgainOutcome BalanceAgain(std::string_view raw, const WordLookup* words = nullptr) {
  BalanceAgainOutcome outcome;
  outcome.first = BalanceEquation(NormalizeEquation(raw, NormalizeMode::kBalance, nullptr, words),
                                  outcome.once);
  if (outcome.first != BalanceCode::kBalanced) return outcome;
  outcome.second = BalanceEquation(
      NormalizeEquation(outcome.once.BalancedText, NormalizeMode::kBalance, nullptr, words),
      outcome.twice);
  return outcome;
}

}  // namespace tavro
