#include "ui/platform/Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QTranslator>
#include <exception>

#include "ui/platform/MessageBox.h"

namespace tavro::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // The silver button face that the windows were designed on: the library
  // window and its start picture are silver, and the format strip and the
  // welcome picture take the button face.
  setPalette(QPalette(QColor(0xC0, 0xC0, 0xC0)));
  // The windows speak Chinese whatever the system's language, so Qt's own
  // texts (the colour dialog, the edit fields' context menus) do too, where
  // Qt's translations are installed.
  auto* translator = new QTranslator(this);
  if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(translator);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowError(activeWindow(), QStringLiteral("未知错误"));
  }
  return false;
}

void ShowException(const std::exception& error) {
  ShowError(QApplication::activeWindow(), QString::fromLocal8Bit(error.what()));
}

}  // namespace tavro::ui
