#include "ui/platform/Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace tavro::ui {
namespace {

std::function<bool(const QUrl&)>& Opener() {
  static std::function<bool(const QUrl&)> opener;
  return opener;
}

bool Open(const QUrl& url) {
  if (Opener()) return Opener()(url);
  return QDesktopServices::openUrl(url);
}

}  // namespace

QString ExecutableFolder() {
  QString folder = QCoreApplication::applicationDirPath();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

bool ShellOpenFile(const QString& path) { return Open(QUrl::fromLocalFile(path)); }

bool ShellOpenUrl(const QString& address) { return Open(QUrl(address)); }

void SetShellOpener(std::function<bool(const QUrl&)> opener) { Opener() = std::move(opener); }

}  // namespace tavro::ui
