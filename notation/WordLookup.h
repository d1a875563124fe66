#pragma once
// Expansion of shortcut words (\water\) during normalization.

#include <optional>
#include <string>
#include <string_view>

namespace tavro {

class WordLookup {
 public:
  virtual ~WordLookup() = default;
  // The data text of the first data entry whose shortcut word is `word`
  // (code page 936 bytes), or nothing when no entry carries it.
  virtual std::optional<std::string> LookupWord(std::string_view word) const = 0;
};

}  // namespace tavro
