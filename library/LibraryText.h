#pragma once
// The text of the library file "Tavro.qdb": one line per entry in preorder,
//
//   <one '-' per level><name> <Data> "<Memo>" \<Word><CR LF>
//
// read back by whitespace-delimited tokens, so line ends carry no meaning for
// the reader. Text is code page 936; a file a text editor saved as UTF-8 is
// recognised and read as such.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "library/LibraryTree.h"

namespace tavro {

// The line written when the file is missing: 资料库 0 "欢迎使用" \ (code page 936).
inline constexpr std::string_view kDefaultLibraryLine =
    "\xD7\xCA\xC1\xCF\xBF\xE2 0 \"\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3\" \\\r\n";

// The name given to an entry read without one: 未命名 (code page 936).
inline constexpr std::string_view kUnnamedEntry = "\xCE\xB4\xC3\xFC\xC3\xFB";

// What can be wrong with library text. Whatever the reader loads can be
// written back: a missing piece reads as empty, a missing name and a missing
// Data are filled in.
enum class DamageKind {
  kTruncated,    // the text ends inside a memo or between the tokens of an entry
  kJump,         // a level more than one deeper than the entry before
  kStray,        // bytes other than whitespace between the data token and the memo
  kNoBackslash,  // a word token that does not begin with '\'
  kNameOnly,     // the text ends after an entry's name: read as a grouping node
  kNoName,       // a first token of dashes only: the entry is named 未命名
};
inline constexpr std::size_t kDamageKinds = static_cast<std::size_t>(DamageKind::kNoName) + 1;

// The damage found in one text: for each kind the first entry (counted from
// 1) that shows it, 0 when none does; and the encoding it was read in.
struct LibraryDamage {
  std::array<std::size_t, kDamageKinds> first{};
  bool utf8 = false;         // read as UTF-8 (a byte-order mark, or not code page 936)
  bool unencodable = false;  // UTF-8 characters code page 936 lacks became '?'

  void Note(DamageKind kind, std::size_t entry) {
    std::size_t& slot = first[static_cast<std::size_t>(kind)];
    if (slot == 0) slot = entry;
  }
  std::size_t First(DamageKind kind) const { return first[static_cast<std::size_t>(kind)]; }
  // True when some entry did not read cleanly.
  bool Broken() const {
    for (std::size_t at : first)
      if (at != 0) return true;
    return false;
  }
  // True when the file should not be overwritten without a backup: it was
  // broken or not in code page 936.
  bool Any() const { return Broken() || utf8 || unencodable; }
};

// The two encodings text files come in: code page 936 (what Windows editors
// save as "ANSI" on a Chinese system) and UTF-8.
enum class TextEncoding { kCp936, kUtf8 };

// How to read a text: its encoding, and how many bytes of a UTF-8 byte-order
// mark at its start to drop.
struct EncodingDecision {
  TextEncoding encoding = TextEncoding::kCp936;
  std::size_t skip = 0;
};

// The rule for the encoding of text read from a stream (the command line's
// input; library files refine it, see ParseLibrary). Text
// that begins with a UTF-8 byte-order mark is UTF-8, read after the mark.
// Otherwise it is read in `preferred` when it is well-formed there
// (plain ASCII always is), else in the other encoding when it is well-formed
// there, else in `preferred` (whose reader then names what is wrong).
EncodingDecision DecideEncoding(std::string_view text, TextEncoding preferred);

// Reads library text into `tree`, replacing its content. Never fails: every entry that can be read
// is loaded, and what was wrong is returned. A jump nests the entry one level deeper than the entry
// before it; a truncated last entry keeps what was read. Text that begins with a UTF-8 byte-order
// mark, or is well-formed UTF-8 but not code page 936, is UTF-8. Text well-formed in both is UTF-8
// when that reading loads ordinary Chinese (mostly GB2312 level 1) and the code page 936 one does
// not, so a file the program saved from ordinary text reads back as saved. Otherwise the text is
// code page 936 line by line: a line that reads only as UTF-8, or as UTF-8 gives ordinary Chinese
// where code page 936 gives rare characters, is a UTF-8 line a text editor added. What is read as
// UTF-8 is converted to code page 936 and noted in the damage.
LibraryDamage ParseLibrary(std::string_view text, LibraryTree& tree);

// Writes the tree as library text. Refuses (returns the entry, text
// unchanged) when an entry fails CheckEntry. An empty tree gives empty text.
const LibraryEntry* FormatLibrary(const LibraryTree& tree, std::string& text);

// True when `text` reads as code page 936: every byte of 0x81 to 0xFE begins
// a two-byte character the code page defines, and no byte is 0x80 or 0xFF.
bool IsCp936Text(std::string_view text);

// True when `text` is well-formed UTF-8.
bool IsUtf8Text(std::string_view text);

}  // namespace tavro
