#include "ui/LibraryWords.h"

std::optional<std::string> LibraryWords::LookupWord(std::string_view) const { return std::nullopt; }
