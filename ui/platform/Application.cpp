#include "ui/platform/Application.h"

#include <QPalette>
#include <exception>

#include "ui/platform/MessageBox.h"

namespace tavro::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // The silver button face that the windows were designed on: the library
  // window and its start picture are silver, and the format strip and the
  // welcome picture take the button face.
  setPalette(QPalette(QColor(0xC0, 0xC0, 0xC0)));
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
