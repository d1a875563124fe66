#pragma once
// Conversion between UTF-8 and code page 936 (GBK, a superset of GB2312).
//
// The core keeps every text as code page 936 bytes, exactly as the notation,
// the renderer and the library file count them: an ASCII character is one
// byte, a Chinese character two bytes whose first byte is 0x80 or above.
// Only the boundaries (windows, command line) convert.

#include <optional>
#include <string>
#include <string_view>

#include "text/CharClass.h"

namespace tavro {

// UTF-8 to code page 936. Returns nothing when the input is not valid UTF-8
// or holds a character that code page 936 cannot represent (an emoji, say):
// such text is refused, never silently changed.
std::optional<std::string> Utf8ToCp936(std::string_view utf8);

// The same, character by character where the whole does not convert: a
// character the code page lacks, or a byte that is not UTF-8, becomes '?'
// (and `replaced`, when given, is set).
std::string Utf8ToCp936Lossy(std::string_view utf8, bool* replaced = nullptr);

// The first character of a UTF-8 text that Utf8ToCp936 cannot take: where it
// begins, its bytes, and its code point, or -1 when the bytes are not UTF-8
// (then `bytes` is the one byte that begins no valid sequence).
struct Unconvertible {
  std::size_t offset = 0;
  std::string bytes;
  long codePoint = -1;
};

// Nothing when Utf8ToCp936 takes the whole text, else its first refused
// character.
std::optional<Unconvertible> FirstUnconvertible(std::string_view utf8);

// Code page 936 to UTF-8. A byte sequence that is not valid code page 936
// (a lone lead byte at the end, say) becomes U+FFFD for that byte, so the
// result is always valid UTF-8 and nothing is dropped silently.
std::string Cp936ToUtf8(std::string_view cp936);

// Cp936ToUtf8 appended to `out` (a string, or anything that appends string
// views with +=); ASCII, the same in both, is copied as it is.
template <class Out>
void AppendCp936AsUtf8(Out& out, std::string_view cp936) {
  if (IsAscii(cp936))
    out += cp936;
  else
    out += Cp936ToUtf8(cp936);
}

// The length of the well-formed UTF-8 sequence at `text[i]`, 0 when none
// begins there (a stray continuation byte, a cut or overlong sequence, a
// surrogate, a code point past U+10FFFF). Inline: the JSON writer asks it of
// every character above ASCII.
inline std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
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

// Number of bytes the UTF-8 text takes in code page 936, or nothing when it
// cannot be represented there.
std::optional<std::size_t> Cp936Length(std::string_view utf8);

}  // namespace tavro
