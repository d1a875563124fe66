// What the main window adds to the balance command: the reason of a failure
// in the status bar and as the output field's tooltip, the completion of
// ionic equations from the context menus, and the masses in the strip's
// tooltip.

#include <QAction>
#include <QMenu>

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
     "系数不唯一，可由 2 个独立的方程式组合：2H2+O2=2H2O；H2+O2=H2O2"},
    {"NoEquals", "H2+O2", "输入格式有误！", "缺少“=”，分不出左右两边"},
    {"CompletesInAcid", "MnO41-+Fe2+=Mn2++Fe3+", "方程式左右两边元素不守恒！",
     "只在左边出现的元素：O；可在酸性溶液中补全：MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O"
     "（也可在碱性溶液中补全）"},
    {"CompletesWithWater", "Na=NaOH+H2", "方程式左右两边元素不守恒！",
     "只在右边出现的元素：O、H；可在中性溶液中补全：2Na+2H2O=2NaOH+H2"},
};

}  // namespace

// The output field keeps the designed message; the reason goes to the status
// bar (with the completion hint) and, without the hint, to the field's
// tooltip.
TEST_P(FailureExplained, InStatusBarAndTooltip) {
  const FailureCase& row = GetParam();
  Form1->Edit1->setText(QString::fromUtf8(row.input));
  Form1->BeginClick();
  EXPECT_EQ(Form1->Edit2->text(), QString::fromUtf8(row.message));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), QString::fromUtf8(row.status));
  EXPECT_TRUE(QString::fromUtf8(row.status).startsWith(Form1->Edit2->toolTip()));
  EXPECT_FALSE(Form1->Edit2->toolTip().isEmpty());
  EXPECT_FALSE(Form1->Edit2->toolTip().contains(QStringLiteral("可在")));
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
  Form1->findChild<QAction*>(QStringLiteral("NeutralComplete"))->trigger();
  EXPECT_EQ(Form1->Edit1->text(), input);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), QStringLiteral("在中性溶液中无法补全这个方程式"));
  EXPECT_EQ(History(), QStringList{});

  Form1->Edit1->setText(QStringLiteral("H2+O2=H2O2"));
  Form1->findChild<QAction*>(QStringLiteral("NeutralComplete"))->trigger();
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("H2+O2=H2O2"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(),
            QStringLiteral("在中性溶液中有不止一种补全，请多写出一些物质"));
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
  EXPECT_TRUE(tip.startsWith(QStringLiteral("2KMnO4 316.06 g/mol + 16HCl 583.33 g/mol\n")))
      << tip.toStdString();
  EXPECT_TRUE(tip.endsWith(QStringLiteral("反应物 899.39 g/mol，生成物 899.39 g/mol")))
      << tip.toStdString();
  Form1->Edit1->setText(QStringLiteral("H2+O2"));
  EXPECT_EQ(Form1->PaintBox1->toolTip(), QString());
}
