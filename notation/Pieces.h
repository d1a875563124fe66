#pragma once
// How normalized display text and condition texts are read for typesetting:
// each character, or two-character mark, is one piece with a role. The
// strip's drawing and the text forms of an equation (Unicode, LaTeX, HTML)
// walk the same pieces, so whether a digit is a coefficient, a count or a
// charge is decided here only.

#include <cstddef>
#include <string_view>
#include <vector>

#include "text/CharClass.h"

namespace tavro {

enum class PieceRole {
  kCoefficient,   // a digit of a coefficient, set large
  kCount,         // a digit of a count, set as a subscript
  kChargeNumber,  // the one digit of a charge, set as a superscript; a "1" is not written
  kChargeSign,    // "+" or "-" closing a charge, set as a superscript
  kImpliedOne,    // a lone count or coefficient "1", not written
  kHydrateDot,    // "."
  kMark,          // "/" and the character after it: gas, precipitate or a bond
  kConnector,     // "=": the connector with its conditions
  kElectron,      // a small "e" standing alone (not followed by a charge of its own)
  kCharacter,     // any other byte: letters, brackets, "+" or "-" between terms,
                  // and each byte of a double-byte character
};

struct EquationPiece {
  PieceRole role = PieceRole::kCharacter;
  std::size_t position = 0;  // of the piece's first byte in the text
  // The piece's one character; for kMark the character after the "/". A
  // double-byte character (and one after a mark's "/") reads as 0x80, a byte
  // of no class.
  char byte = 0;
  // kChargeNumber only: the byte before is a digit, so the strip sets the
  // number back over that digit (the 2 of SO42- above the 4).
  bool afterDigit = false;
  std::size_t length =
      1;  // bytes the piece takes: 2 for a double-byte character, 3 for "/" and one

  friend bool operator==(const EquationPiece&, const EquationPiece&) = default;
};

// What a two-character mark "/x" stands for; x is matched in either case.
enum class MarkKind { kNone, kGas, kPrecipitate, kSingleBond, kDoubleBond, kTripleBond };
MarkKind MarkOf(char x);

// The sign a mark is written with, in code page 936 (for the strip's face) and
// in UTF-8: ↑ ↓ － ＝ ≡; both empty for kNone.
struct MarkSign {
  std::string_view cp936;
  std::string_view utf8;
};
MarkSign MarkSignOf(MarkKind kind);

// Splits normalized display text (code page 936 bytes; a zero byte ends it)
// into pieces, in order, character by character (ForEachCharacter of
// text/CharClass.h: a double-byte character is one piece of no class, whose
// second byte is never read as a letter):
//  - "=" is the connector; "." the hydrate dot; each sets the next digits to
//    be a coefficient.
//  - "/x" is one mark piece; a "/" that is the last byte ends the text.
//  - a digit followed by "+" or "-" that ends the text or is followed by "+"
//    or "=" is a charge number;
//  - a "1" with no digit on either side is an implied one (not a charge);
//  - other digits are coefficient digits at the start of the text and after
//    "=", the dot or a "+" or "-" between terms, else counts;
//  - "+" or "-" before the end, "+" or "=" is a charge sign;
//  - a small "e" with no letter on either side, not followed by a charge, is
//    the electron;
//  - every other byte is a character; a "+" or "-" among them starts a new
//    term (its digits are a coefficient), anything else ends a coefficient.
std::vector<EquationPiece> SplitEquationPieces(std::string_view text);

// The same pieces handed one by one to `visit` (callable with an
// EquationPiece), without building a list: the strip draws through this.
template <class Visit>
void VisitEquationPieces(std::string_view text, Visit&& visit);

enum class ConditionRole {
  kPlain,    // set in small type
  kLowered,  // a digit right after a letter (the 2 of MnO2), set lower
  kRaised,   // "+" or "-", set higher and smaller
  kWide,     // a character of 0x80 and above: a double-byte character, or a lone such byte
};

struct ConditionPiece {
  ConditionRole role = ConditionRole::kPlain;
  std::size_t position = 0;
  std::size_t length = 1;  // 2 for a whole double-byte character

  friend bool operator==(const ConditionPiece&, const ConditionPiece&) = default;
};

// Splits a condition text (code page 936 bytes) into its pieces, in order.
std::vector<ConditionPiece> SplitConditionPieces(std::string_view text);

template <class Visit>
void VisitConditionPieces(std::string_view text, Visit&& visit);

namespace pieces_detail {
constexpr bool EndsTerm(char c) { return c == '\0' || c == '+' || c == '='; }

// VisitEquationPieces over a text without a zero byte; `ascii`: it has no
// byte of 0x80 and above, so no double-byte character needs looking for.
template <bool ascii, class Visit>
void VisitPieces(std::string_view text, Visit& visit) {
  const std::size_t n = text.size();
  // The character at `i` as the rules read it: the byte of a single-byte
  // character, 0x80 for a double-byte one, and the end as '\0'.
  auto at = [&](std::size_t i) -> char {
    if (i >= n) return '\0';
    if constexpr (ascii) return text[i];
    return DoubleByteAt(text, i) ? '\x80' : text[i];
  };
  auto after = [&](std::size_t i) -> std::size_t {
    if (i >= n) return n;
    if constexpr (ascii) return i + 1;
    return i + CharLength(text, i);
  };
  // A sign at `i` closes a charge when the term ends right after it.
  auto chargeSignAt = [&](std::size_t i) { return IsSign(at(i)) && EndsTerm(at(after(i))); };

  bool coefficient = true;
  char previous = '\0';  // the character before, as `at` reads it; '\0' at the start
  std::size_t i = 0;
  while (i < n) {
    const char c = at(i);
    const std::size_t nextAt = after(i);
    // A letter other than "e" is a character whatever stands around it:
    // most pieces, taken first.
    if (IsUpper(c) || (IsLower(c) && c != 'e')) {
      visit(EquationPiece{PieceRole::kCharacter, i, c, false, nextAt - i});
      coefficient = false;
      previous = c;
      i = nextAt;
      continue;
    }
    const char next = at(nextAt);
    EquationPiece piece{PieceRole::kCharacter, i, c, false, nextAt - i};

    if (c == '=') {
      piece.role = PieceRole::kConnector;
      coefficient = true;
    } else if (c == '.') {
      piece.role = PieceRole::kHydrateDot;
      coefficient = true;
    } else if (c == '/') {
      if (nextAt >= n) break;
      const std::size_t end = after(nextAt);
      visit(EquationPiece{PieceRole::kMark, i, next, false, end - i});
      previous = next;
      i = end;
      continue;
    } else if (IsDigit(c) && chargeSignAt(nextAt)) {
      piece.role = PieceRole::kChargeNumber;
      piece.afterDigit = IsDigit(previous);
    } else if (c == '1' && !IsDigit(next) && !IsDigit(previous)) {
      piece.role = PieceRole::kImpliedOne;
    } else if (IsDigit(c)) {
      piece.role = coefficient ? PieceRole::kCoefficient : PieceRole::kCount;
    } else if (chargeSignAt(i)) {
      piece.role = PieceRole::kChargeSign;
    } else {
      if (c == 'e' && !IsLetter(previous) && !IsLetter(next) && !IsDigit(next) &&
          !chargeSignAt(nextAt))
        piece.role = PieceRole::kElectron;
      coefficient = IsSign(c);
    }
    visit(piece);
    previous = c;
    i = nextAt;
  }
}
}  // namespace pieces_detail

template <class Visit>
void VisitEquationPieces(std::string_view text, Visit&& visit) {
  // The text ends at a zero byte; the walk is simpler where all is ASCII.
  std::size_t end = 0;
  bool ascii = true;
  for (; end < text.size() && text[end] != '\0'; ++end)
    ascii = ascii && static_cast<unsigned char>(text[end]) < 0x80;
  text = text.substr(0, end);
  if (ascii)
    pieces_detail::VisitPieces<true>(text, visit);
  else
    pieces_detail::VisitPieces<false>(text, visit);
}

template <class Visit>
void VisitConditionPieces(std::string_view text, Visit&& visit) {
  using namespace pieces_detail;
  bool afterLetter = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      const std::size_t length = CharLength(text, i);
      visit(ConditionPiece{ConditionRole::kWide, i, length});
      i += length;
      continue;
    }
    ConditionRole role = ConditionRole::kPlain;
    if (IsDigit(c) && afterLetter) {
      role = ConditionRole::kLowered;
    } else if (IsSign(c)) {
      role = ConditionRole::kRaised;
      afterLetter = false;
    } else {
      afterLetter = IsLetter(c);
    }
    visit(ConditionPiece{role, i, 1});
    ++i;
  }
}

}  // namespace tavro
