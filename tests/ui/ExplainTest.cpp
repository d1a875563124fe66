// What the main window adds to the balance command: the reason of a failure
// in the status bar and as the output field's tooltip, the completion of
// ionic equations from the context menus, and the masses in the strip's
// tooltip.

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "UiFixture.h"

namespace {

struct FailureCase {
  const char* name;
  const char* input;
  const char* message;  // Edit2, as designed
  const char* status;   // the status bar afterwards
};

void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

class FailureExplained : public WindowsTest, public testing::WithParamInterface<FailureCase> {};

const FailureCase kFailures[] = {
    {"ElementsDiffer", "H2=O2", "方程式左右两边元素不守恒！",
     "只在左边出现的元素：H；只在右边出现的元素：O"},
    {"Charge", "Fe3+=Fe2+", "Sorry！我不会配平这个方程式!", "没有全为正数的系数：电荷无法守恒"},
    {"TwoBalances", "H2+O2=H2O+H2O2", "Sorry！我不会配平这个方程式!",
     "系数不唯一，最简的配平有 2 个：2H2+O2=2H2O；H2+O2=H2O2"},
    {"NoEquals", "H2+O2", "输入格式有误！", "缺少“=”，分不出左右两边"},
    {"CompletesInAcid", "MnO41-+Fe2+=Mn2++Fe3+", "方程式左右两边元素不守恒！",
     "只在左边出现的元素：O；可在酸性溶液中补全：MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O"
     "（也可在碱性溶液中补全）"},
    {"CompletesWithWater", "Na=NaOH+H2", "方程式左右两边元素不守恒！",
     "只在右边出现的元素：O、H；可在中性溶液中补全：2Na+2H2O=2NaOH+H2"},
};

}  // namespace

// The output field keeps the designed message; the reason and the completion
// hint go to the status bar and, whole, to the field's tooltip.
TEST_P(FailureExplained, InStatusBarAndTooltip) {
  const FailureCase& row = GetParam();
  Form1->Edit1->setText(QString::fromUtf8(row.input));
  Form1->BeginClick();
  EXPECT_EQ(Form1->Edit2->text(), QString::fromUtf8(row.message));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), QString::fromUtf8(row.status));
  EXPECT_EQ(Form1->Edit2->toolTip(), tavro::ui::WrappedToolTip(QString::fromUtf8(row.status)));
}

INSTANTIATE_TEST_SUITE_P(Table, FailureExplained, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsTest, TooltipOfTheOutputFieldGoesWithItsMessage) {
  Form1->Edit1->setText(QStringLiteral("H2=O2"));
  Form1->BeginClick();
  ASSERT_FALSE(Form1->Edit2->toolTip().isEmpty());
  Form1->Edit1->setText(QStringLiteral("H2+O2=H2O"));  // typing empties Edit2
  EXPECT_EQ(Form1->Edit2->toolTip(), QString());
  Form1->Edit1->setText(QStringLiteral("H2=O2"));
  Form1->BeginClick();
  Form1->Edit1->setText(QStringLiteral("H2+O2=H2O"));
  Form1->BeginClick();
  EXPECT_EQ(Form1->Edit2->toolTip(), QString());
}

struct CompletionCase {
  const char* name;
  const char* action;
  const char* input;
  const char* edit1;  // afterwards
  const char* edit2;
};

void PrintTo(const CompletionCase& row, std::ostream* out) { *out << row.name; }

class CompletionCommand : public WindowsTest, public testing::WithParamInterface<CompletionCase> {};

const CompletionCase kCompletions[] = {
    {"Acid", "AcidComplete", "MnO41-+Fe2+=Mn2++Fe3+", "MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O",
     "1 5 8 1 5 4"},
    {"Base", "BaseComplete", "Cl2+IO31-=IO41-+Cl1-", "Cl2+IO31-+2OH1-=IO41-+2Cl1-+H2O",
     "1 1 2 1 2 1"},
    {"Neutral", "NeutralComplete", "Na=NaOH+H2", "2Na+2H2O=2NaOH+H2", "2 2 2 1"},
};

// The item puts the completed equation into the input field and balances it;
// it enters the history like any balance.
TEST_P(CompletionCommand, PutsTheCompletedEquationAndBalancesIt) {
  const CompletionCase& row = GetParam();
  Form1->Edit1->setText(QString::fromUtf8(row.input));
  Form1->BeginClick();
  auto* action = Form1->findChild<QAction*>(QString::fromLatin1(row.action));
  ASSERT_NE(action, nullptr);
  action->trigger();
  EXPECT_EQ(Form1->Edit1->text(), QString::fromUtf8(row.edit1));
  EXPECT_EQ(Form1->Edit2->text(), QString::fromUtf8(row.edit2));
  ASSERT_EQ(History().size(), 1);
  EXPECT_NE(History().front(), QString::fromUtf8(row.input));
}

INSTANTIATE_TEST_SUITE_P(Table, CompletionCommand, testing::ValuesIn(kCompletions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsTest, RefusedCompletionChangesNothingAndSaysWhy) {
  const QString input = QStringLiteral("MnO41-+Fe2+=Mn2++Fe3+");
  Form1->Edit1->setText(input);
  Form1->BeginClick();
  Form1->findChild<QAction*>(QStringLiteral("NeutralComplete"))->trigger();
  EXPECT_EQ(Form1->Edit1->text(), input);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), QStringLiteral("在中性溶液中无法补全这个方程式"));
  EXPECT_EQ(History(), QStringList{});

  // Two independent balances already: no added species can help, and the
  // advice says why instead of asking for more substances.
  Form1->Edit1->setText(QStringLiteral("H2+O2=H2O+H2O2"));
  Form1->BeginClick();
  for (const char* item : {"AcidComplete", "BaseComplete", "NeutralComplete"}) {
    Form1->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("H2+O2=H2O+H2O2"));
    EXPECT_EQ(Form1->StatusBar1->SimpleText(),
              QStringLiteral("方程式本身系数不唯一，最简的配平有 2 个：2H2+O2=2H2O；H2+O2=H2O2"))
        << item;
  }
}

// The completion items are enabled only while the output field shows a
// failed balance: not at start, not after a success, not once the input or
// the output is edited.
TEST_F(WindowsTest, CompletionItemsOnlyForAFailedBalance) {
  auto enabled = [] {
    return Form1->findChild<QAction*>(QStringLiteral("AcidComplete"))->isEnabled();
  };
  EXPECT_FALSE(enabled());
  Form1->Edit1->setText(QStringLiteral("MnO41-+Fe2+=Mn2++Fe3+"));
  EXPECT_FALSE(enabled());
  Form1->BeginClick();
  EXPECT_TRUE(enabled());
  QTest::keyClick(Form1->Edit2, Qt::Key_X);
  EXPECT_FALSE(enabled());
  Form1->BeginClick();
  EXPECT_TRUE(enabled());
  Form1->Edit1->setText(QStringLiteral("H2+O2=H2O"));
  EXPECT_FALSE(enabled());
  Form1->BeginClick();
  EXPECT_FALSE(enabled());
}

// A diagnosis wider than the status bar ends in "…" there, the whole text in
// the bar's tooltip; a control's hint replaces it only while the pointer is
// on the control.
TEST_F(WindowsTest, TheDiagnosisCanBeReadWhole) {
  Form1->Edit1->setText(QStringLiteral("MnO41-+Fe2+=Mn2++Fe3+"));
  Form1->BeginClick();
  const QString whole = Form1->StatusBar1->SimpleText();
  ASSERT_TRUE(whole.endsWith(QStringLiteral("（也可在碱性溶液中补全）")));
  const QString shown = Form1->StatusBar1->text();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(whole.startsWith(shown.chopped(1)));
  EXPECT_LE(Form1->StatusBar1->fontMetrics().horizontalAdvance(shown),
            Form1->StatusBar1->contentsRect().width());
  EXPECT_TRUE(Form1->StatusBar1->toolTip().startsWith(tavro::ui::WrappedToolTip(whole)));
  EXPECT_TRUE(Form1->StatusBar1->toolTip().endsWith(QStringLiteral("双击可打开/隐藏历史栏")));

  Form1->resize(1200, Form1->height());
  EXPECT_EQ(Form1->StatusBar1->text(), whole);
  EXPECT_EQ(Form1->StatusBar1->toolTip(), QStringLiteral("双击可打开/隐藏历史栏"));

  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), Form1->Help->mapToGlobal(QPointF(2, 2)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Form1->Help, &move);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), QStringLiteral("打开帮助文件"));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(Form1->Help, &leave);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), whole);

  // A new input has nothing to say: the hint then stays.
  Form1->Edit1->setText(QStringLiteral("H2+O2=H2O"));
  QCoreApplication::sendEvent(Form1->Help, &move);
  QCoreApplication::sendEvent(Form1->Help, &leave);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), QStringLiteral("打开帮助文件"));
}

// The next balance that succeeds takes an earlier failure's diagnosis out
// of the status bar; a control's hint shown since stays.
TEST_F(WindowsTest, ADiagnosisGoesWhenTheNextEquationBalances) {
  Form1->Edit1->setText(QStringLiteral("H2=O2"));
  Form1->BeginClick();
  ASSERT_FALSE(Form1->StatusBar1->SimpleText().isEmpty());
  Form1->Edit1->setText(QStringLiteral("H2+O2=H2O"));
  Form1->BeginClick();
  EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("2 1 2"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), QString());

  Form1->Edit1->setText(QStringLiteral("H2=O2"));
  Form1->BeginClick();
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), Form1->Help->mapToGlobal(QPointF(2, 2)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Form1->Help, &move);
  Form1->Edit1->setText(QStringLiteral("H2+O2=H2O"));
  Form1->BeginClick();
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), QStringLiteral("打开帮助文件"));
}

// A shortcut word the library does not hold expands to nothing; the status
// bar names it, after a success as after a failure, where the diagnosis
// mentions it too.
TEST_F(WindowsTest, UnknownShortcutWordsAreNamed) {
  Form1->Edit1->setText(QStringLiteral("Zn+\\nope\\=ZnSO4+H2"));
  Form1->BeginClick();
  EXPECT_TRUE(Form1->StatusBar1->SimpleText().startsWith(
      QStringLiteral("快捷词“nope”不在资料库中；只在右边出现的元素：")))
      << Form1->StatusBar1->SimpleText().toStdString();
  EXPECT_TRUE(Form1->Edit2->toolTip().startsWith(QStringLiteral("快捷词“nope”不在资料库中；")));

  Form1->Edit1->setText(QStringLiteral("H2+O2=H2O\\nope\\"));
  Form1->BeginClick();
  EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("2 1 2"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), QStringLiteral("快捷词“nope”不在资料库中"));
}

// The three items stand in the strip's menu and in the output field's menu.
TEST_F(WindowsTest, CompletionItemsInBothContextMenus) {
  const QStringList texts{QStringLiteral("酸性补全"), QStringLiteral("碱性补全"),
                          QStringLiteral("中性补全")};
  auto itemTexts = [](const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
      if (!a->isSeparator()) out << a->text();
    return out;
  };
  const QStringList strip = itemTexts(Form1->PopupMenu2);
  for (const QString& t : texts) EXPECT_TRUE(strip.contains(t)) << t.toStdString();
  QMenu* outputMenu = Form1->Edit2Menu();
  const QStringList output = itemTexts(outputMenu);
  for (const QString& t : texts) EXPECT_TRUE(output.contains(t)) << t.toStdString();
  delete outputMenu;
}

TEST_F(WindowsTest, StripTooltipShowsTheMasses) {
  Form1->Edit1->setText(QStringLiteral("KMnO4+HCl=KCl+MnCl2+Cl2+H2O"));
  Form1->BeginClick();
  const QString tip = Form1->PaintBox1->toolTip();
  // Masses in the balanced amounts, in grams.
  EXPECT_TRUE(tip.startsWith(QStringLiteral("2KMnO4 316.06 g + 16HCl 583.33 g\n")))
      << tip.toStdString();
  EXPECT_TRUE(tip.endsWith(QStringLiteral("反应物 899.39 g，生成物 899.39 g")))
      << tip.toStdString();
  Form1->Edit1->setText(QStringLiteral("H2+O2"));
  EXPECT_EQ(Form1->PaintBox1->toolTip(), QString());
}
