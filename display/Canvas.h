#pragma once
// The drawing surface of the typesetting: text at a point with a point size on
// an opaque background, 7 by 7 block copies from the connector sprite,
// clearing and pixel reading. ImageCanvas draws into a QImage.

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavro {

// The hydrate dot in code page 936 (·). An image canvas draws it as a square
// dot in the middle of its cell, since the face's glyph is a single pixel.
inline constexpr std::string_view kHydrateDot = "\xA1\xA4";

// The widest strip image drawn: past it QPainter's coordinates no longer
// hold, so an equation that long (thousands of characters) is drawn and
// copied up to here.
inline constexpr int kMaxStripWidth = 32767;

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Fills the whole surface with its background colour.
  virtual void Clear() = 0;

  // Draws `cp936` (code page 936 bytes; a byte of 0x80 or above and the byte
  // after it form one character) with the top-left corner of its first
  // character cell at (x, y), at `pointSize` points, on an opaque background
  // in the surface's background colour.
  virtual void PutText(int x, int y, int pointSize, std::string_view cp936) = 0;

  // Draws `cp936` as PutText does, in the character cell of `cellWidth`
  // pixels that starts at x (the advance the typesetting gives it). A canvas
  // that draws pixels moves ink narrower than the cell to the cell's middle;
  // the cell and everything after it stay where they are. By default the
  // same as PutText.
  virtual void PutGlyph(int x, int y, int pointSize, int cellWidth, std::string_view cp936) {
    (void)cellWidth;
    PutText(x, y, pointSize, cp936);
  }

  // Copies the 7 by 7 block of the connector sprite whose left column is
  // `sourceX` (top row 0) unscaled to the block whose top-left is (x, y).
  virtual void CopyConnectorBlock(int sourceX, int x, int y) = 0;

  // The colour at (x, y); the background colour outside the surface.
  virtual QRgb Pixel(int x, int y) const = 0;
};

// Pixel height of a point size at 96 dots per inch, rounded to nearest:
// 6 -> 8, 7 -> 9, 8 -> 11, 9 -> 12, 10 -> 13.
int PointsToPixels(int pointSize);

// Maps the Song face names "宋体" and "SimSun" to "AR PL UMing CN", or when
// that is missing to another installed face that covers Simplified Chinese
// (FindSongSubstitute). Returns the face, or an empty string when no such face
// is installed (Chinese text then has no glyphs). Call once after the
// QGuiApplication exists and before the first drawing.
QString InstallSongTypeface();

// The text that a canvas draws for code page 936 bytes: the Unicode
// characters, except that the hydrate dot A1A4 becomes the full-width dot
// U+2027, which the Song face draws filling its cell as A1A4 should.
QString DecodeCanvasText(std::string_view cp936);

// The face of the format strip and the library preview: 宋体 (after
// InstallSongTypeface, AR PL UMing CN).
QFont SongFace();

// Draws into a QImage, which must outlive the canvas and must not be read by
// anyone else while the canvas exists (a painter stays open on it).
// Coordinates are logical pixels; the image's device pixel ratio sets the
// resolution. At a ratio of 1, glyphs use `face` at the requested sizes
// without anti-aliasing and with full hinting, so every ink pixel is exactly
// `textColor`, and the connector sprite is copied pixel for pixel. Above 1,
// glyphs are drawn smooth at the scaled pixel size, and the connector's lines
// at device pixels, each line as thick as every other: the same layout,
// sharper. The connector sprite's silver background is drawn in the canvas's
// own background colour, so the glyph sits on the strip without a band of
// another grey. For fast block copies give `target` the format
// QImage::Format_RGB32.
class ImageCanvas final : public Canvas {
 public:
  ImageCanvas(QImage& target, const QFont& face, QColor textColor, QColor background);
  ~ImageCanvas() override;
  ImageCanvas(const ImageCanvas&) = delete;
  ImageCanvas& operator=(const ImageCanvas&) = delete;

  void Clear() override;
  void PutText(int x, int y, int pointSize, std::string_view cp936) override;
  void PutGlyph(int x, int y, int pointSize, int cellWidth, std::string_view cp936) override;
  void CopyConnectorBlock(int sourceX, int x, int y) override;
  QRgb Pixel(int x, int y) const override;

 private:
  struct SizedFont {
    int pointSize = 0;
    QFont font;          // at the device pixel size
    int ascent = 0;      // of the face at 1x, which places the cell
    int cellHeight = 0;  // ascent plus descent of the face at 1x
    QRawFont raw;
  };
  struct ShapedText {
    QList<QGlyphRun> runs;  // at the device pixel size
    int width = 0;          // advance of the whole text at 1x: the opaque background
    int baseline = 0;       // baseline of the runs below their top, device pixels
    int ascent = 0;
    int cellHeight = 0;
    int inkLeft = 0;   // leftmost ink column from the origin, device pixels
    int inkWidth = 0;  // columns from the leftmost to the rightmost ink, 0 for none
    bool dot = false;  // the hydrate dot, drawn as a dot
  };
  const SizedFont& FontFor(int pointSize);
  const ShapedText& Shape(int pointSize, std::string_view cp936);
  // The first column of ink of `shaped` (drawn in `font`) and its width.
  std::pair<int, int> CachedInkColumns(const QFont& font, const ShapedText& shaped,
                                       std::string_view cp936) const;
  void Put(int x, int y, int shift, const ShapedText& shaped);
  // Logical to device pixels.
  int Device(int logical) const;

  QImage& target_;
  QFont face_;
  QColor textColor_;
  QColor background_;
  qreal ratio_ = 1.0;
  QImage sprite_;  // the connector sprite on this canvas's background, made on first use
  QPainter painter_;
  std::vector<SizedFont> fonts_;
  std::map<std::pair<int, std::string>, ShapedText> shaped_;
};

// Draws every call on two canvases, reads pixels from the first: a paint
// box's 1x image, which the copy command reads, and its image at the screen's
// resolution, which the screen shows.
class PairCanvas final : public Canvas {
 public:
  PairCanvas(Canvas& first, Canvas& second) : first_(first), second_(second) {}

  void Clear() override;
  void PutText(int x, int y, int pointSize, std::string_view cp936) override;
  void PutGlyph(int x, int y, int pointSize, int cellWidth, std::string_view cp936) override;
  void CopyConnectorBlock(int sourceX, int x, int y) override;
  QRgb Pixel(int x, int y) const override { return first_.Pixel(x, y); }

 private:
  Canvas& first_;
  Canvas& second_;
};

}  // namespace tavro
