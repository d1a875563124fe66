#include "notation/Normalize.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "text/CharClass.h"

namespace tavro {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

constexpr bool IsAllowedMark(char c) {
  switch (c) {
    case '+':
    case '-':
    case '/':
    case '(':
    case ')':
    case '{':
    case '}':
    case '=':
    case '.':
    case '[':
    case ']':
    case '\\':
      return true;
    default:
      return false;
  }
}

// The ASCII bytes the notation keeps: letters, digits and the allowed marks.
constexpr std::array<bool, 128> kKept = [] {
  std::array<bool, 128> kept{};
  for (std::size_t b = 0; b < kept.size(); ++b) {
    const char c = static_cast<char>(b);
    kept[b] = IsLetter(c) || IsDigit(c) || IsAllowedMark(c);
  }
  return kept;
}();

// A small letter after one of these characters begins a new symbol.
bool StartsSymbolAfter(char c) {
  switch (c) {
    case '(':
    case ')':
    case '[':
    case ']':
    case '}':
    case '=':
    case '+':
    case '.':
    case '\\':
      return true;
    default:
      return false;
  }
}

// The scan; `plain`: the input is plain ASCII (IsAscii), so that no byte
// needs asking whether it is a second byte.
template <bool plain>
class Normalizer {
 public:
  Normalizer(std::string_view in, NormalizeMode mode, ConnectorSink* connector,
             const WordLookup* words, std::vector<std::string>* unknown, std::string& out)
      : in_(in), mode_(mode), connector_(connector), words_(words), unknown_(unknown), out_(out) {
    if constexpr (!plain) trail_ = MarkTrailBytes(in);
  }

  void Run() {
    out_.clear();
    std::size_t i = 0;
    while (i < in_.size()) {
      const char c = in_[i];
      // Bytes outside the notation (spaces, Chinese) are dropped as if they
      // were not there: they end no term's start ("+ 2H2" still loses its 2)
      // and the case rules look past them.
      if (Dropped(i)) {
        ++i;
        continue;
      }
      const std::size_t from = i;
      bool more = true;
      if (c == '{') {
        more = ConnectorGroup(i);
      } else if (c == '/') {
        more = Mark(i);
      } else if (c == '\\') {
        more = ShortcutWord(i);
      } else if (termStart_ && mode_ == NormalizeMode::kBalance && DigitAt(i)) {
        // A digit before anything of its term is written belongs to the
        // coefficient.
        ++i;
      } else {
        termStart_ = c == '+' || c == '=';
        Ordinary(i);
        ++i;
      }
      Passed(from, i);
      afterMark_ = c == '/';
      if (!more) break;
    }
  }

 private:
  // Whether the byte at `i` is the second byte of a double-byte character.
  bool TrailAt(std::size_t i) const {
    if constexpr (plain)
      return false;
    else
      return trail_[i];
  }
  bool AsciiAt(std::size_t i) const {
    return !TrailAt(i) && static_cast<unsigned char>(in_[i]) < 0x80;
  }
  bool LetterAt(std::size_t i) const { return !TrailAt(i) && IsLetter(in_[i]); }
  bool DigitAt(std::size_t i) const { return !TrailAt(i) && IsDigit(in_[i]); }
  bool Is(std::size_t i, char c) const { return AsciiAt(i) && in_[i] == c; }
  // Not a letter, a digit or an allowed mark: a byte of 0x80 and above or
  // of a double-byte character, or any other ASCII byte.
  bool Dropped(std::size_t i) const {
    const auto b = static_cast<unsigned char>(in_[i]);
    return b >= 0x80 || TrailAt(i) || !kKept[b];
  }

  // Records that the scan has passed the bytes [from, to) without dropping
  // them: the last of them is the previous input character the case rules
  // look at.
  void Passed(std::size_t from, std::size_t to) {
    if (to > from) previous_ = to - 1;
  }

  // The first byte at or after `i` that is not dropped, or kNone.
  std::size_t KeptFrom(std::size_t i) const {
    for (std::size_t k = i; k < in_.size(); ++k)
      if (!Dropped(k)) return k;
    return kNone;
  }
  std::size_t NextKept(std::size_t i) const { return KeptFrom(i + 1); }

  // The first character the scan will write after the one at `i`, looking
  // past the groups and words that write nothing; 0 when none follows or it
  // is not ASCII.
  char NextWritten(std::size_t i) const {
    std::size_t k = NextKept(i);
    while (k != kNone) {
      if (Is(k, '{')) {
        if (!Group(k, nullptr)) return 0;
      } else if (Is(k, '\\')) {
        const std::optional<std::string>* data = nullptr;
        if (!Word(k, data)) return 0;
        if (data && *data && !(*data)->empty())
          return IsDoubleByteLead((*data)->front()) ? 0 : (*data)->front();
      } else {
        return AsciiAt(k) ? in_[k] : 0;
      }
      k = KeptFrom(k);
    }
    return 0;
  }

  // The first `c` standing as a character of its own at or after `from`.
  std::size_t Find(char c, std::size_t from) const {
    for (std::size_t k = from; k < in_.size(); ++k) {
      if (Is(k, c)) return k;
    }
    return kNone;
  }

  // Length of the character that begins at `i`: two bytes for a double-byte
  // character, one otherwise.
  std::size_t CharLength(std::size_t i) const {
    return i + 1 < in_.size() && TrailAt(i + 1) ? 2 : 1;
  }

  // The last character of the output, or 0 when there is none or it is a
  // byte of a double-byte character.
  char WrittenLast() const { return out_.empty() || lastIsTrail_ ? 0 : out_.back(); }

  void Append(char c) {
    out_.push_back(c);
    lastIsTrail_ = false;
    writtenMark_ = false;
  }

  // Appends text that may hold double-byte characters; its last byte is a
  // character of its own (WrittenLast) only when it is not a trail byte.
  void Append(std::string_view text) {
    if (text.empty()) return;
    out_.append(text);
    const std::vector<bool> trail = MarkTrailBytes(text);
    lastIsTrail_ = trail.back();
    // Whether the text ends with a whole mark, "/" and the character after it.
    writtenMark_ = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
      writtenMark_ = false;
      if (text[k] == '/' && !trail[k] && k + 1 < text.size()) {
        k += k + 2 < text.size() && trail[k + 2] ? 2 : 1;
        writtenMark_ = true;
      }
    }
  }

  // {d}, {d}{above} or {d}{above}{below} at `i`. Returns false when the group
  // is malformed, which ends the normalized text; otherwise `i` is moved past
  // the group.
  bool ConnectorGroup(std::size_t& i) { return Group(i, connector_); }

  // The group at `i`, its settings written to `sink` when that is not null.
  bool Group(std::size_t& i, ConnectorSink* sink) const {
    if (i + 2 >= in_.size() || !DigitAt(i + 1) || !Is(i + 2, '}')) return false;
    const ConnectorType type = ConnectorTypeOf(in_[i + 1] - '0');
    if (sink) {
      sink->SetConnectorType(type);
      sink->SetConnectorAbove("");
    }
    i += 3;
    if (i >= in_.size() || !Is(i, '{')) return true;
    std::size_t close = Find('}', i + 1);
    if (close == kNone) return false;
    if (sink) {
      sink->SetConnectorAbove(std::string(in_.substr(i + 1, close - i - 1)));
      sink->SetConnectorBelow("");
    }
    i = close + 1;
    if (i >= in_.size() || !Is(i, '{')) return true;
    close = Find('}', i + 1);
    if (close == kNone) return false;
    if (sink) sink->SetConnectorBelow(std::string(in_.substr(i + 1, close - i - 1)));
    i = close + 1;
    return true;
  }

  // A slash and the character after it, copied as they are. Returns false
  // when the slash ends the input. A mark is part of its term, so digits
  // after it are no coefficient; but a "+" or "=" as the mark's character
  // separates terms for the splitter as an ordinary one does (the first "="
  // splits the sides, a "+" followed by a term's letter or digit splits
  // terms), so there a term starts.
  bool Mark(std::size_t& i) {
    termStart_ = false;
    if (i + 1 >= in_.size()) {
      Append('/');
      return false;
    }
    const std::size_t len = 1 + CharLength(i + 1);
    Append(in_.substr(i, len));
    if (Is(i + 1, '+') || Is(i + 1, '=')) termStart_ = true;
    i += len;
    return true;
  }

  // \word\ at `i`, replaced by the word's data text; a doubled backslash
  // vanishes. Returns false when no closing backslash follows. An inserted
  // text is part of the terms as typed text is: ending in "+" or "=" it
  // leaves a term to start, else the digits after it are no coefficient.
  bool ShortcutWord(std::size_t& i) {
    const std::optional<std::string>* data = nullptr;
    const std::size_t start = i;
    if (!Word(i, data)) return false;
    if (!(data && *data) && i - start > 2) NoteUnknown(in_.substr(start + 1, i - start - 2));
    if (data && *data) {
      const std::string& text = **data;
      if (!text.empty()) termStart_ = text.back() == '+' || text.back() == '=';
      Append(text);
    }
    return true;
  }

  // The \word\ or doubled backslash at `i`: moves `i` past it and points
  // `data` at the word's lookup (null for a doubled backslash or without a
  // library). False, `i` unchanged, when no closing backslash follows. Each
  // word is looked up once, however often a look-ahead passes it.
  bool Word(std::size_t& i, const std::optional<std::string>*& data) const {
    data = nullptr;
    if (i + 1 < in_.size() && Is(i + 1, '\\')) {
      i += 2;
      return true;
    }
    const std::size_t close = Find('\\', i + 1);
    if (close == kNone) return false;
    if (words_) {
      auto [found, added] = looked_up_.try_emplace(i);
      if (added) found->second = words_->LookupWord(in_.substr(i + 1, close - i - 1));
      data = &found->second;
    }
    i = close + 1;
    return true;
  }

  // Remembers a word that inserted nothing, once.
  void NoteUnknown(std::string_view word) {
    if (!unknown_) return;
    for (const std::string& known : *unknown_)
      if (known == word) return;
    unknown_->emplace_back(word);
  }

  // A letter, digit, sign or bracket in ordinary position. The previous and
  // next input characters are those the filter keeps.
  void Ordinary(std::size_t i) {
    char c = in_[i];
    if (!IsLower(c)) {
      Append(c);
      return;
    }
    const bool first = previous_ == kNone;
    bool capital = IsLower(WrittenLast()) || first || DigitAt(previous_) ||
                   (AsciiAt(previous_) && StartsSymbolAfter(in_[previous_])) || afterMark_;
    const std::size_t next = NextKept(i);
    if (c == 'e' && !(next != kNone && LetterAt(next)) && (first || !LetterAt(previous_))) {
      // The electron. When a group or word that writes nothing stood between
      // it and a letter, it is written as the written text reads, so that
      // normalizing the result again changes nothing.
      capital = !ElectronInWritten(i) && CapitalInWritten();
    }
    if (capital) c = static_cast<char>(c - 'a' + 'A');
    Append(c);
  }

  // The "e" at `i` would be the electron by its written neighbours.
  bool ElectronInWritten(std::size_t i) const {
    return !IsLetter(WrittenLast()) && !IsLetter(NextWritten(i));
  }

  // A small letter written next would become a capital by the case rules
  // applied to the written text.
  bool CapitalInWritten() const {
    const char last = WrittenLast();
    return IsLower(last) || out_.empty() || IsDigit(last) || StartsSymbolAfter(last) ||
           writtenMark_;
  }

  std::string_view in_;
  std::vector<bool> trail_;  // empty when the text is plain ASCII
  NormalizeMode mode_;
  ConnectorSink* connector_;
  const WordLookup* words_;
  std::vector<std::string>* unknown_;
  // The words looked up so far, by the position of their first backslash.
  mutable std::map<std::size_t, std::optional<std::string>> looked_up_;
  std::string& out_;
  bool termStart_ = true;
  bool lastIsTrail_ = false;      // the output's last byte ends a double-byte character
  bool writtenMark_ = false;      // the output ends with a mark
  bool afterMark_ = false;        // the last input the scan passed was a mark
  std::size_t previous_ = kNone;  // the last input byte not dropped
};

}  // namespace

std::string NormalizeEquation(std::string_view input, NormalizeMode mode, ConnectorSink* connector,
                              const WordLookup* words, std::vector<std::string>* unknown) {
  std::string out;
  NormalizeEquationInto(out, input, mode, connector, words, unknown);
  return out;
}

void NormalizeEquationInto(std::string& out, std::string_view input, NormalizeMode mode,
                           ConnectorSink* connector, const WordLookup* words,
                           std::vector<std::string>* unknown) {
  if (IsAscii(input))
    Normalizer<true>(input, mode, connector, words, unknown, out).Run();
  else
    Normalizer<false>(input, mode, connector, words, unknown, out).Run();
}

}  // namespace tavro
