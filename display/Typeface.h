#pragma once
// The faces behind the program's Song family: which installed face stands in
// for 宋体 (AR PL UMing CN, or another face that covers Simplified Chinese),
// and the Latin face that the windows put ahead of it so that l, 1, I and O, 0
// look different.

#include <QFont>
#include <QString>
#include <QStringList>

namespace tavro {

// The face for 宋体: Windows's own, and elsewhere the face that stands in
// for it when it is installed.
#ifdef _WIN32
inline constexpr char kPreferredSongFace[] = "SimSun";
#else
inline constexpr char kPreferredSongFace[] = "AR PL UMing CN";
#endif

// A Latin face with distinct l, 1, I and a slashed 0 whose advance is half
// the pixel height rounded to nearest (6 at 11 and 12 px, 7 at 13 and 14 px):
// the half-width cell of the Song face, so texts keep their designed widths.
inline constexpr char kLatinFace[] = "Inconsolata";

// Picks the face for 宋体 from `chineseFamilies`, the installed families that
// cover Simplified Chinese: kPreferredSongFace when listed; else the first
// Song-style (Ming, Song, Sung, Serif) face, preferring a mainland one (CN, SC,
// GB); else the first mainland face; else the first one. Empty when the list
// is empty.
QString ChooseSongSubstitute(const QStringList& chineseFamilies);

// The face chosen by ChooseSongSubstitute among the families that fontconfig
// reports for Simplified Chinese. Needs a QGuiApplication.
QString FindSongSubstitute();

// `face` at `pixelHeight`, fully hinted, and without anti-aliasing unless
// `smooth`, so that every ink pixel is exactly the text colour: the strip's
// characters and the windows' text on an ordinary screen.
QFont SharpFont(QFont face, int pixelHeight, bool smooth);

// A window font of the Song family at `pixelHeight`: Latin letters and digits
// from kLatinFace, everything else from 宋体, fully hinted. Without
// anti-aliasing when `deviceRatio` is at most 1, so every ink pixel is exactly
// the text colour; smooth on a high-density screen.
QFont LegibleSongFont(int pixelHeight, qreal deviceRatio);

}  // namespace tavro
