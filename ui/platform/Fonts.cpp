#include "ui/platform/Fonts.h"

#include "display/Canvas.h"

namespace tavro::ui {

void InstallFontSubstitutes() { tavro::InstallSongTypeface(); }

QFont WindowFont(const QString& family, int pixelHeight) {
  QFont font(family);
  font.setPixelSize(pixelHeight);
  return font;
}

QFont SongFont(int pixelHeight) { return WindowFont(QStringLiteral("宋体"), pixelHeight); }

}  // namespace tavro::ui
