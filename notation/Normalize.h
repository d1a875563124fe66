#pragma once
// The normalizer of the typed notation: fixes the case of element symbols,
// removes coefficients when balancing, takes a connector group ({2}{点燃})
// out of the text and expands shortcut words (\water\).

#include <string>
#include <string_view>
#include <vector>

#include "notation/ConnectorState.h"
#include "notation/WordLookup.h"

namespace tavro {

enum class NormalizeMode : int {
  kBalance = 0,  // coefficients at the start of every term are removed
  kDisplay = 1,  // coefficients stay
};

// Normalizes `input` (code page 936 bytes). A connector group writes its
// settings to `connector`; shortcut words are looked up in `words`. Either may
// be null: a group then sets nothing, a word then inserts nothing. The result
// is never cut: it is as long as the input and the expansions make it.
// A double-byte character (a lead byte 0x81-0xFE and its second byte) counts
// as one character: its second byte is never taken for a letter, "}" or "\",
// and a mark "/" followed by one copies both of its bytes.
//
// Bytes the notation has no use for (spaces, Chinese, other signs) are
// dropped as if they were not there: the case of a small letter and the
// electron "e" are decided by the input characters kept before and after it,
// so "fe + o2" reads as "fe+o2". A term starts at the start of the text and
// after each "+" or "=" (a mark's "/+" and "/=" included, since the splitter
// of engine/Balance.h splits there too, and the end of an inserted word text
// ending in one); in NormalizeMode::kBalance the digits that start a term are removed.
//
// When `unknown` is not null it receives the shortcut words that expanded to
// nothing because no entry carries them (every word when `words` is null),
// each once, in the order they stand in the text; a word in a part of the
// text that a malformed group or an unclosed word cuts off is not read.
[[nodiscard]] std::string NormalizeEquation(std::string_view input, NormalizeMode mode,
                                            ConnectorSink* connector, const WordLookup* words,
                                            std::vector<std::string>* unknown = nullptr);

// NormalizeEquation into `out`, whose room is used again: normalizing many
// texts one after another into the same string allocates only when a text is
// longer than any before it.
void NormalizeEquationInto(std::string& out, std::string_view input, NormalizeMode mode,
                           ConnectorSink* connector, const WordLookup* words,
                           std::vector<std::string>* unknown = nullptr);

}  // namespace tavro
