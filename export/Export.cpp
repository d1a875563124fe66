#include "export/Export.h"

#include <array>
#include <tuple>
#include <vector>

#include "export/Appender.h"
#include "notation/Equation.h"
#include "notation/Pieces.h"
#include "text/CharClass.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

constexpr std::string_view kHeating = "\xA1\xF7";  // △ in code page 936

// Each form is a writer that spells each kind of piece of an equation,
// appending to its target: Coefficient(digits), Count(digits),
// Charge(number, sign) (`number` empty for a charge of one, `sign` '+' or
// '-'), Electron(), Dot(), Mark(kind), Separator(), Connector(state),
// Element(symbol) (its letters, each a character), Character(cp936) (an
// ASCII byte or a double-byte character) and Finish(). The walk in
// WriteEquation decides the kinds; a form only spells them.

// ---- Unicode text -------------------------------------------------------

constexpr std::array<std::string_view, 10> kSubscriptDigits = {"₀", "₁", "₂", "₃", "₄",
                                                               "₅", "₆", "₇", "₈", "₉"};
constexpr std::array<std::string_view, 10> kSuperscriptDigits = {"⁰", "¹", "²", "³", "⁴",
                                                                 "⁵", "⁶", "⁷", "⁸", "⁹"};

template <class Out>
void AppendSubscript(Out& out, std::string_view digits) {
  for (char d : digits) out += kSubscriptDigits[static_cast<std::size_t>(d - '0')];
}

template <class Out>
void AppendSuperscript(Out& out, std::string_view digits) {
  for (char d : digits) out += kSuperscriptDigits[static_cast<std::size_t>(d - '0')];
}

std::string_view SuperscriptSign(char sign) { return sign == '+' ? "⁺" : "⁻"; }

// The mark as the strip shows it; nothing for an unknown mark.
std::string_view MarkText(MarkKind kind) { return MarkSignOf(kind).utf8; }

std::string_view ConnectorSign(ConnectorType type) {
  switch (type) {
    case ConnectorType::kLine:
      return "—";
    case ConnectorType::kDoubleLine:
      return "=";
    case ConnectorType::kReversible:
      return "⇌";
    default:
      return "→";
  }
}

// The conditions after the connector sign, appended to `out`: "(above)",
// "(above, below)" or "(, below)", or nothing when both are empty.
template <class Out, class Spell>
void AppendBracketedConditions(Out& out, const ConnectorState& connector, Spell spell) {
  if (connector.above.empty() && connector.below.empty()) return;
  out += "(" + spell(connector.above);
  if (!connector.below.empty()) out += ", " + spell(connector.below);
  out += ')';
}

std::string UnicodeCondition(std::string_view text) {
  std::string out;
  for (const ConditionPiece& piece : SplitConditionPieces(text)) {
    const std::string_view glyph = text.substr(piece.position, piece.length);
    switch (piece.role) {
      case ConditionRole::kLowered:
        AppendSubscript(out, glyph);
        break;
      case ConditionRole::kRaised:
        out += SuperscriptSign(glyph[0]);
        break;
      case ConditionRole::kWide:
      case ConditionRole::kPlain:
        out += Cp936ToUtf8(glyph);
        break;
    }
  }
  return out;
}

template <class Out>
class UnicodeWriter {
 public:
  explicit UnicodeWriter(Out& out) : out_(out) {}
  [[gnu::always_inline]] void Coefficient(std::string_view digits) { out_ += digits; }
  [[gnu::always_inline]] void Count(std::string_view digits) { AppendSubscript(out_, digits); }
  void Charge(std::string_view number, char sign) {
    AppendSuperscript(out_, number);
    out_ += SuperscriptSign(sign);
  }
  void Electron() { out_ += "e⁻"; }
  void Dot() { out_ += "·"; }
  void Mark(MarkKind kind) { out_ += MarkText(kind); }
  void Separator() { out_ += " + "; }
  void Connector(const ConnectorState& connector) {
    out_ += ' ';
    out_ += ConnectorSign(connector.type);
    AppendBracketedConditions(out_, connector, UnicodeCondition);
    out_ += ' ';
  }
  [[gnu::always_inline]] void Element(std::string_view symbol) { out_ += symbol; }
  void Character(std::string_view cp936) { AppendCp936AsUtf8(out_, cp936); }
  void Finish() {}

 private:
  Out& out_;
};

// ---- HTML ----------------------------------------------------------------

constexpr std::string_view kMinus = "−";  // U+2212, the minus sign of a charge

template <class Out>
void AppendHtmlEscaped(Out& out, std::string_view utf8) {
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

std::string HtmlCondition(std::string_view text) {
  std::string out;
  for (const ConditionPiece& piece : SplitConditionPieces(text)) {
    const std::string_view glyph = text.substr(piece.position, piece.length);
    switch (piece.role) {
      case ConditionRole::kLowered:
        out += "<sub>" + std::string(glyph) + "</sub>";
        break;
      case ConditionRole::kRaised:
        out += "<sup>" + std::string(glyph[0] == '+' ? "+" : kMinus) + "</sup>";
        break;
      case ConditionRole::kWide:
      case ConditionRole::kPlain:
        AppendHtmlEscaped(out, Cp936ToUtf8(glyph));
        break;
    }
  }
  return out;
}

template <class Out>
class HtmlWriter {
 public:
  explicit HtmlWriter(Out& out) : out_(out) {}
  [[gnu::always_inline]] void Coefficient(std::string_view digits) { out_ += digits; }
  [[gnu::always_inline]] void Count(std::string_view digits) {
    out_ += "<sub>";
    out_ += digits;
    out_ += "</sub>";
  }
  void Charge(std::string_view number, char sign) {
    out_ += "<sup>";
    out_ += number;
    out_ += sign == '+' ? "+" : kMinus;
    out_ += "</sup>";
  }
  void Electron() {
    out_ += "e<sup>";
    out_ += kMinus;
    out_ += "</sup>";
  }
  void Dot() { out_ += "·"; }
  void Mark(MarkKind kind) { out_ += MarkText(kind); }
  void Separator() { out_ += " + "; }
  void Connector(const ConnectorState& connector) {
    out_ += ' ';
    out_ += ConnectorSign(connector.type);
    AppendBracketedConditions(out_, connector, HtmlCondition);
    out_ += ' ';
  }
  // Letters need no escaping.
  [[gnu::always_inline]] void Element(std::string_view symbol) { out_ += symbol; }
  void Character(std::string_view cp936) {
    if (IsAscii(cp936))
      AppendHtmlEscaped(out_, cp936);
    else
      AppendHtmlEscaped(out_, Cp936ToUtf8(cp936));
  }
  void Finish() {}

 private:
  Out& out_;
};

// ---- LaTeX with mhchem ---------------------------------------------------

// A character as LaTeX text (inside braces or \text{}), for pdflatex's
// default font encoding (OT1) too, where the characters < > | " have no
// glyph of their own (they would print as ¡ ¿ — ”), and ` and ' would make
// ligatures with their neighbours (!` is ¡, `` is “).
std::string LatexTextEscape(std::string_view utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '<':
        out += "\\textless{}";
        break;
      case '>':
        out += "\\textgreater{}";
        break;
      case '|':
        out += "\\textbar{}";
        break;
      case '"':
        // The straight double quote, which only the typewriter face holds
        // in OT1.
        out += "\\texttt{\\char34}";
        break;
      case '`':
      case '\'':
        out += '{';
        out += c;
        out += '}';
        break;
      case '#':
      case '$':
      case '%':
      case '&':
      case '_':
      case '{':
      case '}':
        out += '\\';
        out += c;
        break;
      case '~':
        out += "\\textasciitilde{}";
        break;
      case '^':
        out += "\\textasciicircum{}";
        break;
      case '\\':
        out += "\\textbackslash{}";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Collects output, keeping runs of plain text together so that a Chinese
// word becomes one group ({点燃}) rather than one group per character.
template <class Out>
class LatexBuffer {
 public:
  explicit LatexBuffer(Out& out, std::string_view open = "{", std::string_view close = "}")
      : out_(out), open_(open), close_(close) {}
  // Inlined always: most pieces of an equation are written here.
  [[gnu::always_inline]] void Raw(std::string_view latex) {
    Flush();
    if (spaceOwed_ && !latex.empty() && latex.front() != ' ') out_ += ' ';
    spaceOwed_ = false;
    out_ += latex;
  }
  void Text(std::string_view utf8) {
    if (text_.empty() && spaceOwed_) {
      out_ += ' ';
      spaceOwed_ = false;
    }
    text_ += LatexTextEscape(utf8);
  }
  // The next output must be parted from what came before by a space (after
  // mhchem's gas and precipitate marks, which stand alone).
  void OweSpace() {
    Flush();
    spaceOwed_ = true;
  }
  // Writes the text still held.
  void Finish() { Flush(); }

 private:
  void Flush() {
    if (text_.empty()) return;
    out_ += open_;
    out_ += text_;
    out_ += close_;
    text_.clear();
  }
  Out& out_;
  std::string_view open_;
  std::string_view close_;
  std::string text_;
  bool spaceOwed_ = false;
};

// A condition as an mhchem arrow text: formulas as mhchem reads them (MnO2,
// H+), △ as \Delta, anything else as text in braces.
std::string MhchemCondition(std::string_view text) {
  std::string latex;
  LatexBuffer<std::string> out(latex);
  bool afterCommand = false;  // a letter right after \Delta would lengthen its name
  for (const ConditionPiece& piece : SplitConditionPieces(text)) {
    const std::string_view glyph = text.substr(piece.position, piece.length);
    const char c = glyph[0];
    if (glyph == kHeating) {
      out.Raw("\\Delta");
      afterCommand = true;
      continue;
    }
    if (piece.role == ConditionRole::kWide) {
      out.Text(Cp936ToUtf8(glyph));
    } else if (IsLetter(c) || IsDigit(c) || c == '+' || c == '-' || c == '(' || c == ')' ||
               c == '.') {
      if (afterCommand && IsLetter(c)) out.Raw(" ");
      out.Raw(glyph);
    } else {
      out.Text(glyph);
    }
    afterCommand = false;
  }
  out.Finish();
  return latex;
}

// A condition in math mode, for the line and double line that mhchem has no
// arrow for: \mathrm{C}_{6}\mathrm{H}_{12}, \mathrm{SO}_{4}^{2-}, \text{点燃},
// \Delta. A run of lowered digits is one subscript and a run of raised signs
// one superscript, since TeX refuses a second subscript or superscript on
// the same base; a lowered run can only be followed by a raised one
// (notation/Pieces.h), never the other way round.
std::string MathCondition(std::string_view text) {
  std::string roman;
  std::string script;  // the digits or signs of the current run
  ConditionRole scriptRole = ConditionRole::kPlain;
  std::string latex;
  LatexBuffer<std::string> words(latex, "\\text{", "}");
  auto flushRoman = [&] {
    if (roman.empty()) return;
    words.Raw("\\mathrm{" + roman + "}");
    roman.clear();
  };
  auto flushScript = [&] {
    if (script.empty()) return;
    words.Raw((scriptRole == ConditionRole::kLowered ? "_{" : "^{") + script + "}");
    script.clear();
  };
  for (const ConditionPiece& piece : SplitConditionPieces(text)) {
    const std::string_view glyph = text.substr(piece.position, piece.length);
    const char c = glyph[0];
    if (piece.role == ConditionRole::kLowered || piece.role == ConditionRole::kRaised) {
      flushRoman();
      if (piece.role != scriptRole) flushScript();
      scriptRole = piece.role;
      script += c;
      continue;
    }
    flushScript();
    if (glyph == kHeating) {
      flushRoman();
      words.Raw("\\Delta{}");
    } else if (piece.role == ConditionRole::kWide) {
      flushRoman();
      words.Text(Cp936ToUtf8(glyph));
    } else if (IsLetter(c) || IsDigit(c) || c == '(' || c == ')' || c == '.') {
      roman += c;
    } else {
      flushRoman();
      words.Text(glyph);
    }
  }
  flushRoman();
  flushScript();
  words.Finish();
  return latex;
}

// The line or double line stretched to its conditions, with them above and
// below, in math mode. It is built as amsmath (which mhchem loads) builds
// \xrightarrow, from its internal \ext@arrow and \arrowfill@, reached through
// \csname so that the line needs no \makeatletter; the line is given the
// height of an arrow, as \relbar alone has none and the condition above
// would sit on it.
std::string StretchedLine(bool doubled, std::string_view above, std::string_view below) {
  const std::string fill =
      doubled ? "\\csname arrowfill@\\endcsname{\\vphantom\\Rightarrow\\Relbar}\\Relbar\\Relbar"
              : "\\csname arrowfill@\\endcsname{\\vphantom\\rightarrow\\relbar}\\relbar\\relbar";
  return "\\csname ext@arrow\\endcsname 0359{" + fill + "}{" + MathCondition(below) + "}{" +
         MathCondition(above) + "}";
}

// What is written to it, in \ce{...}; nothing at all when nothing is.
template <class Out>
class CeGroup {
 public:
  explicit CeGroup(Out& out) : out_(out) {}
  [[gnu::always_inline]] CeGroup& operator+=(std::string_view text) {
    if (!text.empty()) Open() += text;
    return *this;
  }
  CeGroup& operator+=(char c) {
    Open() += c;
    return *this;
  }
  void Close() {
    if (open_) out_ += '}';
  }

 private:
  [[gnu::always_inline]] Out& Open() {
    if (!open_) out_ += "\\ce{";
    open_ = true;
    return out_;
  }
  Out& out_;
  bool open_ = false;
};

// The equation in \ce{...}, or nothing when the equation writes nothing.
template <class Out>
class LatexWriter {
 public:
  explicit LatexWriter(Out& out) : group_(out), out_(group_) {}
  [[gnu::always_inline]] void Coefficient(std::string_view digits) { out_.Raw(digits); }
  [[gnu::always_inline]] void Count(std::string_view digits) { out_.Raw(digits); }
  void Charge(std::string_view number, char sign) {
    if (number.empty()) {
      out_.Raw(std::string_view(&sign, 1));
      return;
    }
    out_.Raw("^{");
    out_.Raw(number);
    out_.Raw(std::string_view(&sign, 1));
    out_.Raw("}");
  }
  void Electron() { out_.Raw("e-"); }
  void Dot() { out_.Raw("*"); }
  void Mark(MarkKind kind) {
    switch (kind) {
      case MarkKind::kGas:
        out_.Raw(" ^");
        out_.OweSpace();
        break;
      case MarkKind::kPrecipitate:
        out_.Raw(" v");
        out_.OweSpace();
        break;
      case MarkKind::kSingleBond:
        out_.Raw("\\bond{-}");
        break;
      case MarkKind::kDoubleBond:
        out_.Raw("\\bond{=}");
        break;
      case MarkKind::kTripleBond:
        out_.Raw("\\bond{3}");
        break;
      case MarkKind::kNone:
        break;
    }
  }
  void Separator() { out_.Raw(" + "); }
  void Connector(const ConnectorState& connector) {
    const std::string& above = connector.above;
    const std::string& below = connector.below;
    if (connector.type == ConnectorType::kLine || connector.type == ConnectorType::kDoubleLine) {
      const bool line = connector.type == ConnectorType::kLine;
      if (!line && above.empty() && below.empty()) {
        out_.Raw(" = ");
        return;
      }
      if (above.empty() && below.empty()) {
        out_.Raw(" $\\relbar\\joinrel\\relbar\\joinrel\\relbar$ ");
        return;
      }
      out_.Raw(" $" + StretchedLine(!line, above, below) + "$ ");
      return;
    }
    if (above.empty() && below.empty()) {
      out_.Raw(connector.type == ConnectorType::kReversible ? " <=> " : " -> ");
      return;
    }
    std::string arrow = connector.type == ConnectorType::kReversible ? "<=>" : "->";
    arrow += "[" + MhchemCondition(above) + "]";
    if (!below.empty()) arrow += "[" + MhchemCondition(below) + "]";
    out_.Raw(" " + arrow + " ");
  }
  // An element's letters, each as Character takes a letter.
  [[gnu::always_inline]] void Element(std::string_view symbol) {
    if (!symbol.empty()) out_.Raw(symbol);
  }
  void Character(std::string_view cp936) {
    const char c = cp936[0];
    if (cp936.size() == 1 &&
        (IsLetter(c) || c == '(' || c == ')' || c == '[' || c == ']' || c == '-'))
      out_.Raw(cp936);
    else
      out_.Text(Cp936ToUtf8(cp936));
  }
  void Finish() {
    out_.Finish();
    group_.Close();
  }

 private:
  CeGroup<Out> group_;
  LatexBuffer<CeGroup<Out>> out_;
};

// Walks the equation, each piece spelled by `writer`.
template <class Writer>
void WriteEquation(Writer& writer, const Equation& equation) {
  auto term = [&](const Term& t) {
    if (!t.coefficient.empty()) writer.Coefficient(t.coefficient);
    for (const Part& part : t.parts) {
      switch (part.kind) {
        case PartKind::kNumber:
          writer.Coefficient(part.text);
          break;
        case PartKind::kCount:
          writer.Count(part.text);
          break;
        case PartKind::kCharge:
          writer.Charge(part.text, part.sign);
          break;
        case PartKind::kElectron:
          writer.Electron();
          break;
        case PartKind::kHydrateDot:
          writer.Dot();
          break;
        case PartKind::kMark:
          writer.Mark(part.mark);
          break;
        case PartKind::kConnector:
          writer.Connector(equation.connector);
          break;
        case PartKind::kElement:
          writer.Element(part.text);
          break;
        case PartKind::kText:
          writer.Character(part.text);
          break;
      }
    }
  };
  auto side = [&](const std::vector<Term>& terms) {
    for (std::size_t i = 0; i < terms.size(); ++i) {
      if (i > 0) writer.Separator();
      term(terms[i]);
    }
  };
  side(equation.left);
  if (equation.hasConnector) {
    writer.Connector(equation.connector);
    side(equation.right);
  }
  writer.Finish();
}

// Spells each piece in several forms at once, so that one walk of the
// equation writes them all. (The walk taking the writers as a pack and
// calling each in turn itself gives the same output in less code, but the
// code it compiled to made JSON lines 2-3% slower.)
template <class... Writers>
class EveryForm {
 public:
  explicit EveryForm(Writers&... writers) : writers_(writers...) {}
  void Coefficient(std::string_view digits) {
    Each([&](auto& w) { w.Coefficient(digits); });
  }
  void Count(std::string_view digits) {
    Each([&](auto& w) { w.Count(digits); });
  }
  void Charge(std::string_view number, char sign) {
    Each([&](auto& w) { w.Charge(number, sign); });
  }
  void Electron() {
    Each([&](auto& w) { w.Electron(); });
  }
  void Dot() {
    Each([&](auto& w) { w.Dot(); });
  }
  void Mark(MarkKind kind) {
    Each([&](auto& w) { w.Mark(kind); });
  }
  void Separator() {
    Each([&](auto& w) { w.Separator(); });
  }
  void Connector(const ConnectorState& connector) {
    Each([&](auto& w) { w.Connector(connector); });
  }
  void Element(std::string_view symbol) {
    Each([&](auto& w) { w.Element(symbol); });
  }
  void Character(std::string_view cp936) {
    Each([&](auto& w) { w.Character(cp936); });
  }
  void Finish() {
    Each([&](auto& w) { w.Finish(); });
  }

 private:
  template <class F>
  [[gnu::always_inline]] void Each(F f) {
    std::apply([&](auto&... w) { (f(w), ...); }, writers_);
  }
  std::tuple<Writers&...> writers_;
};

// Writes the equation in `form` to `out`.
template <class Out>
void WriteForm(Out& out, TextForm form, const Equation& equation) {
  switch (form) {
    case TextForm::kText: {
      UnicodeWriter<Out> writer(out);
      WriteEquation(writer, equation);
      return;
    }
    case TextForm::kLatex: {
      LatexWriter<Out> writer(out);
      WriteEquation(writer, equation);
      return;
    }
    case TextForm::kHtml: {
      HtmlWriter<Out> writer(out);
      WriteEquation(writer, equation);
      return;
    }
  }
}

}  // namespace

void AppendEquation(std::string& out, TextForm form, const Equation& equation) {
  Appender appender(out);
  WriteForm(appender, form, equation);
}

void AppendEquation(Appender& out, TextForm form, const Equation& equation) {
  WriteForm(out, form, equation);
}

void AppendEveryForm(Appender& text, Appender& latex, Appender& html, const Equation& equation) {
  UnicodeWriter<Appender> textWriter(text);
  LatexWriter<Appender> latexWriter(latex);
  HtmlWriter<Appender> htmlWriter(html);
  EveryForm<UnicodeWriter<Appender>, LatexWriter<Appender>, HtmlWriter<Appender>> writer(
      textWriter, latexWriter, htmlWriter);
  WriteEquation(writer, equation);
}

std::string ExportEquation(TextForm form, const Equation& equation) {
  std::string out;
  AppendEquation(out, form, equation);
  return out;
}

std::string ExportEquation(TextForm form, std::string_view text, const ConnectorState& connector) {
  return ExportEquation(form, ReadEquation(text, connector));
}

}  // namespace tavro
