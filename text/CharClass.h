#pragma once
// The character classes every part of the notation uses, over code page 936
// bytes: letters are the ASCII letters, digits the ASCII digits, and a byte of
// 0x80 or above belongs to no class. A double-byte character is a lead byte
// 0x81-0xFE followed by a second byte 0x40-0xFE other than 0x7F; that second
// byte may have the value of an ASCII letter, digit or sign, yet it belongs to
// its character and is never read as one.

#include <cstddef>
#include <string_view>
#include <vector>

namespace tavro {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
constexpr bool IsSign(char c) { return c == '+' || c == '-'; }

// The whitespace bytes: space, tab, line feed, vertical tab, form feed and
// carriage return. All lie below 0x40, so none is ever the second byte of a
// double-byte character.
constexpr bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr bool IsDoubleByteLead(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x81 && b <= 0xFE;
}
constexpr bool IsDoubleByteTrail(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// True when a double-byte character begins at `i`: a lead byte there and a
// second byte after it. Callers scanning left to right step over both bytes.
constexpr bool DoubleByteAt(std::string_view s, std::size_t i) {
  return i + 1 < s.size() && IsDoubleByteLead(s[i]) && IsDoubleByteTrail(s[i + 1]);
}

// True when `s` holds the ASCII character `c` as a character of its own, not
// as the second byte of a double-byte character.
constexpr bool HasCharacter(std::string_view s, char c) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (DoubleByteAt(s, i))
      ++i;
    else if (s[i] == c)
      return true;
  }
  return false;
}

// For every byte of `s`: true when it is the second byte of a double-byte
// character, scanning from the start.
inline std::vector<bool> MarkTrailBytes(std::string_view s) {
  std::vector<bool> trail(s.size(), false);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (DoubleByteAt(s, i)) trail[++i] = true;
  }
  return trail;
}

}  // namespace tavro
