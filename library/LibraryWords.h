#pragma once
// The shortcut-word lookup of the normalizer over a library tree, for the
// window program and the command line alike. It searches the tree directly
// and touches no window.

#include "library/LibraryTree.h"
#include "notation/WordLookup.h"

namespace tavro {

class LibraryWords final : public WordLookup {
 public:
  explicit LibraryWords(const LibraryTree& tree) : tree_(tree) {}
  std::optional<std::string> LookupWord(std::string_view word) const override {
    return tavro::LookupWord(tree_, word);
  }

 private:
  const LibraryTree& tree_;
};

}  // namespace tavro
