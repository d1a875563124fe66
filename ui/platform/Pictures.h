#pragma once
// The program's pictures at the screen's resolution.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tavro::ui {

// The picture ":/pictures/<name>.png" for a screen of device pixel ratio
// `ratio`: the picture itself at 1; above 1 its sharp @2x variant, reduced
// smoothly to the exact device size when the ratio is not 2, so it covers the
// same logical pixels. The 1x picture when there is no @2x variant.
QPixmap Picture(const QString& name, qreal ratio);

// The same for the application's device pixel ratio (the highest of its
// screens).
QPixmap Picture(const QString& name);

// An icon of the picture `name` and its @2x variant, so that a button shows
// a sharp picture at every device pixel ratio; with `hot`, that picture (and
// its @2x variant) is the icon under the pointer (QIcon::Active).
QIcon PictureIcon(const QString& name, const QString& hot = QString());

}  // namespace tavro::ui
