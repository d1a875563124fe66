// 精细排版 in the strip's menu: a choice kept between runs that makes the
// strip show the typesetter's layout, an equation too wide for it cut with
// its whole text in the tooltip, and the toolbar's copy unchanged.

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "UiFixture.h"
#include "ui/platform/Settings.h"

namespace {

const QString kKey = QStringLiteral("strip/fineTypesetting");

class FineTypesettingTest : public WindowsTest {
 protected:
  // Runs after the base teardown and stores false, so a choice turned on by a test does not leave
  // the next test's windows starting with the item checked.
  void TearDown() override {
    WindowsTest::TearDown();
    tavro::ui::StoreChoice(kKey, false);
  }
};

TEST_F(FineTypesettingTest, ACheckableItemOfTheStripMenuKeptBetweenRuns) {
  QAction* item = Form1->FineTypesetting;
  ASSERT_TRUE(Form1->PopupMenu2->actions().contains(item));
  EXPECT_EQ(item->text(), QStringLiteral("精细排版"));
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  // The default passed is false, so this passes only if triggering really stored true.
  EXPECT_TRUE(tavro::ui::StoredChoice(kKey, false));

  // The next run starts with it chosen.
  tavro::ui::DestroyWindows();
  tavro::ui::CreateWindows();
  Form1->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  EXPECT_TRUE(Form1->FineTypesetting->isChecked());
  Form1->FineTypesetting->trigger();
  // The default here is true, so only a stored false passes; the TearDown reset would otherwise
  // hide a second trigger that failed to store.
  EXPECT_FALSE(tavro::ui::StoredChoice(kKey, true));
}

TEST_F(FineTypesettingTest, TheStripShowsTheLayoutAndTheCopyKeepsItsPicture) {
  Form1->Edit1->setText(QStringLiteral("2KClO3=2KCl+3O2/g{2}{MnO2}{△}"));
  Form1->CopyClick();
  // Taken before the choice is on, as the reference the later copy must equal.
  const QImage before = QGuiApplication::clipboard()->image();
  Form1->FineTypesetting->trigger();
  EXPECT_TRUE(Form1->PaintBox1->OwnScreenDrawing());
  EXPECT_FALSE(Form1->PaintBox1->SharpImage().isNull());
  Form1->CopyClick();
  EXPECT_EQ(QGuiApplication::clipboard()->image(), before) << "复制 keeps the designed picture";
  Form1->FineTypesetting->trigger();
  // Turning the choice off does not always drop the own screen drawing: at a device pixel ratio of
  // 1.5 and above the strip keeps drawing it.
  EXPECT_EQ(Form1->PaintBox1->OwnScreenDrawing(), qApp->devicePixelRatio() >= 1.5);
}

TEST_F(FineTypesettingTest, AnEquationCutOnTheStripIsWholeInItsTooltip) {
  Form1->FineTypesetting->trigger();
  QString wide = QStringLiteral("C2H5OH");
  // Thirteen C2H5OH formulas joined by "+" make the equation wider than the strip.
  for (int i = 0; i < 12; ++i) wide += QStringLiteral("+C2H5OH");
  Form1->Edit1->setText(wide + QStringLiteral("=CO2+H2O"));
  // Read right after setText with no balance click, so the strip's tooltip follows the input field
  // as it is typed.
  const QString tip = Form1->PaintBox1->toolTip();
  EXPECT_TRUE(tip.startsWith(QStringLiteral("C₂H₅OH + C₂H₅OH"))) << tip.toStdString();
  EXPECT_TRUE(tip.contains(QStringLiteral("→ CO₂ + H₂O"))) << tip.toStdString();

  Form1->Edit1->setText(QStringLiteral("H2+O2=H2O"));
  EXPECT_FALSE(Form1->PaintBox1->toolTip().contains(QStringLiteral("→")))
      << "only the masses for an equation that fits";
}

}  // namespace
