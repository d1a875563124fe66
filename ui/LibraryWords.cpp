/*
 * Resolves each shortcut word by delegating to tavro::LookupWord over tree_.
 */
#include "ui/LibraryWords.h"

std::optional<std::string> LibraryWords::LookupWord(std::string_view word) const {
  return tavro::LookupWord(tree_, word);
}
