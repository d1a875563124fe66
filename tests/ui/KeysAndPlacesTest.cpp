// The main window's keys, and the places of the windows kept between runs.

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QSettings>
#include <QToolButton>

#include "UiFixture.h"
#include "ui/platform/Placement.h"

namespace {

class KeysTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  }
  void TearDown() override {
    Form1->PopupMenu2->hide();
    WindowsTest::TearDown();
  }
};

}  // namespace

// F1, Ctrl+Q, Ctrl+Shift+C and Ctrl+L do what the toolbar buttons do.
TEST_F(KeysTest, ToolbarCommandsHaveKeys) {
  QTest::keyClick(Form1->Edit1, Qt::Key_F1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("index.html")) ||
              opened[0].toLocalFile().endsWith(QStringLiteral("Tavro.chm")));

  Type(QStringLiteral("H2+O2=H2O\r"));
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(Form1->Edit1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

  QTest::keyClick(Form1->Edit1, Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(frmData->isVisible());
  frmData->hide();

  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  QTest::keyClick(Form1->Edit1, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(Form1->isVisible());
}

// The Menu key and Shift+F10 open the strip's menu from the input and output
// fields; the mouse's right button keeps the fields' own menus.
TEST_F(KeysTest, MenuKeyOpensTheStripsMenuFromTheFields) {
  const std::pair<QWidget*, QKeyCombination> keys[] = {
      {Form1->Edit1, QKeyCombination(Qt::Key_Menu)},
      {Form1->Edit2, QKeyCombination(Qt::Key_Menu)},
      {Form1->Edit1, QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)},
      {Form1->Edit2, QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)},
  };
  for (const auto& [field, key] : keys) {
    Form1->PopupMenu2->hide();
    field->setFocus();
    QTest::keyClick(field, key.key(), key.keyboardModifiers());
    EXPECT_TRUE(Form1->PopupMenu2->isVisible()) << field->objectName().toStdString();
  }
}

// Enter on a history entry balances it again, as a double-click does.
TEST_F(KeysTest, EnterOnAHistoryEntryBalancesIt) {
  Form1->Edit1->setText(QStringLiteral("fe+o2=fe3o4"));
  Form1->BeginClick();
  Form1->Edit1->setText(QStringLiteral("H2+O2=H2O"));
  Form1->BeginClick();
  Form1->StatusBar1DblClick();
  Form1->ListBox1->setCurrentRow(0);
  Form1->ListBox1->setFocus();
  QTest::keyClick(Form1->ListBox1, Qt::Key_Return);
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("3Fe+2O2=Fe3O4"));
  EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("3 2 1"));
  EXPECT_EQ(History().size(), 2);
}

// After a balance, Ctrl+Z in the input brings back the text as typed, with
// its connector group, and the strip shows that group again.
TEST_F(KeysTest, UndoAfterABalanceBringsBackTheTypedText) {
  Form1->Edit1->setFocus();
  const QString typed = QStringLiteral("KClO3=KCl+O2{2}{MnO2}");
  Type(typed);
  QTest::keyClick(Form1->Edit1, Qt::Key_Return);
  ASSERT_EQ(Form1->Edit1->text(), QStringLiteral("2KClO3=2KCl+3O2"));
  QTest::keyClick(Form1->Edit1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->text(), typed);
  EXPECT_EQ(Form1->Strip.Connector().above, "MnO2");
}

// The main window and the library window open where and as large as they
// were left; the first time at their designed places and sizes. The main
// window's history pane opens as it was left.
TEST_F(WindowsTest, WindowsKeepTheirPlacesBetweenRuns) {
  tavro::ui::Settings().clear();
  tavro::ui::KeepWindowPlaces();
  EXPECT_EQ(Form1->size(), QSize(505, 224));
  const QRect designedLibrary = frmData->geometry();

  Form1->StatusBar1DblClick();
  Form1->setGeometry(QRect(QPoint(120, 90), QSize(600, 360)));
  const QRect main = Form1->geometry();
  frmData->show();
  frmData->move(frmData->pos() + QPoint(40, 30));
  const QRect library = frmData->geometry();
  ASSERT_NE(library, designedLibrary);
  frmData->close();
  Form1->close();

  tavro::ui::DestroyWindows();
  tavro::ui::CreateWindows();
  tavro::ui::KeepWindowPlaces();
  EXPECT_TRUE(Form1->ListBox1->isVisibleTo(Form1));
  EXPECT_EQ(Form1->size(), main.size());
  EXPECT_EQ(frmData->size(), library.size());
  Form1->show();
  frmData->show();
  EXPECT_EQ(Form1->geometry(), main);
  EXPECT_EQ(frmData->geometry(), library);
  frmData->close();
  tavro::ui::Settings().clear();
}
