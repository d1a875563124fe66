/*
 * Loads PNG pictures from resources. At ratios above 1, Picture picks the @2x file and scales it
 * to the exact device size. PictureIcon puts the 1x and @2x files into an icon, and adds that
 * scaled pixmap at in-between ratios.
 */
#include "ui/platform/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QtMath>

namespace tavro::ui {

QPixmap Picture(const QString& name, qreal ratio) {
  const QString path = QStringLiteral(":/pictures/%1.png").arg(name);
  QImage plain(path);
  const QString sharpPath = QStringLiteral(":/pictures/%1@2x.png").arg(name);
  if (ratio <= 1.0 || plain.isNull() || !QFile::exists(sharpPath)) return QPixmap::fromImage(plain);
  QImage sharp(sharpPath);
  if (sharp.isNull()) return QPixmap::fromImage(plain);
  // Example: a 16x16 picture at ratio 1.5 needs 24x24, so a 32x32 @2x file is reduced, and the
  // ratio set below keeps its logical size at 16x16.
  const QSize device(qRound(plain.width() * ratio), qRound(plain.height() * ratio));
  if (sharp.size() != device)
    sharp = sharp.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  sharp.setDevicePixelRatio(ratio);
  return QPixmap::fromImage(sharp);
}

QIcon PictureIcon(const QString& name, const QString& hot) {
  QIcon icon;
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  auto add = [&icon, ratio](const QString& picture, QIcon::Mode mode) {
    for (const char* suffix : {"", "@2x"}) {
      const QString path =
          QStringLiteral(":/pictures/%1%2.png").arg(picture, QLatin1String(suffix));
      if (QFile::exists(path)) icon.addFile(path, QSize(), mode);
    }
    // At a ratio between the two the icon would pick the 1x picture and
    // enlarge it; the @2x one reduced to the exact device size is sharper.
    if (ratio != 1.0 && ratio != 2.0) icon.addPixmap(Picture(picture, ratio), mode);
  };
  add(name, QIcon::Normal);
  // The hot picture's images are added under the Active mode.
  if (!hot.isEmpty()) add(hot, QIcon::Active);
  return icon;
}

QPixmap Picture(const QString& name) {
  return Picture(name, qApp ? qApp->devicePixelRatio() : 1.0);
}

}  // namespace tavro::ui
