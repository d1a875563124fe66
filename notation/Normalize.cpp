#include "notation/Normalize.h"

#include <cstddef>
#include <vector>

namespace tavro {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsDoubleByteLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool IsDoubleByteTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// Marks the second byte of every double-byte character of the text. Such a
// byte may have the value of an ASCII letter, bracket, "}" or "\"; it still
// belongs to its character, so it is never taken for one of those.
std::vector<bool> MarkTrailBytes(std::string_view s) {
  std::vector<bool> trail(s.size(), false);
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (IsDoubleByteLead(static_cast<unsigned char>(s[i])) &&
        IsDoubleByteTrail(static_cast<unsigned char>(s[i + 1]))) {
      trail[i + 1] = true;
      ++i;
    }
  }
  return trail;
}

bool IsAsciiSmall(char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiLetter(char c) { return IsAsciiSmall(c) || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAllowedMark(char c) {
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

class Normalizer {
 public:
  Normalizer(std::string_view in, int mode, ConnectorSink* connector, const WordLookup* words)
      : in_(in), trail_(MarkTrailBytes(in)), mode_(mode), connector_(connector), words_(words) {}

  std::string Run() {
    std::size_t i = 0;
    bool termStart = true;
    while (i < in_.size()) {
      const char c = in_[i];
      // Bytes outside the notation (spaces, Chinese) are dropped without
      // ending the current term's start, so "+ 2H2" still loses its 2.
      if (!IsLetter(i) && !IsDigit(i) && !(IsAscii(i) && IsAllowedMark(c))) {
        ++i;
        continue;
      }
      if (c == '{') {
        if (!ConnectorGroup(i)) break;
        continue;
      }
      if (c == '/') {
        if (!Mark(i)) break;
        continue;
      }
      if (c == '\\') {
        if (!ShortcutWord(i)) break;
        continue;
      }
      // A term starts the text and follows every "+" or "=" in ordinary
      // position; only its leading digits are a coefficient.
      if (termStart) {
        termStart = false;
        if (mode_ == kModeBalance && IsDigit(i)) {
          while (i < in_.size() && IsDigit(i)) ++i;
          continue;
        }
      }
      if (c == '+' || c == '=') termStart = true;
      Ordinary(i);
      ++i;
    }
    return std::move(out_);
  }

 private:
  bool IsAscii(std::size_t i) const {
    return !trail_[i] && static_cast<unsigned char>(in_[i]) < 0x80;
  }
  bool IsLetter(std::size_t i) const { return !trail_[i] && IsAsciiLetter(in_[i]); }
  bool IsDigit(std::size_t i) const { return !trail_[i] && IsAsciiDigit(in_[i]); }
  bool Is(std::size_t i, char c) const { return IsAscii(i) && in_[i] == c; }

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
    return i + 1 < in_.size() && trail_[i + 1] ? 2 : 1;
  }

  void Append(char c) {
    out_.push_back(c);
    lastIsSmall_ = IsAsciiSmall(c);
  }

  // Appends text that may hold double-byte characters; its last byte counts
  // as a small letter only when it is a character of its own.
  void Append(std::string_view text) {
    if (text.empty()) return;
    out_.append(text);
    lastIsSmall_ = IsAsciiSmall(text.back()) && !MarkTrailBytes(text).back();
  }

  // {d}, {d}{above} or {d}{above}{below} at `i`. Returns false when the group
  // is malformed, which ends the normalized text; otherwise `i` is moved past
  // the group.
  bool ConnectorGroup(std::size_t& i) {
    if (i + 2 >= in_.size() || !IsDigit(i + 1) || !Is(i + 2, '}')) return false;
    int type = in_[i + 1] - '0';
    if (type > kConnectorReversible) type = kConnectorArrow;
    if (connector_) {
      connector_->SetConnectorType(type);
      connector_->SetConnectorAbove("");
    }
    i += 3;
    if (i >= in_.size() || !Is(i, '{')) return true;
    std::size_t close = Find('}', i + 1);
    if (close == kNone) return false;
    if (connector_) {
      connector_->SetConnectorAbove(std::string(in_.substr(i + 1, close - i - 1)));
      connector_->SetConnectorBelow("");
    }
    i = close + 1;
    if (i >= in_.size() || !Is(i, '{')) return true;
    close = Find('}', i + 1);
    if (close == kNone) return false;
    if (connector_) connector_->SetConnectorBelow(std::string(in_.substr(i + 1, close - i - 1)));
    i = close + 1;
    return true;
  }

  // A slash and the character after it, copied as they are. Returns false
  // when the slash ends the input.
  bool Mark(std::size_t& i) {
    if (i + 1 >= in_.size()) {
      Append('/');
      return false;
    }
    const std::size_t len = 1 + CharLength(i + 1);
    Append(in_.substr(i, len));
    i += len;
    return true;
  }

  // \word\ at `i`, replaced by the word's data text; a doubled backslash
  // vanishes. Returns false when no closing backslash follows.
  bool ShortcutWord(std::size_t& i) {
    if (i + 1 < in_.size() && Is(i + 1, '\\')) {
      i += 2;
      return true;
    }
    const std::size_t close = Find('\\', i + 1);
    if (close == kNone) return false;
    if (words_) {
      if (auto data = words_->LookupWord(in_.substr(i + 1, close - i - 1))) Append(*data);
    }
    i = close + 1;
    return true;
  }

  // A letter, digit, sign or bracket in ordinary position.
  void Ordinary(std::size_t i) {
    char c = in_[i];
    if (c == 'e' && !(i + 1 < in_.size() && IsLetter(i + 1)) && (i == 0 || !IsLetter(i - 1))) {
      Append('e');
      return;
    }
    if (IsAsciiSmall(c)) {
      const bool capital = lastIsSmall_ || i == 0 || IsDigit(i - 1) ||
                           (IsAscii(i - 1) && StartsSymbolAfter(in_[i - 1])) ||
                           (i >= 2 && Is(i - 2, '/'));
      if (capital) c = static_cast<char>(c - 'a' + 'A');
    }
    Append(c);
  }

  std::string_view in_;
  std::vector<bool> trail_;
  int mode_;
  ConnectorSink* connector_;
  const WordLookup* words_;
  std::string out_;
  bool lastIsSmall_ = false;
};

}  // namespace

std::string NormalizeEquation(std::string_view input, int mode, ConnectorSink* connector,
                              const WordLookup* words) {
  return Normalizer(input, mode, connector, words).Run();
}

}  // namespace tavro
