// Draws the two documentation pictures through the real handlers: the main
// window after typing and balancing fe+o2=fe3o4, and the connector dialog
// with 点燃 above. Usage: tavro-screenshots <main.png> <connector.png>
// (run under a real display, e.g. xvfb-run, so fonts render as on screen).
// With --legible <window.png>: the main window after balancing two
// equations, typing a third with conditions, its history open; run it with
// QT_SCALE_FACTOR set to show a high-density screen. --fine <window.png>
// does the same with 精细排版 chosen in the strip's menu. --redox <window.png>:
// the 电子转移 window of MnO2+4HCl with its double bridge and the states.
// --library <library.png> <entry.png>: the library window and the entry
// dialog modifying its first entry. A first argument --lang=en draws any of
// them with the English windows.

#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "text/Language.h"
#include "ui/AppWindows.h"
#include "ui/RedoxWindow.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/platform/Application.h"
#include "ui/platform/Fonts.h"

using namespace tavro::ui;

namespace {

// The window with its frame as the screen shows it, when a window manager
// draws one; the client area otherwise.
QPixmap Grab(QWidget* window) {
  const QRect frame = window->frameGeometry();
  QPixmap shot =
      window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  return shot.isNull() ? window->grab() : shot;
}

}  // namespace

int main(int argc, char** argv) {
  tavro::ui::Application application(argc, argv);
  if (argc > 1 && QByteArray(argv[1]).startsWith("--lang=")) {
    application.UseLanguage(tavro::LanguageOption(2, argv).value_or(tavro::Language::kChinese));
    ++argv;
    --argc;
  }
  if (argc < 3) return 2;
  // The choices it makes (精细排版) stay out of the user's settings.
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  application.setApplicationName(QStringLiteral("Velquin之化学方程式"));
  tavro::ui::InstallFontSubstitutes();
  tavro::ui::CreateWindows();
  Form1->show();
  if (!QTest::qWaitForWindowExposed(Form1)) return 1;

  const QString mode = QString::fromLocal8Bit(argv[1]);
  if (mode == QStringLiteral("--redox")) {
    QTest::keyClicks(Form1->Edit1, QStringLiteral("MnO2+HCl=MnCl2+Cl2+H2O"));
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
    Form1->Electrons->trigger();
    TfrmRedox* window = Form1->frmRedox;
    window->DoubleBridge->setChecked(true);
    window->ShowStates->setChecked(true);
    if (!QTest::qWaitForWindowExposed(window)) return 1;
    QTest::qWait(300);
    window->grab().save(QString::fromLocal8Bit(argv[2]));
    return 0;
  }
  if (mode == QStringLiteral("--library")) {
    Form1->InputClick();
    if (!QTest::qWaitForWindowExposed(frmData)) return 1;
    frmData->imgModifyClick();
    if (!QTest::qWaitForWindowExposed(InputDialog)) return 1;
    QTest::qWait(300);
    frmData->grab().save(QString::fromLocal8Bit(argv[2]));
    InputDialog->grab().save(QString::fromLocal8Bit(argv[3 < argc ? 3 : 2]));
    return 0;
  }
  if (mode == QStringLiteral("--legible") || mode == QStringLiteral("--fine")) {
    if (mode == QStringLiteral("--fine")) Form1->FineTypesetting->setChecked(true);
    for (const char* equation : {"KClO3=KCl+O2", "CuSO4.5H2O=CuSO4+H2O"}) {
      Form1->Edit1->clear();
      Form1->Edit1->insert(QString::fromUtf8(equation));
      QTest::keyClick(Form1->Edit1, Qt::Key_Return);
    }
    Form1->Edit1->clear();
    Form1->Edit1->insert(QStringLiteral("2KClO3=2KCl+3O2/g{2}{MnO2}{△}"));
    Form1->StatusBar1DblClick();
    QTest::qWait(300);
    // The client area at the device resolution (a screen grab would take
    // the frame in logical pixels).
    Form1->grab().save(QString::fromLocal8Bit(argv[2]));
    return 0;
  }

  QTest::keyClicks(Form1->Edit1, QStringLiteral("fe+o2=fe3o4"));
  QTest::keyClick(Form1->Edit1, Qt::Key_Return);
  Form1->StatusBar1DblClick();
  QTest::qWait(300);
  Grab(Form1).save(QString::fromLocal8Bit(argv[1]));

  // Choose 点燃 above with its word button and close the dialog, which
  // redraws the strip; then open it again to show the choice.
  Form1->N7Click();
  if (!QTest::qWaitForWindowExposed(EqualDialog)) return 1;
  QTest::mouseClick(EqualDialog->tbEdit[6], Qt::LeftButton);
  QTest::mouseClick(EqualDialog->BitBtn1, Qt::LeftButton);
  QTest::qWait(100);
  Form1->N7Click();
  EqualDialog->move(Form1->geometry().right() - 150, Form1->geometry().top() + 60);
  QTest::qWait(300);
  const QRect both = Form1->frameGeometry().united(EqualDialog->frameGeometry());
  QPixmap shot = Form1->screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height());
  shot.save(QString::fromLocal8Bit(argv[2]));
  return 0;
}
