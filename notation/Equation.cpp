#include "notation/Equation.h"

#include <algorithm>
#include <cstring>

#include "text/CharClass.h"

namespace tavro {
namespace {

// Turns the pieces of a text into terms and parts.
class EquationReader {
 public:
  // `balanced`: the text is one term as the balancer split it, so no "+" or
  // "=" parts it again, and digits at its start are set aside.
  EquationReader(std::string_view text, bool balanced) : text_(text), balanced_(balanced) {}

  // Reads the whole text into `equation`, whose left side it starts with.
  void Read(Equation& equation) {
    equation_ = &equation;
    side_ = &equation.left;
    Start(0);
    VisitEquationPieces(text_, [&](const EquationPiece& piece) { Take(piece); });
    Finish(text_.size());
  }

  // Reads the whole text as one term into `term`, whose room is used again:
  // its parts only, the caller sets its coefficient and formula.
  void ReadTerm(Term& term) {
    term.parts.clear();
    term_ = &term;
    formulaStart_ = 0;
    VisitEquationPieces(text_, [&](const EquationPiece& piece) { Take(piece); });
  }

 private:
  void Start(std::size_t at) {
    term_ = &side_->emplace_back();
    formulaStart_ = at;
  }
  void Finish(std::size_t at) {
    const std::size_t start = std::min(formulaStart_, at);
    term_->formula = text_.substr(start, at - start);
  }
  Term& Current() { return *term_; }

  // `text` taken on to the end of `bytes`, the piece that follows it in the
  // text read (the next digit of a count, the small letter of a symbol).
  static void Put(std::string_view& text, std::string_view bytes) {
    text = text.empty() ? bytes : std::string_view(text.data(), text.size() + bytes.size());
  }

  // A new part of the current term, built in its place.
  Part& NewPart(PartKind kind, std::string_view bytes, MarkKind mark = MarkKind::kNone) {
    Part& part = Current().parts.emplace_back();
    part.kind = kind;
    part.mark = mark;
    part.text = bytes;
    return part;
  }

  // A new part, or the last one when `kind` continues it (digits after digits).
  void Add(PartKind kind, std::string_view bytes) {
    std::vector<Part>& parts = Current().parts;
    const bool continues = !parts.empty() && parts.back().kind == kind && lastWasDigit_ &&
                           (kind == PartKind::kCount || kind == PartKind::kNumber);
    if (continues)
      Put(parts.back().text, bytes);
    else
      NewPart(kind, bytes);
  }

  // The pieces most terms are made of here; the others in TakeOther, out of
  // line, so that this path stays short.
  void Take(const EquationPiece& piece) {
    const std::string_view bytes(text_.data() + piece.position, piece.length);
    if (piece.role == PieceRole::kCharacter) {
      Character(piece, bytes);
      lastWasDigit_ = false;
    } else if (piece.role == PieceRole::kCount) {
      Add(PartKind::kCount, bytes);
      lastWasDigit_ = true;
    } else {
      TakeOther(piece, bytes);
    }
  }

  [[gnu::noinline]] void TakeOther(const EquationPiece& piece, std::string_view bytes) {
    const bool atStart = Current().parts.empty() && !pastCoefficient_;
    bool digit = false;
    switch (piece.role) {
      case PieceRole::kCoefficient:
        digit = true;
        if (atStart) {
          if (!balanced_) Put(Current().coefficient, bytes);
          formulaStart_ = piece.position + 1;
        } else {
          Add(PartKind::kNumber, bytes);
        }
        break;
      case PieceRole::kImpliedOne:
        if (atStart) formulaStart_ = piece.position + 1;
        break;
      case PieceRole::kChargeNumber:
        NewPart(PartKind::kCharge, piece.byte == '1' ? std::string_view() : bytes);
        pastCoefficient_ = true;
        break;
      case PieceRole::kChargeSign: {
        std::vector<Part>& parts = Current().parts;
        if (parts.empty() || parts.back().kind != PartKind::kCharge || parts.back().sign != 0)
          NewPart(PartKind::kCharge, {});
        parts.back().sign = piece.byte;
        break;
      }
      case PieceRole::kElectron:
        NewPart(PartKind::kElectron, bytes);
        break;
      case PieceRole::kHydrateDot:
        NewPart(PartKind::kHydrateDot, bytes);
        break;
      case PieceRole::kMark:
        if (const MarkKind mark = MarkOf(piece.byte); mark != MarkKind::kNone)
          NewPart(PartKind::kMark, bytes, mark);
        pastCoefficient_ = true;
        break;
      case PieceRole::kConnector:
        if (!balanced_ && side_ == &equation_->left) {
          equation_->hasConnector = true;
          Finish(piece.position);
          side_ = &equation_->right;
          pastCoefficient_ = false;
          Start(piece.position + 1);
        } else {
          NewPart(PartKind::kConnector, bytes);
        }
        break;
      case PieceRole::kCount:
      case PieceRole::kCharacter:
        break;  // taken in Take
    }
    lastWasDigit_ = digit;
  }

  // The "+" at `at` ends a term and starts the next.
  [[gnu::noinline]] void NextTerm(std::size_t at) {
    Finish(at);
    pastCoefficient_ = false;
    Start(at + 1);
  }

  void Character(const EquationPiece& piece, std::string_view bytes) {
    // A "+" between terms, as the balancer splits them: one followed by "+"
    // or "-" belongs to its term (one before the end of a side is a charge
    // sign, never a character).
    const char next = piece.position + 1 < text_.size() ? text_[piece.position + 1] : '\0';
    if (piece.length == 1 && piece.byte == '+' && !balanced_ && !IsSign(next)) {
      NextTerm(piece.position);
      return;
    }
    std::vector<Part>& parts = Current().parts;
    // A small letter right after a capital completes its symbol.
    if (piece.length == 1 && IsLower(piece.byte) && !parts.empty() &&
        parts.back().kind == PartKind::kElement && parts.back().text.size() == 1 &&
        lastEnd_ == piece.position) {
      Put(parts.back().text, bytes);
    } else {
      const PartKind kind =
          piece.length == 1 && IsUpper(piece.byte) ? PartKind::kElement : PartKind::kText;
      NewPart(kind, bytes);
    }
    lastEnd_ = piece.position + piece.length;
  }

  std::string_view text_;
  bool balanced_;
  Equation* equation_ = nullptr;
  std::vector<Term>* side_ = nullptr;
  Term* term_ = nullptr;  // the term being read
  std::size_t formulaStart_ = 0;
  std::size_t lastEnd_ = 0;
  bool lastWasDigit_ = false;
  bool pastCoefficient_ = false;  // something without a part (a charge of an empty term) was read
};

// The views of `terms` moved from text at `from` to the same places in
// `to`.
void MoveViews(std::vector<Term>& terms, const char* from, const char* to) {
  auto move = [&](std::string_view& text) {
    if (!text.empty()) text = std::string_view(to + (text.data() - from), text.size());
  };
  for (Term& term : terms) {
    move(term.coefficient);
    move(term.formula);
    for (Part& part : term.parts) move(part.text);
  }
}

}  // namespace

Equation::Equation(const Equation& other)
    : left(other.left),
      right(other.right),
      hasConnector(other.hasConnector),
      connector(other.connector),
      source(other.source) {
  MoveViews(left, other.source.data(), source.data());
  MoveViews(right, other.source.data(), source.data());
}

Equation& Equation::operator=(const Equation& other) {
  if (this != &other) *this = Equation(other);
  return *this;
}

bool Equation::Empty() const {
  if (hasConnector) return false;
  auto blank = [](const Term& term) { return term.coefficient.empty() && term.parts.empty(); };
  return std::all_of(left.begin(), left.end(), blank) &&
         std::all_of(right.begin(), right.end(), blank);
}

std::vector<std::pair<std::string, std::string>> CoefficientsAndFormulas(
    const std::vector<Term>& side) {
  std::vector<std::pair<std::string, std::string>> terms;
  terms.reserve(side.size());
  for (const Term& term : side) terms.emplace_back(term.coefficient, term.formula);
  return terms;
}

Equation ReadEquation(std::string_view text, const ConnectorState& connector) {
  if (auto end = text.find('\0'); end != std::string_view::npos) text = text.substr(0, end);
  Equation equation;
  equation.connector = connector;
  equation.source.assign(text.begin(), text.end());
  EquationReader({equation.source.data(), equation.source.size()}, false).Read(equation);
  return equation;
}

Equation BalancedEquation(const std::vector<std::string>& left,
                          const std::vector<std::string>& right, std::string_view coefficients,
                          const ConnectorState& connector) {
  const std::vector<std::string_view> terms = [&] {
    std::vector<std::string_view> views(left.begin(), left.end());
    views.insert(views.end(), right.begin(), right.end());
    return views;
  }();
  const std::span<const std::string_view> views(terms);
  Equation equation;
  BalancedEquationInto(equation, views.first(left.size()), views.subspan(left.size()), coefficients,
                       connector);
  return equation;
}

void BalancedEquationInto(Equation& equation, std::span<const std::string_view> left,
                          std::span<const std::string_view> right, std::string_view coefficients,
                          const ConnectorState& connector) {
  equation.connector = connector;
  equation.hasConnector = true;
  std::size_t at = 0;  // the next coefficient in `coefficients`
  auto nextCoefficient = [&]() {
    while (at < coefficients.size() && coefficients[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < coefficients.size() && coefficients[at] != ' ') ++at;
    const std::string_view number = coefficients.substr(start, at - start);
    return number == "1" ? std::string_view() : number;
  };
  // Terms a side no longer needs wait here for a side that needs more, with
  // the room of their parts and strings, instead of being freed and made
  // again line after line.
  thread_local std::vector<Term> spare;
  auto resize = [](std::vector<Term>& side, std::size_t size) {
    while (side.size() > size) {
      spare.push_back(std::move(side.back()));
      side.pop_back();
    }
    while (side.size() < size) {
      if (spare.empty()) {
        side.emplace_back();
      } else {
        side.push_back(std::move(spare.back()));
        spare.pop_back();
      }
    }
  };
  // The terms' texts, one after the other, and the coefficients after them
  // are the equation's own; each term is read from its copy there.
  std::vector<char>& source = equation.source;
  std::size_t size = coefficients.size();
  for (const std::string_view text : left) size += text.size();
  for (const std::string_view text : right) size += text.size();
  source.resize(size);
  if (!coefficients.empty())
    std::memcpy(source.data() + size - coefficients.size(), coefficients.data(),
                coefficients.size());
  coefficients = std::string_view(source.data() + size - coefficients.size(), coefficients.size());
  std::size_t end = 0;  // of the terms copied so far
  auto read = [&](std::span<const std::string_view> texts, std::vector<Term>& side) {
    resize(side, texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      Term& term = side[i];
      const std::string_view text = texts[i];
      if (!text.empty()) std::memcpy(source.data() + end, text.data(), text.size());
      term.formula = std::string_view(source.data() + end, text.size());
      EquationReader(term.formula, true).ReadTerm(term);
      end += text.size();
      term.coefficient = nextCoefficient();
    }
  };
  read(left, equation.left);
  read(right, equation.right);
}

}  // namespace tavro
