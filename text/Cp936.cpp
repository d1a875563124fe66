#include "Cp936.h"

#include <array>
#include <cstdint>

namespace tavro {
namespace {

#include "text/Cp936Table.inc"

constexpr unsigned kTrailCount = kPairTrailLast - kPairTrailFirst + 1;

// The code point of the pair lead, trail, 0 when it is no character.
char32_t PairCodePoint(unsigned lead, unsigned trail) {
  if (lead < kPairLeadFirst || lead > kPairLeadLast || trail < kPairTrailFirst ||
      trail > kPairTrailLast)
    return 0;
  return kPairs[(lead - kPairLeadFirst) * kTrailCount + (trail - kPairTrailFirst)];
}

// Code page 936 bytes of every code point below U+10000 (a single byte in the
// low eight bits, a pair as lead << 8 | trail), 0 where the code page has none;
// no code point above takes part. Built once from the decoding tables.
using EncodeTable = std::array<std::uint16_t, 0x10000>;
EncodeTable BuildEncodeTable() {
  EncodeTable table{};
  for (unsigned b = 0x80; b <= 0xFF; ++b)
    if (const char32_t cp = kSingleByte[b - 0x80]; cp != 0 && table[cp] == 0)
      table[cp] = static_cast<std::uint16_t>(b);
  for (unsigned lead = kPairLeadFirst; lead <= kPairLeadLast; ++lead)
    for (unsigned trail = kPairTrailFirst; trail <= kPairTrailLast; ++trail)
      if (const char32_t cp = PairCodePoint(lead, trail); cp != 0 && table[cp] == 0)
        table[cp] = static_cast<std::uint16_t>(lead << 8 | trail);
  for (const EncodeException& e : kEncodeExceptions)
    if (e.codePoint >= 0x80) table[e.codePoint] = e.bytes;
  return table;
}

const EncodeTable& Encoding() {
  static const EncodeTable table = BuildEncodeTable();
  return table;
}

// Writes code point `cp` as code page 936 at `out` and returns the end, or
// nullptr when the code page lacks it. Never more bytes than its UTF-8 form.
char* PutCp936(long cp, const EncodeTable& table, char* out) {
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
    return out;
  }
  if (cp > 0xFFFF) return nullptr;
  const std::uint16_t bytes = table[static_cast<std::size_t>(cp)];
  if (bytes == 0) return nullptr;
  if (bytes > 0xFF) *out++ = static_cast<char>(bytes >> 8);
  *out++ = static_cast<char>(bytes & 0xFF);
  return out;
}

// Writes code point `cp` (below U+10000) as UTF-8 at `out`; returns the end.
char* PutUtf8(char32_t cp, char* out) {
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | cp >> 6);
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | cp >> 12);
    *out++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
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
  const EncodeTable& table = Encoding();
  std::string out(utf8.size(), '\0');
  char* end = out.data();
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      *end++ = utf8[i++];
      continue;
    }
    const std::size_t length = Utf8SequenceAt(utf8, i);
    if (length == 0) return std::nullopt;
    end = PutCp936(CodePoint(utf8.substr(i, length)), table, end);
    if (!end) return std::nullopt;
    i += length;
  }
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

std::string Utf8ToCp936Lossy(std::string_view utf8, bool* replaced) {
  if (replaced) *replaced = false;
  const EncodeTable& table = Encoding();
  // A '?' stands for one byte or a whole sequence, so the result is never longer.
  std::string out(utf8.size(), '\0');
  char* end = out.data();
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t length = Utf8SequenceAt(utf8, i);
    char* next = length == 0 ? nullptr : PutCp936(CodePoint(utf8.substr(i, length)), table, end);
    if (next) {
      end = next;
    } else {
      *end++ = '?';
      if (replaced) *replaced = true;
    }
    i += length == 0 ? 1 : length;
  }
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

std::optional<Unconvertible> FirstUnconvertible(std::string_view utf8) {
  if (IsAscii(utf8)) return std::nullopt;
  const EncodeTable& table = Encoding();
  char scratch[2];
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t length = Utf8SequenceAt(utf8, i);
    if (length == 0) return Unconvertible{i, std::string(utf8.substr(i, 1)), -1};
    const std::string_view character = utf8.substr(i, length);
    if (!PutCp936(CodePoint(character), table, scratch))
      return Unconvertible{i, std::string(character), CodePoint(character)};
    i += length;
  }
  return std::nullopt;
}

std::string Cp936ToUtf8(std::string_view cp936) {
  if (IsAscii(cp936)) return std::string(cp936);
  // At most three bytes of UTF-8 for each byte (U+FFFD for a stray one).
  std::string out(cp936.size() * 3, '\0');
  char* end = out.data();
  std::size_t i = 0;
  while (i < cp936.size()) {
    const auto b = static_cast<unsigned char>(cp936[i]);
    if (b < 0x80) {
      *end++ = static_cast<char>(b);
      ++i;
    } else if (const char32_t single = kSingleByte[b - 0x80]; single != 0) {
      end = PutUtf8(single, end);
      ++i;
    } else if (const char32_t pair =
                   i + 1 < cp936.size() ? PairCodePoint(b, static_cast<unsigned char>(cp936[i + 1]))
                                        : 0;
               pair != 0) {
      end = PutUtf8(pair, end);
      i += 2;
    } else {
      // Not code page 936 (a lone lead byte, a pair the code page leaves
      // empty): U+FFFD for this byte, and the next byte is read afresh.
      end = PutUtf8(0xFFFD, end);
      ++i;
    }
  }
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

std::optional<std::size_t> Cp936Length(std::string_view utf8) {
  auto r = Utf8ToCp936(utf8);
  if (!r) return std::nullopt;
  return r->size();
}

}  // namespace tavro
