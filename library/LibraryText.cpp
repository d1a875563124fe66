#include "library/LibraryText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "library/FieldCheck.h"
#include "text/CharClass.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // The next whitespace-delimited token, or nothing at the end of the text.
  std::optional<std::string_view> Token() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return std::nullopt;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsSpace(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // Skips past the next '"'. Returns false at the end of the text; sets
  // `stray` when bytes other than whitespace were skipped.
  bool SkipPastQuote(bool& stray) {
    const std::size_t q = text_.find('"', pos_);
    const std::string_view skipped =
        text_.substr(pos_, q == std::string_view::npos ? text_.npos : q - pos_);
    stray = !std::all_of(skipped.begin(), skipped.end(), IsSpace);
    if (q == std::string_view::npos) {
      pos_ = text_.size();
      return false;
    }
    pos_ = q + 1;
    return true;
  }

  // The bytes up to the next '"', which is consumed. Returns false, with the
  // rest of the text in `out`, when no quote follows.
  bool UpToQuote(std::string_view& out) {
    const std::size_t q = text_.find('"', pos_);
    if (q == std::string_view::npos) {
      out = text_.substr(pos_);
      pos_ = text_.size();
      return false;
    }
    out = text_.substr(pos_, q - pos_);
    pos_ = q + 1;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// One entry as read, before it is placed in the tree.
struct ReadEntry {
  std::size_t level = 0;  // the count of leading '-'
  std::string name;
  MyData record;
};

// Reads the pieces of entry number `count` after its first token, noting
// what is missing or out of place.
MyData ReadRecord(Scanner& in, std::size_t count, LibraryDamage& damage) {
  MyData record;
  const std::optional<std::string_view> data = in.Token();
  if (!data) {
    // Cut off after its name: a grouping node, which can be written back.
    record.Data = "0";
    damage.Note(DamageKind::kNameOnly, count);
    return record;
  }
  record.Data = *data;
  bool stray = false;
  const bool quoted = in.SkipPastQuote(stray);
  if (stray) damage.Note(DamageKind::kStray, count);
  std::string_view memo;
  const bool closed = quoted && in.UpToQuote(memo);
  record.Memo = memo;
  const std::optional<std::string_view> word = closed ? in.Token() : std::nullopt;
  if (!word) {
    damage.Note(DamageKind::kTruncated, count);
    return record;
  }
  if (word->front() != '\\') damage.Note(DamageKind::kNoBackslash, count);
  record.Word = word->substr(1);
  return record;
}

ReadEntry SplitFirstToken(std::string_view first) {
  ReadEntry entry;
  entry.level = std::min(first.find_first_not_of('-'), first.size());
  entry.name = first.substr(entry.level);
  return entry;
}

// The names of one parent's children, kept from its first nameless child
// on, so that a file of thousands of nameless entries is named in time
// linear in its size.
class SiblingNames {
 public:
  SiblingNames(const LibraryTree& tree, const LibraryEntry* parent) {
    for (int i = 0; i < tree.ChildCount(parent); ++i) taken_.insert(tree.Child(parent, i)->Name());
  }
  void Take(const std::string& name) { taken_.insert(name); }
  // `name`, or when a sibling already has it, the first of name2, name3 ...
  // that none has. Names are only ever added while a file is read, so the
  // numbers tried before stay taken.
  std::string Free(std::string_view name) {
    for (;; ++next_) {
      std::string candidate(name);
      if (next_ > 1) candidate += std::to_string(next_);
      if (!taken_.contains(candidate)) return candidate;
    }
  }

 private:
  std::unordered_set<std::string> taken_;
  int next_ = 1;  // 1: the bare name
};

// Places the entries read one after another: a deeper level nests under the
// entry before (never more than one level deeper), a higher one goes up.
class TreeBuilder {
 public:
  explicit TreeBuilder(LibraryTree& tree) : tree_(tree) {}

  void Add(ReadEntry entry, std::size_t count, LibraryDamage& damage) {
    const std::ptrdiff_t level =
        static_cast<std::ptrdiff_t>(std::min<std::size_t>(entry.level, PTRDIFF_MAX - 1));
    const std::ptrdiff_t depth = std::min(level, last_depth_ + 1);
    if (level > last_depth_ + 1) damage.Note(DamageKind::kJump, count);
    LibraryEntry* parent = last_;
    for (std::ptrdiff_t d = last_depth_; d >= depth && parent != nullptr; --d)
      parent = parent->Parent();
    auto names = names_.find(parent);
    if (entry.name.empty()) {
      if (names == names_.end()) names = names_.try_emplace(parent, tree_, parent).first;
      entry.name = names->second.Free(kUnnamedEntry);
      damage.Note(DamageKind::kNoName, count);
    }
    if (names != names_.end()) names->second.Take(entry.name);
    last_ = tree_.AddChild(parent, std::move(entry.name), std::move(entry.record));
    last_depth_ = depth;
  }

 private:
  LibraryTree& tree_;
  LibraryEntry* last_ = nullptr;
  std::ptrdiff_t last_depth_ = -1;  // -1 before the first entry
  // The parents that have had a nameless child.
  std::unordered_map<const LibraryEntry*, SiblingNames> names_;
};

}  // namespace

bool IsUtf8Text(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

bool IsCp936Text(std::string_view text) {
  if (IsAscii(text)) return true;
  return Cp936ToUtf8(text).find(kReplacementCharacter) == std::string::npos;
}

EncodingDecision DecideEncoding(std::string_view text, TextEncoding preferred) {
  if (text.starts_with(kUtf8ByteOrderMark)) return {TextEncoding::kUtf8, kUtf8ByteOrderMark.size()};
  auto fits = [text](TextEncoding encoding) {
    return encoding == TextEncoding::kUtf8 ? IsUtf8Text(text) : IsCp936Text(text);
  };
  const TextEncoding other =
      preferred == TextEncoding::kUtf8 ? TextEncoding::kCp936 : TextEncoding::kUtf8;
  if (!fits(preferred) && fits(other)) return {other, 0};
  return {preferred, 0};
}

namespace {

// How ordinary the Chinese of some code page 936 text looks: its double-byte
// characters, and how many of them are common ones (the 3,755 characters of
// GB2312 level 1, and the full-width punctuation and forms of rows 1 and 3).
// Text read in the wrong encoding is mostly rare characters: UTF-8's lead
// bytes E4 to E9 fall in level 2 and its continuation bytes (80 to BF) in
// GBK's extension, while code page 936 text is seldom well-formed UTF-8 at all.
struct ChineseShare {
  std::size_t characters = 0;
  std::size_t common = 0;

  void Add(std::string_view cp936) {
    for (std::size_t i = 0; i + 1 < cp936.size(); ++i) {
      const auto lead = static_cast<unsigned char>(cp936[i]);
      if (lead < 0x81) continue;
      const auto trail = static_cast<unsigned char>(cp936[i + 1]);
      ++characters;
      const bool level1 =
          lead >= 0xB0 && lead <= 0xD7 && trail >= 0xA1 && !(lead == 0xD7 && trail > 0xF9);
      const bool punctuation = (lead == 0xA1 || lead == 0xA3) && trail >= 0xA1;
      if (level1 || punctuation) ++common;
      ++i;
    }
  }
  // At least half of the characters are common; text without any double-byte
  // character is not Chinese read either way.
  bool Ordinary() const { return characters > 0 && 2 * common >= characters; }
};

// The share over everything an entry keeps: what a reading of the file
// loads, not bytes the reader drops as damage.
ChineseShare ShareOf(const LibraryTree& tree) {
  ChineseShare share;
  for (const LibraryEntry* e = tree.First(); e != nullptr; e = NextInPreorder(e)) {
    const MyData& r = e->Record();
    share.Add(e->Name());
    share.Add(r.Data);
    share.Add(r.Memo);
    share.Add(r.Word);
  }
  return share;
}

// Reads the entries of code page 936 text into `tree`.
LibraryDamage ParseCp936(std::string_view text, LibraryTree& tree) {
  LibraryDamage damage;
  tree.Clear();
  Scanner in(text);
  TreeBuilder builder(tree);
  std::size_t count = 0;
  while (const std::optional<std::string_view> first = in.Token()) {
    ++count;
    ReadEntry entry = SplitFirstToken(*first);
    entry.record = ReadRecord(in, count, damage);
    builder.Add(std::move(entry), count, damage);
  }
  return damage;
}

// Reads UTF-8 text, converted to code page 936, into `tree`.
LibraryDamage ParseUtf8(std::string_view text, LibraryTree& tree) {
  bool unencodable = false;
  const std::string converted = Utf8ToCp936Lossy(text, &unencodable);
  LibraryDamage damage = ParseCp936(converted, tree);
  damage.utf8 = true;
  damage.unencodable = unencodable;
  return damage;
}

// Code page 936 text in which a text editor may have added UTF-8 lines:
// each line that reads only as UTF-8, or as UTF-8 gives ordinary Chinese the
// code page has where code page 936 gives rare characters, is converted to
// code page 936; every other line is kept as it is. A line break is the same
// byte in both encodings and never part of a character.
std::string LineByLine(std::string_view text, LibraryDamage& damage) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end);
    if (IsAscii(line) || !IsUtf8Text(line)) {
      out += line;
      continue;
    }
    bool unencodable = false;
    const std::string converted = Utf8ToCp936Lossy(line, &unencodable);
    bool utf8 = !IsCp936Text(line);
    if (!utf8 && !unencodable) {
      ChineseShare as_cp936, as_utf8;
      as_cp936.Add(line);
      as_utf8.Add(converted);
      utf8 = as_utf8.Ordinary() && !as_cp936.Ordinary();
    }
    if (utf8) {
      damage.utf8 = true;
      damage.unencodable |= unencodable;
    }
    out += utf8 ? std::string_view(converted) : line;
  }
  return out;
}

}  // namespace

LibraryDamage ParseLibrary(std::string_view text, LibraryTree& tree) {
  if (text.starts_with(kUtf8ByteOrderMark))
    return ParseUtf8(text.substr(kUtf8ByteOrderMark.size()), tree);
  if (IsAscii(text)) return ParseCp936(text, tree);
  const bool utf8 = IsUtf8Text(text);
  const bool cp936 = IsCp936Text(text);
  if (utf8 && !cp936) return ParseUtf8(text, tree);
  if (utf8) {
    // Both readings are well-formed: the UTF-8 one wins only when what it
    // loads is ordinary Chinese, all of it in the code page, and what the
    // code page 936 one loads is not. A file saved after a UTF-8 reading holds
    // what that reading loaded, so it reads back in code page 936 as saved;
    // and a file the program saved from ordinary text never reads as anything
    // else.
    const LibraryDamage damage = ParseUtf8(text, tree);
    if (!damage.unencodable && ShareOf(tree).Ordinary()) {
      LibraryTree as_cp936;
      ParseCp936(text, as_cp936);
      if (!ShareOf(as_cp936).Ordinary()) return damage;
    }
  }
  LibraryDamage encoding;
  const std::string mixed = LineByLine(text, encoding);
  LibraryDamage damage = ParseCp936(mixed, tree);
  damage.utf8 = encoding.utf8;
  damage.unencodable = encoding.unencodable;
  return damage;
}

const LibraryEntry* FormatLibrary(const LibraryTree& tree, std::string& text) {
  std::size_t size = 0;
  for (const LibraryEntry* e = tree.First(); e != nullptr; e = NextInPreorder(e)) {
    if (CheckEntry(*e)) return e;
    const MyData& r = e->Record();
    size += e->Name().size() + r.Data.size() + r.Memo.size() + r.Word.size() + 8;
  }
  std::string out;
  out.reserve(size);
  const LibraryEntry* e = tree.First();
  std::size_t depth = 0;
  while (e != nullptr) {
    const MyData& r = e->Record();
    out.append(depth, '-');
    out += e->Name();
    out += ' ';
    out += r.Data;
    out += " \"";
    out += r.Memo;
    out += "\" \\";
    out += r.Word;
    out += "\r\n";
    if (const LibraryEntry* child = e->FirstChild()) {
      e = child;
      ++depth;
      continue;
    }
    while (e != nullptr && e->NextSibling() == nullptr) {
      e = e->Parent();
      --depth;
    }
    if (e != nullptr) e = e->NextSibling();
  }
  text = std::move(out);
  return nullptr;
}

}  // namespace tavro
