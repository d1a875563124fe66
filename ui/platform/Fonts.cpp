#include "ui/platform/Fonts.h"

#include <QGuiApplication>
#include <cstdio>

#include "display/Canvas.h"
#include "display/Typeface.h"
#include "ui/platform/MessageBox.h"

namespace tavro::ui {
namespace {

// The highest device pixel ratio of the screens: above 1, text is smoothed.
qreal DeviceRatio() { return qApp ? qApp->devicePixelRatio() : 1.0; }

}  // namespace

bool InstallFontSubstitutes() {
  const bool found = !tavro::InstallSongTypeface().isEmpty();
  // Texts without a font of their own (menus, tooltips, message boxes) take
  // the windows' Song face at 12 pixels too.
  if (qobject_cast<QGuiApplication*>(qApp)) QGuiApplication::setFont(SongFont(12));
  return found;
}

void WarnNoChineseFont() {
  const QString text = QStringLiteral(
      "No font for Chinese text is installed, so Chinese text shows as empty boxes.\n"
      "Install one, for example the Debian package fonts-arphic-uming.\n\n"
      "未安装中文字体，中文文字将显示为方框。请安装中文字体，例如 fonts-arphic-uming。");
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  ShowNotice(nullptr, text, QStringLiteral("Velquin: no Chinese font"));
}

QFont WindowFont(const QString& family, int pixelHeight) {
  QFont font(family);
  font.setPixelSize(pixelHeight);
  font.setHintingPreference(QFont::PreferFullHinting);
  if (DeviceRatio() <= 1.0) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QFont StripFont(int pixelHeight) {
  QFont font = tavro::SongFace();
  font.setPixelSize(pixelHeight);
  return font;
}

QFont SongFont(int pixelHeight) { return tavro::LegibleSongFont(pixelHeight, DeviceRatio()); }

}  // namespace tavro::ui
