#pragma once
// The application object: a QApplication with a silver (C0C0C0) button face
// that shows an exception escaping an event handler in a message box and lets
// the message loop go on.

#include <QApplication>

namespace tavro::ui {

class Application : public QApplication {
  Q_OBJECT
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the message of an exception in the standard error box.
void ShowException(const std::exception& error);

}  // namespace tavro::ui
