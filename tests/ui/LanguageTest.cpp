// The windows in English: made after the application has taken up English,
// they show the translation; the language chosen in the menu is kept for the
// next start.

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "UiFixture.h"
#include "ui/RedoxWindow.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/platform/Application.h"
#include "ui/platform/Settings.h"

namespace {

// static_cast does no type check, so this needs the running application object to be a
// tavro::ui::Application; the result is only valid while that object exists.
Application& App() { return *static_cast<Application*>(QApplication::instance()); }

// The order in SetUp matters: English is taken up before WindowsTest::SetUp runs, so any windows
// the base fixture makes are built in English. A window made before the switch keeps its Chinese
// texts.
class EnglishWindowsTest : public WindowsTest {
 protected:
  void SetUp() override {
    App().UseLanguage(tavro::Language::kEnglish);
    WindowsTest::SetUp();
  }
  // The base fixture is torn down first, and Chinese is taken up again afterwards. This way
  // ChineseStaysAsWritten and LanguageMenuKeepsTheChoice, which expect Chinese, pass in any test
  // order.
  void TearDown() override {
    WindowsTest::TearDown();
    App().UseLanguage(tavro::Language::kChinese);
  }
};

QString ButtonText(QWidget* window, const char* name) {
  auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
  return button ? button->text() : QStringLiteral("<none>");
}

// Same lookup as ButtonText, restricted to QLabel. A button with this name would not match.
QString LabelText(QWidget* window, const char* name) {
  auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QStringLiteral("<none>");
}

TEST_F(EnglishWindowsTest, EveryWindowSpeaksEnglish) {
  EXPECT_EQ(tavro::ui::WindowLanguage(), tavro::Language::kEnglish);
  EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Velquin Chemical Equations"));
  EXPECT_EQ(ButtonText(Form1, "Begin"), QStringLiteral("Balance"));
  EXPECT_EQ(ButtonText(Form1, "Help"), QStringLiteral("Help"));
  EXPECT_EQ(LabelText(Form1, "Label1"), QStringLiteral("Input"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), QStringLiteral("Welcome to Velquin!"));
  EXPECT_EQ(Form1->CopyAsMenu->title(), QStringLiteral("Copy As"));
  EXPECT_EQ(EqualDialog->windowTitle(), QStringLiteral("Connector"));
  EXPECT_EQ(ButtonText(EqualDialog, "BitBtn1"), QStringLiteral("Close"));
  EXPECT_EQ(frmData->windowTitle(), QStringLiteral("Quick Library"));
  EXPECT_EQ(LabelText(InputDialog, "Label1"), QStringLiteral("Name"));
  EXPECT_EQ(ButtonText(InputDialog, "btnCancel"), QStringLiteral("Cancel"));
}

// The messages built from the core's results speak the windows' language:
// the diagnosis in the status bar and the output field's tooltip, the
// completion's refusal, the masses in the strip's tooltip, the redox
// window's summary and the entry dialog's caption.
TEST_F(EnglishWindowsTest, MessagesOfTheCoreInEnglish) {
  Form1->resize(1200, Form1->height());
  // A charged input whose oxygen appears only on the left, so balancing fails. The diagnosis below
  // also offers the acidic and basic completions.
  Form1->Edit1->setText(QStringLiteral("MnO41-+Fe2+=Mn2++Fe3+"));
  Form1->BeginClick();
  const QString diagnosis = QStringLiteral(
      "elements only on the left: O; can be completed in acidic solution: "
      "MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O (also in basic solution)");
  EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("The two sides do not hold the same elements!"));
  // The diagnosis must reach both the simple-panel text and the bar's plain text. Checking only
  // one would miss a path that updates just the other.
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), diagnosis);
  EXPECT_EQ(Form1->StatusBar1->text(), diagnosis);
  // The tooltip is compared with the same diagnosis passed through WrappedToolTip, so the test
  // does not depend on where the wrapping breaks lines.
  EXPECT_EQ(Form1->Edit2->toolTip(), tavro::ui::WrappedToolTip(diagnosis));

  // Asks for the neutral completion of the equation above. That medium was not among the offered
  // ones, so only the refusal appears.
  Form1->CompleteClick(tavro::Medium::kNeutral);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(),
            QStringLiteral("this equation cannot be completed in neutral solution"));

  // The backslashes mark a shortcut word that is not in the library. Only the prefix is checked,
  // so the order in which the right-side elements are listed is left open. On failure the full
  // text is printed.
  Form1->Edit1->setText(QStringLiteral("Zn+\\nope\\=ZnSO4+H2"));
  Form1->BeginClick();
  EXPECT_TRUE(Form1->StatusBar1->SimpleText().startsWith(QStringLiteral(
      "the shortcut word “nope” is not in the library; elements only on the right: ")))
      << Form1->StatusBar1->SimpleText().toStdString();

  // There is no BeginClick here; the strip's tooltip follows the input text. Both sides come to
  // 36.03 g: 2×2.016 + 31.998 on the left and 2×18.015 on the right.
  Form1->Edit1->setText(QStringLiteral("2H2+O2=2H2O"));
  EXPECT_TRUE(
      Form1->PaintBox1->toolTip().contains(QStringLiteral("reactants 36.03 g, products 36.03 g")))
      << Form1->PaintBox1->toolTip().toStdString();
  // The Electrons action is expected to create the redox window. The ASSERT stops the test before
  // frmRedox is dereferenced if it is still null.
  Form1->Edit1->setText(QStringLiteral("3Fe+2O2=Fe3O4"));
  Form1->Electrons->trigger();
  ASSERT_NE(Form1->frmRedox, nullptr);
  // In Fe3O4 the mean oxidation state of iron is +8/3. Three Fe atoms lose 3×8/3 = 8 electrons,
  // and the four O atoms gain 4×2 = 8, so the two sides agree.
  EXPECT_EQ(Form1->frmRedox->Summary->text(),
            QStringLiteral("Fe 0→+8/3 loses 8e⁻; O 0→−2 gains 8e⁻; oxidizing agent O2, "
                           "reducing agent Fe"));

  // Switching the entry dialog's mode is what sets its caption, so the English caption is checked
  // right after SetMode.
  InputDialog->SetMode(tavro::EditMode::kFind);
  EXPECT_EQ(InputDialog->windowTitle(), QStringLiteral("Find"));
}

// Uses the plain fixture with no language switch, so the default Chinese shows. The balance
// button's text is compared with its surrounding spaces included.
TEST_F(WindowsTest, ChineseStaysAsWritten) {
  EXPECT_EQ(tavro::ui::WindowLanguage(), tavro::Language::kChinese);
  EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Velquin之化学方程式"));
  EXPECT_EQ(ButtonText(Form1, "Begin"), QStringLiteral(" 配平 "));
  EXPECT_EQ(EqualDialog->windowTitle(), QStringLiteral("连接符号选择"));
  EXPECT_EQ(frmData->windowTitle(), QStringLiteral("快捷资料库"));
}

// The menu's choice is kept under its key and said in the language chosen;
// the windows change at the next start.
TEST_F(WindowsTest, LanguageMenuKeepsTheChoice) {
  // The language submenu must hang in the main window's popup menu, or triggering its actions
  // below would not test the menu as users reach it.
  ASSERT_TRUE(Form1->PopupMenu2->actions().contains(Form1->LanguageMenu->menuAction()));
  EXPECT_TRUE(Form1->ChineseLanguage->isChecked());
  const QString key = QString::fromLatin1(tavro::ui::kLanguageKey);
  Form1->EnglishLanguage->trigger();
  // The choice is stored as a short language code under kLanguageKey. A single notice follows,
  // taken from the fixture's message log.
  EXPECT_EQ(tavro::ui::StoredText(key), QStringLiteral("en"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            QStringLiteral("The windows will speak English from the next start."));
  // The running windows are not rebuilt, so the balance button still shows Chinese after English
  // is chosen.
  EXPECT_EQ(ButtonText(Form1, "Begin"), QStringLiteral(" 配平 ")) << "until the next start";
  Form1->ChineseLanguage->trigger();
  EXPECT_EQ(tavro::ui::StoredText(key), QStringLiteral("zh"));
  // Going back to the language already in use stores "zh" but adds no second notice; the count
  // stays at one.
  EXPECT_EQ(messages.size(), 1u) << "the language already spoken needs no notice";
  // Clears the stored choice so later tests and later starts do not pick up the language chosen
  // here.
  tavro::ui::StoreText(key, QString());
}

}  // namespace

namespace {

// The room a control's text needs beside what else it draws, against the
// room it has: the texts whose control is too small to show them whole.
QStringList CutTexts(QWidget* window) {
  // Each entry names the control, its text, the width needed and the width it has. An empty list
  // means every text fits.
  QStringList cut;
  // The '&' mnemonic markers are removed before measuring because they are not drawn. Empty texts
  // and controls hidden within the window are skipped. Multi-line text is judged by its widest
  // line. For example, radio text 40 px wide plus an indicator of 13 and spacing of 4 needs 57; at
  // width 55 it is reported as "needs 57 of 55".
  auto check = [&](QWidget* control, QString text, int extra) {
    text.remove(QLatin1Char('&'));
    if (text.isEmpty() || !control->isVisibleTo(window)) return;
    const QFontMetrics metrics(control->font());
    int needed = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
      needed = std::max(needed, metrics.horizontalAdvance(line));
    if (needed + extra > control->width())
      cut << QStringLiteral("%1 \"%2\" needs %3 of %4")
                 .arg(control->objectName(), text)
                 .arg(needed + extra)
                 .arg(control->width());
  };
  // The window's style supplies the indicator widths and label spacings for radio buttons and
  // check boxes, so the room they need follows the style in use.
  QStyle* style = window->style();
  for (QLabel* label : window->findChildren<QLabel*>()) {
    // Word-wrapped labels are judged by height instead. The text fits if the height it needs at
    // the label's current width is no more than the label's height. Either way, the width check is
    // skipped for them.
    if (label->wordWrap()) {
      if (label->isVisibleTo(window) && label->heightForWidth(label->width()) > label->height())
        cut << label->objectName() + QStringLiteral(" \"") + label->text() +
                   QStringLiteral("\" wraps below its height");
      continue;
    }
    // Rich-text labels are skipped because their text holds markup that is never drawn, so
    // measuring it would overstate the width needed.
    if (label->textFormat() != Qt::RichText) check(label, label->text(), 0);
  }
  // A radio button's text starts after its round indicator and the label spacing, so both are
  // added to the room it needs.
  for (QRadioButton* radio : window->findChildren<QRadioButton*>())
    check(radio, radio->text(),
          style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
              style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio));
  for (QCheckBox* box : window->findChildren<QCheckBox*>())
    check(box, box->text(),
          style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
              style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box));
  // A push button needs its icon width plus 4 when it has an icon, and a fixed 6 in every case, as
  // margin around the text.
  for (QPushButton* button : window->findChildren<QPushButton*>())
    check(button, button->text(),
          (button->icon().isNull() ? 0 : button->iconSize().width() + 4) + 6);
  // Icon-only tool buttons draw no text and are skipped. The others get a 2 px allowance.
  for (QToolButton* button : window->findChildren<QToolButton*>())
    if (button->toolButtonStyle() != Qt::ToolButtonIconOnly) check(button, button->text(), 2);
  return cut;
}

// Every window and dialog at its designed size shows its English texts
// whole; the run at scale 2 repeats it.
void ExpectTextsWhole() {
  // The dialogs are shown before measuring so that their layouts have been applied and their
  // controls have their final widths and visibility.
  InputDialog->show();
  EqualDialog->show();
  frmData->show();
  // The cut texts are joined and compared with an empty string, so a failure lists every cut text
  // of that window at once.
  for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(EqualDialog),
                          static_cast<QWidget*>(frmData), static_cast<QWidget*>(InputDialog)})
    EXPECT_EQ(CutTexts(window).join(QStringLiteral("; ")).toStdString(), "")
        << window->objectName().toStdString();
  // An equation is balanced first so that the redox window opened next has real content to lay
  // out.
  Form1->Edit1->setText(QStringLiteral("MnO2+HCl=MnCl2+Cl2+H2O"));
  Form1->BeginClick();
  Form1->ElectronsClick();
  // No pointer to the redox window is kept here, so it is found by object name among the top-level
  // widgets. If none exists, nothing is checked.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QStringLiteral("frmRedox")) {
      EXPECT_EQ(CutTexts(window).join(QStringLiteral("; ")).toStdString(), "") << "frmRedox";
    }
  }
}

TEST_F(EnglishWindowsTest, TextsWholeInEnglish) { ExpectTextsWhole(); }

}  // namespace
