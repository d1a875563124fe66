#pragma once
// Windows that open where and as large as the user left them: the size and
// position are kept in the program's settings between runs.

#include <QString>
#include <functional>

class QSettings;
class QWidget;

namespace tavro::ui {

// The program's settings (on Linux ~/.config/tavro/tavro.conf).
QSettings& Settings();

// Puts `window` where it stood when it was last closed, under the name `key`,
// and saves its place each time it is closed from now on. The
// first time (nothing saved yet) the window keeps its designed place and
// size. `saving`, when given, runs before each save, to keep more of the
// window's state under the same name. Returns whether a place was restored.
bool KeepPlacement(QWidget* window, const QString& key, std::function<void()> saving = {});

}  // namespace tavro::ui
