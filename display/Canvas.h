#pragma once
// The drawing surface of the typesetting: text at a point with a point size on
// an opaque background, 7 by 7 block copies from the connector sprite,
// clearing and pixel reading. ImageCanvas draws into a QImage.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string_view>

namespace tavro {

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

  // Copies the 7 by 7 block of the connector sprite whose left column is
  // `sourceX` (top row 0) unscaled to the block whose top-left is (x, y).
  virtual void CopyConnectorBlock(int sourceX, int x, int y) = 0;

  // The colour at (x, y); the background colour outside the surface.
  virtual QRgb Pixel(int x, int y) const = 0;
};

// Pixel height of a point size at 96 dots per inch, rounded to nearest:
// 6 -> 8, 7 -> 9, 8 -> 11, 9 -> 12, 10 -> 13.
int PointsToPixels(int pointSize);

// Maps the Song face names "宋体" and "SimSun" to "AR PL UMing CN". Call once
// after the QGuiApplication exists and before the first drawing.
void InstallSongTypeface();

// The face of the format strip and the library preview: 宋体 (after
// InstallSongTypeface, AR PL UMing CN).
QFont SongFace();

// Draws into `target`, which must outlive the canvas and must not be read by
// anyone else while the canvas exists (a painter stays open on it). Glyphs use
// `face` at the requested sizes, without anti-aliasing and with full hinting,
// so every ink pixel is exactly `textColor`. For fast block copies give
// `target` the format QImage::Format_RGB32. The connector sprite's silver
// background is drawn in the canvas's own background colour, so the glyph
// sits on the strip without a band of another grey; its black lines are
// copied as they are.
class ImageCanvas final : public Canvas {
 public:
  ImageCanvas(QImage& target, const QFont& face, QColor textColor, QColor background);
  ~ImageCanvas() override;
  ImageCanvas(const ImageCanvas&) = delete;
  ImageCanvas& operator=(const ImageCanvas&) = delete;

  void Clear() override;
  void PutText(int x, int y, int pointSize, std::string_view cp936) override;
  void CopyConnectorBlock(int sourceX, int x, int y) override;
  QRgb Pixel(int x, int y) const override;

 private:
  class Glyphs;  // fonts and shaped texts by size, made on first use

  QImage& target_;
  QColor background_;
  QImage sprite_;  // the connector sprite on this canvas's background, made on first use
  QPainter painter_;
  std::unique_ptr<Glyphs> glyphs_;
};

}  // namespace tavro
