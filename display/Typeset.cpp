#include "display/Typeset.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>

#include "display/Canvas.h"
#include "notation/Pieces.h"
#include "text/CharClass.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

// The pixel size the faces are loaded at; everything read from them is
// divided by it, so it is the em of one.
constexpr qreal kReferenceSize = 100;

constexpr char32_t kMinus = 0x2212;
constexpr char32_t kEllipsis = 0x2026;
constexpr std::string_view kHeating = "\xA1\xF7";  // △ in code page 936
constexpr qreal kWideTracking = 0.04;              // of the size, between Chinese characters
constexpr qreal kMarkOvershoot = 0.04;  // em: a gas or precipitate arrow beyond the cap height

using M = TypesetMetrics;

QRawFont LoadFace(const QString& family) {
  QFont font(family);
  font.setPixelSize(static_cast<int>(kReferenceSize));
  // Outlines as designed: hinting would bend them towards the reference
  // size's pixel grid, and the pictures draw them at every size.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::NoFontMerging);
  return QRawFont::fromFont(font);
}

// What the layout reads of one character of a face, at an em of one.
struct GlyphInfo {
  quint32 index = 0;  // 0: the face has no glyph for it
  qreal advance = 0;
  QRectF ink;
};

// A face's glyphs and outlines, read once.
class FaceData {
 public:
  explicit FaceData(const QRawFont& face) : face_(face) {}

  const GlyphInfo& Info(char32_t c) {
    auto found = info_.find(c);
    if (found != info_.end()) return found->second;
    GlyphInfo info;
    const QList<quint32> indexes =
        face_.isValid() ? face_.glyphIndexesForString(QString::fromUcs4(&c, 1)) : QList<quint32>();
    if (!indexes.isEmpty() && indexes.front() != 0) {
      info.index = indexes.front();
      const QList<QPointF> advances = face_.advancesForGlyphIndexes(QList<quint32>{info.index});
      info.advance = advances.isEmpty() ? 0 : advances.front().x() / kReferenceSize;
      const QRectF ink = face_.boundingRect(info.index);
      info.ink = QRectF(ink.topLeft() / kReferenceSize, ink.size() / kReferenceSize);
    }
    return info_.emplace(c, info).first->second;
  }

  const QPainterPath& Outline(quint32 index) {
    auto found = outlines_.find(index);
    if (found != outlines_.end()) return found->second;
    QPainterPath path = face_.pathForGlyph(index);
    path = QTransform::fromScale(1 / kReferenceSize, 1 / kReferenceSize).map(path);
    return outlines_.emplace(index, std::move(path)).first->second;
  }

 private:
  QRawFont face_;
  std::unordered_map<char32_t, GlyphInfo> info_;
  std::unordered_map<quint32, QPainterPath> outlines_;
};

// The data of a face, kept per face for the whole run (the faces are few).
FaceData& DataOf(const QRawFont& face) {
  static std::map<std::pair<QString, QString>, FaceData> data;
  const auto key = std::make_pair(face.familyName(), face.styleName());
  auto found = data.find(key);
  if (found == data.end()) found = data.emplace(key, FaceData(face)).first;
  return found->second;
}

// A face at a pixel size, made once per size: the paint engine keeps the
// glyphs it rendered with the face it rendered them from.
QRawFont SizedFace(const QRawFont& face, qreal size) {
  static std::map<std::tuple<QString, QString, qreal>, QRawFont> sized;
  const auto key = std::make_tuple(face.familyName(), face.styleName(), size);
  auto found = sized.find(key);
  if (found != sized.end()) return found->second;
  QRawFont copy = face;
  copy.setPixelSize(size);
  return sized.emplace(key, copy).first->second;
}

// The face's metrics at an em of one that the layout is built on.
struct FaceMetrics {
  qreal xHeight = 0.45;
  qreal capHeight = 0.66;
  qreal axis = 0.25;       // the middle of "+" above the base line
  qreal rule = 0.05;       // the thickness of lines
  qreal stem = 0.08;       // the thickness of a vertical stroke
  qreal equalsGap = 0.16;  // between the middles of the two bars of "="
};

FaceMetrics MetricsOf(const QRawFont& face, FaceData& data) {
  FaceMetrics m;
  if (!face.isValid()) return m;
  if (face.xHeight() > 0) m.xHeight = face.xHeight() / kReferenceSize;
  if (const GlyphInfo& h = data.Info(U'H'); h.index != 0) m.capHeight = -h.ink.top();
  if (const GlyphInfo& plus = data.Info(U'+'); plus.index != 0) m.axis = -plus.ink.center().y();
  if (face.lineThickness() > 0)
    m.rule = std::clamp(face.lineThickness() / kReferenceSize, 0.03, 0.08);
  m.stem = m.rule * 1.6;
  if (const GlyphInfo& bar = data.Info(U'|'); bar.index != 0)
    m.stem = std::clamp(bar.ink.width(), m.rule, 2.5 * m.rule);
  if (const GlyphInfo& equals = data.Info(U'='); equals.index != 0)
    m.equalsGap = std::max(equals.ink.height() - m.rule, 2.5 * m.rule);
  return m;
}

// Code page 936 bytes as Unicode characters.
std::u32string Decode(std::string_view cp936) {
  std::u32string out;
  if (IsAscii(cp936)) {
    for (char c : cp936) out += static_cast<char32_t>(static_cast<unsigned char>(c));
    return out;
  }
  const QString text = QString::fromStdString(Cp936ToUtf8(cp936));
  for (char32_t c : text.toUcs4()) out += c;
  return out;
}

// Chinese characters and the full-width signs among them.
bool IsWideLabelCharacter(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x3000 && c <= 0x303F);
}

// A filled arrowhead with its tip at the origin pointing along +x, as a
// printed arrow's: its barbs `length` back and `half` out each side, its back
// cut in towards the shaft. `upper` and `lower` choose the barbs (a harpoon
// has one); the head covers the end of a shaft `rule` thick.
QPainterPath ArrowHead(qreal length, qreal half, qreal rule, bool upper, bool lower) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  const qreal notch = 0.7 * length;
  const qreal edge = rule / 2;
  if (upper && lower) {
    path.moveTo(0, 0);
    path.quadTo(-0.5 * length, -0.35 * half, -length, -half);
    path.lineTo(-notch, 0);
    path.lineTo(-length, half);
    path.quadTo(-0.5 * length, 0.35 * half, 0, 0);
    path.closeSubpath();
    return path;
  }
  const qreal side = upper ? -1 : 1;  // the barb's side: -1 above the shaft
  path.moveTo(0, -side * edge);
  path.quadTo(-0.5 * length, side * 0.35 * half, -length, side * half);
  path.lineTo(-notch, side * edge);
  path.lineTo(-notch, -side * edge);
  path.closeSubpath();
  return path;
}

QPainterPath Rect(qreal x, qreal y, qreal w, qreal h) {
  QPainterPath path;
  path.addRect(QRectF(x, y, w, h));
  return path;
}

class Typesetter {
 public:
  Typesetter(const TypesetFaces& faces, qreal em)
      : latin_(DataOf(faces.latin)), chinese_(DataOf(faces.chinese)), em_(em) {
    m_ = MetricsOf(faces.latin, latin_);
    out_.em = em;
    out_.axis = -m_.axis * em;
    out_.xHeight = m_.xHeight * em;
    out_.rule = m_.rule * em;
  }

  EquationLayout Run(const Equation& equation) {
    Side(equation.left, false, equation);
    if (equation.hasConnector) {
      x_ += M::kThickSpace * em_;
      Connector(equation.connector);
      x_ += M::kThickSpace * em_;
      Side(equation.right, true, equation);
    }
    out_.width = x_;
    return std::move(out_);
  }

  // Lays out a condition text at the pen, on the base line.
  void Condition(std::string_view text) {
    const qreal size = M::kScript * em_;
    const qreal script = M::kScript * size;
    bool afterWide = false;
    VisitConditionPieces(text, [&](const ConditionPiece& piece) {
      const std::string_view bytes = text.substr(piece.position, piece.length);
      const bool wide = piece.role == ConditionRole::kWide;
      // Chinese characters fill their em: at the small size a little air
      // between two keeps them apart.
      if (wide && afterWide) x_ += kWideTracking * size;
      afterWide = wide;
      switch (piece.role) {
        case ConditionRole::kWide:
          if (bytes == kHeating) {
            Triangle(size);
          } else {
            for (char32_t c : Decode(bytes)) Put(c, size, 0, true);
          }
          break;
        case ConditionRole::kLowered:
          Put(static_cast<unsigned char>(bytes[0]), script, M::kSubscriptShift * m_.xHeight * size,
              false);
          break;
        case ConditionRole::kRaised:
          Put(bytes[0] == '-' ? kMinus : U'+', script, -M::kSuperscriptShift * m_.xHeight * size,
              false);
          break;
        case ConditionRole::kPlain:
          Put(static_cast<unsigned char>(bytes[0]), size, 0, false);
          break;
      }
    });
  }

  // Lays out label runs at the em, on the base line.
  EquationLayout Label(const std::vector<LabelRun>& runs) {
    const qreal script = M::kScript * em_;
    const qreal raise = -M::kSuperscriptShift * m_.xHeight * em_;
    bool afterWide = false;
    for (const LabelRun& run : runs) {
      for (char32_t c :
           QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size())).toUcs4()) {
        if (c == U'-') c = kMinus;
        const bool wide = IsWideLabelCharacter(c);
        // Air between a Chinese character and a Latin one, as Chinese print
        // sets a number among words.
        if (x_ > 0 && wide != afterWide && c != U' ') x_ += 2 * kWideTracking * em_;
        afterWide = wide;
        if (run.superscript)
          Put(c, script, raise, wide);
        else
          Put(c, em_, 0, wide);
      }
    }
    out_.width = x_;
    return std::move(out_);
  }

  // Lays out one character of the Latin face at the em.
  EquationLayout Character(char32_t c) {
    Put(c, em_, 0, false);
    out_.width = x_;
    return std::move(out_);
  }

 private:
  void Side(const std::vector<Term>& terms, bool right, const Equation& equation) {
    for (std::size_t i = 0; i < terms.size(); ++i) {
      if (i > 0) Operator(U'+');
      TermAt(terms[i], right, static_cast<int>(i), equation);
    }
  }

  // A sign between terms or parts, with a medium space each side.
  void Operator(char32_t sign) {
    x_ += M::kMediumSpace * em_;
    Put(sign, em_, 0, false);
    x_ += M::kMediumSpace * em_;
  }

  void TermAt(const Term& term, bool right, int index, const Equation& equation) {
    TypesetTerm placed;
    placed.right = right;
    placed.index = index;
    const Position termStart = Mark();
    for (char c : term.coefficient) Put(static_cast<unsigned char>(c), em_, 0, false);
    placed.coefficient = InkSince(termStart);
    if (!term.coefficient.empty()) x_ += M::kThinSpace * em_;

    const qreal subShift = M::kSubscriptShift * m_.xHeight * em_;
    const qreal supShift = -M::kSuperscriptShift * m_.xHeight * em_;
    const qreal script = M::kScript * em_;
    qreal countStart = -1;  // where the count just set began: a charge stacks over it
    qreal countEnd = 0;
    for (std::size_t p = 0; p < term.parts.size(); ++p) {
      const Part& part = term.parts[p];
      const Position partStart = Mark();
      bool count = false;
      switch (part.kind) {
        case PartKind::kElement:
        case PartKind::kNumber:
          for (char c : part.text) Put(static_cast<unsigned char>(c), em_, 0, false);
          break;
        case PartKind::kCount:
          countStart = x_;
          for (char c : part.text) Put(static_cast<unsigned char>(c), script, subShift, false);
          countEnd = x_;
          count = true;
          break;
        case PartKind::kCharge: {
          const bool stacked = countStart >= 0;
          // Stacked over a count, or a little clear of the letter or
          // bracket before, whose corner reaches up to the charge.
          x_ = stacked ? countStart : x_ + M::kScriptSpace * em_;
          for (char c : part.text) Put(static_cast<unsigned char>(c), script, supShift, false);
          if (part.sign != 0) Put(part.sign == '-' ? kMinus : U'+', script, supShift, false);
          if (stacked) x_ = std::max(x_, countEnd);
          break;
        }
        case PartKind::kElectron:
          Put(U'e', em_, 0, false);
          x_ += M::kScriptSpace * em_;
          Put(kMinus, script, supShift, false);
          break;
        case PartKind::kHydrateDot:
          HydrateDot();
          break;
        case PartKind::kMark:
          MarkSign(part.mark);
          break;
        case PartKind::kConnector:
          x_ += M::kThickSpace * em_;
          Connector(equation.connector);
          x_ += M::kThickSpace * em_;
          break;
        case PartKind::kText:
          for (char32_t c : Decode(part.text)) {
            if (c == U'+' || c == U'-')
              Operator(c == U'-' ? kMinus : U'+');
            else
              Put(c, em_, 0, c >= 0x80);
          }
          break;
      }
      if (!count) countStart = -1;
      placed.parts.push_back(TypesetPart{static_cast<int>(p), part.kind, InkSince(partStart)});
    }
    placed.box = InkSince(termStart);
    out_.terms.push_back(std::move(placed));
  }

  // A place in the lists of glyphs and shapes, to read or move what was laid
  // out since.
  struct Position {
    std::size_t glyphs = 0;
    std::size_t shapes = 0;
  };
  Position Mark() const { return {out_.glyphs.size(), out_.shapes.size()}; }
  QRectF InkBetween(Position from, Position to) const {
    QRectF ink;
    for (std::size_t g = from.glyphs; g < to.glyphs; ++g) ink = ink.united(out_.glyphs[g].ink);
    for (std::size_t s = from.shapes; s < to.shapes; ++s) ink = ink.united(out_.shapes[s].ink);
    return ink;
  }
  QRectF InkSince(Position from) const { return InkBetween(from, Mark()); }
  void Move(Position from, Position to, QPointF by) {
    for (std::size_t g = from.glyphs; g < to.glyphs; ++g) {
      out_.glyphs[g].origin += by;
      out_.glyphs[g].ink.translate(by);
    }
    for (std::size_t s = from.shapes; s < to.shapes; ++s) {
      out_.shapes[s].path.translate(by);
      out_.shapes[s].ink.translate(by);
    }
  }

  // Places character `c` at the pen, `size` em, its base line `dy` below the
  // equation's, from the Chinese face when `wide` (else the Latin one), or
  // from the other face when that one lacks it, and advances the pen.
  QRectF Put(char32_t c, qreal size, qreal dy, bool wide) {
    FaceData* first = wide ? &chinese_ : &latin_;
    FaceData* second = wide ? &latin_ : &chinese_;
    const GlyphInfo* info = &first->Info(c);
    bool chinese = wide;
    if (info->index == 0 && second->Info(c).index != 0) {
      info = &second->Info(c);
      chinese = !wide;
    }
    if (c == U' ') {
      x_ += info->advance * size;
      return {};
    }
    TypesetGlyph glyph;
    glyph.chinese = chinese;
    glyph.index = info->index;
    glyph.origin = QPointF(x_, dy);
    glyph.size = size;
    glyph.ink = QRectF(glyph.origin + info->ink.topLeft() * size, info->ink.size() * size);
    x_ += info->advance * size;
    if (info->index == 0 && glyph.ink.isEmpty()) return {};
    out_.glyphs.push_back(glyph);
    return glyph.ink;
  }

  void Shape(QPainterPath path) {
    TypesetShape shape;
    shape.ink = path.boundingRect();
    shape.path = std::move(path);
    out_.shapes.push_back(std::move(shape));
  }

  // The hydrate dot: a round dot on the axis, as big as the face's full
  // stop, with space each side.
  void HydrateDot() {
    const GlyphInfo& period = latin_.Info(U'.');
    const qreal radius =
        (period.index != 0 ? std::max(period.ink.width(), period.ink.height()) / 2 : 0.05) * em_;
    const qreal space = 0.8 * M::kMediumSpace * em_;
    x_ += space;
    QPainterPath dot;
    dot.addEllipse(QPointF(x_ + radius, out_.axis), radius, radius);
    Shape(dot);
    x_ += 2 * radius + space;
  }

  // The head of an arrow at the em.
  qreal HeadLength() const { return 0.3 * em_; }
  qreal HeadHalf() const { return 0.13 * em_; }

  // Gas and precipitate as upright arrows a little taller than a capital,
  // drawn with a letter's stem; bonds as one, two or three lines on the
  // axis.
  void MarkSign(MarkKind mark) {
    const qreal rule = m_.rule * em_;
    if (mark == MarkKind::kGas || mark == MarkKind::kPrecipitate) {
      const qreal stem = m_.stem * em_;
      // A little taller than a capital: from below the base line to above
      // the cap height, as a printed arrow stands.
      const qreal top = -(m_.capHeight + kMarkOvershoot) * em_;
      const qreal bottom = kMarkOvershoot * 2 * em_;
      const qreal head = HeadLength() * 0.9;
      x_ += M::kThinSpace * em_;
      const qreal middle = x_ + HeadHalf();
      const bool up = mark == MarkKind::kGas;
      const qreal tipY = up ? top : bottom;
      const qreal tailY = up ? bottom : top;
      const qreal direction = up ? 1 : -1;  // from the tip towards the tail
      Shape(Rect(middle - stem / 2, std::min(tailY, tipY + direction * 0.7 * head), stem,
                 std::abs(tailY - (tipY + direction * 0.7 * head))));
      QTransform turn;
      turn.translate(middle, tipY);
      turn.rotate(up ? -90 : 90);
      Shape(turn.map(ArrowHead(head, HeadHalf(), stem, true, true)));
      x_ += 2 * HeadHalf() + M::kThinSpace * em_ / 2;
      return;
    }
    const int lines = mark == MarkKind::kSingleBond ? 1 : mark == MarkKind::kDoubleBond ? 2 : 3;
    const qreal gap = (lines == 2 ? m_.equalsGap : 0.8 * m_.equalsGap) * em_;
    const qreal length = 0.5 * em_;
    x_ += M::kThinSpace * em_ / 2;
    for (int i = 0; i < lines; ++i) {
      const qreal y = out_.axis + (i - (lines - 1) / 2.0) * gap;
      Shape(Rect(x_, y - rule / 2, length, rule));
    }
    x_ += length + M::kThinSpace * em_ / 2;
  }

  // △ as an outlined triangle the height of a Chinese character at `size`.
  void Triangle(qreal size) {
    const qreal rule = m_.rule * em_;
    const qreal height = 0.72 * size;
    const qreal half = height / std::sqrt(3.0);
    const qreal bottom = 0.06 * size;  // a Chinese character's ink reaches below the base line
    const QPointF apex(x_ + 0.1 * size + half, bottom - height);
    const QPointF centroid(apex.x(), bottom - height / 3);
    auto triangle = [&](qreal scale) {
      QPolygonF points;
      for (const QPointF corner :
           {apex, QPointF(apex.x() - half, bottom), QPointF(apex.x() + half, bottom)})
        points << centroid + (corner - centroid) * scale;
      points << points.front();
      return points;
    };
    const qreal inradius = height / 3;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(triangle(1));
    path.addPolygon(triangle((inradius - rule) / inradius));
    Shape(path);
    x_ += 2 * half + 0.2 * size;
  }

  // The connector at the pen: its length grows with the wider condition;
  // the conditions centred above and below with a small gap.
  void Connector(const ConnectorState& state) {
    TypesetConnector placed;
    const qreal startX = x_;
    // The conditions are set first where they fall, then moved into place.
    auto condition = [&](const std::string& text, Position& from, Position& to) {
      from = Mark();
      Condition(text);
      x_ = startX;
      to = Mark();
      return InkBetween(from, to);
    };
    Position aboveFrom, aboveTo, belowFrom, belowTo;
    const QRectF above = condition(state.above, aboveFrom, aboveTo);
    const QRectF below = condition(state.below, belowFrom, belowTo);
    const qreal widest = std::max(above.width(), below.width());
    const qreal length =
        std::max(M::kConnectorMinimum * em_, widest + 2 * M::kConditionMargin * em_);

    const qreal rule = m_.rule * em_;
    const qreal axis = out_.axis;
    const qreal end = startX + length;
    const Position strokeMark = Mark();
    switch (state.type) {
      case ConnectorType::kLine:
        Shape(Rect(startX, axis - rule / 2, length, rule));
        break;
      case ConnectorType::kDoubleLine:
        for (qreal side : {-0.5, 0.5})
          Shape(Rect(startX, axis + side * m_.equalsGap * em_ - rule / 2, length, rule));
        break;
      case ConnectorType::kArrow: {
        const qreal head = HeadLength();
        Shape(Rect(startX, axis - rule / 2, length - 0.7 * head, rule));
        Shape(QTransform::fromTranslate(end, axis).map(
            ArrowHead(head, HeadHalf(), rule, true, true)));
        break;
      }
      case ConnectorType::kReversible: {
        const qreal head = HeadLength();
        const qreal gap = 1.3 * m_.equalsGap * em_;
        const qreal top = axis - gap / 2;
        const qreal bottom = axis + gap / 2;
        Shape(Rect(startX, top - rule / 2, length - 0.7 * head, rule));
        Shape(QTransform::fromTranslate(end, top).map(
            ArrowHead(head, HeadHalf(), rule, true, false)));
        Shape(Rect(startX + 0.7 * head, bottom - rule / 2, length - 0.7 * head, rule));
        QTransform back;
        back.translate(startX, bottom);
        back.rotate(180);
        Shape(back.map(ArrowHead(head, HeadHalf(), rule, true, false)));
        break;
      }
    }
    placed.stroke = InkSince(strokeMark);
    const qreal middle = startX + length / 2;
    const qreal gap = M::kConditionGap * em_;
    auto place = [&](Position from, Position to, const QRectF& ink, qreal dy) {
      if (ink.isEmpty()) return QRectF();
      const QPointF by(middle - ink.center().x(), dy);
      Move(from, to, by);
      return ink.translated(by);
    };
    placed.above = place(aboveFrom, aboveTo, above, placed.stroke.top() - gap - above.bottom());
    placed.below = place(belowFrom, belowTo, below, placed.stroke.bottom() + gap - below.top());
    out_.connectors.push_back(placed);
    x_ = end;
  }

  FaceData& latin_;
  FaceData& chinese_;
  qreal em_;
  FaceMetrics m_;
  qreal x_ = 0;
  EquationLayout out_;
};

void Unite(EquationLayout& layout) {
  QRectF ink;
  for (const TypesetGlyph& glyph : layout.glyphs) ink = ink.united(glyph.ink);
  for (const TypesetShape& shape : layout.shapes) ink = ink.united(shape.ink);
  layout.ink = ink;
}

// The reference equation of the strip: charges over subscripts after a
// bracket, and a reversible connector, the tallest.
Equation StripReference() {
  ConnectorState connector;
  connector.type = ConnectorType::kReversible;
  return ReadEquation("(SO4)2-=(SO4)2-", connector);
}

// How far the strip's typesetting reaches above and below the base line at
// an em of one, with a margin each side: the reference equation, and
// conditions as tall as a whole Chinese character (its em) over and under
// the connector.
struct StripExtent {
  qreal above = 1;
  qreal below = 1;
};
constexpr qreal kStripMargin = 0.06;

StripExtent StripExtentOf(const TypesetFaces& faces) {
  static std::map<std::pair<QString, QString>, StripExtent> extents;
  const auto key = std::make_pair(faces.latin.familyName(), faces.chinese.familyName());
  auto found = extents.find(key);
  if (found != extents.end()) return found->second;
  const EquationLayout layout = TypesetEquation(StripReference(), 1, faces);
  const QRectF stroke = layout.connectors.front().stroke;
  const qreal condition = M::kConditionGap + M::kScript;
  const StripExtent extent{
      std::max(-layout.ink.top(), condition - stroke.top()) + kStripMargin,
      std::max(layout.ink.bottom(), stroke.bottom() + condition) + kStripMargin};
  extents.emplace(key, extent);
  return extent;
}

}  // namespace

TypesetFaceNames ChooseTypesetFaces(const QStringList& installed) {
  static const std::array<const char*, 5> kLatin{"Times New Roman", "Liberation Serif",
                                                 "TeX Gyre Termes", "Nimbus Roman",
                                                 "Nimbus Roman No9 L"};
  static const std::array<const char*, 5> kChinese{"Noto Serif CJK SC", "Source Han Serif SC",
                                                   "SimSun", "宋体", "AR PL UMing CN"};
  auto first = [&](const auto& candidates) {
    for (const char* name : candidates)
      if (const QString family = QString::fromUtf8(name); installed.contains(family)) return family;
    return QString();
  };
  return TypesetFaceNames{first(kLatin), first(kChinese)};
}

const TypesetFaces& InstalledTypesetFaces() {
  static const TypesetFaces faces = [] {
    const TypesetFaceNames names = ChooseTypesetFaces(QFontDatabase::families());
    TypesetFaces loaded;
    if (!names.latin.isEmpty()) loaded.latin = LoadFace(names.latin);
    // Without a listed Song face, the face that stands in for 宋体.
    loaded.chinese = LoadFace(names.chinese.isEmpty() ? SongFace().family() : names.chinese);
    if (!loaded.latin.isValid()) loaded.latin = loaded.chinese;
    if (!loaded.latin.isValid()) {
      QFont serif;
      serif.setStyleHint(QFont::Serif);
      loaded.latin = LoadFace(serif.defaultFamily());
      loaded.chinese = loaded.latin;
    }
    return loaded;
  }();
  return faces;
}

const TypesetTerm* EquationLayout::Term(bool right, int index) const {
  for (const TypesetTerm& term : terms)
    if (term.right == right && term.index == index) return &term;
  return nullptr;
}

EquationLayout TypesetEquation(const Equation& equation, qreal em, const TypesetFaces& faces) {
  Typesetter typesetter(faces, em);
  EquationLayout layout = typesetter.Run(equation);
  Unite(layout);
  return layout;
}

EquationLayout TypesetLabel(const std::vector<LabelRun>& runs, qreal size,
                            const TypesetFaces& faces) {
  EquationLayout layout = Typesetter(faces, size).Label(runs);
  Unite(layout);
  return layout;
}

QPainterPath ArrowHeadPath(qreal length, qreal half, qreal rule) {
  return ArrowHead(length, half, rule, true, true);
}

QPainterPath GlyphOutline(const TypesetGlyph& glyph, const TypesetFaces& faces) {
  FaceData& data = DataOf(glyph.chinese ? faces.chinese : faces.latin);
  const QTransform place(glyph.size, 0, 0, glyph.size, glyph.origin.x(), glyph.origin.y());
  return place.map(data.Outline(glyph.index));
}

void PaintLayout(QPainter& painter, const EquationLayout& layout, QColor color, qreal right,
                 const TypesetFaces& faces) {
  painter.setRenderHint(QPainter::Antialiasing);
  auto shown = [&](const QRectF& ink) { return ink.right() <= right; };
  // Into pixels the Latin glyphs go as glyph runs, which the paint engine
  // renders from the same outlines once and keeps: ten times as fast as
  // filling their paths. The Song faces' glyphs it renders heavier than
  // their outlines, so those stay paths, as the SVG and the PDF have them.
  const bool pixels =
      painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
  std::map<qreal, QGlyphRun> runs;  // by size
  for (const TypesetGlyph& glyph : layout.glyphs) {
    if (!shown(glyph.ink)) continue;
    if (!pixels || glyph.chinese) {
      painter.fillPath(GlyphOutline(glyph, faces), color);
      continue;
    }
    auto [run, added] = runs.try_emplace(glyph.size);
    if (added) run->second.setRawFont(SizedFace(faces.latin, glyph.size));
    run->second.setGlyphIndexes(run->second.glyphIndexes() << glyph.index);
    run->second.setPositions(run->second.positions() << glyph.origin);
  }
  painter.setPen(color);
  for (const auto& [size, run] : runs) painter.drawGlyphRun(QPointF(0, 0), run);
  for (const TypesetShape& shape : layout.shapes)
    if (shown(shape.ink)) painter.fillPath(shape.path, color);
}

bool StripShowsTypesetting(qreal deviceRatio, bool fineChosen) {
  return fineChosen || deviceRatio >= 1.5;
}

qreal StripEm(qreal height, const TypesetFaces& faces) {
  const StripExtent extent = StripExtentOf(faces);
  return height / (extent.above + extent.below);
}

bool DrawTypesetStrip(QImage& image, int width, const Equation& equation, QColor text,
                      QColor back) {
  const qreal ratio = std::max<qreal>(1.0, image.devicePixelRatio());
  const qreal height = image.height() / ratio;
  const TypesetFaces& faces = InstalledTypesetFaces();
  const qreal em = StripEm(height, faces);
  const QPointF origin(0.12 * em, StripExtentOf(faces).above * em);
  image.fill(back);
  const EquationLayout layout = TypesetEquation(equation, em, faces);
  if (layout.Empty()) return false;
  QPainter painter(&image);
  painter.translate(origin);
  const qreal right = width - origin.x();
  if (layout.ink.right() <= right) {
    PaintLayout(painter, layout, text, right, faces);
    return false;
  }
  // Whatever ends left of the ellipsis, and the ellipsis at the right edge.
  EquationLayout ellipsis = Typesetter(faces, em).Character(kEllipsis);
  const qreal at = right - ellipsis.width;
  PaintLayout(painter, layout, text, at - 0.1 * em, faces);
  painter.translate(at, 0);
  PaintLayout(painter, ellipsis, text, std::numeric_limits<qreal>::infinity(), faces);
  return true;
}

}  // namespace tavro
