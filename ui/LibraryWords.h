#pragma once
// The shortcut-word lookup of the normalizer over the quick library. It
// searches the library tree directly and touches no window, so expanding a
// word while typing or previewing never rewrites the entry dialog.

#include "library/LibraryTree.h"
#include "notation/WordLookup.h"

class LibraryWords final : public tavro::WordLookup {
 public:
  explicit LibraryWords(const tavro::LibraryTree& tree) : tree_(tree) {}
  std::optional<std::string> LookupWord(std::string_view word) const override;

 private:
  const tavro::LibraryTree& tree_;
};
