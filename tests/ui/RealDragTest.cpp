// Real drags of a history entry onto the fields and the strip. The offscreen
// platform has no drag and drop, so this program runs on a real display
// (CTest starts it under xvfb-run).

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "ui/AppWindows.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/platform/Application.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/PaintBox.h"

using namespace tavro::ui;

namespace {

class RealDragTest : public testing::Test {
 protected:
  void SetUp() override {
    tavro::ui::CreateWindows();
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->StatusBar1DblClick();
    QTest::qWait(50);
  }
  void TearDown() override { tavro::ui::DestroyWindows(); }

  // Presses on the history entry, drags it to the middle of `target` and
  // releases it there.
  static void Drag(int row, QWidget* target) {
    QWidget* list = Form1->ListBox1->viewport();
    const QPoint start = Form1->ListBox1->visualItemRect(Form1->ListBox1->item(row)).center();
    const QPoint end = target->rect().center();
    QTest::mousePress(list, Qt::LeftButton, {}, start);
    QTimer::singleShot(100, [target, end] { QTest::mouseMove(target, end - QPoint(3, 0)); });
    QTimer::singleShot(200, [target, end] { QTest::mouseMove(target, end); });
    QTimer::singleShot(400,
                       [target, end] { QTest::mouseRelease(target, Qt::LeftButton, {}, end); });
    QTest::mouseMove(list, start + QPoint(5, 0));
    QTest::mouseMove(list, start + QPoint(30, 0));
    QTest::qWait(600);
  }
};

QWidget* Target(const char* name) { return Form1->findChild<QWidget*>(QString::fromLatin1(name)); }

}  // namespace

class RealDropTargetTest : public RealDragTest, public testing::WithParamInterface<const char*> {};

TEST_P(RealDropTargetTest, DroppedEntryIsBalancedAgain) {
  Form1->ListBox1->addItem(QStringLiteral("H2+O2=H2O"));
  Form1->ListBox1->addItem(QStringLiteral("fe+o2=fe3o4"));
  Drag(1, Target(GetParam()));
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("3Fe+2O2=Fe3O4"));
  EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("3 2 1"));
  EXPECT_EQ(Form1->ListBox1->count(), 2);  // a drop copies: the entry stays
}

TEST_F(RealDragTest, DropElsewhereIsRefused) {
  Form1->ListBox1->addItem(QStringLiteral("fe+o2=fe3o4"));
  Drag(0, Form1->Label2);
  EXPECT_TRUE(Form1->Edit1->text().isEmpty());
  EXPECT_TRUE(Form1->Edit2->text().isEmpty());
  EXPECT_EQ(Form1->ListBox1->count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Targets, RealDropTargetTest,
                         testing::Values("Edit1", "Edit2", "PaintBox1"),
                         [](const auto& info) { return std::string(info.param); });

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  tavro::ui::Application application(argc, argv);
  tavro::ui::InstallFontSubstitutes();
  return RUN_ALL_TESTS();
}
