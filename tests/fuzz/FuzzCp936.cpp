// The code-page conversions on arbitrary bytes: no crash, the results are
// consistent with each other (a refusal and the character it names), and
// text that converts one way converts back.
#include "tests/fuzz/FuzzInput.h"
#include "text/Cp936.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Read as UTF-8: text the code page can hold comes back unchanged, and its
  // length is the length Cp936Length predicts.
  const auto cp936 = tavro::Utf8ToCp936(bytes);
  const auto length = tavro::Cp936Length(bytes);
  FUZZ_CHECK(cp936.has_value() == length.has_value());
  // The character a refusal names exists exactly when the text is refused.
  FUZZ_CHECK(tavro::FirstUnconvertible(bytes).has_value() == !cp936.has_value());
  if (cp936) {
    FUZZ_CHECK(*length == cp936->size());
    FUZZ_CHECK(tavro::Cp936ToUtf8(*cp936) == bytes);
  }

  // Read as code page 936: the result is always UTF-8 that converts back;
  // valid code page text survives the round trip byte for byte.
  const std::string utf8 = tavro::Cp936ToUtf8(bytes);
  const auto back = tavro::Utf8ToCp936(utf8);
  if (utf8.find("\xEF\xBF\xBD") == std::string::npos) {
    FUZZ_CHECK(back.has_value() && *back == bytes);
  }
  return 0;
}
