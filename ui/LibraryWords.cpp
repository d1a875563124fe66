#include "ui/LibraryWords.h"

#include "library/LibraryTree.h"

std::optional<std::string> LibraryWords::LookupWord(std::string_view word) const {
  if (tree_ == nullptr) return std::nullopt;
  return tavro::LookupWord(*tree_, word);
}
