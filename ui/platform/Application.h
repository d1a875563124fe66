#pragma once
// The application object: a QApplication with a silver (C0C0C0) button face
// that shows an exception escaping an event handler in a message box and lets
// the message loop go on.

#include <QApplication>

#include "text/Language.h"

class QTranslator;

namespace tavro::ui {

// Starts in Chinese, the language the windows were written in.
class Application : public QApplication {
  Q_OBJECT
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // Makes the windows made from now on, and Qt's own dialogs, speak
  // `language`: English through the program's translation, Chinese as
  // written (with Qt's Chinese texts where they are installed).
  void UseLanguage(tavro::Language language);

 private:
  QTranslator* qtTexts_ = nullptr;
  QTranslator* ownTexts_ = nullptr;
};

// The language the windows speak (Chinese until UseLanguage says otherwise).
tavro::Language WindowLanguage();

// Where the language chosen in the windows' menu is kept between runs.
inline constexpr const char* kLanguageKey = "window/language";

// Shows the message of an exception in the standard error box.
void ShowException(const std::exception& error);

}  // namespace tavro::ui
