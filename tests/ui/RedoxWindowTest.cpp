// The 电子转移 window: opened from the strip's menu and its key, the analysis
// in words and the half-equations, the bridge and state choices (kept
// between runs), the refusal for an equation without a change of state, and
// its picture on the clipboard.

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

#include "UiFixture.h"
#include "display/Picture.h"
#include "ui/RedoxWindow.h"
#include "ui/platform/Settings.h"

namespace {

// Sets the equation in the main field and calls the form's BeginClick handler directly, so the
// strip holds that equation before the Electrons action is used.
void Balance(const QString& input) {
  Form1->Edit1->setText(input);
  Form1->BeginClick();
}

}  // namespace

TEST_F(WindowsTest, ElectronsEndTheStripMenuAndOpenWithTheirKey) {
  const QList<QAction*> items = Form1->PopupMenu2->actions();
  ASSERT_GE(items.size(), 2);
  EXPECT_EQ(items.back(), Form1->Electrons);
  EXPECT_TRUE(items[items.size() - 2]->isSeparator());
  EXPECT_EQ(Form1->Electrons->text(), QStringLiteral("电子转移…"));

  Balance(QStringLiteral("KMnO4+HCl=KCl+MnCl2+Cl2+H2O"));
  ASSERT_EQ(Form1->frmRedox, nullptr) << "made when first asked for";
  // The main window is made active first so that the Ctrl+T key click reaches a window whose
  // shortcuts respond.
  Form1->activateWindow();
  QTest::keyClick(Form1->Edit1, Qt::Key_T, Qt::ControlModifier);
  ASSERT_NE(Form1->frmRedox, nullptr);
  EXPECT_TRUE(Form1->frmRedox->isVisible());
  EXPECT_EQ(Form1->frmRedox->windowTitle(), QStringLiteral("电子转移"));
}

TEST_F(WindowsTest, ElectronsShowTheAnalysisAndTheHalves) {
  // Both choices are stored as false first, so the window opens with the double bridge and without
  // states, whatever an earlier test in the same run left in the settings.
  tavro::ui::StoreChoice(QStringLiteral("redox/singleBridge"), false);
  tavro::ui::StoreChoice(QStringLiteral("redox/states"), false);
  Balance(QStringLiteral("KMnO4+HCl=KCl+MnCl2+Cl2+H2O"));
  Form1->Electrons->trigger();
  TfrmRedox* window = Form1->frmRedox;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Summary->text(),
            QStringLiteral("Cl −1→0 失 10e⁻；Mn +7→+2 得 10e⁻；氧化剂 KMnO4，还原剂 HCl"));
  EXPECT_TRUE(window->Halves->text().startsWith(QStringLiteral("氧化半反应：")))
      << window->Halves->text().toStdString();
  EXPECT_TRUE(window->Halves->text().contains(QStringLiteral("\n还原半反应：")));
  EXPECT_TRUE(window->DoubleBridge->isChecked());
  // Shown() is expected to carry a redox part matching the window's controls: double bridges and
  // no states here.
  ASSERT_TRUE(window->Shown().redox.has_value());
  EXPECT_EQ(window->Shown().redox->bridges, tavro::BridgeKind::kDouble);
  EXPECT_FALSE(window->Shown().redox->states);

  // Clicking the controls changes Shown() at once, and the bridge choice is written to the
  // settings as it changes.
  window->SingleBridge->click();
  window->ShowStates->click();
  EXPECT_EQ(window->Shown().redox->bridges, tavro::BridgeKind::kSingle);
  EXPECT_TRUE(window->Shown().redox->states);
  EXPECT_TRUE(tavro::ui::StoredChoice(QStringLiteral("redox/singleBridge"), false))
      << "the choice is kept for the next run";

  // The picture on the clipboard is the window's: taller than the strip's.
  window->CopyPicture->click();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
  ASSERT_TRUE(data->hasFormat(QStringLiteral("image/png")));
  tavro::PictureSource plain;
  plain.equation = Form1->CurrentStrip().equation;
  // The clipboard image must be more than twice as tall as the picture of the bare equation, which
  // shows it was drawn from the window and not from the strip.
  EXPECT_GT(qvariant_cast<QImage>(data->imageData()).height(),
            2 * tavro::PictureArea(plain).height());
}

TEST_F(WindowsTest, ElectronsOfAnEquationWithoutAChangeSayWhy) {
  Balance(QStringLiteral("NaOH+HCl=NaCl+H2O"));
  Form1->Electrons->trigger();
  TfrmRedox* window = Form1->frmRedox;
  ASSERT_NE(window, nullptr);
  // With no change of state, the bridge and state controls are disabled, the halves are hidden and
  // Shown() has no redox part.
  EXPECT_EQ(window->Summary->text(), QStringLiteral("无化合价变化，不是氧化还原反应"));
  EXPECT_FALSE(window->DoubleBridge->isEnabled());
  EXPECT_FALSE(window->ShowStates->isEnabled());
  EXPECT_FALSE(window->Halves->isVisible());
  EXPECT_FALSE(window->Shown().redox.has_value());

  // The same window shows the next equation asked for.
  Balance(QStringLiteral("Cu+HNO3=Cu(NO3)2+NO+H2O"));
  Form1->Electrons->trigger();
  // The second trigger reuses the existing window rather than making a new one, and its controls
  // are enabled again for the redox equation.
  EXPECT_EQ(Form1->frmRedox, window);
  EXPECT_TRUE(window->DoubleBridge->isEnabled());
  EXPECT_TRUE(window->Summary->text().contains(QStringLiteral("氧化剂 HNO3，还原剂 Cu")));
}

TEST_F(WindowsTest, ElectronsDisabledWithNothingInTheStrip) {
  Form1->Edit1->setText(QString());
  // Emitting aboutToShow runs the menu's update without opening the popup; with the field empty,
  // Electrons is disabled, and the test expects triggering it to make no window.
  emit Form1->PopupMenu2->aboutToShow();
  EXPECT_FALSE(Form1->Electrons->isEnabled());
  Form1->Electrons->trigger();
  EXPECT_EQ(Form1->frmRedox, nullptr);
}
