#include "ui/platform/Settings.h"

#include <QSettings>

namespace tavro::ui {
namespace {

// The program's settings, under its own short name (tavro/tavro.conf in the
// user's configuration folder), whatever the application's display name.
QSettings Settings() { return QSettings(QStringLiteral("tavro"), QStringLiteral("tavro")); }

}  // namespace

bool StoredChoice(const QString& key, bool fallback) {
  return Settings().value(key, fallback).toBool();
}

void StoreChoice(const QString& key, bool value) { Settings().setValue(key, value); }

QString StoredText(const QString& key) { return Settings().value(key).toString(); }

void StoreText(const QString& key, const QString& value) { Settings().setValue(key, value); }

}  // namespace tavro::ui
