// The balance command through the real handlers: the texts it leaves, the
// history rules, the connector reset, and re-balancing history entries.

#include <QToolButton>

#include "UiFixture.h"
#include "display/Equation.h"

namespace {

// One table row: the text typed into Edit1, then what Edit1 and Edit2 must show once Begin is
// clicked. Edit2 gets the coefficients separated by spaces, or a message on failure.
struct BalanceCase {
  const char* name;
  const char* input;
  const char* edit1;  // Edit1 afterwards
  const char* edit2;  // Edit2 afterwards
};

void PrintTo(const BalanceCase& row, std::ostream* out) { *out << row.name; }

class BalanceCommandTest : public WindowsTest, public testing::WithParamInterface<BalanceCase> {};

// On success Edit1 is replaced by the balanced text with symbols capitalized (fe becomes Fe); on
// any failure Edit1 keeps the input and Edit2 shows the message.
const BalanceCase kCases[] = {
    {"Water", "H2+O2=H2O", "2H2+O2=2H2O", "2 1 2"},
    {"Ions", "Fe3++e=Fe2+", "Fe3++e=Fe2+", "1 1 1"},
    {"LowerCase", "fe+o2=fe3o4", "3Fe+2O2=Fe3O4", "3 2 1"},
    {"WithCoefficients", "3Fe+2O2=Fe3O4", "3Fe+2O2=Fe3O4", "3 2 1"},
    {"NoEquals", "H2+O2", "H2+O2", "输入格式有误！"},
    {"Empty", "", "", "输入格式有误！"},
    {"ElementsDiffer", "H2=O2", "H2=O2", "方程式左右两边元素不守恒！"},
    {"NoUniqueBalance", "H2+O2=H2O+H2O2", "H2+O2=H2O+H2O2", "Sorry！我不会配平这个方程式!"},
};

}  // namespace

TEST_P(BalanceCommandTest, LeavesTheExpectedTexts) {
  const BalanceCase& row = GetParam();
  Type(QString::fromUtf8(row.input));
  QTest::mouseClick(Form1->Begin, Qt::LeftButton);
  EXPECT_EQ(Form1->Edit1->text(), QString::fromUtf8(row.edit1));
  EXPECT_EQ(Form1->Edit2->text(), QString::fromUtf8(row.edit2));
  // A balanced Edit2 starts with a digit, while every failure message here starts with a letter
  // (CJK characters and "S" alike). Only a success stores the typed text, unchanged, in the
  // history.
  const bool balanced = !QString::fromUtf8(row.edit2).front().isLetter();
  EXPECT_EQ(History(), balanced ? QStringList{QString::fromUtf8(row.input)} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Table, BalanceCommandTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Return in Edit1 runs the same handler as the Begin button.
TEST_F(WindowsTest, EnterBalancesLikeTheButton) {
  Type(QStringLiteral("H2+O2=H2O"));
  QTest::keyClick(Form1->Edit1, Qt::Key_Return);
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("2H2+O2=2H2O"));
  EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("2 1 2"));
}

// History matching is on the exact text: the repeated lowercase input is stored once, the two
// spellings differing only by a space are both kept, and the failing "H2=O2" is not stored.
TEST_F(WindowsTest, HistoryKeepsEachTypedTextOnce) {
  const char* typed[] = {"fe+o2=fe3o4", "fe+o2=fe3o4", "Fe+O2=Fe3O4", "Fe+O2 =Fe3O4", "H2=O2"};
  for (const char* text : typed) {
    Form1->Edit1->setText(QString::fromLatin1(text));
    Form1->BeginClick();
  }
  EXPECT_EQ(History(), (QStringList{"fe+o2=fe3o4", "Fe+O2=Fe3O4", "Fe+O2 =Fe3O4"}));

  // Balancing the balanced result again adds that text, once.
  Form1->Edit1->setText(QStringLiteral("fe+o2=fe3o4"));
  // The first click balances a text already stored; the second balances "3Fe+2O2=Fe3O4", which is
  // new and is added; the third finds it stored, so the history holds four entries.
  Form1->BeginClick();
  Form1->BeginClick();
  Form1->BeginClick();
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("3Fe+2O2=Fe3O4"));
  EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("3 2 1"));
  EXPECT_EQ(History().size(), 4);
  EXPECT_EQ(History().last(), QStringLiteral("3Fe+2O2=Fe3O4"));
}

// The trailing brace groups set the connector drawn above and below the equals sign, which makes
// the drawing wider than a plain one; the balance strips them from Edit1.
TEST_F(WindowsTest, ConnectorGroupIsDrawnThenResetAfterASuccess) {
  const QString input = QStringLiteral("2KClO3=2KCl+3O2{2}{MnO2}{△}");
  Form1->Edit1->setText(input);
  tavro::ConnectorState group;
  group.above = "MnO2";
  group.below = "\xA1\xF7";
  const int withGroup = tavro::EquationWidth("2KClO3=2KCl+3O2", group);
  const int plain = tavro::EquationWidth("2KClO3=2KCl+3O2", tavro::ConnectorState{});
  ASSERT_GT(withGroup, plain);

  Form1->BeginClick();
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("2KClO3=2KCl+3O2"));
  EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("2 2 3"));
  // PenX ends at the width with the group, so the result was painted before the connector state
  // was reset.
  EXPECT_EQ(Form1->PaintBox1->PenX, withGroup);  // drawn on the way with the group
  EXPECT_EQ(EqualDialog->State(), tavro::ConnectorState{});
  EXPECT_EQ(History(), QStringList{input});

  // Letting pending events run shows the widget was not repainted; only the explicit repaint picks
  // up the reset state and gives the plain width.
  QTest::qWait(10);
  EXPECT_EQ(Form1->PaintBox1->PenX, withGroup);  // showing the drawing does not redraw it
  Form1->PaintBox1->repaint();                   // the next real repaint shows the reset
  EXPECT_EQ(Form1->PaintBox1->PenX, plain);
}

// A failed balance keeps the connector type and the text above; only the success that follows
// resets the state.
TEST_F(WindowsTest, FailureKeepsTheConnectorState) {
  EqualDialog->SetConnectorType(tavro::ConnectorType::kLine);
  EqualDialog->SetConnectorAbove("MnO2");
  Form1->Edit1->setText(QStringLiteral("H2=O2"));
  Form1->BeginClick();
  EXPECT_EQ(EqualDialog->ConnectorType(), tavro::ConnectorType::kLine);
  EXPECT_EQ(EqualDialog->Edit1->text(), QStringLiteral("MnO2"));

  Form1->Edit1->setText(QStringLiteral("H2+O2=H2O"));
  Form1->BeginClick();
  EXPECT_EQ(EqualDialog->State(), tavro::ConnectorState{});
}

// Re-balancing a stored entry through the menu item, a double click or a drop from the list shows
// its result but adds nothing, so the history stays the two typed texts.
TEST_F(WindowsTest, ReBalancingAnEntryAddsNoDuplicate) {
  Form1->StatusBar1DblClick();
  for (const char* text : {"H2+O2=H2O", "fe+o2=fe3o4"}) {
    Form1->Edit1->setText(QString::fromLatin1(text));
    Form1->BeginClick();
  }
  Form1->ListBox1->setCurrentRow(0);
  Form1->N2->trigger();
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("2H2+O2=2H2O"));
  EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("2 1 2"));

  Form1->ListBox1->setCurrentRow(1);
  const QPoint second = Form1->ListBox1->visualItemRect(Form1->ListBox1->item(1)).center();
  QTest::mouseDClick(Form1->ListBox1->viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("3Fe+2O2=Fe3O4"));

  // A drop on the output field or the strip balances the selected entry too.
  Form1->ListBox1->setCurrentRow(0);
  Form1->Edit1DragDrop(Form1->ListBox1);
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("2H2+O2=2H2O"));
  Form1->Edit1DragDrop(Form1->Edit2);  // not a list: nothing
  EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("2 1 2"));
  EXPECT_EQ(History(), (QStringList{"H2+O2=H2O", "fe+o2=fe3o4"}));
}

// The entry is put straight into the list, so History() reads the list itself; a failed re-balance
// shows the message and leaves the entry in place.
TEST_F(WindowsTest, FailedReBalanceLeavesTheListAlone) {
  Form1->ListBox1->addItem(QStringLiteral("H2=O2"));
  Form1->ListBox1->setCurrentRow(0);
  Form1->N2Click();
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("H2=O2"));
  EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("方程式左右两边元素不守恒！"));
  EXPECT_EQ(History(), QStringList{QStringLiteral("H2=O2")});
}

// A word between backslashes is replaced by the Data of the library node whose Word matches. The
// history keeps the text as typed, and no input dialog opens.
TEST_F(WindowsTest, ShortcutWordsExpandFromTheLibrary) {
  tavro::MyData water;
  water.Data = "H2O";
  water.Word = "water";
  frmData->Tree.AddChild(frmData->Tree.First(), "water", water);
  Form1->Edit1->setText(QStringLiteral("H2+O2=\\water\\"));
  Form1->BeginClick();
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("2H2+O2=2H2O"));
  EXPECT_EQ(History(), QStringList{QStringLiteral("H2+O2=\\water\\")});
  EXPECT_FALSE(InputDialog->isVisible());
}
