// The connector dialog: its controls, the word buttons, the target switch,
// the type buttons and the redraw of the strip when it is hidden.

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "UiFixture.h"

namespace {

// Looks up a word button by its object name, tbEdit followed by the index, so a test reaches it
// through the layout's naming rather than through the tbEdit array. It returns nullptr when no
// child has that name, which the caller checks.
QToolButton* WordButton(int index) {
  return EqualDialog->findChild<QToolButton*>(QStringLiteral("tbEdit%1").arg(index));
}

}  // namespace

// An untouched dialog must show ToolButton3 down, which ConnectorType() reports as kArrow.
// ConditionTarget points at the upper edit, so word buttons fill Edit1 until the lower radio
// button is chosen.
TEST_F(WindowsTest, DialogStartsWithTheArrowAndEmptyConditions) {
  EXPECT_EQ(EqualDialog->windowTitle(), QStringLiteral("连接符号选择"));
  EXPECT_EQ(EqualDialog->size(), QSize(288, 193));
  EXPECT_TRUE(EqualDialog->ToolButton3->isChecked());
  EXPECT_EQ(EqualDialog->ConnectorType(), tavro::ConnectorType::kArrow);
  EXPECT_TRUE(EqualDialog->RadioButtonUp->isChecked());
  EXPECT_EQ(EqualDialog->ConditionTarget, EqualDialog->Edit1);
  // State() of the fresh dialog equals a value-initialized ConnectorState, the same value that
  // ResetConnector restores later in this file.
  EXPECT_EQ(EqualDialog->State(), tavro::ConnectorState{});
  EXPECT_EQ(EqualDialog->BitBtn1->text(), QStringLiteral("关闭"));
  // Pixel geometry is pinned. Both edits share x 32 and sit 36 pixels apart (y 22 and 58), and 关闭
  // lies in the bottom-right corner of the 288 by 193 dialog.
  EXPECT_EQ(EqualDialog->Edit1->geometry(), QRect(32, 22, 73, 21));
  EXPECT_EQ(EqualDialog->Edit2->geometry(), QRect(32, 58, 73, 21));
  EXPECT_EQ(EqualDialog->ToolBar2->geometry(), QRect(59, 105, 215, 40));
  EXPECT_EQ(EqualDialog->BitBtn1->geometry(), QRect(202, 164, 75, 25));
}

TEST_F(WindowsTest, WordButtonsStandInTwoRowsWithTheirCaptions) {
  struct Row {
    int index;
    const char* caption;
    QPoint place;
  };
  // There are ten buttons, indexes 0 to 9, in two rows. Each row's x steps by 43, the button
  // width: 0, 43, 86, 129, 172. The second row sits at y 20, the button height. Index order does
  // not follow position: index 1 comes first and index 0 third.
  const Row rows[] = {
      {1, "△", {0, 0}},         {9, "℃", {43, 0}},     {0, "浓", {86, 0}},
      {6, "点燃", {129, 0}},    {2, "高温", {172, 0}}, {3, "微热", {0, 20}},
      {4, "高压", {43, 20}},    {7, "通电", {86, 20}}, {8, "电解", {129, 20}},
      {5, "催化剂", {172, 20}},
  };
  for (const Row& row : rows) {
    QToolButton* button = WordButton(row.index);
    ASSERT_NE(button, nullptr) << row.index;
    EXPECT_EQ(button->text(), QString::fromUtf8(row.caption)) << row.index;
    EXPECT_EQ(button->geometry(), QRect(row.place, QSize(43, 20))) << row.index;
    // The tbEdit array entry and the child found by name must be the same object, so clicks on the
    // named child reach whatever is wired through the array.
    EXPECT_EQ(EqualDialog->tbEdit[row.index], button);
  }
}

TEST_F(WindowsTest, WordButtonsAppendToTheChosenTarget) {
  // The dialog is shown so that simulated mouse clicks land on visible widgets.
  EqualDialog->show();
  QTest::mouseClick(WordButton(1), Qt::LeftButton);
  EXPECT_EQ(EqualDialog->Edit1->text(), QStringLiteral("△"));

  // Clicking RadioButtonDown moves ConditionTarget to Edit2. Later captions go there while Edit1
  // keeps its text.
  EqualDialog->RadioButtonDown->click();
  EXPECT_EQ(EqualDialog->ConditionTarget, EqualDialog->Edit2);
  QTest::mouseClick(WordButton(6), Qt::LeftButton);
  // Two clicks append rather than replace: the caption 点燃 clicked twice gives 点燃点燃.
  QTest::mouseClick(WordButton(6), Qt::LeftButton);
  EXPECT_EQ(EqualDialog->Edit2->text(), QStringLiteral("点燃点燃"));
  EXPECT_EQ(EqualDialog->Edit1->text(), QStringLiteral("△"));

  // State() carries the edit texts as byte strings, not as QString. The lower value is one
  // four-byte sequence repeated, because the caption was appended twice.
  const tavro::ConnectorState state = EqualDialog->State();
  EXPECT_EQ(state.above, "\xA1\xF7");
  EXPECT_EQ(state.below, "\xB5\xE3\xC8\xBC\xB5\xE3\xC8\xBC");
}

TEST_F(WindowsTest, ClickingIntoAnEditMakesItTheTarget) {
  EqualDialog->show();
  // A click into an edit checks the matching radio button and makes that edit both the target and
  // the focus widget, so the user need not pick the radio button first.
  QTest::mouseClick(EqualDialog->Edit2, Qt::LeftButton);
  EXPECT_TRUE(EqualDialog->RadioButtonDown->isChecked());
  EXPECT_EQ(EqualDialog->ConditionTarget, EqualDialog->Edit2);
  EXPECT_EQ(EqualDialog->focusWidget(), EqualDialog->Edit2);

  QTest::mouseClick(EqualDialog->Edit1, Qt::LeftButton);
  EXPECT_TRUE(EqualDialog->RadioButtonUp->isChecked());
  EXPECT_EQ(EqualDialog->ConditionTarget, EqualDialog->Edit1);
  EXPECT_EQ(EqualDialog->focusWidget(), EqualDialog->Edit1);
}

TEST_F(WindowsTest, ExactlyOneTypeButtonIsDown) {
  QToolButton* buttons[] = {EqualDialog->ToolButton1, EqualDialog->ToolButton2,
                            EqualDialog->ToolButton3, EqualDialog->ToolButton4};
  // The sequence 0, 3, 3, 1 switches away from the default, then clicks the already-down button
  // again (it must stay down, not toggle off), then switches once more. After every click,
  // ConnectorTypeOf of the index must match the dialog's type.
  for (int type : {0, 3, 3, 1}) {
    QTest::mouseClick(buttons[type], Qt::LeftButton);
    EXPECT_EQ(EqualDialog->ConnectorType(), tavro::ConnectorTypeOf(type));
    int down = 0;
    // A bool adds as 0 or 1, so the sum counts the checked buttons.
    for (QToolButton* button : buttons) down += button->isChecked();
    EXPECT_EQ(down, 1);
  }
}

TEST_F(WindowsTest, DialogAnnouncesChangesAndShowsTheStripState) {
  // The setters update the controls and also the strip: afterwards Form1->Strip.Connector() equals
  // the dialog's State().
  EqualDialog->SetConnectorType(tavro::ConnectorType::kLine);
  EqualDialog->SetConnectorAbove("MnO2");
  EqualDialog->SetConnectorBelow("\xA1\xF7");
  EXPECT_TRUE(EqualDialog->ToolButton1->isChecked());
  EXPECT_EQ(EqualDialog->Edit1->text(), QStringLiteral("MnO2"));
  EXPECT_EQ(EqualDialog->Edit2->text(), QStringLiteral("△"));
  EXPECT_EQ(Form1->Strip.Connector(), EqualDialog->State());

  // A user's click and typing reach the strip as well.
  QTest::mouseClick(EqualDialog->ToolButton4, Qt::LeftButton);
  // The dialog is shown so the word click lands. The ToolButton4 click before it has already moved
  // the strip's type to kReversible.
  EqualDialog->show();
  QTest::mouseClick(WordButton(0), Qt::LeftButton);
  EXPECT_EQ(Form1->Strip.Connector().type, tavro::ConnectorType::kReversible);
  // The caption appended to Edit1's MnO2 reaches the strip as its byte form, following the MnO2
  // bytes.
  EXPECT_EQ(Form1->Strip.Connector().above, "MnO2\xC5\xA8");

  // A connector group normalized by the strip shows in the dialog.
  Form1->Edit1->setText(QStringLiteral("A=B{1}{ab}{cd}"));
  // Text ending in the groups {1}{ab}{cd} makes the strip parse it and push the connector back.
  // Type 1 checks ToolButton2, the second group fills Edit1 and the third fills Edit2.
  EXPECT_TRUE(EqualDialog->ToolButton2->isChecked());
  EXPECT_EQ(EqualDialog->Edit1->text(), QStringLiteral("ab"));
  EXPECT_EQ(EqualDialog->Edit2->text(), QStringLiteral("cd"));

  // ResetConnector clears both sides, and the dialog returns to its starting state with
  // ToolButton3 down.
  Form1->Strip.ResetConnector();
  EXPECT_EQ(EqualDialog->State(), tavro::ConnectorState{});
  EXPECT_EQ(Form1->Strip.Connector(), tavro::ConnectorState{});
  EXPECT_TRUE(EqualDialog->ToolButton3->isChecked());
}

TEST_F(WindowsTest, HidingTheDialogRedrawsTheStrip) {
  Form1->Edit1->setText(QStringLiteral("A=B"));
  // copy() detaches the snapshot, so later painting into the box's image cannot change the
  // reference image.
  const QImage plain = Form1->PaintBox1->Image().copy();
  // PenX is where drawing stopped, so it serves as the drawn width. It grows when conditions widen
  // the connector.
  const int plainWidth = Form1->PaintBox1->PenX;
  Form1->N7Click();
  ASSERT_TRUE(EqualDialog->isVisible());
  // Typing into Edit1 while the dialog is open leaves the strip image unchanged, so the comparison
  // with plain below is exact, pixel for pixel.
  Type(QStringLiteral("点燃"), EqualDialog->Edit1);
  EXPECT_EQ(EqualDialog->Edit1->text(), QStringLiteral("点燃"));
  EXPECT_TRUE(Form1->PaintBox1->Image() == plain);  // no redraw while the dialog is open

  // Pressing 关闭 hides the dialog, and that triggers the redraw. The image differs and PenX grows,
  // because the condition text widens the connector.
  QTest::mouseClick(EqualDialog->BitBtn1, Qt::LeftButton);
  EXPECT_FALSE(EqualDialog->isVisible());
  EXPECT_TRUE(Form1->PaintBox1->Image() != plain);
  EXPECT_GT(Form1->PaintBox1->PenX, plainWidth);

  // The close box hides it the same way.
  Form1->N7Click();
  // Emptying Edit1 before closing makes the redraw return to the bare equation, so PenX comes back
  // to plainWidth exactly.
  EqualDialog->Edit1->setText(QString());
  EqualDialog->close();
  EXPECT_EQ(Form1->PaintBox1->PenX, plainWidth);
}

TEST_F(WindowsTest, DialogClosesFromTheKeyboardAndCannotBeMaximized) {
  Form1->Edit1->setText(QStringLiteral("A=B"));
  const int plainWidth = Form1->PaintBox1->PenX;
  struct Row {
    const char* name;
    Qt::Key key;
    bool onButton;  // the key goes to a focused 关闭 instead of the text field
  };
  // Esc closes the dialog whether focus is on the edit or on the button. Return and keypad Enter
  // close it only when 关闭 has focus.
  const Row rows[] = {{"Esc", Qt::Key_Escape, false},
                      {"Esc on the button", Qt::Key_Escape, true},
                      {"Enter", Qt::Key_Return, true},
                      {"Enter on the keypad", Qt::Key_Enter, true}};
  for (const Row& row : rows) {
    Form1->N7Click();
    ASSERT_TRUE(EqualDialog->isVisible()) << row.name;
    // A non-empty condition makes each close visible as a wider strip. It is cleared at the end of
    // each row so every row starts from the same state.
    EqualDialog->Edit1->setText(QStringLiteral("ab"));
    QWidget* target = row.onButton ? static_cast<QWidget*>(EqualDialog->BitBtn1)
                                   : static_cast<QWidget*>(EqualDialog->Edit1);
    target->setFocus();
    QTest::keyClick(target, row.key);
    EXPECT_FALSE(EqualDialog->isVisible()) << row.name;
    EXPECT_GT(Form1->PaintBox1->PenX, plainWidth) << row.name;  // the strip redrew
    EqualDialog->Edit1->setText(QString());
  }

  // Enter in a text field does not close it.
  Form1->N7Click();
  EqualDialog->Edit1->setFocus();
  // Return in Edit1 keeps the dialog open, so a focused text field does not pass Enter on as a
  // default-button press.
  QTest::keyClick(EqualDialog->Edit1, Qt::Key_Return);
  EXPECT_TRUE(EqualDialog->isVisible());

  const Qt::WindowFlags flags = EqualDialog->windowFlags();
  // CustomizeWindowHint lets the flags list exactly the title-bar buttons: minimize and close are
  // present, maximize is absent.
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
}
