/*
 * Picks the installed face that stands in for 宋体 and builds the window fonts that use it.
 * ChooseSongSubstitute takes the preferred face when it is listed. Otherwise it tries four filters
 * in turn, built from two name tests on the family names, and returns the first family that
 * passes. FindSongSubstitute feeds it the Simplified Chinese families from the font database.
 * LegibleSongFont stacks the Latin face ahead of the Song family and then sharpens the result
 * through SharpFont.
 */
#include "display/Typeface.h"

#include <QFontDatabase>
#include <algorithm>
#include <array>

#include "display/Canvas.h"

namespace tavro {
namespace {

bool NameHasAny(const QString& family, const auto& words) {
  return std::any_of(words.begin(), words.end(), [&](const char* word) {
    return family.contains(QLatin1String(word), Qt::CaseInsensitive);
  });
}

bool IsSongStyle(const QString& family) {
  static constexpr std::array kWords{"Ming", "Song", "Sung", "Serif"};
  return NameHasAny(family, kWords) || family.contains(QString::fromUtf8("宋"));
}

bool IsMainland(const QString& family) {
  static constexpr std::array kWords{" CN", " SC", " GB", "CN ", "SC ", "GB "};
  // The appended space lets a code that ends the name also match the patterns with a trailing
  // space.
  return NameHasAny(family + QLatin1Char(' '), kWords);
}

}  // namespace

QString ChooseSongSubstitute(const QStringList& chineseFamilies) {
  if (chineseFamilies.contains(QLatin1String(kPreferredSongFace))) {
    return QString::fromLatin1(kPreferredSongFace);
  }
  auto first = [&](auto&& accept) -> QString {
    auto found = std::find_if(chineseFamilies.begin(), chineseFamilies.end(), accept);
    return found == chineseFamilies.end() ? QString() : *found;
  };
  // The unary plus turns each captureless lambda into a function pointer, so the braced list has
  // one element type.
  for (auto accept :
       {+[](const QString& f) { return IsSongStyle(f) && IsMainland(f); },
        +[](const QString& f) { return IsSongStyle(f); },
        +[](const QString& f) { return IsMainland(f); }, +[](const QString&) { return true; }}) {
    if (QString family = first(accept); !family.isEmpty()) return family;
  }
  return {};
}

QString FindSongSubstitute() {
  return ChooseSongSubstitute(QFontDatabase::families(QFontDatabase::SimplifiedChinese));
}

QFont SharpFont(QFont face, int pixelHeight, bool smooth) {
  // The lower bound of 1 keeps a zero or negative height at a valid pixel size.
  face.setPixelSize(std::max(1, pixelHeight));
  face.setHintingPreference(QFont::PreferFullHinting);
  if (!smooth) face.setStyleStrategy(QFont::NoAntialias);
  return face;
}

QFont LegibleSongFont(int pixelHeight, qreal deviceRatio) {
  QFont font;
  // The Latin face comes first, so letters and digits come from it, and characters it lacks fall
  // through to the Song family.
  font.setFamilies({QString::fromLatin1(kLatinFace), SongFace().family()});
  return SharpFont(font, pixelHeight, deviceRatio > 1.0);
}

}  // namespace tavro
