#pragma once
// The shell's "open" of a file or address, and the executable's folder.

#include <QString>
#include <QUrl>
#include <functional>

namespace tavro::ui {

// The folder of the running executable, ending in a path separator.
QString ExecutableFolder();

// Asks the desktop to open a local file with its associated program. The
// result is not examined; a refusal shows nothing.
void ShellOpenFile(const QString& path);

// Asks the desktop to open an address (web page, mailto: link).
void ShellOpenUrl(const QString& address);

// Replaces the desktop's open by a function (tests record the requests
// instead of starting programs). An empty function restores the desktop.
void SetShellOpener(std::function<void(const QUrl&)> opener);

}  // namespace tavro::ui
