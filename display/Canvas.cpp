#include "display/Canvas.h"

#include <QFontMetrics>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <tuple>

#include "display/Connector.h"
#include "display/Typeface.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

constexpr char kSongFace[] = "宋体";
constexpr char kSongFaceLatin[] = "SimSun";

}  // namespace

QString DecodeCanvasText(std::string_view cp936) {
  if (IsAscii(cp936))
    return QString::fromLatin1(cp936.data(), static_cast<qsizetype>(cp936.size()));
  std::string utf8 = Cp936ToUtf8(cp936);
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // Code page 936 decodes A1A4 to the half-width U+00B7, which the Song face
  // draws as a single pixel, or not at all at 8 pixels: the hydrate dot would
  // vanish. The face's full-width dot fills the character cell as A1A4 should.
  text.replace(QChar(0x00B7), QChar(0x2027));
  return text;
}

int PointsToPixels(int pointSize) { return (pointSize * 96 + 36) / 72; }

QString InstallSongTypeface() {
  const QString substitute = FindSongSubstitute();
  if (substitute.isEmpty()) return substitute;
  QFont::insertSubstitutions(QString::fromUtf8(kSongFace), {substitute});
  QFont::insertSubstitutions(QString::fromLatin1(kSongFaceLatin), {substitute});
  return substitute;
}

QFont SongFace() { return QFont(QString::fromUtf8(kSongFace)); }

ImageCanvas::ImageCanvas(QImage& target, const QFont& face, QColor textColor, QColor background)
    : target_(target), face_(face), textColor_(textColor), background_(background) {
  // The painter works in device pixels; the ratio is put back when done.
  ratio_ = std::max<qreal>(1.0, target_.devicePixelRatio());
  target_.setDevicePixelRatio(1.0);
  painter_.begin(&target_);
  painter_.setPen(textColor);
}

ImageCanvas::~ImageCanvas() {
  if (painter_.isActive()) painter_.end();
  target_.setDevicePixelRatio(ratio_);
}

int ImageCanvas::Device(int logical) const {
  return ratio_ == 1.0 ? logical : qRound(logical * ratio_);
}

const ImageCanvas::SizedFont& ImageCanvas::FontFor(int pointSize) {
  for (const SizedFont& f : fonts_)
    if (f.pointSize == pointSize) return f;
  SizedFont f;
  f.pointSize = pointSize;
  const QFont logical = SharpFont(face_, PointsToPixels(pointSize), false);
  QFontMetrics metrics(logical);
  f.ascent = metrics.ascent();
  f.cellHeight = metrics.ascent() + metrics.descent();
  // Smooth glyphs at the scaled size on a high-density screen, as the
  // windows' text there.
  f.font =
      ratio_ == 1.0 ? logical : SharpFont(face_, qRound(PointsToPixels(pointSize) * ratio_), true);
  f.raw = QRawFont::fromFont(f.font);
  fonts_.push_back(std::move(f));
  return fonts_.back();
}

namespace {

// Columns of ink of `runs` drawn at `origin` in an image of `size`, as the
// first column and the count up to the last; a count of 0 for no ink.
std::pair<int, int> InkColumns(const QList<QGlyphRun>& runs, QSize size, QPoint origin) {
  QImage probe(size, QImage::Format_ARGB32_Premultiplied);
  probe.fill(Qt::transparent);
  {
    QPainter painter(&probe);
    painter.setPen(Qt::black);
    for (const QGlyphRun& run : runs) painter.drawGlyphRun(origin, run);
  }
  int left = size.width();
  int right = -1;
  for (int y = 0; y < size.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
    for (int x = 0; x < size.width(); ++x)
      if (qAlpha(row[x]) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  }
  if (right < 0) return {0, 0};
  return {left - origin.x(), right - left + 1};
}

}  // namespace

std::pair<int, int> ImageCanvas::CachedInkColumns(const QFont& font, const ShapedText& shaped,
                                                  std::string_view cp936) const {
  // Where a glyph's ink lies depends only on the font and the text, yet a
  // canvas lives for one drawing: the columns are kept for the whole run so
  // that each glyph is probed once, not at every keystroke and repaint. The
  // windows draw on one thread.
  static std::map<std::pair<QString, std::string>, std::pair<int, int>> columns;
  auto key = std::make_pair(font.toString(), std::string(cp936));
  if (auto found = columns.find(key); found != columns.end()) return found->second;
  const int em = std::max(1, font.pixelSize());
  const std::pair<int, int> ink =
      InkColumns(shaped.runs, QSize(Device(shaped.width) + 4 * em, 3 * em), QPoint(2 * em, 0));
  return columns.emplace(std::move(key), ink).first->second;
}

const ImageCanvas::ShapedText& ImageCanvas::Shape(int pointSize, std::string_view cp936) {
  auto key = std::make_pair(pointSize, std::string(cp936));
  if (auto found = shaped_.find(key); found != shaped_.end()) return found->second;
  const SizedFont& f = FontFor(pointSize);
  const QString text = DecodeCanvasText(cp936);
  ShapedText shaped;
  shaped.ascent = f.ascent;
  shaped.cellHeight = f.cellHeight;
  shaped.dot = cp936 == kHydrateDot;
  // Most calls draw one character of the face itself: its glyph and advance
  // come straight from the raw font, without a full text layout.
  bool done = false;
  if (text.size() == 1 && f.raw.isValid() && f.raw.supportsCharacter(text[0])) {
    QList<quint32> glyphs = f.raw.glyphIndexesForString(text);
    QList<QPointF> advances = f.raw.advancesForGlyphIndexes(glyphs);
    if (glyphs.size() == 1 && advances.size() == 1) {
      const int ascent = qRound(f.raw.ascent());
      QGlyphRun run;
      run.setRawFont(f.raw);
      run.setGlyphIndexes(glyphs);
      run.setPositions({QPointF(0, ratio_ == 1.0 ? f.ascent : ascent)});
      shaped.runs = {run};
      shaped.width = qRound(advances[0].x());
      shaped.baseline = ratio_ == 1.0 ? f.ascent : ascent;
      done = true;
    }
  }
  if (!done) {
    QTextLayout layout(text, f.font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    shaped.runs = layout.glyphRuns();
    shaped.width = qRound(line.naturalTextWidth());
    shaped.baseline = qRound(line.ascent());
  }
  if (ratio_ != 1.0) {
    // Advances as at 1 time, so the strip's layout is the same at every ratio.
    shaped.width =
        QFontMetrics(SharpFont(face_, PointsToPixels(pointSize), false)).horizontalAdvance(text);
  }
  std::tie(shaped.inkLeft, shaped.inkWidth) = CachedInkColumns(f.font, shaped, cp936);
  return shaped_.emplace(std::move(key), std::move(shaped)).first->second;
}

void ImageCanvas::Clear() {
  if (painter_.isActive()) painter_.fillRect(target_.rect(), background_);
}

void ImageCanvas::Put(int x, int y, int shift, const ShapedText& shaped) {
  const int left = Device(x);
  const int top = Device(y);
  painter_.fillRect(
      QRect(left, top, Device(x + shaped.width) - left, Device(y + shaped.cellHeight) - top),
      background_);
  if (shaped.dot) {
    // A square dot, two pixels at 1x, in the middle of the glyph's ink.
    const int side = std::max(2, qRound(2 * ratio_));
    const int middleX = shaped.inkWidth > 0 ? left + shift + shaped.inkLeft + shaped.inkWidth / 2
                                            : (left + Device(x + shaped.width)) / 2;
    const int middleY = Device(y) + (Device(y + shaped.cellHeight) - Device(y)) / 2;
    painter_.fillRect(QRect(middleX - side / 2, middleY - side / 2, side, side), textColor_);
    return;
  }
  const QPointF origin(left + shift, Device(y + shaped.ascent) - shaped.baseline);
  for (const QGlyphRun& run : shaped.runs) painter_.drawGlyphRun(origin, run);
}

void ImageCanvas::PutText(int x, int y, int pointSize, std::string_view cp936) {
  if (!painter_.isActive() || cp936.empty()) return;
  // Shaping once per distinct glyph and size, and drawing the glyph runs,
  // costs a fraction of drawText, which resolves the font anew at every change
  // of size and lays the text out at every call.
  Put(x, y, 0, Shape(pointSize, cp936));
}

void ImageCanvas::PutGlyph(int x, int y, int pointSize, int cellWidth, std::string_view cp936) {
  if (!painter_.isActive() || cp936.empty()) return;
  const ShapedText& shaped = Shape(pointSize, cp936);
  const int cell = Device(x + cellWidth) - Device(x);
  int shift = 0;
  if (shaped.inkWidth > 0 && shaped.inkWidth < cell)
    shift = (cell - shaped.inkWidth) / 2 - shaped.inkLeft;
  Put(x, y, shift, shaped);
}

void ImageCanvas::CopyConnectorBlock(int sourceX, int x, int y) {
  if (!painter_.isActive()) return;
  if (ratio_ != 1.0) {
    const QRect block(QPoint(Device(x), Device(y)),
                      QPoint(Device(x + kConnectorSlice) - 1, Device(y + kConnectorSlice) - 1));
    painter_.fillRect(block, background_);
    DrawConnectorLines(painter_, sourceX, QPoint(x, y), ratio_);
    return;
  }
  if (sprite_.isNull()) {
    sprite_ = ConnectorSprite().convertToFormat(QImage::Format_RGB32);
    const QRgb silver = qRgb(0xC0, 0xC0, 0xC0);
    for (int sy = 0; sy < sprite_.height(); ++sy)
      for (int sx = 0; sx < sprite_.width(); ++sx)
        if (sprite_.pixel(sx, sy) == silver) sprite_.setPixel(sx, sy, background_.rgb());
  }
  painter_.drawImage(QPoint(x, y), sprite_, QRect(sourceX, 0, 7, 7));
}

QRgb ImageCanvas::Pixel(int x, int y) const {
  const int dx = Device(x);
  const int dy = Device(y);
  if (!target_.valid(dx, dy)) return background_.rgb();
  return target_.pixel(dx, dy);
}

void PairCanvas::Clear() {
  first_.Clear();
  second_.Clear();
}

void PairCanvas::PutText(int x, int y, int pointSize, std::string_view cp936) {
  first_.PutText(x, y, pointSize, cp936);
  second_.PutText(x, y, pointSize, cp936);
}

void PairCanvas::PutGlyph(int x, int y, int pointSize, int cellWidth, std::string_view cp936) {
  first_.PutGlyph(x, y, pointSize, cellWidth, cp936);
  second_.PutGlyph(x, y, pointSize, cellWidth, cp936);
}

void PairCanvas::CopyConnectorBlock(int sourceX, int x, int y) {
  first_.CopyConnectorBlock(sourceX, x, y);
  second_.CopyConnectorBlock(sourceX, x, y);
}

}  // namespace tavro
