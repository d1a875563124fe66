#include "display/Canvas.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "display/Connector.h"
#include "text/Cp936.h"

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

class ImageCanvas::Glyphs {
 public:
  explicit Glyphs(const QFont& face) : face_(face) {}

  struct Shaped {
    QList<QGlyphRun> runs;
    int width = 0;       // advance of the whole text
    int baseline = 0;    // baseline of the runs below their top
    int ascent = 0;      // of the requested face, which places the cell
    int cellHeight = 0;  // ascent plus descent of the requested face
  };

  // Shaping once per distinct text and size, and drawing the glyph runs,
  // costs a fraction of drawText, which resolves the font anew at every
  // change of size and lays the text out at every call.
  const Shaped& Shape(int pointSize, std::string_view cp936);

 private:
  struct SizedFont {
    int pointSize = 0;
    QFont font;
    int ascent = 0;
    int cellHeight = 0;
    QRawFont raw;
  };
  const SizedFont& FontFor(int pointSize);

  QFont face_;
  std::vector<SizedFont> fonts_;
  std::map<std::pair<int, std::string>, Shaped> shaped_;
};

const ImageCanvas::Glyphs::SizedFont& ImageCanvas::Glyphs::FontFor(int pointSize) {
  for (const SizedFont& f : fonts_)
    if (f.pointSize == pointSize) return f;
  SizedFont f;
  f.pointSize = pointSize;
  f.font = face_;
  f.font.setPixelSize(std::max(1, PointsToPixels(pointSize)));
  f.font.setStyleStrategy(QFont::NoAntialias);
  f.font.setHintingPreference(QFont::PreferFullHinting);
  QFontMetrics metrics(f.font);
  f.ascent = metrics.ascent();
  f.cellHeight = metrics.ascent() + metrics.descent();
  f.raw = QRawFont::fromFont(f.font);
  fonts_.push_back(std::move(f));
  return fonts_.back();
}

const ImageCanvas::Glyphs::Shaped& ImageCanvas::Glyphs::Shape(int pointSize,
                                                              std::string_view cp936) {
  auto key = std::make_pair(pointSize, std::string(cp936));
  if (auto found = shaped_.find(key); found != shaped_.end()) return found->second;
  const SizedFont& f = FontFor(pointSize);
  const QString text = Decode(cp936);
  Shaped shaped;
  shaped.ascent = f.ascent;
  shaped.cellHeight = f.cellHeight;
  // Most calls draw one character of the face itself: its glyph and advance
  // come straight from the raw font, without a full text layout.
  if (text.size() == 1 && f.raw.isValid() && f.raw.supportsCharacter(text[0])) {
    QList<quint32> glyphs = f.raw.glyphIndexesForString(text);
    QList<QPointF> advances = f.raw.advancesForGlyphIndexes(glyphs);
    if (glyphs.size() == 1 && advances.size() == 1) {
      QGlyphRun run;
      run.setRawFont(f.raw);
      run.setGlyphIndexes(glyphs);
      run.setPositions({QPointF(0, f.ascent)});
      shaped.runs = {run};
      shaped.width = qRound(advances[0].x());
      shaped.baseline = f.ascent;
      return shaped_.emplace(std::move(key), std::move(shaped)).first->second;
    }
  }
  QTextLayout layout(text, f.font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  shaped.runs = layout.glyphRuns();
  shaped.width = qRound(line.naturalTextWidth());
  shaped.baseline = qRound(line.ascent());
  return shaped_.emplace(std::move(key), std::move(shaped)).first->second;
}

ImageCanvas::ImageCanvas(QImage& target, const QFont& face, QColor textColor, QColor background)
    : target_(target), background_(background), glyphs_(std::make_unique<Glyphs>(face)) {
  painter_.begin(&target_);
  painter_.setPen(textColor);
}

ImageCanvas::~ImageCanvas() = default;

void ImageCanvas::Clear() {
  if (painter_.isActive()) painter_.fillRect(target_.rect(), background_);
}

void ImageCanvas::PutText(int x, int y, int pointSize, std::string_view cp936) {
  if (!painter_.isActive() || cp936.empty()) return;
  const Glyphs::Shaped& shaped = glyphs_->Shape(pointSize, cp936);
  painter_.fillRect(QRect(x, y, shaped.width, shaped.cellHeight), background_);
  const QPointF origin(x, y + shaped.ascent - shaped.baseline);
  for (const QGlyphRun& run : shaped.runs) painter_.drawGlyphRun(origin, run);
}

void ImageCanvas::CopyConnectorBlock(int sourceX, int x, int y) {
  if (!painter_.isActive()) return;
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
  if (!target_.valid(x, y)) return background_.rgb();
  return target_.pixel(x, y);
}

}  // namespace tavro
