// The library reader on arbitrary file contents. Whatever it loads, damaged or
// not, can be written back, and saving settles: the saved text reads back
// without damage and saves to itself.
#include "library/LibraryText.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// Reads `text` and writes the tree back into `saved`.
tavro::LibraryDamage Resave(std::string_view text, std::string& saved) {
  tavro::LibraryTree tree;
  const tavro::LibraryDamage damage = tavro::ParseLibrary(text, tree);
  FUZZ_CHECK(tavro::FormatLibrary(tree, saved) == nullptr);
  return damage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string saved;
  Resave(bytes, saved);
  // Raw bytes of a damaged file may, once the damage around them is dropped,
  // read as UTF-8 text (or begin with a byte-order mark); the next read
  // converts them to code page 936, and from then on the text is stable.
  for (int round = 0; round < 2; ++round) {
    std::string again;
    const tavro::LibraryDamage damage = Resave(saved, again);
    if (!damage.Any()) {
      FUZZ_CHECK(again == saved);
      return 0;
    }
    FUZZ_CHECK(damage.utf8);
    saved = std::move(again);
  }
  std::string again;
  FUZZ_CHECK(!Resave(saved, again).Any());
  FUZZ_CHECK(again == saved);
  return 0;
}
