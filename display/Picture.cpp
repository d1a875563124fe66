#include "display/Picture.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <vector>

#include "display/Canvas.h"
#include "display/Connector.h"
#include "display/CopyPicture.h"
#include "display/Equation.h"

namespace tavro {
namespace {

constexpr int kBase = 7;          // the strip's base line
constexpr int kStripHeight = 35;  // the strip's designed height: the rows a copy can take
constexpr int kMaxScale = 4;

// Draws with a QPainter on any device, in strip pixels: each glyph as text
// with its cell's opaque background, each connector block as rectangles of
// its ink. What ImageCanvas puts into pixels, this puts into vectors.
class PainterCanvas final : public Canvas {
 public:
  PainterCanvas(QPainter& painter, const QFont& face, QColor textColor, QColor background,
                QRect area)
      : painter_(painter), face_(face), ink_(textColor), background_(background), area_(area) {}

  void Clear() override { painter_.fillRect(area_, background_); }

  void PutText(int x, int y, int pointSize, std::string_view cp936) override {
    if (cp936.empty()) return;
    const Sized& f = FontFor(pointSize);
    const QString text = DecodeCanvasText(cp936);
    const int width = f.metrics.horizontalAdvance(text);
    painter_.fillRect(QRect(x, y, width, f.metrics.ascent() + f.metrics.descent()), background_);
    painter_.setFont(f.font);
    painter_.setPen(ink_);
    painter_.drawText(QPoint(x, y + f.metrics.ascent()), text);
  }

  void CopyConnectorBlock(int sourceX, int x, int y) override {
    const QImage& sprite = ConnectorSprite();
    painter_.fillRect(QRect(x, y, kConnectorSlice, kConnectorSlice), background_);
    for (int row = 0; row < kConnectorSlice; ++row) {
      int column = 0;
      while (column < kConnectorSlice) {
        if (!IsInk(sprite.pixel(sourceX + column, row))) {
          ++column;
          continue;
        }
        const int start = column;
        while (column < kConnectorSlice && IsInk(sprite.pixel(sourceX + column, row))) ++column;
        painter_.fillRect(QRect(x + start, y + row, column - start, 1), ink_);
      }
    }
  }

  QRgb Pixel(int, int) const override { return background_.rgb(); }

 private:
  struct Sized {
    int pointSize;
    QFont font;
    QFontMetrics metrics;
  };
  const Sized& FontFor(int pointSize) {
    for (const Sized& f : fonts_)
      if (f.pointSize == pointSize) return f;
    QFont font = face_;
    font.setPixelSize(std::max(1, PointsToPixels(pointSize)));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    fonts_.push_back(Sized{pointSize, font, QFontMetrics(font)});
    return fonts_.back();
  }

  QPainter& painter_;
  QFont face_;
  QColor ink_;
  QColor background_;
  QRect area_;
  std::vector<Sized> fonts_;
};

// Draws the area of the strip onto `painter`, whose device is `area` big in
// its own units times `scale`.
void Paint(QPainter& painter, const PictureSource& source, const QRect& area, int scale) {
  painter.scale(scale, scale);
  painter.translate(-area.topLeft());
  painter.setClipRect(area);
  painter.fillRect(area, source.backColor);
  PainterCanvas canvas(painter, source.face, source.textColor, source.backColor, area);
  int PenX = 1;
  DrawEquation(canvas, source.equation, kBase, PenX);
}

}  // namespace

QRect PictureArea(const PictureSource& source) {
  const int width = std::min(EquationWidth(source.equation), kMaxStripWidth);
  if (width <= 0) return {};
  QImage strip(width, kStripHeight, QImage::Format_RGB32);
  {
    ImageCanvas canvas(strip, source.face, Qt::black, Qt::white);
    int PenX = 1;
    DrawEquation(canvas, source.equation, kBase, PenX);
  }
  const InkRows rows = FindInkRows(strip, width);
  if (rows.Empty()) return {};
  return QRect(0, rows.first, width, rows.last - rows.first + 1);
}

QImage EquationImage(const PictureSource& source, int scale) {
  scale = std::clamp(scale, 1, kMaxScale);
  const QRect area = PictureArea(source);
  if (area.isEmpty()) return {};
  QImage image(area.size() * scale, QImage::Format_RGB32);
  if (image.isNull()) return {};
  constexpr int kDotsPerMeterAt96 = 3780;  // 96 dots per inch
  image.setDotsPerMeterX(kDotsPerMeterAt96 * scale);
  image.setDotsPerMeterY(kDotsPerMeterAt96 * scale);
  QPainter painter(&image);
  Paint(painter, source, area, scale);
  return image;
}

QByteArray EquationSvg(const PictureSource& source) {
  const QRect area = PictureArea(source);
  if (area.isEmpty()) return {};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(area.size());
  generator.setViewBox(QRect(QPoint(0, 0), area.size()));
  generator.setResolution(96);
  // The generator writes the title into the file as it stands: a condition
  // such as "T<500℃" or "Pt&Rh" would break the XML.
  generator.setTitle(source.title.toHtmlEscaped());
  generator.setDescription(QStringLiteral("Tavro"));
  {
    QPainter painter(&generator);
    Paint(painter, source, area, 1);
  }
  return buffer.data();
}

QByteArray EquationPdf(const PictureSource& source) {
  const QRect area = PictureArea(source);
  if (area.isEmpty()) return {};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(96);
  writer.setTitle(source.title);
  writer.setCreator(QStringLiteral("Tavro"));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setPageSize(QPageSize(QSizeF(area.width() * 72.0 / 96, area.height() * 72.0 / 96),
                               QPageSize::Point, QString(), QPageSize::ExactMatch));
  {
    QPainter painter(&writer);
    Paint(painter, source, area, 1);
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
      break;
  }
  return "png";
}

}  // namespace tavro
