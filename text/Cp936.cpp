#include "Cp936.h"

#include <iconv.h>

#include <algorithm>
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
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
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

// Each thread opens each direction once and keeps it: opening a conversion
// costs far more than converting a line.
Converter& ToCp936() {
  thread_local Converter c("CP936", "UTF-8");
  return c;
}
Converter& FromCp936() {
  thread_local Converter c("UTF-8", "CP936");
  return c;
}

// The code point of a sequence Utf8SequenceAt has found well-formed.
long CodePoint(std::string_view sequence) {
  const auto first = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return first;
  long value = first & (0x7F >> sequence.size());
  for (std::size_t k = 1; k < sequence.size(); ++k)
    value = (value << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
  return value;
}

}  // namespace

std::optional<std::string> Utf8ToCp936(std::string_view utf8) {
  // ASCII is the same in both.
  if (IsAscii(utf8)) return std::string(utf8);
  // The converter drops the tag characters U+E0000 to U+E007F (F3 A0 80 80
  // to F3 A0 81 BF) without a word, the only characters it loses so; the code
  // page has none of them, so they are refused like any other it lacks.
  if (utf8.find("\xF3\xA0\x80") != std::string_view::npos ||
      utf8.find("\xF3\xA0\x81") != std::string_view::npos)
    return std::nullopt;
  return ToCp936().Run(utf8, [](std::string&) { return false; });
}

std::string Utf8ToCp936Lossy(std::string_view utf8, bool* replaced) {
  if (replaced) *replaced = false;
  if (std::optional<std::string> whole = Utf8ToCp936(utf8)) return *whole;
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t length = Utf8SequenceAt(utf8, i);
    std::optional<std::string> one;
    if (length != 0) one = Utf8ToCp936(utf8.substr(i, length));
    if (one) {
      out += *one;
    } else {
      out += '?';
      if (replaced) *replaced = true;
    }
    i += std::max<std::size_t>(length, 1);
  }
  return out;
}

std::optional<Unconvertible> FirstUnconvertible(std::string_view utf8) {
  if (IsAscii(utf8)) return std::nullopt;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t length = Utf8SequenceAt(utf8, i);
    if (length == 0) return Unconvertible{i, std::string(utf8.substr(i, 1)), -1};
    const std::string_view character = utf8.substr(i, length);
    if (!Utf8ToCp936(character))
      return Unconvertible{i, std::string(character), CodePoint(character)};
    i += length;
  }
  return std::nullopt;
}

std::string Cp936ToUtf8(std::string_view cp936) {
  if (IsAscii(cp936)) return std::string(cp936);
  auto r = FromCp936().Run(cp936, [](std::string& out) {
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

std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

}  // namespace tavro
