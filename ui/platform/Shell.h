#pragma once
// The shell's "open" of a file or address, and the executable's folder.

#include <QString>
#include <QUrl>
#include <filesystem>
#include <functional>

class QObject;

namespace tavro::ui {

// The folder of the running executable, ending in a path separator.
QString ExecutableFolder();

// A file name of the windows as the core's path and back: the file system's
// own bytes on Linux, wide characters on Windows (where a narrow path would be
// read in the ANSI code page and lose any character outside it).
std::filesystem::path ToPath(const QString& name);
QString FromPath(const std::filesystem::path& path);

// Why the desktop did not open a file or address.
enum class OpenFailure {
  kNoProgram,  // no program is set up to open it (or no desktop opener at all)
  kNoFile,     // the local file does not exist
  kFailed,     // the opener or the program it started reported an error
};

// Told when an open failed, possibly after the request returned: the opener
// (xdg-open on Linux) reports its outcome only when it exits.
using OpenFailed = std::function<void(OpenFailure)>;

// Why the desktop did not open `target` (a local file, a web address or a
// mailto: link), and what the user can do instead, in one or two Chinese
// sentences.
QString OpenFailureReason(const QString& target, OpenFailure why);

// Asks the desktop to open a local file with its associated program. The
// request returns at once; `failed` runs, while `context` lives, when the
// opener exits with a failure.
void ShellOpenFile(const QString& path, QObject* context, OpenFailed failed);

// Asks the desktop to open an address (web page, mailto: link), as above.
void ShellOpenUrl(const QString& address, QObject* context, OpenFailed failed);

// Replaces the desktop's open by a function that answers whether it opened
// (tests record the requests instead of starting programs); false reads as
// kNoProgram. An empty function restores the desktop.
void SetShellOpener(std::function<bool(const QUrl&)> opener);

// The program that opens files and addresses where the desktop's own open
// cannot tell whether it worked ("xdg-open" by default); tests put a script
// in its place. Empty restores the default.
void SetShellOpenProgram(const QString& program);

}  // namespace tavro::ui
