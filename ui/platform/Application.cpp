#include "ui/platform/Application.h"

#include <exception>

#include "ui/platform/MessageBox.h"

namespace tavro::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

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
