/*
 * Sends requests to open a file or address to one of three openers. The first is a replacement
 * function set by SetShellOpener. On Unix other than macOS, the second is an external program
 * (xdg-open unless SetShellOpenProgram names another), run as a QProcess whose exit code becomes
 * an OpenFailure. Elsewhere the third is QDesktopServices. Both overrides are function-local
 * statics shared by every later call. Failures reach the caller through OpenFailed, later for the
 * process path. The file also converts paths and words failure reasons.
 */
#include "ui/platform/Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace tavro::ui {
namespace {

// Empty until SetShellOpener is called; an empty function leaves the platform's opener in use.
std::function<bool(const QUrl&)>& Opener() {
  static std::function<bool(const QUrl&)> opener;
  return opener;
}

QString& OpenProgram() {
  static QString program;
  return program;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// xdg-open's exit codes: 2 the file does not exist, 3 no program is set up
// for it (no browser at all, for instance); any other failure is the
// program's own.
OpenFailure FailureOfExit(int code) {
  switch (code) {
    case 2:
      return OpenFailure::kNoFile;
    case 3:
      return OpenFailure::kNoProgram;
    default:
      return OpenFailure::kFailed;
  }
}

// Runs the opener and waits for its exit without blocking the window: starting
// it says nothing, since xdg-open starts fine and then finds no program. While
// a browser it started stays in the foreground, nothing is reported.
void RunOpener(const QString& program, const QUrl& url, QObject* context, OpenFailed failed) {
  // Parented to `context`, so the process is destroyed with it, and both connections use `context`
  // so no callback runs after it is gone.
  auto* process = new QProcess(context);
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, context,
                   [process, failed](int code, QProcess::ExitStatus status) {
                     // A crash is kFailed; a nonzero exit goes through FailureOfExit, e.g. 3 gives
                     // kNoProgram; exit 0 reports nothing.
                     process->deleteLater();
                     if (status != QProcess::NormalExit)
                       failed(OpenFailure::kFailed);
                     else if (code != 0)
                       failed(FailureOfExit(code));
                   });
  QObject::connect(process, &QProcess::errorOccurred, context,
                   [process, failed](QProcess::ProcessError error) {
                     // Only FailedToStart is handled here, since finished is not emitted then;
                     // other errors end in finished, which reports them.
                     if (error != QProcess::FailedToStart) return;
                     process->deleteLater();
                     failed(OpenFailure::kNoProgram);
                   });
  // The encoded URL is percent-encoded ASCII, so Latin-1 decoding keeps it exact; it is passed as
  // a single argument.
  process->start(program, {QString::fromLatin1(url.toEncoded())});
}
#endif

void Open(const QUrl& url, QObject* context, const OpenFailed& failed) {
  // A replacement opener takes precedence over every platform path.
  if (Opener()) {
    if (!Opener()(url)) failed(OpenFailure::kNoProgram);
    return;
  }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  RunOpener(OpenProgram().isEmpty() ? QStringLiteral("xdg-open") : OpenProgram(), url, context,
            failed);
#else
  // The shell's own open answers at once.
  if (!QDesktopServices::openUrl(url)) failed(OpenFailure::kNoProgram);
#endif
}

}  // namespace

std::filesystem::path ToPath(const QString& name) {
#ifdef _WIN32
  return std::filesystem::path(name.toStdWString());
#else
  // encodeName gives the file system's local 8-bit encoding of the name.
  return std::filesystem::path(QFile::encodeName(name).toStdString());
#endif
}

QString FromPath(const std::filesystem::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

QString ExecutableFolder() {
  QString folder = QCoreApplication::applicationDirPath();
  // E.g. "/usr/bin" becomes "/usr/bin/", so callers can append a file name directly.
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QString OpenFailureReason(const QString& target, OpenFailure why) {
  switch (why) {
    case OpenFailure::kNoProgram:
      // The mailto: check comes first; any absolute path is then taken as a local file, and
      // anything else as a web address.
      if (target.startsWith(QStringLiteral("mailto:")))
        return QCoreApplication::translate(
            "Shell", "这台计算机上没有可以打开邮件链接的程序。可以在邮件程序中给上面的地址写信。");
      if (QFileInfo(target).isAbsolute())
        return QCoreApplication::translate(
            "Shell", "这台计算机上没有可以打开网页的程序。可以用浏览器打开上面的文件。");
      return QCoreApplication::translate(
          "Shell", "这台计算机上没有可以打开网页的程序。可以在浏览器中打开上面的地址。");
    case OpenFailure::kNoFile:
      return QCoreApplication::translate("Shell", "这个文件不存在。");
    case OpenFailure::kFailed:
      // kFailed falls through to the general message below.
      break;
  }
  return QCoreApplication::translate("Shell", "打开它的程序报告了错误。");
}

void ShellOpenFile(const QString& path, QObject* context, OpenFailed failed) {
  Open(QUrl::fromLocalFile(path), context, failed);
}

void ShellOpenUrl(const QString& address, QObject* context, OpenFailed failed) {
  Open(QUrl(address), context, failed);
}

void SetShellOpener(std::function<bool(const QUrl&)> opener) { Opener() = std::move(opener); }

void SetShellOpenProgram(const QString& program) { OpenProgram() = program; }

}  // namespace tavro::ui
