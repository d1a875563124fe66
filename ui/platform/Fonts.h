#pragma once
// Fonts of the windows: "宋体" (and "SimSun") map to the Song face of the
// machine, sizes are character heights in pixels.

#include <QFont>
#include <QString>

namespace tavro::ui {

// Maps 宋体 and SimSun to the installed Song face. Call once after the
// application object exists.
void InstallFontSubstitutes();

// A window font of the given family and pixel height.
QFont WindowFont(const QString& family, int pixelHeight);

// 宋体 at the given pixel height.
QFont SongFont(int pixelHeight);

}  // namespace tavro::ui
