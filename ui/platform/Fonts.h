#pragma once
// Fonts of the windows: "宋体" (and "SimSun") map to the Song face of the
// machine, sizes are character heights in pixels. Window fonts are fully
// hinted and, on a screen of ordinary density, drawn without anti-aliasing,
// so text is dark and sharp and takes its colour exactly.

#include <QFont>
#include <QString>
#include <QStringList>

namespace tavro::ui {

// Maps 宋体 and SimSun to the installed Song face, or to another face that
// covers Simplified Chinese. Returns false when no such face is installed.
// Call once after the application object exists.
bool InstallFontSubstitutes();

// Says once, in English and in Chinese, that no Chinese face is installed and
// that Chinese text will show as empty boxes. Also written to the error output.
void WarnNoChineseFont();

// A window font of the given family and pixel height.
QFont WindowFont(const QString& family, int pixelHeight);

// The plain Song face (宋体) of the format strip and the library preview,
// whose typesetting sets its own sizes and hinting.
QFont StripFont(int pixelHeight);

// 宋体 at the given pixel height, as window text shows it: letters and digits
// from the Latin face of distinct l, 1, I and O, 0; Chinese text and every
// other character from a face that sets punctuation as mainland books do
// (ChooseMainlandFace), where one is installed, else from 宋体. Before
// InstallFontSubstitutes it is the plain legible Song font.
QFont SongFont(int pixelHeight);

// The face for Chinese window text among `chineseFamilies`, the installed
// families that cover Simplified Chinese: a Simplified-Chinese Song face
// (Noto Serif CJK SC, Source Han Serif), else a Simplified-Chinese sans face;
// empty when none is installed.
QString ChooseMainlandFace(const QStringList& chineseFamilies);

}  // namespace tavro::ui
