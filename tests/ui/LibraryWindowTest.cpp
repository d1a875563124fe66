// The library window: loading, layout and hints, the tree commands with the
// change flag and the file after a save, the preview, drag and drop, the save
// question and the faults the window guards against.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>

#include "LibraryFixture.h"
#include "library/FieldCheck.h"
#include "library/LibraryFile.h"
#include "notation/Normalize.h"
#include "tests/support/ReadOnlyFolder.h"
#include "ui/platform/Controls.h"
#include "ui/platform/PaintBox.h"
#include "ui/platform/Shell.h"

using tavro::LibraryEntry;
using tavro::ui::MessageKind;

namespace {

// Sends a button-less mouse move directly. For a scroll area such as the tree, the event goes to
// its viewport, because the viewport is the widget that receives mouse events.
void MoveOver(QWidget* control, QPoint at = {2, 2}) {
  QWidget* target = control;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) target = area->viewport();
  QMouseEvent move(QEvent::MouseMove, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
}

// True if any pixel is pure black. The mask 0xFFFFFF ignores alpha, so a black pixel counts
// whatever its transparency.
bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == 0) return true;
  return false;
}

}  // namespace

class LibraryWindowTest : public LibraryWindowFixture {};

// On load, the root is selected and expanded while its groups stay closed. The root's memo fills
// the remark field, groups take the folder picture and data entries the book picture, and loading
// raises no message.
TEST_F(LibraryWindowTest, LoadsTheFileSelectsAndExpandsTheFirstEntry) {
  EXPECT_EQ(ChildNames(nullptr), QStringList({"资料库"}));
  EXPECT_EQ(ChildNames(Entry("资料库")), QStringList({"酸", "水", "气体"}));
  EXPECT_EQ(ChildNames(Entry("酸")), QStringList({"硫酸", "盐酸"}));
  EXPECT_EQ(SelectedName(), QStringLiteral("资料库"));
  EXPECT_TRUE(frmData->TreeView1->isExpanded(frmData->Model->IndexOf(Entry("资料库"))));
  EXPECT_FALSE(frmData->TreeView1->isExpanded(frmData->Model->IndexOf(Entry("酸"))));
  EXPECT_EQ(frmData->Edit1->text(), QStringLiteral("欢迎使用"));
  EXPECT_TRUE(frmData->ImageStart->isVisible());
  EXPECT_EQ(frmData->Modified, 0);
  EXPECT_EQ(Entry("酸")->ImageIndex(), tavro::kFolderPicture);
  EXPECT_EQ(Entry("水")->ImageIndex(), tavro::kBookPicture);
  EXPECT_TRUE(messages.empty());
}

// The pixmap for a group and the one for a data entry must differ, matching their different tree
// pictures.
TEST_F(LibraryWindowTest, ADragCarriesTheEntrysTreePicture) {
  const QPixmap folder = frmData->DragPicture(Entry("酸"));
  const QPixmap book = frmData->DragPicture(Entry("水"));
  ASSERT_FALSE(folder.isNull());
  ASSERT_FALSE(book.isNull());
  EXPECT_NE(folder.toImage(), book.toImage());
}

// Replaces the window with one built hidden, as at start-up, and checks that shortcut words
// resolve without the window ever being shown. The entry dialog's title, word and node choice are
// then set by hand; normalizing, opening the window and selecting must leave them untouched.
TEST_F(LibraryWindowTest, ShortcutWordsWorkFromCreationWithoutTouchingTheDialog) {
  delete frmData;
  frmData = nullptr;
  frmData = new TfrmData(Form1, path);  // created hidden, as at start-up
  ASSERT_FALSE(frmData->isVisible());
  EXPECT_EQ(frmData->Words()->LookupWord("water"), std::optional<std::string>("H2O"));
  EXPECT_EQ(frmData->Words()->LookupWord("nothing"), std::nullopt);

  InputDialog->setWindowTitle(QStringLiteral("新建"));
  InputDialog->edtWord->setText(QStringLiteral("mine"));
  InputDialog->rbNode->setChecked(true);
  Form1->NormalizeEquation("\\water\\", tavro::NormalizeMode::kDisplay);
  Form1->InputClick();
  Select(QStringLiteral("水"));
  EXPECT_EQ(InputDialog->windowTitle(), QStringLiteral("新建"));
  EXPECT_EQ(InputDialog->edtWord->text(), QStringLiteral("mine"));
  EXPECT_TRUE(InputDialog->rbNode->isChecked());
}

// A second InputClick while the window is visible keeps the selection on 水. After hiding, the file
// is rewritten, and the next InputClick loads that new content and selects its first entry.
TEST_F(LibraryWindowTest, ShowingAgainReloadsOnlyFromHidden) {
  Select(QStringLiteral("水"));
  Form1->InputClick();  // already visible: brought forward, not reloaded
  EXPECT_EQ(SelectedName(), QStringLiteral("水"));
  frmData->hide();
  WriteFile("新库 0 \"\" \\\r\n");
  Form1->InputClick();
  EXPECT_EQ(ChildNames(nullptr), QStringList({"新库"}));
  EXPECT_EQ(SelectedName(), QStringLiteral("新库"));
}

// Without a path, the window uses Tavro.qdb in the executable's folder. The folder name goes
// through QFile::encodeName so the two paths compare in the same encoding. The file exists after
// construction, either already there or created as in FirstLoadCreatesTheDefaultLibrary.
TEST_F(LibraryWindowTest, DefaultLibraryLivesBesideTheExecutable) {
  TfrmData window(nullptr);
  const std::filesystem::path folder(
      QFile::encodeName(tavro::ui::ExecutableFolder()).toStdString());
  EXPECT_EQ(window.LibraryPath(), folder / "Tavro.qdb");
  EXPECT_TRUE(std::filesystem::exists(window.LibraryPath()));
  EXPECT_FALSE(window.Tree.Empty());
}

TEST_F(LibraryWindowTest, WindowControlsStandInTheirPlaces) {
  EXPECT_EQ(frmData->windowTitle(), QStringLiteral("快捷资料库"));
  EXPECT_EQ(frmData->size(), QSize(386, 379));
  const std::pair<const char*, QRect> places[] = {
      {"TreeView1", {1, 24, 296, 225}},  {"Edit1", {2, 276, 295, 22}},
      {"PaintBox1", {2, 320, 295, 35}},  {"ImageStart", {2, 320, 268, 35}},
      {"StatusBar1", {0, 360, 386, 19}}, {"imgNew0", {328, 8, 38, 38}},
      {"imgInsert", {328, 58, 38, 38}},  {"imgModify0", {328, 108, 38, 38}},
      {"imgDelete", {328, 158, 38, 38}}, {"imgFind0", {328, 208, 38, 38}},
      {"imgSort", {328, 258, 38, 38}},   {"imgGo0", {328, 308, 38, 38}},
  };
  // A missing control fails through the ASSERT before its geometry is read, and each failure names
  // the control.
  for (const auto& [name, place] : places) {
    QWidget* control = frmData->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(control->geometry(), place) << name;
  }
  const std::pair<const char*, QString> labels[] = {
      {"Label2", "详细资料"}, {"Label3", "备注"}, {"Label1", "预览框"}};
  for (const auto& [name, text] : labels)
    EXPECT_EQ(frmData->findChild<QLabel*>(QString::fromLatin1(name))->text(), text) << name;
  EXPECT_EQ(frmData->Label2->pos(), QPoint(5, 8));
  EXPECT_EQ(frmData->TreeView1->indentation(), 19);
  EXPECT_EQ(frmData->Edit1->font().pixelSize(), 14);
  EXPECT_EQ(frmData->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(frmData->Label2->palette().color(QPalette::WindowText), QColor(Qt::blue));
  // The tree's names take the window's blue; the remark and the preview are black.
  EXPECT_EQ(frmData->TreeView1->palette().color(QPalette::Text), QColor(Qt::blue));
  EXPECT_EQ(frmData->Edit1->palette().color(QPalette::Text), QColor(Qt::black));

  // At start the normal pictures show, except for the exit pair.
  for (const char* name : {"imgNew", "imgInsert", "imgModify", "imgDelete", "imgFind", "imgSort"}) {
    EXPECT_TRUE(frmData->findChild<QWidget*>(QString::fromLatin1(name) + "0")->isVisible()) << name;
    EXPECT_FALSE(frmData->findChild<QWidget*>(QString::fromLatin1(name))->isVisible()) << name;
  }
  EXPECT_FALSE(frmData->imgGo0->isVisible());
  EXPECT_TRUE(frmData->imgGo->isVisible());
  EXPECT_EQ(frmData->imgFind->toolTip(), QStringLiteral("查找"));
  EXPECT_EQ(frmData->imgGo->toolTip(), QStringLiteral("退出"));

  // Each menu line reads object name, text and shortcut, so the check pins the order, the captions
  // and the keys together.
  QStringList menu;
  for (QAction* action : frmData->PopupMenu1->actions())
    menu << action->objectName() + ' ' + action->text() + ' ' + action->shortcut().toString();
  EXPECT_EQ(menu, QStringList({"N8 上移 Ctrl+U", "N9 下移 Ctrl+D", "N1 新建 Ctrl+N",
                               "N2 插入 Ctrl+I", "N3 修改 Ctrl+M", "N4 删除 Ctrl+E",
                               "N5 查找 Ctrl+F", "N6 排序 Ctrl+S", "N7 退出 Ctrl+Q"}));
}

TEST_F(LibraryWindowTest, HoverPicturesAndStatusTexts) {
  // Moving over a normal picture swaps in its hover picture and shows that command's hint in the
  // status bar.
  MoveOver(frmData->imgNew0);
  EXPECT_FALSE(frmData->imgNew0->isVisible());
  EXPECT_TRUE(frmData->imgNew->isVisible());
  EXPECT_EQ(frmData->StatusBar1->SimpleText(),
            QStringLiteral("在当前项下建立一个子项，若当前项是数据，则会变成结点"));
  MoveOver(frmData->imgNew);  // the hover picture itself changes nothing
  EXPECT_TRUE(frmData->imgNew->isVisible());

  // The window's background restores every normal picture but leaves the last hint in the status
  // bar.
  MoveOver(frmData, {310, 2});  // the window's background
  for (QWidget* normal : {frmData->imgNew0, frmData->imgGo0}) EXPECT_TRUE(normal->isVisible());
  for (QWidget* hover : {frmData->imgNew, frmData->imgGo}) EXPECT_FALSE(hover->isVisible());
  EXPECT_EQ(frmData->StatusBar1->SimpleText(),
            QStringLiteral("在当前项下建立一个子项，若当前项是数据，则会变成结点"));

  const std::pair<QWidget*, QString> hints[] = {
      {frmData->imgSort0, "对当前项的子项进行排序"},
      {frmData->TreeView1, "单击右键可进行操作，按空格键可展开当前项的所有子项"},
      {frmData->imgGo0, "退出资料管理"},
      {frmData->Label2, "单击右键可进行操作，按空格键可展开当前项的所有子项"},
      {frmData->Edit1, "可直接修改备注，修改完毕后请按回车键确认"},
      {frmData->imgDelete0, "删除当前项及其所有子项"},
      {frmData->Label3, "可直接修改备注，修改完毕后请按回车键确认"},
  };
  // Each control sets its own hint. The tree and Label2 share one hint, and so do Edit1 and
  // Label3.
  for (const auto& [control, text] : hints) {
    MoveOver(control);
    EXPECT_EQ(frmData->StatusBar1->SimpleText(), text) << control->objectName().toStdString();
  }
  // Moving over other controls never restores pictures: imgNew0 is still shown from the background
  // move, and imgSort0 stays hidden after the hover in the loop above.
  EXPECT_TRUE(frmData->imgNew0->isVisible());  // moving over controls restores nothing
  EXPECT_FALSE(frmData->imgSort0->isVisible());
}

TEST_F(LibraryWindowTest, SelectionShowsMemoTooltipAndPreview) {
  // A line connector with text above is set before selecting, so the check below shows the preview
  // put the connector back to the default state.
  EqualDialog->SetConnectorType(tavro::ConnectorType::kLine);
  EqualDialog->SetConnectorAbove("abc");
  Select(QStringLiteral("硫酸"));
  EXPECT_EQ(frmData->Edit1->text(), QStringLiteral("强酸"));
  EXPECT_EQ(frmData->TreeView1->toolTip(), QStringLiteral("ls"));
  EXPECT_FALSE(frmData->ImageStart->isVisible());
  EXPECT_TRUE(HasInk(frmData->PaintBox1->Image()));
  // The preview always shows the plain arrow.
  EXPECT_EQ(EqualDialog->State(), tavro::ConnectorState{});
  EXPECT_GT(frmData->PaintBox1->PenX, 1);

  // A group has no memo and no word. The start picture covers the preview, no black ink is drawn,
  // and selecting changes nothing in the library.
  Select(QStringLiteral("气体"));
  EXPECT_EQ(frmData->Edit1->text(), QString());
  EXPECT_EQ(frmData->TreeView1->toolTip(), QString());
  EXPECT_TRUE(frmData->ImageStart->isVisible());
  EXPECT_FALSE(HasInk(frmData->PaintBox1->Image()));
  EXPECT_EQ(frmData->Modified, 0);
}

// The data is appended to the input's text: "2" plus H2O gives "2H2O". A group adds nothing, and a
// real double-click appends the data again.
TEST_F(LibraryWindowTest, DoubleClickAppendsDataToTheInput) {
  Form1->Edit1->setText(QStringLiteral("2"));
  Select(QStringLiteral("水"));
  frmData->TreeView1DblClick();
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("2H2O"));
  Select(QStringLiteral("气体"));
  frmData->TreeView1DblClick();
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("2H2O"));

  // A real double-click on an entry.
  QTreeView* tree = frmData->TreeView1;
  const QPoint at = tree->visualRect(frmData->Model->IndexOf(Entry("水"))).center();
  // The single click first selects the entry under the mouse; the double-click then acts on that
  // entry.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("2H2OH2O"));
  EXPECT_EQ(frmData->Modified, 0);
}

// A right press selects the entry under it before the popup menu opens. The menu is hidden
// afterwards so it does not outlive the test.
TEST_F(LibraryWindowTest, RightClickSelectsTheEntryUnderTheMouse) {
  QTreeView* tree = frmData->TreeView1;
  const QPoint at = tree->visualRect(frmData->Model->IndexOf(Entry("气体"))).center();
  QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
  QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, at);
  EXPECT_EQ(SelectedName(), QStringLiteral("气体"));
  frmData->PopupMenu1->hide();
}

TEST_F(LibraryWindowTest, ClicksBesideTheEntriesKeepTheSelectedEntryShown) {
  struct Case {
    const char* name;
    Qt::MouseButton button;
  };
  const Case cases[] = {
      {"left below the entries", Qt::LeftButton},
      {"right below the entries", Qt::RightButton},
  };
  QTreeView* tree = frmData->TreeView1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(QStringLiteral("水"));
    // The point sits 3 px above the viewport's bottom, below the last row of this short tree, at
    // the selected entry's left edge.
    const QPoint below(tree->visualRect(tree->currentIndex()).left(),
                       tree->viewport()->height() - 3);
    QTest::mouseClick(tree->viewport(), c.button, {}, below);
    frmData->PopupMenu1->hide();
    EXPECT_EQ(SelectedName(), QStringLiteral("水"));
    EXPECT_TRUE(tree->selectionModel()->isSelected(tree->currentIndex()));
  }
}

TEST_F(LibraryWindowTest, DeleteAsksAndRemovesTheSubtree) {
  Select(QStringLiteral("酸"));
  // The first question is answered No, so nothing is deleted. The second click finds no answers
  // queued and gets Yes.
  answers = {false};
  frmData->imgDeleteClick();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Question);
  EXPECT_EQ(messages[0].title, QStringLiteral("警告"));
  EXPECT_EQ(messages[0].text, QStringLiteral("真的要删除该项及其所有子项吗?"));
  EXPECT_NE(Entry("硫酸"), nullptr);
  EXPECT_EQ(frmData->Modified, 0);

  frmData->imgDeleteClick();
  EXPECT_EQ(ChildNames(Entry("资料库")), QStringList({"水", "气体"}));
  EXPECT_EQ(Entry("硫酸"), nullptr);
  EXPECT_EQ(frmData->Modified, 1);
  // A remaining entry is selected and shown.
  EXPECT_EQ(SelectedName(), QStringLiteral("水"));
  EXPECT_EQ(frmData->Edit1->text(), QStringLiteral("生命之源"));
  EXPECT_TRUE(frmData->TreeView1->selectionModel()->isSelected(frmData->TreeView1->currentIndex()));
}

TEST_F(LibraryWindowTest, SortOrdersOneLevelByTheLocaleCollation) {
  tavro::LibraryEntry* root = Entry("资料库");
  // Five data entries are added under the root, and "B" under 酸, all with data "X". The sort below
  // must reach only the root's level.
  for (const char* name : {"b", "氢", "A", "亍", "a"})
    frmData->Model->AddChild(root, Bytes(QString::fromUtf8(name)), {"X", "", ""});
  tavro::LibraryEntry* acids = Entry("酸");
  frmData->Model->AddChild(acids, "B", {"X", "", ""});
  Select(QStringLiteral("资料库"));
  frmData->imgSortClick();
  // Latin first, lower case before upper case; then Chinese by pinyin (亍
  // chù before 氢 qīng, though its code page bytes are greater).
  EXPECT_EQ(ChildNames(root), QStringList({"a", "A", "b", "亍", "气体", "氢", "水", "酸"}));
  EXPECT_EQ(ChildNames(acids), QStringList({"硫酸", "盐酸", "B"}));  // one level only
  EXPECT_EQ(frmData->Modified, 1);
  EXPECT_EQ(SelectedName(), QStringLiteral("资料库"));
}

TEST_F(LibraryWindowTest, MoveUpAndDownExchangeNamesAndRecords) {
  struct Case {
    const char* name;
    const char* select;
    bool up;
    QStringList after;
    const char* selected;
    int modified;
  };
  // Moving the first child up or the last child down changes nothing and leaves Modified at 0.
  // Moves in the middle swap places and set it to 1.
  const Case cases[] = {
      {"first child up", "酸", true, {"酸", "水", "气体"}, "酸", 0},
      {"last child down", "气体", false, {"酸", "水", "气体"}, "气体", 0},
      {"middle up", "水", true, {"水", "酸", "气体"}, "水", 1},
      {"middle down", "水", false, {"酸", "气体", "水"}, "水", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // hide, unlike close, asks no save question. The next InputClick then reloads the unchanged
    // file, so every case starts from the original order.
    frmData->hide();
    Form1->InputClick();  // reload
    Select(QString::fromUtf8(c.select));
    c.up ? frmData->N8Click() : frmData->N9Click();
    EXPECT_EQ(ChildNames(Entry("资料库")), c.after);
    EXPECT_EQ(SelectedName(), QString::fromUtf8(c.selected));
    EXPECT_EQ(frmData->Modified, c.modified);
  }

  // Places keep their children and pictures: the data entry moved up into
  // the first place now stands over the acids with the folder picture.
  frmData->hide();
  Form1->InputClick();
  Select(QStringLiteral("水"));
  frmData->N8Click();
  // The move swaps name and record between two places, while each place keeps its children and
  // picture. The first place therefore carries 水's name, data and memo over 酸's children, with the
  // folder picture.
  const LibraryEntry* first = Entry("资料库")->Child(0);
  EXPECT_EQ(Text(first->Name()), QStringLiteral("水"));
  EXPECT_EQ(first->Record().Data, "H2O");
  EXPECT_EQ(first->ImageIndex(), tavro::kFolderPicture);
  EXPECT_EQ(ChildNames(first), QStringList({"硫酸", "盐酸"}));
  EXPECT_EQ(frmData->Edit1->text(), QStringLiteral("生命之源"));
}

TEST_F(LibraryWindowTest, KeysOnTheTree) {
  QTreeView* tree = frmData->TreeView1;
  Select(QStringLiteral("资料库"));
  // Space expands the selected entry and every group below it.
  QTest::keyClick(tree, Qt::Key_Space);
  for (const char* name : {"资料库", "酸", "气体"})
    EXPECT_TRUE(tree->isExpanded(frmData->Model->IndexOf(Entry(name)))) << name;
  // Leaves are shown but not remembered as expanded: a large expanded tree
  // would otherwise carry one remembered index per entry into every change.
  for (const char* name : {"硫酸", "水", "氧气"}) {
    const QModelIndex leaf = frmData->Model->IndexOf(Entry(name));
    EXPECT_FALSE(tree->visualRect(leaf).isEmpty()) << name;
    EXPECT_FALSE(tree->isExpanded(leaf)) << name;
  }

  Select(QStringLiteral("气体"));
  // Ctrl+Up and Ctrl+Down move the selected entry, and the selection follows it.
  QTest::keyClick(tree, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(ChildNames(Entry("资料库")), QStringList({"酸", "气体", "水"}));
  EXPECT_EQ(SelectedName(), QStringLiteral("气体"));
  QTest::keyClick(tree, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(ChildNames(Entry("资料库")), QStringList({"酸", "水", "气体"}));

  QTest::keyClick(tree, Qt::Key_Insert);
  EXPECT_TRUE(InputDialog->isVisible());
  EXPECT_EQ(InputDialog->windowTitle(), QStringLiteral("添加"));
  InputDialog->close();

  answers = {false};
  QTest::keyClick(tree, Qt::Key_Delete);
  EXPECT_EQ(TakeMessages(), QStringList({"真的要删除该项及其所有子项吗?"}));

  // Not while a name is being edited in place.
  tree->edit(tree->currentIndex());
  ASSERT_NE(tree->indexWidget(tree->currentIndex()), nullptr);
  QTest::keyClick(tree, Qt::Key_Delete);
  QTest::keyClick(tree, Qt::Key_Insert);
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(InputDialog->isVisible());
}

TEST_F(LibraryWindowTest, MenuShortcutsWorkOnlyWhileTheTreeHasTheFocus) {
  // The window is made active and the tree focused, so the menu's Ctrl+E (删除) can fire.
  QApplication::setActiveWindow(frmData);
  frmData->TreeView1->setFocus();
  Select(QStringLiteral("水"));
  answers = {false};
  QTest::keyClick(frmData->TreeView1, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(TakeMessages(), QStringList({"真的要删除该项及其所有子项吗?"}));

  frmData->Edit1->setFocus();
  QTest::keyClick(frmData->Edit1, Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(messages.empty());
}

TEST_F(LibraryWindowTest, RenamingInPlace) {
  struct Case {
    const char* name;
    QString typed;
    QString after;
    QStringList shown;
    int modified;
  };
  // Confirming the unchanged name still counts as a change. An empty name is refused with a
  // message, and the old name stays.
  const Case cases[] = {
      {"new name", "碳酸", "碳酸", {}, 1},
      {"unchanged name", "水", "水", {}, 1},
      {"empty", "", "水", {"名称不能为空！"}, 0},
  };
  // Each case hides the window and reopens it, which reloads the unsaved file, so Modified starts
  // again at 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmData->hide();
    Form1->InputClick();
    Select(QStringLiteral("水"));
    QTreeView* tree = frmData->TreeView1;
    tree->edit(tree->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(tree->indexWidget(tree->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(c.typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit and the refusal's message box each wait for the event loop.
    QTest::qWait(10);
    // An invalid current index yields an empty name instead of dereferencing a null selection.
    EXPECT_EQ(Text(tree->currentIndex().isValid() ? frmData->Selected()->Name() : ""), c.after);
    EXPECT_EQ(TakeMessages(), c.shown);
    EXPECT_EQ(frmData->Modified, c.modified);
  }
}

TEST_F(LibraryWindowTest, RenameEditorRefusesWhatTheFileCannotHold) {
  QTreeView* tree = frmData->TreeView1;
  Select(QStringLiteral("水"));
  tree->edit(tree->currentIndex());
  auto* editor = qobject_cast<QLineEdit*>(tree->indexWidget(tree->currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  // The editor drops typed spaces and a dash typed at the start. A paste holding a space is
  // refused whole.
  QTest::keyClicks(editor, "a b c");
  EXPECT_EQ(editor->text(), QStringLiteral("abc"));
  editor->setCursorPosition(0);
  QTest::keyClicks(editor, "-");
  EXPECT_EQ(editor->text(), QStringLiteral("abc"));
  QGuiApplication::clipboard()->setText(QStringLiteral("x y"));
  editor->paste();
  EXPECT_EQ(editor->text(), QStringLiteral("abc"));
  QTest::keyClick(editor, Qt::Key_Return);
  // The commit happens through the event loop, so a zero wait is needed before the name is read
  // back.
  QTest::qWait(0);
  EXPECT_EQ(Text(frmData->Selected()->Name()), QStringLiteral("abc"));
  EXPECT_EQ(frmData->Modified, 1);
}

TEST_F(LibraryWindowTest, MemoFieldStoresOnEnter) {
  Select(QStringLiteral("水"));
  // Text set without Enter is dropped when the selection moves, and reselecting shows the stored
  // memo again.
  frmData->Edit1->setText(QStringLiteral("无色液体"));
  Select(QStringLiteral("气体"));  // without Enter nothing is stored
  Select(QStringLiteral("水"));
  EXPECT_EQ(frmData->Edit1->text(), QStringLiteral("生命之源"));
  EXPECT_EQ(frmData->Modified, 0);

  // A memo with double quotes is refused with a message, and the stored memo keeps its old bytes.
  // A space inside a memo is accepted.
  frmData->Edit1->setText(QStringLiteral("说\"水\""));
  QTest::keyClick(frmData->Edit1, Qt::Key_Return);
  EXPECT_EQ(TakeMessages(), QStringList({"备注不能含有双引号！"}));
  EXPECT_EQ(Entry("水")->Record().Memo, Bytes(QStringLiteral("生命之源")));
  EXPECT_EQ(frmData->Modified, 0);

  frmData->Edit1->setText(QStringLiteral("无色 液体"));
  QTest::keyClick(frmData->Edit1, Qt::Key_Return);
  EXPECT_EQ(Entry("水")->Record().Memo, Bytes(QStringLiteral("无色 液体")));
  EXPECT_EQ(frmData->Modified, 1);

  // A character code page 936 cannot hold is refused where it is typed.
  TypeText(frmData->Edit1, QString::fromUtf8("\xF0\x9F\x98\x80"));
  EXPECT_EQ(frmData->Edit1->text(), QStringLiteral("无色 液体"));
}

TEST_F(LibraryWindowTest, DragAndDropAtTheModelLevel) {
  LibraryModel* model = frmData->Model;
  // Builds the model's drag data for one entry. Each call returns a new object that the caller
  // owns, hence the unique_ptr.
  auto mime = [model](const char* name) {
    return std::unique_ptr<QMimeData>(model->mimeData({model->IndexOf(Entry(name))}));
  };
  auto canDrop = [model](const QMimeData* data, const char* target) {
    return model->canDropMimeData(data, Qt::MoveAction, -1, -1, model->IndexOf(Entry(target)));
  };
  // At model level a data entry such as 水 is accepted as a target; the question before turning it
  // into a node comes from TreeView1DragDrop. Data without the model's own format is refused.
  const auto acids = mime("酸");
  EXPECT_FALSE(canDrop(acids.get(), "酸"));    // onto itself
  EXPECT_FALSE(canDrop(acids.get(), "硫酸"));  // onto its own descendant
  EXPECT_TRUE(canDrop(acids.get(), "气体"));
  EXPECT_TRUE(canDrop(acids.get(), "水"));
  QMimeData foreign;
  foreign.setText(QStringLiteral("H2O"));
  EXPECT_FALSE(canDrop(&foreign, "气体"));

  // Dropping onto 气体 appends 酸 as its last child. 酸 keeps its children, and their records are kept
  // too.
  ASSERT_TRUE(
      model->dropMimeData(acids.get(), Qt::MoveAction, -1, -1, model->IndexOf(Entry("气体"))));
  EXPECT_EQ(ChildNames(Entry("资料库")), QStringList({"水", "气体"}));
  EXPECT_EQ(ChildNames(Entry("气体")), QStringList({"氧气", "酸"}));
  EXPECT_EQ(ChildNames(Entry("酸")), QStringList({"硫酸", "盐酸"}));
  EXPECT_EQ(Entry("硫酸")->Record().Data, "H2SO4");
}

TEST_F(LibraryWindowTest, DropRules) {
  // The dragged entry is the selected one, 酸. A drop target must be another entry outside its
  // subtree, and the source must be the tree itself.
  QObject* tree = frmData->TreeView1;
  Select(QStringLiteral("酸"));
  EXPECT_TRUE(frmData->TreeView1DragOver(tree, Entry("气体")));
  EXPECT_FALSE(frmData->TreeView1DragOver(tree, Entry("酸")));
  EXPECT_FALSE(frmData->TreeView1DragOver(tree, Entry("盐酸")));
  EXPECT_FALSE(frmData->TreeView1DragOver(tree, nullptr));
  EXPECT_FALSE(frmData->TreeView1DragOver(Form1->ListBox1, Entry("气体")));

  // A drop onto a refused target is ignored outright: no move, no question, no change flag.
  frmData->TreeView1DragDrop(tree, Entry("盐酸"));  // refused: nothing happens
  EXPECT_EQ(ChildNames(Entry("酸")), QStringList({"硫酸", "盐酸"}));
  EXPECT_EQ(frmData->Modified, 0);

  frmData->TreeView1DragDrop(tree, Entry("气体"));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(ChildNames(Entry("气体")), QStringList({"氧气", "酸"}));
  EXPECT_EQ(ChildNames(Entry("酸")), QStringList({"硫酸", "盐酸"}));
  EXPECT_EQ(SelectedName(), QStringLiteral("酸"));
  EXPECT_EQ(frmData->Modified, 1);
}

TEST_F(LibraryWindowTest, DropOntoADataEntryAsksFirst) {
  Select(QStringLiteral("盐酸"));
  // Answered No, the data entry keeps its data and nothing moves. The second drop finds no answers
  // queued and gets Yes.
  answers = {false};
  frmData->TreeView1DragDrop(frmData->TreeView1, Entry("水"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            QStringLiteral("目标为数据，移动将变为结点，丢失其所有数据，继续吗？"));
  EXPECT_EQ(messages[0].kind, MessageKind::Question);
  EXPECT_EQ(messages[0].title, QStringLiteral("警告"));
  EXPECT_EQ(Entry("水")->Record().Data, "H2O");
  EXPECT_EQ(ChildNames(Entry("酸")), QStringList({"硫酸", "盐酸"}));
  EXPECT_EQ(frmData->Modified, 0);

  frmData->TreeView1DragDrop(frmData->TreeView1, Entry("水"));
  const LibraryEntry* water = Entry("水");
  // Only the data becomes "0": the memo and the word are kept, and the picture becomes the folder.
  // The moved data entry keeps its book picture and data.
  EXPECT_EQ(water->Record(), (tavro::MyData{"0", Bytes(QStringLiteral("生命之源")), "water"}));
  EXPECT_EQ(water->ImageIndex(), tavro::kFolderPicture);
  EXPECT_EQ(ChildNames(water), QStringList({"盐酸"}));
  EXPECT_EQ(Entry("盐酸")->ImageIndex(), tavro::kBookPicture);
  EXPECT_EQ(Entry("盐酸")->Record().Data, "HCl");
  EXPECT_EQ(frmData->Modified, 1);
}

TEST_F(LibraryWindowTest, CloseWithoutChangesAsksNothing) {
  // Closing without changes asks nothing and leaves the file byte for byte as it was.
  const std::string before = FileText();
  frmData->imgGoClick();
  EXPECT_FALSE(frmData->isVisible());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(FileText(), before);
}

TEST_F(LibraryWindowTest, CloseWithChangesAsksToSave) {
  const std::string before = FileText();
  Select(QStringLiteral("水"));
  frmData->N8Click();
  // Answered No, the file is untouched, but the moved order stays in memory until the next show
  // reloads the file.
  answers = {false};
  frmData->close();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("保存更改吗？"));
  EXPECT_EQ(messages[0].title, QStringLiteral("提醒"));
  EXPECT_EQ(messages[0].kind, MessageKind::Question);
  EXPECT_FALSE(frmData->isVisible());
  EXPECT_EQ(FileText(), before);
  // Declined changes stay in memory until the next show.
  EXPECT_EQ(ChildNames(Entry("资料库")), QStringList({"水", "酸", "气体"}));
  Form1->InputClick();
  EXPECT_EQ(ChildNames(Entry("资料库")), QStringList({"酸", "水", "气体"}));

  Select(QStringLiteral("水"));
  frmData->N8Click();
  // With no answers queued the question gets Yes, and the file is written in code page 936 with
  // CRLF line ends.
  frmData->close();  // Yes
  EXPECT_EQ(FileText(),
            "资料库 0 \"欢迎使用\" \\\r\n"
            "-水 H2O \"生命之源\" \\water\r\n"
            "--硫酸 H2SO4 \"强酸\" \\ls\r\n"
            "--盐酸 HCl \"\" \\yx\r\n"
            "-酸 0 \"常见的酸\" \\\r\n"
            "-气体 0 \"\" \\\r\n"
            "--氧气 O2 \"\" \\o\r\n");
}

TEST_F(LibraryWindowTest, ANameBeingTypedInPlaceIsAskedAboutAndSavedOnClose) {
  Select(QStringLiteral("水"));
  QTreeView* tree = frmData->TreeView1;
  tree->edit(tree->currentIndex());
  auto* editor = qobject_cast<QLineEdit*>(tree->indexWidget(tree->currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("纯水"));
  // The typed name not yet confirmed counts as a change. The save question comes up, and Yes
  // writes the new name.
  frmData->imgGoClick();  // the button takes no focus: the editor is still open
  EXPECT_EQ(TakeMessages(), QStringList({"保存更改吗？"}));
  EXPECT_FALSE(frmData->isVisible());
  EXPECT_NE(FileText().find("-纯水 H2O"), std::string::npos);
}

// The pictures take no focus, so a command can come while a name is still
// being typed in place: the name is stored first and the command acts on it.
TEST_F(LibraryWindowTest, ACommandFinishesANameBeingTypedInPlaceFirst) {
  QTreeView* tree = frmData->TreeView1;
  const auto typeName = [&](const char* entry, const char* name) {
    Select(QString::fromUtf8(entry));
    tree->edit(tree->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(tree->indexWidget(tree->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(QString::fromUtf8(name));
  };

  // Each command first commits the open editor: 修改 sees the typed name, the move carries the
  // renamed entry, and the sort runs under the renamed group. Afterwards no editor is left open.
  typeName("水", "纯水");
  frmData->imgModifyClick();  // the dialog shows the new name, and OK keeps it
  EXPECT_EQ(InputDialog->edtName->text(), QStringLiteral("纯水"));
  InputDialog->btnOKClick();
  EXPECT_EQ(Text(Entry("资料库")->Child(1)->Name()), QStringLiteral("纯水"));
  EXPECT_EQ(tree->indexWidget(tree->currentIndex()), nullptr);

  typeName("盐酸", "氯化氢");
  frmData->N8Click();  // moved up with its new name, the editor gone with it
  EXPECT_EQ(ChildNames(Entry("酸")), QStringList({"氯化氢", "硫酸"}));

  typeName("酸", "无机酸");
  frmData->imgSortClick();
  EXPECT_EQ(ChildNames(Entry("无机酸")), QStringList({"硫酸", "氯化氢"}));
  EXPECT_EQ(tree->indexWidget(tree->currentIndex()), nullptr);
}

TEST_F(LibraryWindowTest, AFailedSaveKeepsTheWindowAndItsChanges) {
  Select(QStringLiteral("水"));
  frmData->N8Click();
  // The temporary folder is removed, so the save after Yes fails. A warning naming the path
  // follows the question.
  std::filesystem::remove_all(path.parent_path());
  frmData->close();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].title, QStringLiteral("警告"));
  EXPECT_TRUE(messages[1].text.contains(QString::fromStdString(path.string())))
      << messages[1].text.toStdString();
  EXPECT_TRUE(frmData->isVisible());
  EXPECT_EQ(frmData->Modified, 1);
  EXPECT_EQ(ChildNames(Entry("资料库")), QStringList({"水", "酸", "气体"}));

  // The main window's close is held up as well, and the question comes again.
  messages.clear();
  // The main window asks about the visible library window again. Another failed save keeps it
  // open, while No closes both windows and drops the changes.
  Form1->close();
  EXPECT_EQ(TakeMessages().first(), QStringLiteral("保存更改吗？"));
  EXPECT_TRUE(Form1->isVisible());
  answers = {false};
  Form1->close();
  EXPECT_EQ(TakeMessages(), QStringList({"保存更改吗？"}));
  EXPECT_FALSE(frmData->isVisible());
  EXPECT_FALSE(Form1->isVisible());
}

// A library file that may be written in a folder that may not: the save
// names the folder and offers 另存为…, which keeps the changes in another
// file; the library file stays as it was.
TEST_F(LibraryWindowTest, AReadOnlyFolderNamesTheFolderAndOffersSaveAs) {
  const std::string before = FileText();
  Select(QStringLiteral("水"));
  frmData->N8Click();
  QTemporaryDir elsewhere;
  saveAs = elsewhere.filePath(QStringLiteral("保留.qdb"));
  {
    // Scoped so the folder becomes writable again at the end of the block. The test is skipped
    // where no read-only folder can be made.
    tavro::test_support::ReadOnlyFolder readOnly(path.parent_path());
    if (!readOnly.Active()) GTEST_SKIP() << "no read-only folder can be made here";
    answers = {true, false};  // save; not elsewhere: the window stays
    frmData->close();
    const QString folder = QString::fromStdString(path.parent_path().string());
    const QString cause = QStringLiteral("：文件所在的文件夹“%1”不可写").arg(folder);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.contains(cause)) << messages[1].text.toStdString();
    EXPECT_TRUE(messages[1].text.endsWith(QStringLiteral("要把修改另存为其他文件吗？")));
    EXPECT_EQ(messages[1].kind, MessageKind::Question);
    EXPECT_TRUE(frmData->isVisible());

    messages.clear();
    // No answers are queued, so all get Yes: save, then save elsewhere. The file responder returns
    // saveAs, and three messages appear: the question, the offer and the confirmation.
    frmData->close();  // save, and elsewhere
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_TRUE(messages.back().text.startsWith(QStringLiteral("修改已另存为“%1”").arg(saveAs)))
        << messages.back().text.toStdString();
    EXPECT_FALSE(frmData->isVisible());
  }
  EXPECT_EQ(FileText(), before);
  tavro::LibraryTree kept;
  // The library file keeps its old bytes, while the copy saved elsewhere holds the moved order
  // with 水 first.
  ASSERT_FALSE(tavro::ReadLibraryFile(saveAs.toStdString(), kept).error);
  EXPECT_EQ(Text(kept.First()->Child(0)->Name()), QStringLiteral("水"));
}

// Two windows (of two running programs) on one library: the second cannot
// change it while the first has unsaved changes, and after the first has
// saved it loads the file again before it changes anything; both changes
// end up in the file.
TEST_F(LibraryWindowTest, TwoWindowsOnOneLibraryLoseNoChange) {
  // A second window on the same file, with no parent. Messages from its creation are cleared
  // before counting.
  auto other = std::make_unique<TfrmData>(nullptr, path);
  other->show();
  messages.clear();
  auto selectIn = [](TfrmData* window, const QString& name) {
    tavro::LibraryEntry* found = nullptr;
    window->Tree.ForEach([&](tavro::LibraryEntry& e) {
      if (!found && Text(e.Name()) == name) found = &e;
    });
    ASSERT_NE(found, nullptr);
    window->TreeView1->setCurrentIndex(window->Model->IndexOf(found));
  };

  Select(QStringLiteral("水"));
  frmData->Edit1->setText(QStringLiteral("第一个窗口的备注"));
  QTest::keyClick(frmData->Edit1, Qt::Key_Return);
  ASSERT_EQ(frmData->Modified, 1);

  selectIn(other.get(), QStringLiteral("水"));
  other->N8Click();
  // processEvents lets the queued notice arrive before the messages are counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(other->Modified, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(QStringLiteral("正在另一个窗口中修改")))
      << messages[0].text.toStdString();

  messages.clear();
  frmData->close();  // saved
  EXPECT_EQ(TakeMessages(), QStringList({"保存更改吗？"}));

  selectIn(other.get(), QStringLiteral("水"));
  // Once the first window has saved, the second does not move anything; it reloads the file and
  // reports that. Its selection is made again because the entries were replaced.
  other->N8Click();  // loads the saved file again instead
  QCoreApplication::processEvents();
  EXPECT_EQ(other->Modified, 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(QStringLiteral("已重新载入")))
      << messages[0].text.toStdString();
  messages.clear();
  selectIn(other.get(), QStringLiteral("水"));
  EXPECT_EQ(other->Edit1->text(), QStringLiteral("第一个窗口的备注"));
  // The move is repeated on the reloaded content and saved. The file then holds both the first
  // window's memo and the second window's order.
  other->N8Click();  // done again, on the new content
  EXPECT_EQ(other->Modified, 1);
  other->close();
  EXPECT_EQ(TakeMessages(), QStringList({"保存更改吗？"}));

  const std::string text = FileText();
  EXPECT_NE(text.find("-水 H2O \"第一个窗口的备注\""), std::string::npos) << text;
  EXPECT_LT(text.find("-水 "), text.find("-酸 ")) << text;
}

TEST_F(LibraryWindowTest, MainWindowCloseAsksOnlyAVisibleLibraryWindow) {
  Select(QStringLiteral("水"));
  frmData->N8Click();
  answers = {false};
  frmData->close();
  EXPECT_EQ(TakeMessages(), QStringList({"保存更改吗？"}));
  // The library window was closed with its changes declined. Being hidden, it is not asked about
  // again when the main window closes.
  Form1->close();  // hidden library window: nothing asked
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(Form1->isVisible());
}

TEST_F(LibraryWindowTest, ClosingTheWindowClosesTheEntryDialog) {
  // The entry dialog opened from the library window must close with it.
  frmData->imgNewClick();
  ASSERT_TRUE(InputDialog->isVisible());
  frmData->imgGoClick();
  EXPECT_FALSE(InputDialog->isVisible());
  EXPECT_FALSE(frmData->isVisible());
}

TEST_F(LibraryWindowTest, EmptiedTreeCommandsDoNothingAndNewStartsAgain) {
  Select(QStringLiteral("资料库"));
  // Deleting the root empties the tree. Afterwards no entry is selected, the remark is empty and
  // the start picture shows.
  frmData->imgDeleteClick();
  ASSERT_TRUE(frmData->Tree.Empty());
  messages.clear();
  EXPECT_EQ(frmData->Selected(), nullptr);
  EXPECT_EQ(frmData->Edit1->text(), QString());
  EXPECT_TRUE(frmData->ImageStart->isVisible());

  // Every command on the empty tree must do nothing: none may open the dialog or show a message.
  frmData->N8Click();
  frmData->N9Click();
  frmData->imgSortClick();
  frmData->imgDeleteClick();
  frmData->TreeView1DblClick();
  frmData->Edit1->setText(QStringLiteral("x"));
  QTest::keyClick(frmData->Edit1, Qt::Key_Return);
  frmData->PaintBox1Paint();
  frmData->imgInsertClick();
  frmData->imgModifyClick();
  frmData->imgFindClick();
  EXPECT_FALSE(InputDialog->isVisible());
  EXPECT_TRUE(messages.empty());

  // Saved, an empty library reads back empty.
  frmData->close();
  EXPECT_EQ(FileText(), "");
  Form1->InputClick();
  EXPECT_TRUE(frmData->Tree.Empty());

  // New on the empty tree creates a root node, which is selected and sets the change flag.
  frmData->imgNewClick();
  ASSERT_TRUE(InputDialog->isVisible());
  InputDialog->edtName->setText(QStringLiteral("新库"));
  InputDialog->rbNode->click();
  InputDialog->btnOKClick();
  EXPECT_EQ(ChildNames(nullptr), QStringList({"新库"}));
  EXPECT_EQ(SelectedName(), QStringLiteral("新库"));
  EXPECT_EQ(frmData->Modified, 1);
}

class MissingLibraryTest : public LibraryWindowFixture {
  const char* InitialLibrary() const override { return nullptr; }
};

// With no file present, loading writes a one-line default library with a root group and its
// welcome memo, and says nothing.
TEST_F(MissingLibraryTest, FirstLoadCreatesTheDefaultLibrary) {
  EXPECT_EQ(FileText(), "资料库 0 \"欢迎使用\" \\\r\n");
  EXPECT_EQ(ChildNames(nullptr), QStringList({"资料库"}));
  EXPECT_EQ(Entry("资料库")->ImageIndex(), tavro::kFolderPicture);
  EXPECT_EQ(SelectedName(), QStringLiteral("资料库"));
  EXPECT_EQ(frmData->Edit1->text(), QStringLiteral("欢迎使用"));
  EXPECT_TRUE(messages.empty());
}

class DamagedLibraryTest : public LibraryWindowFixture {
  const char* InitialLibrary() const override {
    // The input ends inside an open quote on the 水 line. Loading reports once as a refusal and
    // still keeps 水.
    return "资料库 0 \"欢迎使用\" \\\r\n-水 H2O \"未完";
  }
};

TEST_F(DamagedLibraryTest, DamageIsReportedOnceAndTheRestLoads) {
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, MessageKind::Refusal);
  EXPECT_EQ(messages[0].title, QStringLiteral("提醒"));
  EXPECT_TRUE(messages[0].text.contains(QString::fromStdString(path.string())));
  EXPECT_NE(Entry("水"), nullptr);
  frmData->hide();
  // A reload after hiding loads the same damaged file without a second report.
  Form1->InputClick();  // loaded again: not reported again
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(LibraryWindowTest, AnUnreadableLibraryIsReportedAndNeverOverwritten) {
  // The path names a folder, so reading fails. The window starts empty with one warning that gives
  // the reason.
  const std::filesystem::path folder = path.parent_path() / "Tavro-folder.qdb";
  std::filesystem::create_directory(folder);
  delete frmData;
  frmData = nullptr;
  frmData = new TfrmData(Form1, folder);
  const QString why = QStringLiteral("无法读取资料库文件“%1”：这是一个文件夹")
                          .arg(QString::fromStdString(folder.string()));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, QStringLiteral("警告"));
  EXPECT_EQ(messages[0].text, why);
  EXPECT_TRUE(frmData->Tree.Empty());
  Form1->InputClick();  // opening the window says again why it is empty
  EXPECT_EQ(TakeMessages(), QStringList({why, why}));
  frmData->imgNewClick();
  InputDialog->edtName->setText(QStringLiteral("新库"));
  InputDialog->rbNode->click();
  InputDialog->btnOKClick();
  frmData->close();  // the save names the real reason
  // Saving fails for the same reason. The warning says the file was not saved and offers to save
  // elsewhere; the first close's queued answers are all Yes, and the offer is accepted.
  EXPECT_EQ(TakeMessages(), QStringList({"保存更改吗？", why + "。文件未保存，原文件未改动。\n"
                                                               "要把修改另存为其他文件吗？"}));
  EXPECT_TRUE(frmData->isVisible());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The folder stays a folder. Answered No, the last close drops the new entry and hides the
  // window.
  answers = {false};
  frmData->close();
}

class CutOffLibraryTest : public LibraryWindowFixture {
  const char* InitialLibrary() const override {
    return "资料库 0 \"欢迎使用\" \\\r\n-- H2O \"\" \\\r\n-尾";
  }
};

TEST_F(CutOffLibraryTest, WhatLoadsFromADamagedFileCanBeSaved) {
  // The report covers both repairs: the nameless entry is named 未命名 and the name-only line becomes
  // a group.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(QStringLiteral("第2项没有名称，已命名为“未命名”")))
      << messages[0].text.toStdString();
  EXPECT_TRUE(messages[0].text.contains(QStringLiteral("第3项只有名称")));
  messages.clear();
  // Setting the flag forces the save question. Yes writes both repaired entries back as full
  // lines.
  frmData->Modified = 1;
  frmData->close();
  EXPECT_EQ(TakeMessages(), QStringList({"保存更改吗？"}));
  EXPECT_FALSE(frmData->isVisible());
  EXPECT_EQ(FileText(), "资料库 0 \"欢迎使用\" \\\r\n-未命名 H2O \"\" \\\r\n-尾 0 \"\" \\\r\n");
}

// 1,200 short names at the second level, then at the end a long name one
// level deeper: the name column measured near the top is too narrow for it.
class LongLibraryTest : public LibraryWindowFixture {
  const char* InitialLibrary() const override {
    // Built once into a static string, so the pointer from c_str stays valid for as long as the
    // test program runs.
    static const std::string text = [] {
      std::string t = "资料库 0 \"\" \\\r\n-短 0 \"\" \\\r\n";
      for (int i = 0; i < 1200; ++i) t += "--a" + std::to_string(i) + " H2O \"\" \\\r\n";
      return t +
             "-组 0 \"\" \\\r\n--分组 0 \"\" \\\r\n---很长的名字很长的名字很长的名字 O2 \"\" "
             "\\\r\n";
    }();
    return text.c_str();
  }
};

TEST_F(LongLibraryTest, FoundRowsFarDownAreNotCut) {
  Select(QStringLiteral("资料库"));
  // Calls the key handler directly with Space on the root, expanding every group down to the long
  // name.
  frmData->TreeView1KeyUp(Qt::Key_Space, Qt::NoModifier);  // expands the whole tree
  QCoreApplication::processEvents();
  frmData->imgFindClick();
  InputDialog->edtName->setText(QStringLiteral("很长的名字很长的名字很长的名字"));
  InputDialog->btnOKClick();
  QCoreApplication::processEvents();
  const QModelIndex found = frmData->TreeView1->currentIndex();
  ASSERT_EQ(Text(frmData->Model->EntryAt(found)->Name()),
            QStringLiteral("很长的名字很长的名字很长的名字"));
  QStyleOptionViewItem option;
  option.initFrom(frmData->TreeView1);
  option.decorationSize = frmData->TreeView1->iconSize();
  // The column must be at least as wide as the delegate's size hint for the found row, even though
  // that row is over a thousand rows below the top.
  const int needed = frmData->TreeView1->itemDelegate()->sizeHint(option, found).width();
  EXPECT_GE(frmData->TreeView1->visualRect(found).width(), needed);
}

// A name of 10 MB of NUL bytes, as a crash leaves them, on a child entry,
// with a remark and a shortcut word as long beside a plain entry.
class HugeNameTest : public LibraryWindowFixture {
 protected:
  // 10 << 20 is 10,485,760 bytes.
  static constexpr std::size_t kHuge = 10u << 20;
  const char* InitialLibrary() const override { return nullptr; }
  // Built as a std::string because the NUL bytes must reach the file. The Chinese parts go through
  // Bytes to become code page 936.
  std::string InitialBytes() const override {
    return Bytes(QStringLiteral("资料库 0 \"\" \\\r\n-")) + std::string(kHuge, '\0') + " H2O \"" +
           std::string(kHuge, 'm') + "\" \\" + std::string(kHuge, 'w') + "\r\n" +
           Bytes(QStringLiteral("-水 H2O \"\" \\\r\n"));
  }
  // The huge entry is the root's first child.
  static tavro::LibraryEntry* Huge() { return frmData->Tree.First()->Child(0); }
};

TEST_F(HugeNameTest, OnlyTheBeginningOfAHugeTextIsShownAndAllOfItIsKept) {
  EXPECT_TRUE(messages.empty());
  // Compared with == inside ASSERT_TRUE, so a failure does not print the 10 MB values.
  ASSERT_TRUE(Huge()->Name() == std::string(kHuge, '\0'));
  const QModelIndex index = frmData->Model->IndexOf(Huge());
  const QString shown = index.data(Qt::DisplayRole).toString();
  // At most kShownTextBytes characters plus one for the ellipsis U+2026, which the shown name must
  // end with.
  EXPECT_LE(static_cast<std::size_t>(shown.size()), tavro::kShownTextBytes + 1);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
  EXPECT_FALSE(index.flags().testFlag(Qt::ItemIsEditable));  // no editor for all of it
  // The name column stays under 100000 px instead of growing with the huge name.
  EXPECT_LT(frmData->TreeView1->header()->sectionSize(0), 100000);

  // Selected: the remark and the word are shown by their beginnings; the
  // remark cannot be stored shortened, and 修改 is refused.
  frmData->TreeView1->setCurrentIndex(index);
  EXPECT_LE(static_cast<std::size_t>(frmData->Edit1->text().size()), tavro::kShownTextBytes + 1);
  EXPECT_TRUE(frmData->Edit1->isReadOnly());
  EXPECT_LE(static_cast<std::size_t>(frmData->TreeView1->toolTip().size()),
            tavro::kShownTextBytes + 1);
  // The remark field is read-only for this entry, so Enter stores nothing. Modified stays 0.
  QTest::keyClick(frmData->Edit1, Qt::Key_Return);
  EXPECT_EQ(frmData->Modified, 0);
  frmData->imgModifyClick();
  EXPECT_FALSE(InputDialog->isVisible());
  EXPECT_EQ(TakeMessages(), QStringList({"该项的文字太长，无法修改；可以删除或移动该项。"}));
  Select(QStringLiteral("水"));
  EXPECT_FALSE(frmData->Edit1->isReadOnly());

  // Saved, every byte is written back.
  frmData->N8Click();
  frmData->close();
  tavro::LibraryTree reread;
  ASSERT_FALSE(tavro::ReadLibraryFile(path, reread).error);
  const tavro::LibraryEntry* moved = reread.First()->Child(1);
  EXPECT_TRUE(moved->Name() == std::string(kHuge, '\0'));
  EXPECT_TRUE(moved->Record().Memo == std::string(kHuge, 'm'));
  EXPECT_TRUE(moved->Record().Word == std::string(kHuge, 'w'));
}
