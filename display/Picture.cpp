/*
 * Builds keepable pictures of a typeset equation. PictureLayout typesets at kPictureEm and adds
 * redox bridges when asked, and PictureArea takes the layout's ink with a margin. Each exporter
 * recomputes that layout from the source and draws only the area: PNG through QPainter on a
 * QImage, PDF through QPainter on a QPdfWriter into a memory buffer, and SVG by writing every
 * glyph outline and shape as path data. An empty area gives an empty result in every format.
 */
#include "display/Picture.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace tavro {
namespace {

// The margin around the ink, in ems: room for the anti-aliased edges.
constexpr qreal kMargin = 0.1;

// 96 dots per inch divided by 0.0254 metres per inch is 3779.5, rounded to 3780.
constexpr int kDotsPerMeterAt96 = 3780;  // 96 dots per inch

// Draws the area of the layout onto `painter`, whose device is the area's
// size times `scale`.
void Paint(QPainter& painter, const EquationLayout& layout, const PictureSource& source,
           const QRect& area, qreal scale) {
  // Scaling comes before translating, so the shift is in layout units: device = scale × (point −
  // area top-left), which puts the area's corner at the device origin.
  painter.scale(scale, scale);
  painter.translate(-area.topLeft());
  painter.fillRect(area, source.backColor);
  PaintLayout(painter, layout, source.textColor);
}

// Writes SVG path data, numbers to a hundredth of a pixel.
class SvgWriter {
 public:
  explicit SvgWriter(QPointF origin) : origin_(origin) {}

  void Append(std::string_view text) {
    out_.append(text.data(), static_cast<qsizetype>(text.size()));
  }

  void Number(qreal value) {
    char buffer[32];
    // Values are rounded to hundredths: 12.345 gives 1235, written "12.35"; -0.004 gives 0,
    // written "0" with no minus sign.
    long long hundredths = std::llround(value * 100);
    if (hundredths == 0) {
      out_.append('0');
      return;
    }
    if (hundredths < 0) {
      out_.append('-');
      hundredths = -hundredths;
    }
    const auto whole = std::to_chars(buffer, buffer + sizeof buffer, hundredths / 100);
    out_.append(buffer, whole.ptr - buffer);
    // Trailing zeros are dropped: 1250 gives "12.5", 1205 gives "12.05" and 1200 gives "12".
    if (const long long fraction = hundredths % 100; fraction != 0) {
      out_.append('.');
      out_.append(static_cast<char>('0' + fraction / 10));
      if (fraction % 10 != 0) out_.append(static_cast<char>('0' + fraction % 10));
    }
  }

  // Coordinates are taken relative to the area's top-left, so the area starts at 0 0, matching the
  // viewBox.
  void Point(char command, QPointF p) {
    out_.append(command);
    Number(p.x() - origin_.x());
    out_.append(' ');
    Number(p.y() - origin_.y());
  }

  void Path(const QPainterPath& path) {
    Append("<path ");
    // Qt's odd-even rule maps to SVG evenodd; the winding rule needs no attribute, since SVG's
    // default nonzero rule matches it.
    if (path.fillRule() == Qt::OddEvenFill) Append("fill-rule=\"evenodd\" ");
    Append("d=\"");
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      switch (e.type) {
        case QPainterPath::MoveToElement:
          Point('M', e);
          break;
        case QPainterPath::LineToElement:
          Point('L', e);
          break;
        case QPainterPath::CurveToElement:
          Point('C', e);
          break;
        case QPainterPath::CurveToDataElement:
          // A cubic's two further points follow its C point, each with a space before it, giving
          // "C1 2 3 4 5 6".
          Point(' ', e);
          break;
      }
    }
    Append("Z\"/>\n");
  }

  QByteArray& Out() { return out_; }

 private:
  QPointF origin_;
  QByteArray out_;
};

// HTML escaping keeps characters such as < and & in the title from breaking the XML.
QByteArray Escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

}  // namespace

EquationLayout PictureLayout(const PictureSource& source) {
  EquationLayout layout = TypesetEquation(source.equation, kPictureEm);
  if (source.redox) DrawRedox(layout, source.equation, RedoxOf(source.equation), *source.redox);
  return layout;
}

QRect PictureArea(const EquationLayout& layout) {
  if (layout.Empty() || layout.ink.isEmpty()) return {};
  // The margin scales with the em; at 16 it is 1.6 pixels per side. toAlignedRect then widens
  // outward to whole pixels, so x from 8.6 to 52.3 becomes 8 to 53.
  const qreal margin = kMargin * layout.em;
  return layout.ink.adjusted(-margin, -margin, margin, margin).toAlignedRect();
}

QRect PictureArea(const PictureSource& source) { return PictureArea(PictureLayout(source)); }

QImage EquationImage(const PictureSource& source, int scale) {
  // Out-of-range scales are held to the limits: 0 becomes 1 and 12 becomes 8.
  scale = std::clamp(scale, 1, kMaxPictureScale);
  const EquationLayout layout = PictureLayout(source);
  const QRect area = PictureArea(layout);
  if (area.isEmpty()) return {};
  QImage image(area.size() * scale, QImage::Format_RGB32);
  if (image.isNull()) return {};
  // Dots per metre grow with the scale so the print size stays the same; at scale 2 it is 7560,
  // which is 192 dots per inch.
  image.setDotsPerMeterX(kDotsPerMeterAt96 * scale);
  image.setDotsPerMeterY(kDotsPerMeterAt96 * scale);
  QPainter painter(&image);
  Paint(painter, layout, source, area, scale);
  return image;
}

QByteArray EquationSvg(const PictureSource& source) {
  const EquationLayout layout = PictureLayout(source);
  const QRect area = PictureArea(layout);
  if (area.isEmpty()) return {};
  const QByteArray width = QByteArray::number(area.width());
  const QByteArray height = QByteArray::number(area.height());
  SvgWriter svg(area.topLeft());
  QByteArray& out = svg.Out();
  // The reserve is an estimate of 600 bytes per path, to limit reallocations.
  out.reserve(static_cast<qsizetype>(1024 + 600 * (layout.glyphs.size() + layout.shapes.size())));
  out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + ' ' + height + "\">\n";
  out += "<title>" + Escaped(source.title) + "</title>\n<desc>Tavro</desc>\n";
  out += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" +
         source.backColor.name().toLatin1() + "\"/>\n";
  // One group carries the fill colour, so the paths need no fill of their own.
  out += "<g fill=\"" + source.textColor.name().toLatin1() + "\">\n";
  for (const TypesetGlyph& glyph : layout.glyphs) svg.Path(GlyphOutline(glyph));
  for (const TypesetShape& shape : layout.shapes) svg.Path(shape.path);
  out += "</g>\n</svg>\n";
  return out;
}

QByteArray EquationPdf(const PictureSource& source) {
  const EquationLayout layout = PictureLayout(source);
  const QRect area = PictureArea(layout);
  if (area.isEmpty()) return {};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    // At 96 dots per inch one painter unit is one layout pixel; the page is the area in points, so
    // 160 pixels become 120 points.
    writer.setResolution(96);
    writer.setTitle(source.title);
    writer.setCreator(QStringLiteral("Tavro"));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QSizeF(area.width() * 72.0 / 96, area.height() * 72.0 / 96),
                                 QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter(&writer);
    Paint(painter, layout, source, area, 1);
  }
  return buffer.data();
}

QByteArray EquationPicture(const PictureSource& source, PictureFormat format, int scale) {
  switch (format) {
    case PictureFormat::kSvg:
      return EquationSvg(source);
    case PictureFormat::kPdf:
      return EquationPdf(source);
    case PictureFormat::kPng:
      // PNG leaves the switch and is handled below, together with any value the switch does not
      // return for.
      break;
  }
  const QImage image = EquationImage(source, scale);
  if (image.isNull()) return {};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

const char* PictureExtension(PictureFormat format) {
  switch (format) {
    case PictureFormat::kSvg:
      return "svg";
    case PictureFormat::kPdf:
      return "pdf";
    case PictureFormat::kPng:
      // Like EquationPicture, "png" is also the answer for any value the switch does not return
      // for.
      break;
  }
  return "png";
}

}  // namespace tavro
