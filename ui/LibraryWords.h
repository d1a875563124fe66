#pragma once
// The shortcut-word lookup of the normalizer over the quick library. It
// searches the library model directly and touches no window, so expanding a
// word while typing or previewing never rewrites the entry dialog.

#include "notation/WordLookup.h"

namespace tavro {
class LibraryTree;
}

class LibraryWords final : public tavro::WordLookup {
 public:
  // Looks words up in `tree`, which must outlive this object; without a tree
  // no word is found.
  explicit LibraryWords(const tavro::LibraryTree* tree = nullptr) : tree_(tree) {}
  std::optional<std::string> LookupWord(std::string_view word) const override;

 private:
  const tavro::LibraryTree* tree_;
};
