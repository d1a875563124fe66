/*
 * Maps a mark's character to its kind and a kind to the sign it is written with. It also builds
 * piece lists by collecting what the template walkers of Pieces.h hand over, so a list holds the
 * same pieces, in the same order, that the strip's drawing visits.
 */
#include "notation/Pieces.h"

namespace tavro {

MarkKind MarkOf(char x) {
  switch (x) {
    case 'g':
    case 'G':
      return MarkKind::kGas;
    case 's':
    case 'S':
      return MarkKind::kPrecipitate;
    case '-':
      return MarkKind::kSingleBond;
    case '=':
      return MarkKind::kDoubleBond;
    case '_':
      return MarkKind::kTripleBond;
    default:
      return MarkKind::kNone;
  }
}

MarkSign MarkSignOf(MarkKind kind) {
  switch (kind) {
    case MarkKind::kGas:
      return {"\xA1\xFC", "↑"};
    case MarkKind::kPrecipitate:
      return {"\xA1\xFD", "↓"};
    case MarkKind::kSingleBond:
      return {"\xA3\xAD", "－"};
    case MarkKind::kDoubleBond:
      return {"\xA3\xBD", "＝"};
    case MarkKind::kTripleBond:
      return {"\xA1\xD4", "≡"};
    case MarkKind::kNone:
      break;
  }
  return {};
}

std::vector<EquationPiece> SplitEquationPieces(std::string_view text) {
  std::vector<EquationPiece> pieces;
  // Each piece covers at least one byte, so the byte count bounds the number of pieces and the
  // list is never reallocated while it is filled.
  pieces.reserve(text.size());
  VisitEquationPieces(text, [&](const EquationPiece& piece) { pieces.push_back(piece); });
  return pieces;
}

std::vector<ConditionPiece> SplitConditionPieces(std::string_view text) {
  std::vector<ConditionPiece> pieces;
  pieces.reserve(text.size());
  VisitConditionPieces(text, [&](const ConditionPiece& piece) { pieces.push_back(piece); });
  return pieces;
}

}  // namespace tavro
