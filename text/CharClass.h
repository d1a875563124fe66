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

// The one walk of a code page 936 text: calls `visit(position, length)` for
// each character in order, where a double-byte character (DoubleByteAt) is one
// character of two bytes and every other byte, a byte of 0x80 or above that
// begins no double-byte character included, is one character of one byte.
template <class Visit>
constexpr void ForEachCharacter(std::string_view s, Visit&& visit) {
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t length = DoubleByteAt(s, i) ? 2 : 1;
    visit(i, length);
    i += length;
  }
}

// Byte length of the character that begins at s[at]: 2 for a double-byte
// character, else 1 (the walk of ForEachCharacter, from `at`).
constexpr std::size_t CharLength(std::string_view s, std::size_t at) {
  return DoubleByteAt(s, at) ? 2 : 1;
}

// True when every byte of `s` is ASCII (below 0x80): such a text needs no
// conversion to be shown.
constexpr bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// True when `s` holds the ASCII character `c` as a character of its own, not
// as the second byte of a double-byte character.
constexpr bool HasCharacter(std::string_view s, char c) {
  bool found = false;
  ForEachCharacter(s, [&](std::size_t i, std::size_t length) {
    if (length == 1 && s[i] == c) found = true;
  });
  return found;
}

// For every byte of `s`: true when it is the second byte of a double-byte
// character.
inline std::vector<bool> MarkTrailBytes(std::string_view s) {
  std::vector<bool> trail(s.size(), false);
  ForEachCharacter(s, [&](std::size_t i, std::size_t length) {
    if (length == 2) trail[i + 1] = true;
  });
  return trail;
}

}  // namespace tavro
