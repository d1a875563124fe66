#pragma once
// The shortcut-word lookup of the normalizer over the quick library. It
// searches the library model directly and touches no window, so expanding a
// word while typing or previewing never rewrites the entry dialog.

#include "notation/WordLookup.h"

class LibraryWords final : public tavro::WordLookup {
 public:
  std::optional<std::string> LookupWord(std::string_view word) const override;
};
