#include "engine/Formula.h"

#include <cstdint>

#include "engine/Exact.h"
#include "engine/FormulaExact.h"
#include "text/CharClass.h"

namespace tavro {
namespace {

constexpr auto npos = std::string_view::npos;

bool DigitAt(std::string_view s, std::size_t pos) { return pos < s.size() && IsDigit(s[pos]); }

// The multiplier a number at `pos` contributes: ReadNumber there when a digit
// stands there, else 1. Returns false when the number is too long.
bool FactorAt(std::string_view term, std::size_t pos, int& factor) {
  factor = 1;
  if (!DigitAt(term, pos)) return true;
  std::optional<int> value = ReadNumber(term, pos);
  if (!value) return false;
  factor = *value;
  return true;
}

// FactorAt for a number that many atoms share (after a closing bracket or a
// dot): read once, then remembered by its position.
struct SharedFactor {
  std::size_t pos = npos;
  int value = 1;
  bool Read(std::string_view term, std::size_t at, int& factor) {
    if (at != pos) {
      if (!FactorAt(term, at, value)) return false;
      pos = at;
    }
    factor = value;
    return true;
  }
};

// The first position at or after a growing start where a character stands.
// Atoms are visited left to right, so each search resumes where the last one
// ended and a whole count reads the term only once.
class NextOf {
 public:
  explicit NextOf(char c) : c_(c) {}
  std::size_t From(std::string_view term, std::size_t start) {
    if (!searched_ || (at_ != npos && at_ < start)) {
      at_ = term.find(c_, start);
      searched_ = true;
    }
    return at_;
  }

 private:
  char c_;
  bool searched_ = false;
  std::size_t at_ = npos;
};

// True when the atom ending before `from` lies inside a group of this kind:
// the first closing bracket after it comes before the first opening one.
bool InsideGroup(std::string_view term, std::size_t from, NextOf& open, NextOf& close,
                 std::size_t& closeAt) {
  closeAt = close.From(term, from);
  if (closeAt == npos) return false;
  std::size_t openAt = open.From(term, from);
  return openAt == npos || closeAt < openAt;
}

}  // namespace

std::optional<int> ReadNumber(std::string_view term, std::size_t pos) {
  std::size_t end = pos;
  while (DigitAt(term, end)) ++end;
  // A last digit followed by a sign that ends the term (or by a second sign)
  // is the charge magnitude, not part of the number.
  if (end > pos && end < term.size() && IsSign(term[end]) &&
      (end + 1 == term.size() || IsSign(term[end + 1])))
    --end;
  if (end == pos) return 1;
  std::size_t first = pos;
  while (first < end && term[first] == '0') ++first;
  // Ten digits at most, so the value fits 64 bits before its range is tested.
  if (end - first > 10) return std::nullopt;
  std::int64_t value = 0;
  for (std::size_t i = first; i < end; ++i) value = value * 10 + (term[i] - '0');
  if (value > kMaxNumber) return std::nullopt;
  return static_cast<int>(value);
}

int TermCharge(std::string_view term) {
  const std::size_t plus = term.find('+');
  return TermChargeAt(term, plus, plus == npos ? term.find('-') : npos);
}

int TermChargeAt(std::string_view term, std::size_t plus, std::size_t minus) {
  std::size_t start = 0;
  while (DigitAt(term, start)) ++start;
  if (term.substr(start) == "e") return -1;
  std::size_t at = plus;
  int sign = 1;
  if (at == npos) {
    at = minus;
    sign = -1;
  }
  if (at == npos) return 0;
  if (at > 0 && term[at - 1] == '/') return 0;
  if (at > 0 && IsDigit(term[at - 1])) return sign * (term[at - 1] - '0');
  return sign;
}

namespace exact {

template <class Num>
bool CountAtomsAs(std::string_view term, std::string_view symbol, Num& total) {
  total = 0;
  if (symbol.empty()) return true;
  std::size_t o = term.find(symbol);
  if (o == npos) return true;
  const std::size_t slash = term.find('/');
  NextOf openParen('('), closeParen(')'), openBracket('['), closeBracket(']');
  SharedFactor parenFactor, bracketFactor, dotFactor;
  std::size_t dot = npos;  // the nearest "." before position dotScan
  std::size_t dotScan = 0;
  for (;;) {
    // An element standing right after the first mark ends the count.
    if (slash != npos && slash + 1 == o) return true;
    std::size_t p = o + symbol.size();
    if (symbol.size() == 1) {
      // A one-letter symbol followed by a lower-case letter is the start of a
      // two-letter symbol (C in Cl): look further.
      while (p < term.size() && IsLower(term[p])) {
        o = term.find(symbol, p);
        if (o == npos) return true;
        p = o + 1;
      }
    }
    Num m = 1;
    int factor;
    if (!FactorAt(term, p, factor)) return false;
    MulBy(m, factor);
    std::size_t closeAt;
    if (InsideGroup(term, p, openParen, closeParen, closeAt)) {
      if (!parenFactor.Read(term, closeAt + 1, factor)) return false;
      MulBy(m, factor);
    }
    if (InsideGroup(term, p, openBracket, closeBracket, closeAt)) {
      if (!bracketFactor.Read(term, closeAt + 1, factor)) return false;
      MulBy(m, factor);
    }
    for (; dotScan < o; ++dotScan)
      if (term[dotScan] == '.') dot = dotScan;
    if (dot != npos) {
      if (!dotFactor.Read(term, dot + 1, factor)) return false;
      MulBy(m, factor);
    }
    AddTo(total, m);
    o = term.find(symbol, p);
    if (o == npos) return true;
  }
}

template bool CountAtomsAs<std::int64_t>(std::string_view, std::string_view, std::int64_t&);
template bool CountAtomsAs<mpz_class>(std::string_view, std::string_view, mpz_class&);

}  // namespace exact

std::optional<mpz_class> CountAtoms(std::string_view term, std::string_view symbol) {
  mpz_class total;
  if (!exact::CountAtomsAs(term, symbol, total)) return std::nullopt;
  return total;
}

std::vector<std::string> FormulaBytes(const std::vector<std::string>& terms) {
  std::vector<std::string> out = terms;
  for (std::string& term : out) {
    for (std::size_t i = 0; i + 1 < term.size(); ++i) {
      if (DoubleByteAt(term, i)) {
        term[i] = term[i + 1] = '\x80';
        ++i;
      }
    }
  }
  return out;
}

int CollectElements(const std::vector<std::string>& terms, ElementList& list) {
  list.clear();
  for (const std::string& term : terms) {
    if (term == "e") continue;
    for (std::size_t i = 0; i < term.size(); ++i) {
      const char c = term[i];
      if (c == '/') {
        ++i;  // the mark's second character
        continue;
      }
      if (!IsUpper(c)) continue;
      std::size_t length = i + 1 < term.size() && IsLower(term[i + 1]) ? 2 : 1;
      std::string_view symbol = std::string_view(term).substr(i, length);
      if (!HasElement(list, list.size(), symbol)) list.emplace_back(symbol);
    }
  }
  return static_cast<int>(list.size());
}

bool HasElement(const ElementList& list, std::size_t count, std::string_view symbol) {
  for (std::size_t i = 0; i < count && i < list.size(); ++i)
    if (list[i] == symbol) return true;
  return false;
}

bool SameElements(const ElementList& left, const ElementList& right, std::size_t m) {
  for (std::size_t i = 0; i < m && i < left.size(); ++i)
    if (!HasElement(right, m, left[i])) return false;
  return true;
}

}  // namespace tavro
