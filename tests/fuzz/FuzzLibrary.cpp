// The library reader on arbitrary file contents. Whatever it loads, damaged or
// not, can be written back; what is written reads back cleanly to the same
// text (save -> load -> save is stable).
#include "library/LibraryText.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  tavro::LibraryTree tree;
  const tavro::LibraryDamage damage = tavro::ParseLibrary(bytes, tree);

  std::string saved;
  FUZZ_CHECK(tavro::FormatLibrary(tree, saved) == nullptr);

  tavro::LibraryTree reread;
  const tavro::LibraryDamage reread_damage = tavro::ParseLibrary(saved, reread);
  FUZZ_CHECK(!reread_damage.Broken());
  if (reread_damage.utf8) {
    // Bytes valid in neither encoding are kept as they are; once the damaged
    // parts around them are dropped, what is left may be UTF-8 and is read as
    // such next time. Text that was valid in either encoding never changes so.
    FUZZ_CHECK(!damage.utf8 && !tavro::IsCp936Text(bytes) && !tavro::IsUtf8Text(bytes));
    return 0;
  }

  std::string saved_again;
  FUZZ_CHECK(tavro::FormatLibrary(reread, saved_again) == nullptr);
  FUZZ_CHECK(saved_again == saved);
  return 0;
}
