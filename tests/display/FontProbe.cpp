// Prints the face that stands in for 宋体, the face the Song family then
// resolves to, and the Simplified Chinese families (tab-separated), one per
// line, under whatever fontconfig the environment names
// (FONTCONFIG_FILE). The typeface tests run it with a fontconfig that hides
// faces, since fontconfig is read once per process.

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <cstdio>

#include "display/Canvas.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString substitute = tavro::InstallSongTypeface();
  std::printf("%s\n%s\n%s\n", substitute.toUtf8().constData(),
              QFontInfo(tavro::SongFace()).family().toUtf8().constData(),
              QFontDatabase::families(QFontDatabase::SimplifiedChinese)
                  .join(QLatin1Char('\t'))
                  .toUtf8()
                  .constData());
  return 0;
}
