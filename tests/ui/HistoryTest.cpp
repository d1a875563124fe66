// The history list's commands: delete, clear, select on press, tooltip and
// the drop test. Re-balancing lives with the balance tests.

#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>

#include "UiFixture.h"

namespace {

class HistoryTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    // Opens the history pane; together with the taller window this leaves viewport space under the
    // rows that the press-below test needs.
    Form1->StatusBar1DblClick();
    Form1->resize(Form1->width(), 400);
    // Entries are added to the list directly, not by balancing, so the input and output fields
    // start empty.
    for (const char* text : {"H2+O2=H2O", "fe+o2=fe3o4", "Fe3++e=Fe2+"})
      Form1->ListBox1->addItem(QString::fromLatin1(text));
  }

  // Centre of the row's visual rectangle, the point the mouse presses and clicks use.
  static QPoint RowPoint(int row) {
    return Form1->ListBox1->visualItemRect(Form1->ListBox1->item(row)).center();
  }
};

}  // namespace

TEST_F(HistoryTest, CommandsWithoutSelectionDoNothing) {
  EXPECT_EQ(Form1->HistoryIndex(), -1);
  // The delete item, the Delete key, the N2 command and a drop from the list all run with no entry
  // selected (HistoryIndex -1), and none may change the list or fill the fields.
  Form1->N1Click();
  QTest::keyClick(Form1->ListBox1, Qt::Key_Delete);
  Form1->N2Click();
  Form1->Edit1DragDrop(Form1->ListBox1);
  EXPECT_EQ(History().size(), 3);
  EXPECT_TRUE(Form1->Edit1->text().isEmpty());
  EXPECT_TRUE(Form1->Edit2->text().isEmpty());
}

TEST_F(HistoryTest, RightClickSelectsTheEntryThatTheMenuDeletes) {
  // Row 0 is made current first, so the right press must move the selection to row 2 for the
  // deleted entry to be the third.
  Form1->ListBox1->setCurrentRow(0);
  QTest::mousePress(Form1->ListBox1->viewport(), Qt::RightButton, {}, RowPoint(2));
  EXPECT_EQ(Form1->HistoryIndex(), 2);
  Form1->N1->trigger();
  EXPECT_EQ(History(), (QStringList{"H2+O2=H2O", "fe+o2=fe3o4"}));
}

TEST_F(HistoryTest, DeleteKeyRemovesTheSelectedEntry) {
  QTest::mouseClick(Form1->ListBox1->viewport(), Qt::LeftButton, {}, RowPoint(1));
  EXPECT_EQ(Form1->HistoryIndex(), 1);
  QTest::keyClick(Form1->ListBox1, Qt::Key_Delete);
  EXPECT_EQ(History(), (QStringList{"H2+O2=H2O", "Fe3++e=Fe2+"}));
}

TEST_F(HistoryTest, AfterADeleteNoEntryIsSelected) {
  QTest::mouseClick(Form1->ListBox1->viewport(), Qt::LeftButton, {}, RowPoint(0));
  QTest::keyClick(Form1->ListBox1, Qt::Key_Delete);
  EXPECT_EQ(Form1->HistoryIndex(), -1);
  // No entry is selected after the first delete, so this second Delete key removes nothing.
  QTest::keyClick(Form1->ListBox1, Qt::Key_Delete);
  EXPECT_EQ(History(), (QStringList{"fe+o2=fe3o4", "Fe3++e=Fe2+"}));

  Form1->ListBox1->setCurrentRow(1);
  Form1->N1->trigger();
  // The first trigger removes row 1 and clears the selection; this second one finds nothing
  // selected and leaves one entry.
  Form1->N1->trigger();
  EXPECT_EQ(History(), QStringList{"fe+o2=fe3o4"});
}

TEST_F(HistoryTest, PressBelowTheLastEntryLeavesNoSelection) {
  Form1->ListBox1->setCurrentRow(1);
  // Three pixels above the viewport's bottom lies below the last of the three rows; the ASSERT
  // checks that no row is there.
  const QPoint below(20, Form1->ListBox1->viewport()->height() - 3);
  ASSERT_FALSE(Form1->ListBox1->indexAt(below).isValid());
  QTest::mousePress(Form1->ListBox1->viewport(), Qt::RightButton, {}, below);
  EXPECT_EQ(Form1->HistoryIndex(), -1);
  Form1->N1Click();
  EXPECT_EQ(History().size(), 3);
}

TEST_F(HistoryTest, ClearRemovesEverythingWithoutAQuestion) {
  Form1->ListBox1->setCurrentRow(1);
  Form1->N3->trigger();
  EXPECT_EQ(Form1->ListBox1->count(), 0);
  EXPECT_EQ(Form1->HistoryIndex(), -1);
  // No message was shown, so clearing asked no question.
  EXPECT_TRUE(messages.empty());
}

TEST_F(HistoryTest, TooltipShowsTheSelectedEntryInFull) {
  Form1->ListBox1MouseMove();
  EXPECT_EQ(Form1->ListBox1->toolTip(), QStringLiteral("单击右键进行操作。"));
  Form1->ListBox1->setCurrentRow(1);
  Form1->ListBox1MouseMove();
  EXPECT_EQ(Form1->ListBox1->toolTip(), QStringLiteral("fe+o2=fe3o4"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(),
            QStringLiteral("记录已经配平的化学方程式，单击右键可进行操作"));
}

// A long entry (shortcut words make balanced texts of hundreds of characters)
// brings no horizontal scroll bar over the small pane; its tooltip wraps.
TEST_F(HistoryTest, ALongEntryIsReadInAWrappedTooltipWithoutAScrollBar) {
  QString entry;
  // Forty "H2SO4+" pieces give 240 characters, and with "Zn=ZnSO4+H2" the entry has 251.
  for (int i = 0; i < 40; ++i) entry += QStringLiteral("H2SO4+");
  entry += QStringLiteral("Zn=ZnSO4+H2");
  Form1->ListBox1->addItem(entry);
  // Lets the list lay out the new item before the scroll bar is checked.
  QTest::qWait(10);
  EXPECT_FALSE(Form1->ListBox1->horizontalScrollBar()->isVisible());

  Form1->ListBox1->setCurrentRow(3);
  Form1->ListBox1MouseMove();
  const QStringList lines = Form1->ListBox1->toolTip().split(QLatin1Char('\n'));
  EXPECT_GT(lines.size(), 3);
  for (const QString& line : lines) EXPECT_LE(line.size(), 64);
  // Joining the lines gives back the entry, so wrapping only inserts newlines; at 64 characters a
  // line, 251 characters need at least 4 lines, hence more than 3.
  EXPECT_EQ(lines.join(QString()), entry);
}

TEST_F(HistoryTest, OnlyTheHistoryListMayBeDropped) {
  // Only a drag whose source is the history list is accepted; another widget or a null source is
  // refused.
  EXPECT_TRUE(Form1->PaintBox1DragOver(Form1->ListBox1));
  EXPECT_FALSE(Form1->PaintBox1DragOver(Form1->Edit2));
  EXPECT_FALSE(Form1->PaintBox1DragOver(nullptr));
  for (QWidget* target : {static_cast<QWidget*>(Form1->Edit1), static_cast<QWidget*>(Form1->Edit2),
                          static_cast<QWidget*>(Form1->PaintBox1)})
    EXPECT_TRUE(target->acceptDrops());
  // The list is only a drag source and takes no drops itself.
  EXPECT_EQ(Form1->ListBox1->dragDropMode(), QAbstractItemView::DragOnly);
}
