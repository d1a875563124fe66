#include "display/Canvas.h"

#include "display/Connector.h"
#include "text/Cp936.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>

namespace tavro {
namespace {

constexpr char kSongFace[] = "宋体";
constexpr char kSongFaceLatin[] = "SimSun";
constexpr char kSubstituteFace[] = "AR PL UMing CN";

QString Decode(std::string_view cp936) {
  bool ascii = std::all_of(cp936.begin(), cp936.end(), [](char c) { return !IsLeadByte(c); });
  if (ascii) return QString::fromLatin1(cp936.data(), static_cast<qsizetype>(cp936.size()));
  std::string utf8 = Cp936ToUtf8(cp936);
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // Code page 936 decodes A1A4 to the half-width U+00B7, which the Song face
  // draws as a single pixel, or not at all at 8 pixels: the hydrate dot would
  // vanish. The face's full-width dot fills the character cell as A1A4 should.
  text.replace(QChar(0x00B7), QChar(0x2027));
  return text;
}

}  // namespace

int PointsToPixels(int pointSize) { return (pointSize * 96 + 36) / 72; }

void InstallSongTypeface() {
  QFont::insertSubstitutions(QString::fromUtf8(kSongFace), {QString::fromLatin1(kSubstituteFace)});
  QFont::insertSubstitutions(QString::fromLatin1(kSongFaceLatin),
                             {QString::fromLatin1(kSubstituteFace)});
}

QFont SongFace() { return QFont(QString::fromUtf8(kSongFace)); }

ImageCanvas::ImageCanvas(QImage& target, const QFont& face, QColor textColor, QColor background)
    : target_(target), face_(face), background_(background) {
  painter_.begin(&target_);
  painter_.setPen(textColor);
  painter_.setBackgroundMode(Qt::OpaqueMode);
  painter_.setBackground(background);
}

const ImageCanvas::SizedFont& ImageCanvas::FontFor(int pointSize) {
  for (const SizedFont& f : fonts_)
    if (f.pointSize == pointSize) return f;
  SizedFont f;
  f.pointSize = pointSize;
  f.font = face_;
  f.font.setPixelSize(std::max(1, PointsToPixels(pointSize)));
  f.font.setStyleStrategy(QFont::NoAntialias);
  f.font.setHintingPreference(QFont::PreferFullHinting);
  f.ascent = QFontMetrics(f.font).ascent();
  fonts_.push_back(std::move(f));
  return fonts_.back();
}

void ImageCanvas::Clear() {
  if (painter_.isActive()) painter_.fillRect(target_.rect(), background_);
}

void ImageCanvas::PutText(int x, int y, int pointSize, std::string_view cp936) {
  if (!painter_.isActive() || cp936.empty()) return;
  const SizedFont& f = FontFor(pointSize);
  if (currentPointSize_ != pointSize) {
    painter_.setFont(f.font);
    currentPointSize_ = pointSize;
  }
  painter_.drawText(QPoint(x, y + f.ascent), Decode(cp936));
}

void ImageCanvas::CopyConnectorBlock(int sourceX, int x, int y) {
  if (!painter_.isActive()) return;
  painter_.drawImage(QPoint(x, y), ConnectorSprite(), QRect(sourceX, 0, 7, 7));
}

QRgb ImageCanvas::Pixel(int x, int y) const {
  if (!target_.valid(x, y)) return background_.rgb();
  return target_.pixel(x, y);
}

void RecordingCanvas::Clear() { calls_.push_back(Cleared()); }

void RecordingCanvas::PutText(int x, int y, int pointSize, std::string_view cp936) {
  calls_.push_back(Text(x, y, pointSize, std::string(cp936)));
}

void RecordingCanvas::CopyConnectorBlock(int sourceX, int x, int y) {
  calls_.push_back(Block(sourceX, x, y));
}

QRgb RecordingCanvas::Pixel(int, int) const { return background_; }

std::string Describe(const RecordingCanvas::Call& call) {
  using Kind = RecordingCanvas::Kind;
  switch (call.kind) {
    case Kind::kClear:
      return "clear";
    case Kind::kText:
      return "text \"" + Cp936ToUtf8(call.text) + "\" size " + std::to_string(call.pointSize) +
             " at (" + std::to_string(call.x) + ", " + std::to_string(call.y) + ")";
    case Kind::kBlock:
      return "block from x " + std::to_string(call.sourceX) + " to (" + std::to_string(call.x) +
             ", " + std::to_string(call.y) + ")";
  }
  return "?";
}

}  // namespace tavro
