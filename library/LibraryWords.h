#pragma once
// The shortcut-word lookup of the normalizer over a library tree, for the
// window program and the command line alike. It searches the tree directly
// and touches no window.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// The most bytes the shortcut words of one equation may expand to: far more
// than any equation needs, and little enough that balancing it cannot
// exhaust the memory (each byte of expanded text costs the balance about a
// dozen).
inline constexpr std::size_t kMaxExpansionBytes = std::size_t{16} << 20;

// A lookup through another that stops once the words looked up have given
// `budget` bytes in all (every use of a word counts): each further word
// expands to nothing and Exceeded() becomes true, so that the caller refuses
// the equation rather than balance a text that lost words. One object per
// equation.
class BoundedWords final : public WordLookup {
 public:
  BoundedWords(const WordLookup& words, std::size_t budget) : words_(words), left_(budget) {}
  std::optional<std::string> LookupWord(std::string_view word) const override {
    if (exceeded_) return std::string();
    std::optional<std::string> data = words_.LookupWord(word);
    if (data && data->size() > left_) {
      exceeded_ = true;
      return std::string();
    }
    if (data) left_ -= data->size();
    return data;
  }
  bool Exceeded() const { return exceeded_; }

 private:
  const WordLookup& words_;
  mutable std::size_t left_;
  mutable bool exceeded_ = false;
};

}  // namespace tavro
