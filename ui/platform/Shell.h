#pragma once
// The shell's "open" of a file or address, and the executable's folder.

#include <QString>
#include <QUrl>
#include <functional>

namespace tavro::ui {

// The folder of the running executable, ending in a path separator.
QString ExecutableFolder();

// Asks the desktop to open a local file with its associated program; false
// when no program could be started for it (no desktop opener installed).
[[nodiscard]] bool ShellOpenFile(const QString& path);

// Asks the desktop to open an address (web page, mailto: link); false as
// above.
[[nodiscard]] bool ShellOpenUrl(const QString& address);

// Replaces the desktop's open by a function that answers whether it opened
// (tests record the requests instead of starting programs). An empty
// function restores the desktop.
void SetShellOpener(std::function<bool(const QUrl&)> opener);

}  // namespace tavro::ui
