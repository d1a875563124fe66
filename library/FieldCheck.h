#pragma once
// What each field of a library entry may hold. One check per field, asked by
// every place that takes such a text: the entry dialog's typing validators and
// its OK, renaming in place, the library window's remark field, the tree
// model and the file writer. Texts are code page 936 bytes, checked character
// by character: the second byte of a double-byte character is never taken for
// an ASCII character.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavro {

class LibraryEntry;

// The four texts of an entry: its name and the three fields of its record.
enum class EntryField { kName, kData, kMemo, kWord };

// Why a text cannot be stored in a field.
enum class TextFault {
  kNone,
  kEmpty,          // name or Data empty: the token would be missing from the file
  kWhitespace,     // name, Data or Word holds a space, tab, CR, LF, VT or FF
  kLeadingDash,    // a name beginning with '-' would read back one level deeper
  kDoubleQuote,    // a Memo with '"' would end early
  kBackslash,      // a Word with '\' could never be reached: it ends a word in the input
  kNotInCodePage,  // a character code page 936 cannot hold (found where text is converted)
};

// Who asks. An entry being entered may not hold a backslash in its Word; the
// file can hold one (written after the word's own backslash, read back whole),
// so the writer keeps such a word of a loaded file instead of refusing it.
enum class FieldUse { kEntry, kFile };

// The first fault of `text` as the content of `field`. Whitespace means the
// bytes space, tab, line feed, vertical tab, form feed and carriage return;
// bytes of 0x80 and above are never whitespace. A Memo and a Word may be empty.
[[nodiscard]] TextFault CheckField(EntryField field, std::string_view text,
                                   FieldUse use = FieldUse::kEntry);

// The byte limits of the entry dialog's fields, in code page 936 bytes.
inline constexpr std::size_t kShortFieldBytes = 49;
inline constexpr std::size_t kMemoBytes = 199;
constexpr std::size_t FieldByteLimit(EntryField field) {
  return field == EntryField::kMemo ? kMemoBytes : kShortFieldBytes;
}

// Windows lay out, measure and show at most this many bytes of any library
// text (a name in the tree, a remark, a shortcut word in a tooltip): a
// longer text, such as a name of millions of bytes that a damaged file or a
// crash left, is shown by its beginning, elided. The stored text stays whole.
inline constexpr std::size_t kShownTextBytes = 4096;

// The beginning of `text` that is shown: all of it when it has at most
// kShownTextBytes bytes, else as many whole characters as fit (never half of
// a double-byte character). `cut` tells whether anything was left off.
std::string_view ShownPart(std::string_view text, bool& cut);

// The first field of an entry that the file cannot hold, in the order name,
// Data, Memo, Word; fault kNone when the whole entry can be written.
struct EntryFault {
  EntryField field = EntryField::kName;
  TextFault fault = TextFault::kNone;
  explicit operator bool() const { return fault != TextFault::kNone; }
};
[[nodiscard]] EntryFault CheckEntry(const LibraryEntry& entry);

}  // namespace tavro
