// Real drags of library entries within the tree. The offscreen platform has
// no drag and drop, so this program runs on a real display (CTest starts it
// under xvfb-run).

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <fstream>

#include "text/Cp936.h"
#include "ui/AppWindows.h"
#include "ui/LibraryModel.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/platform/Application.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/TextBoundary.h"

using namespace tavro::ui;

namespace {

// The library written here has 酸 (硫酸, 盐酸), 水 and 气体 under the root. Every entry has an empty memo
// and word.
class LibraryRealDragTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path path =
        std::filesystem::path(dir.path().toStdString()) / "Tavro.qdb";
    std::ofstream(path, std::ios::binary) << *tavro::Utf8ToCp936(
        "资料库 0 \"\" \\\r\n-酸 0 \"\" \\\r\n--硫酸 H2SO4 \"\" \\\r\n--盐酸 HCl \"\" \\\r\n"
        "-水 H2O \"\" \\\r\n-气体 0 \"\" \\\r\n");
    // Records each question and answers Yes. This lets the drop onto a data entry go ahead after
    // asking.
    tavro::ui::SetMessageResponder([this](const tavro::ui::MessageRequest& request) {
      questions << request.text;
      return true;
    });
    tavro::ui::CreateWindows(path);
    Form1->show();
    Form1->InputClick();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmData));
    // Expanding everything gives every entry a visual rect to aim at. The short wait lets the view
    // lay itself out.
    frmData->TreeView1->expandAll();
    QTest::qWait(50);
  }
  void TearDown() override {
    tavro::ui::SetMessageResponder([](const tavro::ui::MessageRequest&) { return false; });
    tavro::ui::DestroyWindows();
    tavro::ui::SetMessageResponder({});
  }

  // Converts the UTF-8 name to code page 936 bytes before comparing. Returns nullptr when no entry
  // matches.
  static tavro::LibraryEntry* Entry(const char* name) {
    const std::string bytes = *tavro::Utf8ToCp936(name);
    tavro::LibraryEntry* found = nullptr;
    frmData->Tree.ForEach([&](tavro::LibraryEntry& e) {
      if (!found && e.Name() == bytes) found = &e;
    });
    return found;
  }

  // Dereferences the entry found without a check, so the named parent must exist.
  static QStringList ChildNames(const char* parent) {
    QStringList names;
    const tavro::LibraryEntry* entry = Entry(parent);
    for (int i = 0; i < entry->ChildCount(); ++i)
      names << tavro::ui::FromCp936(entry->Child(i)->Name());
    return names;
  }

  // Presses on one entry, drags it onto another and releases it there.
  static void Drag(const char* from, const char* to) {
    // The timers are set before the mouse moves because the drag, once started, runs its own event
    // loop inside the move call; only timer callbacks can still move and release the mouse. The 20
    // px move passes the drag distance, the move 3 px above the target gives the view a move event
    // before the final position, and the 600 ms wait outlasts the release at 400 ms.
    QTreeView* tree = frmData->TreeView1;
    QWidget* view = tree->viewport();
    const QPoint start = tree->visualRect(frmData->Model->IndexOf(Entry(from))).center();
    const QPoint end = tree->visualRect(frmData->Model->IndexOf(Entry(to))).center();
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    QTimer::singleShot(100, [view, end] { QTest::mouseMove(view, end - QPoint(0, 3)); });
    QTimer::singleShot(200, [view, end] { QTest::mouseMove(view, end); });
    QTimer::singleShot(400, [view, end] { QTest::mouseRelease(view, Qt::LeftButton, {}, end); });
    QTest::mouseMove(view, start + QPoint(0, 2));
    QTest::mouseMove(view, start + QPoint(0, 20));
    QTest::qWait(600);
  }

  QTemporaryDir dir;
  QStringList questions;
};

}  // namespace

// Dropping onto a grouping node moves the entry silently, and the library is marked changed once.
TEST_F(LibraryRealDragTest, DropOntoANodeMovesTheEntry) {
  Drag("盐酸", "气体");
  EXPECT_EQ(ChildNames("气体"), QStringList({"盐酸"}));
  EXPECT_EQ(ChildNames("酸"), QStringList({"硫酸"}));
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(frmData->Modified, 1);
}

// 硫酸 lies inside 酸, so the drop is refused: both levels keep their order, nothing is asked and
// Modified stays 0.
TEST_F(LibraryRealDragTest, DropOntoADescendantIsRefused) {
  Drag("酸", "硫酸");
  EXPECT_EQ(ChildNames("酸"), QStringList({"硫酸", "盐酸"}));
  EXPECT_EQ(ChildNames("资料库"), QStringList({"酸", "水", "气体"}));
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(frmData->Modified, 0);
}

// The question is answered Yes. The data entry becomes a node, its data is replaced by "0", and it
// takes the moved entry as its only child.
TEST_F(LibraryRealDragTest, DropOntoADataEntryAsksFirst) {
  Drag("盐酸", "水");
  EXPECT_EQ(questions, QStringList({"目标为数据，移动将变为结点，丢失其所有数据，继续吗？"}));
  EXPECT_EQ(ChildNames("水"), QStringList({"盐酸"}));
  EXPECT_EQ(Entry("水")->Record().Data, "0");
  EXPECT_EQ(frmData->Modified, 1);
}

// InitGoogleTest runs first and removes its own flags from argv. The Application is then made from
// the remaining arguments, and font substitutes are installed before any window is created.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  tavro::ui::Application application(argc, argv);
  tavro::ui::InstallFontSubstitutes();
  return RUN_ALL_TESTS();
}
