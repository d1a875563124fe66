// The library reader on arbitrary file contents. Whatever it loads, damaged or
// not, can be written back; what is written reads back cleanly to the same
// text (save -> load -> save is stable).
#include "library/LibraryFile.h"
#include "tests/fuzz/FuzzInput.h"

using tavro::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  tavro::LibraryTree tree;
  std::string damage;
  tavro::ParseLibrary(bytes, tree, &damage);

  std::string saved;
  Check(tavro::FormatLibrary(tree, saved) == nullptr);

  tavro::LibraryTree reread;
  std::string reread_damage;
  tavro::ParseLibrary(saved, reread, &reread_damage);
  Check(reread_damage.empty());

  std::string saved_again;
  Check(tavro::FormatLibrary(reread, saved_again) == nullptr);
  Check(saved_again == saved);
  return 0;
}
