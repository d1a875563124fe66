#include "ui/platform/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

#include "display/Canvas.h"
#include "display/Typeface.h"
#include "ui/platform/MessageBox.h"

namespace tavro::ui {
namespace {

// The highest device pixel ratio of the screens: above 1, text is smoothed.
qreal DeviceRatio() { return qApp ? qApp->devicePixelRatio() : 1.0; }

// The faces of window text, first to last: each character comes from the
// first that has it.
QStringList& WindowFaces() {
  static QStringList faces;
  return faces;
}

}  // namespace

QString ChooseMainlandFace(const QStringList& chineseFamilies) {
  for (const char* face : {"Noto Serif CJK SC", "Source Han Serif SC", "Source Han Serif CN",
                           "Noto Sans CJK SC", "Source Han Sans SC", "Source Han Sans CN"}) {
    if (chineseFamilies.contains(QLatin1String(face))) return QString::fromLatin1(face);
  }
  return {};
}

bool InstallFontSubstitutes() {
  const bool found = !tavro::InstallSongTypeface().isEmpty();
  // Letters and digits from the Latin face (ASCII only, so that "…" and the
  // quotation marks come from a Chinese face); Chinese text and its
  // punctuation from a mainland face where one is installed: the Song face's
  // own strikes centre "，" and "。" as Taiwan's books do.
  const int latin = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/TavroLatin.otf"));
  QStringList faces;
  faces << (latin >= 0 ? QFontDatabase::applicationFontFamilies(latin).value(0)
                       : QString::fromLatin1(tavro::kLatinFace));
  if (const QString mainland =
          ChooseMainlandFace(QFontDatabase::families(QFontDatabase::SimplifiedChinese));
      !mainland.isEmpty())
    faces << mainland;
  faces << tavro::SongFace().family();
  WindowFaces() = faces;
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

QFont SongFont(int pixelHeight) {
  QFont font = tavro::LegibleSongFont(pixelHeight, DeviceRatio());
  if (!WindowFaces().isEmpty()) font.setFamilies(WindowFaces());
  return font;
}

}  // namespace tavro::ui
