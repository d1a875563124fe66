#include "ui/platform/Application.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QTranslator>
#include <exception>

#include "ui/platform/MessageBox.h"

namespace tavro::ui {

namespace {

tavro::Language windowLanguage = tavro::Language::kChinese;

}  // namespace

tavro::Language WindowLanguage() { return windowLanguage; }

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // The silver button face that the windows were designed on: the library
  // window and its start picture are silver, and the format strip and the
  // welcome picture take the button face.
  setPalette(QPalette(QColor(0xC0, 0xC0, 0xC0)));
  UseLanguage(tavro::Language::kChinese);
}

void Application::UseLanguage(tavro::Language language) {
  for (QTranslator** translator : {&qtTexts_, &ownTexts_}) {
    if (!*translator) continue;
    removeTranslator(*translator);
    delete *translator;
    *translator = nullptr;
  }
  windowLanguage = language;
  if (language == tavro::Language::kEnglish) {
    // Qt's own texts are English as written; the windows' come from the
    // translation built into the program.
    ownTexts_ = new QTranslator(this);
    if (ownTexts_->load(QStringLiteral(":/i18n/tavro_en.qm"))) installTranslator(ownTexts_);
    setLayoutDirection(Qt::LeftToRight);
    return;
  }
  // The windows speak Chinese whatever the system's language, so Qt's own
  // texts (the colour dialog, the edit fields' context menus) do too, where
  // Qt's translations are installed.
  qtTexts_ = new QTranslator(this);
  if (qtTexts_->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(qtTexts_);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowError(activeWindow(), QCoreApplication::translate("Application", "未知错误"));
  }
  return false;
}

void ShowException(const std::exception& error) {
  ShowError(QApplication::activeWindow(), QString::fromLocal8Bit(error.what()));
}

}  // namespace tavro::ui
