/*
 * Restores a window's saved geometry from the shared QSettings and writes it back later.
 * KeepPlacement reads the bytes under "<key>/geometry" and applies them if any, then attaches a
 * PlacementSaver as the window's child, so the saver is destroyed with the window. On each Close
 * event the saver runs the optional callback, then stores saveGeometry under the same key.
 */
#include "ui/platform/Placement.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

namespace tavro::ui {
namespace {

QString GeometryKey(const QString& key) { return key + QStringLiteral("/geometry"); }

// Saves a window's place whenever it is closed, by its close box, its own
// command or the program's end.
class PlacementSaver : public QObject {
 public:
  PlacementSaver(QWidget* window, QString key, std::function<void()> saving)
      : QObject(window), key_(std::move(key)), saving_(std::move(saving)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      auto* window = static_cast<QWidget*>(watched);
      if (saving_) saving_();
      Settings().setValue(GeometryKey(key_), window->saveGeometry());
    }
    // Handing the event to the base filter lets the close go on as usual.
    return QObject::eventFilter(watched, event);
  }

 private:
  QString key_;
  std::function<void()> saving_;
};

}  // namespace

QSettings& Settings() {
  static QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tavro"),
                            QStringLiteral("tavro"));
  return settings;
}

bool KeepPlacement(QWidget* window, const QString& key, std::function<void()> saving) {
  const QByteArray saved = Settings().value(GeometryKey(key)).toByteArray();
  // An empty value means nothing is saved yet, and restoreGeometry may reject the bytes; either
  // way the result is false.
  const bool restored = !saved.isEmpty() && window->restoreGeometry(saved);
  new PlacementSaver(window, key, std::move(saving));
  return restored;
}

}  // namespace tavro::ui
