// The entry dialog: layout, key filters and field validators, the four modes
// with their refusals and questions in order, find, and closing.

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "LibraryFixture.h"

using tavro::LibraryEntry;
using tavro::MyData;
using tavro::ui::MessageKind;

// The fixture adds two helpers to the library-window fixture: Open selects an entry and runs one
// of frmData's commands, and Fill sets all four fields and the kind.
class EntryDialogTest : public LibraryWindowFixture {
 protected:
  // Opens the dialog in a mode on the named entry and fills the fields.
  void Open(void (TfrmData::*command)(), const char* entry) {
    // The selection comes first because each command reads the selected entry to set up its mode.
    Select(QString::fromUtf8(entry));
    (frmData->*command)();
    // An ASSERT inside a void helper ends only Open, not the test. It still marks the test as
    // failed.
    ASSERT_TRUE(InputDialog->isVisible());
  }
  // Fields are filled with setText, which skips the key filters, so tests can enter text that
  // typing would refuse.
  static void Fill(const QString& name, const QString& data, const QString& memo,
                   const QString& word, bool dataKind = true) {
    InputDialog->edtName->setText(name);
    InputDialog->edtData->setText(data);
    InputDialog->edtMemo->setText(memo);
    InputDialog->edtWord->setText(word);
    (dataKind ? InputDialog->rbData : InputDialog->rbNode)->click();
  }
};

TEST_F(EntryDialogTest, Layout) {
  // The four edits share x 56 and width 121 and are spaced 30 pixels apart from y 16. The first
  // four labels sit at x 20, each 4 pixels below its edit.
  EXPECT_EQ(InputDialog->size(), QSize(200, 197));
  const std::pair<QWidget*, QRect> places[] = {
      {InputDialog->edtName, {56, 16, 121, 20}}, {InputDialog->edtData, {56, 46, 121, 20}},
      {InputDialog->edtMemo, {56, 76, 121, 20}}, {InputDialog->edtWord, {56, 106, 121, 20}},
      {InputDialog->rbNode, {56, 136, 45, 17}},  {InputDialog->rbData, {136, 136, 45, 17}},
      {InputDialog->btnOK, {7, 164, 75, 25}},    {InputDialog->btnCancel, {111, 164, 75, 25}},
  };
  for (const auto& [control, place] : places)
    EXPECT_EQ(control->geometry(), place) << control->objectName().toStdString();
  const std::tuple<QLabel*, QPoint, QString> labels[] = {
      {InputDialog->Label1, {20, 20}, "名称"},  {InputDialog->Label2, {20, 50}, "数据"},
      {InputDialog->Label3, {20, 80}, "备注"},  {InputDialog->Label4, {20, 110}, "字符"},
      {InputDialog->Label5, {20, 138}, "类别"},
  };
  for (const auto& [label, place, text] : labels) {
    EXPECT_EQ(label->pos(), place);
    EXPECT_EQ(label->text(), text);
    // All five labels draw their text in blue.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
  }
  EXPECT_EQ(InputDialog->rbNode->text(), QStringLiteral("结点"));
  EXPECT_EQ(InputDialog->btnOK->text(), QStringLiteral("确定"));
  EXPECT_EQ(InputDialog->btnCancel->text(), QStringLiteral("取消"));
  // The data kind is checked when the dialog starts.
  EXPECT_TRUE(InputDialog->rbData->isChecked());

  // The loop walks the focus chain from edtName, keeping only widgets that accept Tab focus, until
  // eight are collected. In the expected order, edtMemo and edtWord come after the buttons.
  QStringList order;
  QWidget* w = InputDialog->edtName;
  while (order.size() < 8) {
    if (w->focusPolicy() & Qt::TabFocus) order << w->objectName();
    w = w->nextInFocusChain();
  }
  EXPECT_EQ(order, QStringList({"edtName", "edtData", "rbNode", "rbData", "btnOK", "btnCancel",
                                "edtMemo", "edtWord"}));
}

TEST_F(EntryDialogTest, FieldsRefuseWhatTheFileCannotHoldTypedOrPasted) {
  struct Case {
    const char* name;
    QLineEdit* field;
    QString typed;
    QString kept;
  };
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  // The name case types ab after these 48 bytes: a brings the name to 49 bytes and b is refused.
  const QString chinese24 = QString(24, QChar(0x6C34));  // 48 bytes
  // Each case types text into one field and gives what survives the key filter. Depending on the
  // field, whitespace, backslash, double quote, a leading dash, characters the file cannot hold
  // and bytes past 49 are dropped.
  const Case cases[] = {
      {"space in name", InputDialog->edtName, "a b", "ab"},
      {"space in data", InputDialog->edtData, "H2 O", "H2O"},
      {"backslash and space in word", InputDialog->edtWord, "w\\a t", "wat"},
      // Their second code-page bytes are 0x5C, the value of a backslash.
      {"Chinese whose second byte is 0x5C in word", InputDialog->edtWord, "乗俓刓", "乗俓刓"},
      {"quote in memo", InputDialog->edtMemo, "say \"hi\"", "say hi"},
      {"leading dash in name", InputDialog->edtName, "-ab", "ab"},
      {"emoji in name", InputDialog->edtName, "a" + emoji + "b", "ab"},
      {"name up to 49 bytes", InputDialog->edtName, chinese24 + "ab", chinese24 + "a"},
      {"word up to 49 bytes", InputDialog->edtWord, QString(52, 'w'), QString(49, 'w')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.field->clear();
    // TypeText sends the text as keystrokes, so each character is filtered on its own.
    TypeText(c.field, c.typed);
    EXPECT_EQ(c.field->text(), c.kept);
    // Pasting the whole text is refused as a whole.
    c.field->clear();
    QGuiApplication::clipboard()->setText(c.typed);
    c.field->paste();
    // A paste that would be altered is refused entirely and leaves the field empty. A paste the
    // filters accept arrives unchanged.
    EXPECT_EQ(c.field->text(), c.typed == c.kept ? c.kept : QString());
  }
  // A paste of several lines keeps its first line in every field, the
  // fields that refuse whitespace too.
  for (QLineEdit* field :
       {InputDialog->edtName, InputDialog->edtData, InputDialog->edtMemo, InputDialog->edtWord}) {
    field->clear();
    // The pasted lines are CRLF-separated. Only H2O, before the line break, is kept, even in name
    // and word, where whitespace is otherwise refused.
    QGuiApplication::clipboard()->setText(QStringLiteral("H2O\r\nxyz"));
    field->paste();
    EXPECT_EQ(field->text(), QStringLiteral("H2O")) << field->objectName().toStdString();
  }
  InputDialog->edtMemo->clear();
  // 199 characters fill the memo, and one more typed key is refused, so the length stays 199.
  QGuiApplication::clipboard()->setText(QString(199, 'm'));
  InputDialog->edtMemo->paste();
  EXPECT_EQ(InputDialog->edtMemo->text().size(), 199);
  QTest::keyClick(InputDialog->edtMemo, Qt::Key_M);
  EXPECT_EQ(InputDialog->edtMemo->text().size(), 199);
}

TEST_F(EntryDialogTest, KindButtonsDisableDataAndWord) {
  // The node kind disables data and word together with their labels but keeps their text. Choosing
  // data again enables them.
  Fill("n", "d", "m", "w", false);
  for (QWidget* c :
       {static_cast<QWidget*>(InputDialog->edtData), static_cast<QWidget*>(InputDialog->Label2),
        static_cast<QWidget*>(InputDialog->edtWord), static_cast<QWidget*>(InputDialog->Label4)})
    EXPECT_FALSE(c->isEnabled());
  EXPECT_EQ(InputDialog->edtData->text(), QStringLiteral("d"));
  InputDialog->rbData->click();
  EXPECT_TRUE(InputDialog->edtData->isEnabled());
  EXPECT_TRUE(InputDialog->Label4->isEnabled());
}

TEST_F(EntryDialogTest, CommandsSetUpTheModes) {
  // The fields start filled and set to the node kind, to show what each command clears or keeps.
  Fill("n", "d", "m", "w", false);
  // 新建 clears all four fields but keeps the kind.
  Open(&TfrmData::imgNewClick, "水");
  EXPECT_EQ(InputDialog->windowTitle(), QStringLiteral("新建"));
  for (QLineEdit* e :
       {InputDialog->edtName, InputDialog->edtData, InputDialog->edtMemo, InputDialog->edtWord})
    EXPECT_TRUE(e->text().isEmpty());
  EXPECT_TRUE(InputDialog->rbNode->isChecked());  // the kind stays

  Open(&TfrmData::imgInsertClick, "水");
  EXPECT_EQ(InputDialog->windowTitle(), QStringLiteral("添加"));

  // 修改 loads the selected entry's record into the fields and sets the kind from that record.
  Open(&TfrmData::imgModifyClick, "硫酸");
  EXPECT_EQ(InputDialog->windowTitle(), QStringLiteral("修改"));
  EXPECT_TRUE(InputDialog->rbData->isChecked());
  EXPECT_TRUE(InputDialog->edtData->isEnabled());
  EXPECT_EQ(InputDialog->edtName->text(), QStringLiteral("硫酸"));
  EXPECT_EQ(InputDialog->edtData->text(), QStringLiteral("H2SO4"));
  EXPECT_EQ(InputDialog->edtMemo->text(), QStringLiteral("强酸"));
  EXPECT_EQ(InputDialog->edtWord->text(), QStringLiteral("ls"));

  // A node entry loads only its name and memo. Data and word stay empty, and the data field is
  // disabled.
  Open(&TfrmData::imgModifyClick, "酸");
  EXPECT_TRUE(InputDialog->rbNode->isChecked());
  EXPECT_FALSE(InputDialog->edtData->isEnabled());
  EXPECT_EQ(InputDialog->edtData->text(), QString());
  EXPECT_EQ(InputDialog->edtWord->text(), QString());
  EXPECT_EQ(InputDialog->edtMemo->text(), QStringLiteral("常见的酸"));

  // 查找 keeps the previous field text and disables the memo.
  Open(&TfrmData::imgFindClick, "酸");
  EXPECT_EQ(InputDialog->windowTitle(), QStringLiteral("查找"));
  EXPECT_FALSE(InputDialog->edtMemo->isEnabled());
  EXPECT_FALSE(InputDialog->Label3->isEnabled());
  EXPECT_EQ(InputDialog->edtName->text(), QStringLiteral("酸"));  // fields kept
  InputDialog->btnCancelClick();
  EXPECT_FALSE(InputDialog->isVisible());
  EXPECT_TRUE(InputDialog->edtMemo->isEnabled());  // cancelling a find re-enables the memo
  EXPECT_TRUE(InputDialog->Label3->isEnabled());
}

TEST_F(EntryDialogTest, RefusalsInTheirOrder) {
  struct Case {
    const char* name;
    void (TfrmData::*command)();
    const char* entry;
    QString fieldName, data, word;
    bool dataKind;
    QString message;
    bool staysOpen;
  };
  // The first failing check raises the only message, so each case fills in just enough to reach
  // its check. The case "data 0 before an empty name" shows that data 0 is checked ahead of an
  // empty name. Refusals on the top-level entry close the dialog; all the others leave it open.
  const Case cases[] = {
      {"add on a top-level entry", &TfrmData::imgInsertClick, "资料库", "", "0", "", true,
       "不能修改根结点！", false},
      {"modify a top-level entry", &TfrmData::imgModifyClick, "资料库", "x", "H2", "", true,
       "不能修改根结点！", false},
      {"data 0 before an empty name", &TfrmData::imgNewClick, "酸", "", "0", "", true,
       "数据不能为0！", true},
      {"empty data of a data entry", &TfrmData::imgNewClick, "酸", "x", "", "", true,
       "数据不能为空！", true},
      {"empty name", &TfrmData::imgInsertClick, "水", "", "", "", false, "名称不能为空！", true},
      {"word of another data entry", &TfrmData::imgInsertClick, "水", "x", "H2", "ls", true,
       "此快捷字符已存在！", true},
      {"modify taking another's word", &TfrmData::imgModifyClick, "盐酸", "盐酸", "HCl", "ls", true,
       "此快捷字符已存在！", true},
      {"pasted whitespace in the name", &TfrmData::imgInsertClick, "水", "a b", "H2", "", true,
       "名称不能含有空白字符！", true},
      {"pasted leading dash", &TfrmData::imgInsertClick, "水", "-a", "H2", "", true,
       "名称不能以“-”开头！", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.command, c.entry);
    Fill(c.fieldName, c.data, "", c.word, c.dataKind);
    // The entry count is taken before OK, because a refusal must add nothing and leave Modified at
    // 0.
    const std::size_t entries = frmData->Tree.Size();
    InputDialog->btnOKClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.message);
    EXPECT_EQ(messages[0].title, QStringLiteral("警告"));
    EXPECT_EQ(messages[0].kind, MessageKind::Refusal);
    EXPECT_EQ(InputDialog->isVisible(), c.staysOpen);
    EXPECT_EQ(frmData->Tree.Size(), entries);
    EXPECT_EQ(frmData->Modified, 0);
    messages.clear();
    // Closing between cases lets the next Open start from a hidden dialog and check that its
    // command shows it.
    InputDialog->close();
  }
}

TEST_F(EntryDialogTest, WordWithChineseWhoseSecondByteIsBackslashIsKept) {
  // 乗 is 81 5C in code page 936: a character, not a backslash.
  Open(&TfrmData::imgInsertClick, "水");
  Fill("乗", "H2", "", "乗");
  // OK succeeds with no message: the word filter treats the second byte as part of the character.
  InputDialog->btnOKClick();
  EXPECT_TRUE(messages.empty());
  ASSERT_NE(Entry("乗"), nullptr);
  EXPECT_EQ(Entry("乗")->Record().Word, "\x81\x5C");
  // Modified with nothing changed, it stays as it is.
  Open(&TfrmData::imgModifyClick, "乗");
  // A modify with unchanged fields must not count the entry's own word as taken by another entry.
  InputDialog->btnOKClick();
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(InputDialog->isVisible());
  EXPECT_EQ(Entry("乗")->Record().Word, "\x81\x5C");
}

TEST_F(EntryDialogTest, NewAddsALastChildAndKeepsTheSelection) {
  Open(&TfrmData::imgNewClick, "酸");
  // New under 酸 appends 硝酸 after the existing children, stores the memo through Bytes, and gives
  // the entry the book picture.
  Fill("硝酸", "HNO3", "易挥发", "xs");
  InputDialog->btnOKClick();
  EXPECT_FALSE(InputDialog->isVisible());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(ChildNames(Entry("酸")), QStringList({"硫酸", "盐酸", "硝酸"}));
  EXPECT_EQ(Entry("硝酸")->Record(), (MyData{"HNO3", Bytes("易挥发"), "xs"}));
  EXPECT_EQ(Entry("硝酸")->ImageIndex(), tavro::kBookPicture);
  // The parent stays selected and is expanded, so the new child is visible.
  EXPECT_EQ(SelectedName(), QStringLiteral("酸"));
  EXPECT_TRUE(frmData->TreeView1->isExpanded(frmData->Model->IndexOf(Entry("酸"))));
  EXPECT_EQ(frmData->Modified, 1);

  // A grouping node keeps no data and no word.
  Open(&TfrmData::imgNewClick, "酸");
  // For the node kind, data becomes 0 and the word becomes empty, whatever the fields held.
  Fill("有机酸", "ignored", "", "ignored", false);
  InputDialog->btnOKClick();
  EXPECT_EQ(Entry("有机酸")->Record(), (MyData{"0", "", ""}));
  EXPECT_EQ(Entry("有机酸")->ImageIndex(), tavro::kFolderPicture);

  // A word only a grouping node carries may be taken.
  Entry("气体")->Record().Word = "gas";
  Open(&TfrmData::imgNewClick, "气体");
  Fill("氮气", "N2", "", "gas");
  InputDialog->btnOKClick();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Entry("氮气")->Record().Word, "gas");
}

TEST_F(EntryDialogTest, NewOnADataEntryAsksAndMakesItANode) {
  Open(&TfrmData::imgNewClick, "水");
  Fill("蒸馏水", "H2O", "", "");
  // answers supplies the replies to questions in turn. False declines the question, leaving the
  // dialog open and 水 unchanged. Once answers is used up, the next question is accepted, as the
  // second OK shows.
  answers = {false};
  InputDialog->btnOKClick();
  EXPECT_EQ(TakeMessages(), QStringList({"将数据改为结点，将失去其数据，继续吗？"}));
  EXPECT_TRUE(InputDialog->isVisible());
  EXPECT_EQ(Entry("水")->Record().Data, "H2O");
  EXPECT_EQ(frmData->Modified, 0);

  InputDialog->btnOKClick();
  const LibraryEntry* water = Entry("水");
  // Turning 水 into a node keeps its memo and word but sets data to 0, switches to the folder
  // picture, and adds 蒸馏水 as its child.
  EXPECT_EQ(water->Record(), (MyData{"0", Bytes("生命之源"), "water"}));
  EXPECT_EQ(water->ImageIndex(), tavro::kFolderPicture);
  EXPECT_EQ(ChildNames(water), QStringList({"蒸馏水"}));
  EXPECT_FALSE(InputDialog->isVisible());
  EXPECT_EQ(frmData->Modified, 1);
}

TEST_F(EntryDialogTest, AddAppendsASibling) {
  Open(&TfrmData::imgInsertClick, "酸");
  Fill("盐", "NaCl", "", "");
  InputDialog->btnOKClick();
  // Add puts the new entry last under the selected entry's parent.
  EXPECT_EQ(ChildNames(Entry("资料库")), QStringList({"酸", "水", "气体", "盐"}));
  EXPECT_EQ(SelectedName(), QStringLiteral("酸"));
  EXPECT_EQ(frmData->Modified, 1);
}

TEST_F(EntryDialogTest, ModifyChangesTheEntryInPlace) {
  Open(&TfrmData::imgModifyClick, "硫酸");
  InputDialog->edtMemo->setText(QStringLiteral("二元强酸"));
  InputDialog->btnOKClick();  // keeping its own word is allowed
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Entry("硫酸")->Record(), (MyData{"H2SO4", Bytes("二元强酸"), "ls"}));
  // frmData's detail edit shows the new memo at once.
  EXPECT_EQ(frmData->Edit1->text(), QStringLiteral("二元强酸"));
  EXPECT_EQ(frmData->Modified, 1);

  Open(&TfrmData::imgModifyClick, "硫酸");
  InputDialog->edtName->setText(QStringLiteral("稀硫酸"));
  InputDialog->btnOKClick();
  // Renaming keeps the entry's place among its siblings and keeps it selected.
  EXPECT_EQ(ChildNames(Entry("酸")), QStringList({"稀硫酸", "盐酸"}));
  EXPECT_EQ(SelectedName(), QStringLiteral("稀硫酸"));
}

TEST_F(EntryDialogTest, ModifyChangingTheKindAsks) {
  struct Case {
    const char* name;
    const char* entry;
    bool toData;
    QString question;
  };
  const Case cases[] = {
      {"node to data", "酸", true, "将结点改为数据，将其删除所有子结点，继续吗？"},
      {"data to node", "水", false, "将数据改为结点，将失去其数据，继续吗？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reopens the library window through Form1 before opening the dialog, so it starts
    // from a fresh window.
    frmData->hide();
    Form1->InputClick();
    Open(&TfrmData::imgModifyClick, c.entry);
    Fill(QString::fromUtf8(c.entry), "NaOH", "", "", c.toData);
    answers = {false};
    InputDialog->btnOKClick();
    EXPECT_EQ(TakeMessages(), QStringList({c.question}));
    EXPECT_TRUE(InputDialog->isVisible());
    EXPECT_EQ(frmData->Modified, 0);

    // The second OK asks again and, with answers used up, the change goes through. Node to data
    // drops every child and data to node sets data to 0, so neither entry has children afterwards.
    InputDialog->btnOKClick();
    EXPECT_EQ(TakeMessages(), QStringList({c.question}));
    const LibraryEntry* entry = Entry(c.entry);
    EXPECT_EQ(entry->Record().Data, c.toData ? "NaOH" : "0");
    EXPECT_EQ(entry->ImageIndex(), c.toData ? tavro::kBookPicture : tavro::kFolderPicture);
    EXPECT_EQ(entry->ChildCount(), 0);
    EXPECT_FALSE(InputDialog->isVisible());
    EXPECT_EQ(frmData->Modified, 1);
    InputDialog->close();
  }
}

TEST_F(EntryDialogTest, FindWalksOnFromTheSelectedEntry) {
  struct Case {
    const char* name;
    const char* start;
    QString fieldName, data, word;
    bool dataKind;
    const char* found;  // nullptr: "不存在！"
  };
  // The cases trace how far the walk from the selected entry reaches. From 资料库 it reaches nested
  // entries, and from 酸 it reaches 氧气 under a later sibling. From 气体 it does not reach the earlier
  // 硫酸, and from the childless 硫酸 it does not reach 盐酸. With rbNode, only nodes match.
  const Case cases[] = {
      {"by name into the subtree", "资料库", "盐酸", "", "", true, "盐酸"},
      {"by name past the subtree", "酸", "氧气", "", "", true, "氧气"},
      {"never backwards", "气体", "硫酸", "", "", true, nullptr},
      {"from a data entry without children", "硫酸", "盐酸", "", "", true, nullptr},
      {"by data", "资料库", "", "O2", "", true, "氧气"},
      {"by word", "资料库", "", "", "water", true, "水"},
      {"nodes only with rbNode", "资料库", "水", "", "", false, nullptr},
      {"a node by name", "资料库", "气体", "", "", false, "气体"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(&TfrmData::imgFindClick, c.start);
    Fill(c.fieldName, c.data, "", c.word, c.dataKind);
    InputDialog->btnOKClick();
    EXPECT_FALSE(InputDialog->isVisible());
    EXPECT_TRUE(InputDialog->edtMemo->isEnabled());
    // A match is selected silently. A miss shows 不存在！ titled 结果 and leaves the start entry
    // selected.
    if (c.found) {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(SelectedName(), QString::fromUtf8(c.found));
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].text, QStringLiteral("不存在！"));
      EXPECT_EQ(messages[0].title, QStringLiteral("结果"));
      EXPECT_EQ(SelectedName(), QString::fromUtf8(c.start));
    }
    messages.clear();
    // Find never marks the library as modified.
    EXPECT_EQ(frmData->Modified, 0);
  }
}

TEST_F(EntryDialogTest, FindNeedsAFieldAndUsesADisabledDataField) {
  Open(&TfrmData::imgFindClick, "资料库");
  // With every searched field empty, find refuses and stays open, and the memo stays disabled.
  Fill("", "", "", "");
  InputDialog->btnOKClick();
  EXPECT_EQ(TakeMessages(), QStringList({"不能为空！"}));
  EXPECT_TRUE(InputDialog->isVisible());
  EXPECT_FALSE(InputDialog->edtMemo->isEnabled());

  Fill("", "H2O", "", "", true);
  InputDialog->rbNode->click();  // greyed out, still searched, for nodes
  // rbData is checked back with setChecked rather than click(), so the data field stays disabled.
  // The search still finds 水 by its data.
  InputDialog->rbData->setChecked(true);
  InputDialog->btnOKClick();
  EXPECT_EQ(SelectedName(), QStringLiteral("水"));
}

TEST_F(EntryDialogTest, OkWithoutASelectedEntryRefuses) {
  Open(&TfrmData::imgInsertClick, "水");
  // Clearing the current index leaves no selected entry, and OK refuses that before changing
  // anything.
  frmData->TreeView1->setCurrentIndex({});
  Fill("x", "H2", "", "");
  InputDialog->btnOKClick();
  EXPECT_EQ(TakeMessages(), QStringList({"请先在资料库中选择一项！"}));
  EXPECT_TRUE(InputDialog->isVisible());
  EXPECT_EQ(frmData->Modified, 0);
}

TEST_F(EntryDialogTest, EnterPressesOkAndEscCancels) {
  Open(&TfrmData::imgInsertClick, "水");
  Fill("盐", "NaCl", "", "");
  // Return in a field acts as OK and adds 盐. Escape cancels and adds nothing.
  QTest::keyClick(InputDialog->edtName, Qt::Key_Return);
  EXPECT_NE(Entry("盐"), nullptr);
  EXPECT_FALSE(InputDialog->isVisible());

  Open(&TfrmData::imgInsertClick, "水");
  Fill("碱", "NaOH", "", "");
  QTest::keyClick(InputDialog->edtName, Qt::Key_Escape);
  EXPECT_FALSE(InputDialog->isVisible());
  EXPECT_EQ(Entry("碱"), nullptr);
}

TEST_F(EntryDialogTest, SavedEntriesReadBack) {
  Open(&TfrmData::imgNewClick, "气体");
  // The memo holds a space, which the memo field allows, to check that it survives saving.
  Fill("氨气", "NH3", "有 刺激性", "nh3");
  InputDialog->btnOKClick();
  frmData->close();  // Yes
  // Reopening reads the library back, so the entries below come from what was saved, and Modified
  // is 0 again.
  Form1->InputClick();
  EXPECT_EQ(ChildNames(Entry("气体")), QStringList({"氧气", "氨气"}));
  EXPECT_EQ(Entry("氨气")->Record(), (MyData{"NH3", Bytes("有 刺激性"), "nh3"}));
  EXPECT_EQ(frmData->Modified, 0);
}
