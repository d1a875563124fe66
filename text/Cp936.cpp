#include "Cp936.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace tavro {
namespace {

// One iconv conversion, whole text at once. `onInvalid` decides what happens
// with an input sequence iconv rejects: return false to fail the conversion,
// or append a replacement and return true to skip one input byte.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  template <typename OnInvalid>
  std::optional<std::string> Run(std::string_view in, OnInvalid onInvalid) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    std::vector<char> buf(in.size() * 4 + 16);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    while (inLeft > 0) {
      char* outPtr = buf.data();
      size_t outLeft = buf.size();
      size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buf.data(), buf.size() - outLeft);
      if (r != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: an invalid or unrepresentable sequence.
      if (!onInvalid(out)) return std::nullopt;
      ++inPtr;
      --inLeft;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::optional<std::string> Utf8ToCp936(std::string_view utf8) {
  Converter c("CP936", "UTF-8");
  return c.Run(utf8, [](std::string&) { return false; });
}

std::string Cp936ToUtf8(std::string_view cp936) {
  Converter c("UTF-8", "CP936");
  auto r = c.Run(cp936, [](std::string& out) {
    out += "\xEF\xBF\xBD";
    return true;
  });
  return r.value_or(std::string());
}

std::optional<std::size_t> Cp936Length(std::string_view utf8) {
  auto r = Utf8ToCp936(utf8);
  if (!r) return std::nullopt;
  return r->size();
}

}  // namespace tavro
