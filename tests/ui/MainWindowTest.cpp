// The main window: start-up state, composition, hints, resizing and the
// history pane, the format strip, the auxiliary commands.

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <utility>

#include "UiFixture.h"
#include "ui/platform/Controls.h"
#include "ui/platform/Cp936Validator.h"

using tavro::ui::PaintBox;

namespace {

// Sends a synthetic mouse move at local point (2, 2), with a global position taken from the same
// widget, so both positions agree. For a scroll area such as the history list, the event goes to
// its viewport, because mouse events inside a QAbstractScrollArea arrive there. sendEvent delivers
// it synchronously, so any hint handler has already run when this returns.
void MoveOver(QWidget* control) {
  QWidget* target = control;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) target = area->viewport();
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
}

// Looks up Form1's child by object name, searching recursively, and returns null when none
// matches. Callers assert against null before using the result.
QWidget* Control(const char* name) { return Form1->findChild<QWidget*>(QString::fromLatin1(name)); }

}  // namespace

// The fixture leaves the window collapsed: the history pane is hidden and the 19-pixel status bar
// at y 205 ends exactly at the client height (205 + 19 = 224). The welcome picture is shown and
// focus is in the input field.
TEST_F(WindowsTest, StartUpState) {
  EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Velquin之化学方程式"));
  EXPECT_EQ(Form1->size(), QSize(505, 224));
  EXPECT_TRUE(Form1->ImageWelcome->isVisible());
  EXPECT_FALSE(Form1->Label4->isVisible());
  EXPECT_FALSE(Form1->ListBox1->isVisible());
  EXPECT_FALSE(Form1->Bevel2->isVisible());
  EXPECT_FALSE(Form1->ImageEquals->isVisible());
  EXPECT_EQ(Form1->focusWidget(), Form1->Edit1);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), QStringLiteral("欢迎使用Velquin！"));
  EXPECT_EQ(Form1->StatusBar1->geometry(), QRect(0, 205, 505, 19));
  EXPECT_TRUE(Form1->Strip.DrawIdle);
  EXPECT_FALSE(EqualDialog->isVisible());
  EXPECT_FALSE(frmData->isVisible());
  EXPECT_FALSE(InputDialog->isVisible());
}

// ListBox1's expected height comes from MinimumListHeight rather than a fixed number, so the table
// does not depend on the font that decides it.
TEST_F(WindowsTest, ControlsStandInTheirPlaces) {
  struct Row {
    const char* name;
    QRect place;
  };
  // Widths of the fields follow the client width (505); the rest is fixed.
  const Row rows[] = {
      {"ToolBar1", {0, 0, 282, 52}},
      {"Begin", {0, 0, 47, 52}},
      {"End", {235, 0, 47, 52}},
      {"Bevel1", {0, 56, 505, 5}},
      {"Edit1", {0, 77, 505, 21}},
      {"Edit2", {0, 123, 505, 21}},
      {"ImageEquals", {190, 112, 27, 17}},
      {"PaintBox1", {0, 170, 505, 35}},
      {"ImageWelcome", {0, 170, 148, 31}},
      {"Bevel2", {0, 218, 505, 5}},
      {"ListBox1", {0, 239, 505, Form1->MinimumListHeight()}},
  };
  // ASSERT stops this test at the first missing control, so geometry() is never called on null.
  // The streamed name tells which row failed.
  for (const Row& row : rows) {
    QWidget* control = Control(row.name);
    ASSERT_NE(control, nullptr) << row.name;
    EXPECT_EQ(control->geometry(), row.place) << row.name;
  }
  // Only the labels' top-left corners are pinned, not their sizes.
  const std::pair<const char*, QPoint> labels[] = {
      {"lblOicq", {284, 3}}, {"lblEmail", {284, 18}}, {"lblHomepage", {284, 34}},
      {"Label1", {0, 62}},   {"Label2", {0, 107}},    {"Label3", {0, 152}},
      {"Label4", {0, 223}},
  };
  for (const auto& [name, place] : labels) {
    ASSERT_NE(Control(name), nullptr) << name;
    EXPECT_EQ(Control(name)->pos(), place) << name;
  }
  EXPECT_EQ(Form1->Label1->text(), QStringLiteral("输入栏"));
  EXPECT_EQ(Form1->Label4->text(), QStringLiteral("历史栏"));
  // The e-mail label shows the same constant that the mailto link is built from in
  // ContactLabelsOpenHomepageAndMail.
  EXPECT_EQ(Form1->lblEmail->text(), TForm1::kEmail);
  // The homepage label is underlined and the OICQ label is not; ContactLabelsOpenHomepageAndMail
  // shows that clicking lblOicq opens nothing.
  EXPECT_TRUE(Form1->lblHomepage->font().underline());
  EXPECT_FALSE(Form1->lblOicq->font().underline());
}

TEST_F(WindowsTest, ToolbarButtonsCarryCaptionsAndTooltips) {
  const std::tuple<const char*, const char*, const char*> buttons[] = {
      {"Begin", " 配平 ", "开始配平化学方程式（回车）"},
      {"Refresh", "清除", "清除输入输出栏"},
      {"Copy", "复制", "复制格式栏至剪贴板（Ctrl+Shift+C）"},
      {"Input", "快捷", "管理自定义快捷资料库（Ctrl+L）"},
      {"Help", "帮助", "打开帮助文件（F1）"},
      {"End", "退出", "退出Velquin之化学方程式（Ctrl+Q）"},
  };
  // The tooltips name the keys that do the same.
  for (const auto& [name, caption, tooltip] : buttons) {
    // Captions are compared exactly, including the spaces padding " 配平 ". The narrow literals are
    // UTF-8, hence fromUtf8.
    auto* button = Form1->findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->text(), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(tooltip)) << name;
  }
}

TEST_F(WindowsTest, MenusHoldTheirItemsInOrder) {
  // Each entry joins the action's object name and text into one string, so a single comparison
  // checks both. A separator has neither, so it appears as "".
  QStringList first, second;
  for (QAction* action : Form1->PopupMenu1->actions())
    first << action->objectName() + action->text();
  for (QAction* action : Form1->PopupMenu2->actions())
    second << action->objectName() + action->text();
  // The two spaces inside each caption are part of the expected text.
  EXPECT_EQ(first, (QStringList{"N1删  除", "N2配  平", "N3清  空"}));
  // After the designed items, 精细排版 and the completion items, each after a
  // separator; the copy forms after them are checked with them
  // (CopyFormsTest).
  EXPECT_EQ(second.mid(0, 10),
            (QStringList{"N7设置连接符号", "N4设置文字颜色", "N5设置背景颜色", "N6复制到剪贴板", "",
                         "FineTypesetting精细排版", "", "AcidComplete酸性补全",
                         "BaseComplete碱性补全", "NeutralComplete中性补全"}));
}

TEST_F(WindowsTest, PointerMovementShowsEachControlsHint) {
  const std::pair<const char*, const char*> hints[] = {
      {"Begin", "开始配平化学方程式，单击格式栏可设置反应条件"},
      {"Refresh", "清空输入栏、输出栏和格式栏，右键单击历史栏可进行操作"},
      {"Copy", "复制格式栏至剪贴板，右键单击格式栏可设置复制的文字和背景颜色"},
      {"Input", "管理自定义快捷资料库，借此可快速输入复杂分子式"},
      {"Help", "打开帮助文件"},
      {"End", "退出Velquin之化学方程式"},
      {"lblEmail", "欢迎您发E-mail给我，我很爱交喜欢编程的朋友"},
      {"lblOicq", "你喜欢在网上谈论编程吗？那就Call我吧"},
      {"lblHomepage", "讨论数学与编程的结合点，展示网友们的精彩作品……来看看吧"},
      {"Label1", "输入待配平的化学方程式"},
      {"Edit1", "输入待配平的化学方程式"},
      {"Label2", "输出方程式各项的系数"},
      {"Edit2", "输出方程式各项的系数"},
      {"Label3", "输出格式化的化学方程式，单击右键可设置复制颜色，单击左键可设置反应条件"},
      {"PaintBox1", "输出格式化的化学方程式，单击右键可设置复制颜色，单击左键可设置反应条件"},
      {"Label4", "记录已经配平的化学方程式，单击右键可进行操作"},
      {"ListBox1", "记录已经配平的化学方程式，单击右键可进行操作"},
      {"StatusBar1", "双击可打开/隐藏历史栏"},
  };
  // The status text is cleared before each move, so a hint left by the previous control cannot
  // make the check pass. Each label and its field must give the same hint.
  for (const auto& [name, hint] : hints) {
    Form1->StatusBar1->SetSimpleText(QString());
    MoveOver(Control(name));
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), QString::fromUtf8(hint)) << name;
  }
}

TEST_F(WindowsTest, ControlsWithoutHintKeepTheStatusText) {
  // HelpMouseMove puts a known hint in the bar. Moving over the welcome picture, the bevel or the
  // form itself must leave that text unchanged, since they have no hint of their own.
  Form1->HelpMouseMove();
  for (QWidget* control : {static_cast<QWidget*>(Form1->ImageWelcome),
                           static_cast<QWidget*>(Form1->Bevel1), static_cast<QWidget*>(Form1)}) {
    MoveOver(control);
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), QStringLiteral("打开帮助文件"));
  }
}

TEST_F(WindowsTest, FieldsFollowTheClientWidth) {
  // One width wider than the designed 505 and one narrower: the stretching controls and the status
  // bar take the full width, while the toolbar and the homepage label keep their fixed places.
  for (int width : {640, 300}) {
    Form1->resize(width, Form1->height());
    for (const char* name : {"Edit1", "Edit2", "PaintBox1", "ListBox1", "Bevel1", "Bevel2"})
      EXPECT_EQ(Control(name)->width(), width) << name << " at " << width;
    EXPECT_EQ(Form1->StatusBar1->width(), width);
    EXPECT_EQ(Form1->ToolBar1->geometry(), QRect(0, 0, 282, 52));
    EXPECT_EQ(Form1->lblHomepage->pos(), QPoint(284, 34));
  }
}

TEST_F(WindowsTest, StatusBarDoubleClickTogglesTheHistoryPane) {
  Form1->StatusBar1DblClick();
  const int list = Form1->MinimumListHeight();
  EXPECT_EQ(Form1->height(), 239 + list + 19);
  EXPECT_TRUE(Form1->ListBox1->isVisible());
  EXPECT_TRUE(Form1->Label4->isVisible());
  EXPECT_TRUE(Form1->Bevel2->isVisible());
  EXPECT_EQ(Form1->ListBox1->height(), list);
  EXPECT_EQ(Form1->StatusBar1->y(), 239 + list);

  QTest::mouseDClick(Form1->StatusBar1, Qt::LeftButton);
  EXPECT_EQ(Form1->height(), 224);
  EXPECT_FALSE(Form1->ListBox1->isVisible());
  EXPECT_FALSE(Form1->Bevel2->isVisible());
}

TEST_F(WindowsTest, HistoryPaneResizesDownToItsMinimum) {
  Form1->StatusBar1DblClick();
  const int list = Form1->MinimumListHeight();
  // At 400 the space for the list is 400 - 19 - 239 = 142. The list may be shorter than that, but
  // by less than a third of the minimum list height.
  Form1->resize(Form1->width(), 400);
  EXPECT_LE(Form1->ListBox1->height(), 400 - 19 - 239);
  EXPECT_GT(Form1->ListBox1->height(), 400 - 19 - 239 - list / 3);
  // 250 is below the minimum, so the window grows back to 239 + list + 19 and the list keeps its
  // minimum height.
  Form1->resize(Form1->width(), 250);
  EXPECT_EQ(Form1->height(), 239 + list + 19);
  EXPECT_EQ(Form1->ListBox1->height(), list);

  // The pane reopens at the height it had last.
  Form1->resize(Form1->width(), 350);
  // The height the list reached at 350 is remembered across hiding. While the pane is hidden, the
  // window may shrink to 150; reopening then restores that list height and the matching window
  // height.
  const int last = Form1->ListBox1->height();
  Form1->StatusBar1DblClick();
  EXPECT_EQ(Form1->height(), 224);
  Form1->resize(Form1->width(), 150);  // hidden: no minimum applies
  EXPECT_EQ(Form1->height(), 150);
  Form1->StatusBar1DblClick();
  EXPECT_EQ(Form1->ListBox1->height(), last);
  EXPECT_EQ(Form1->height(), 239 + last + 19);
}

// The list shows whole rows at every height, rows as high as its font's
// lines, so that descenders never touch the row below.
TEST_F(WindowsTest, HistoryPaneShowsWholeRows) {
  // Several entries are added so that item(0) exists and its row height can be measured.
  for (const char* entry :
       {"H2+O2=H2O", "Fe+O2=Fe3O4", "CaCO3=CaO+CO2", "(NH4)2SO4", "Cu2(OH)2CO3"})
    Form1->ListBox1->addItem(QString::fromUtf8(entry));
  Form1->StatusBar1DblClick();
  const int row = Form1->ListBox1->visualItemRect(Form1->ListBox1->item(0)).height();
  EXPECT_GE(row, QFontMetrics(Form1->ListBox1->font()).height());
  // Odd heights such as 333 and 347 check that the viewport is always a whole number of rows, at
  // least three rows high. geometry().bottom() is top + height - 1, so ≤ the bar's y means the
  // list ends above the status bar.
  for (int height : {250, 300, 333, 347, 400}) {
    Form1->resize(Form1->width(), height);
    // Lets the resize and the list's own layout settle before the viewport is measured.
    QCoreApplication::processEvents();
    const int shown = Form1->ListBox1->viewport()->height();
    EXPECT_EQ(shown % row, 0) << "at " << height;
    EXPECT_GE(shown / row, 3) << "at " << height;
    EXPECT_LE(Form1->ListBox1->geometry().bottom(), Form1->StatusBar1->y()) << "at " << height;
  }
}

TEST_F(WindowsTest, EditingRedrawsTheStripAndClearsTheOutput) {
  Form1->Edit2->setText(QStringLiteral("2 1 2"));
  // copy() takes a deep snapshot, so the later comparison is against the old pixels and not
  // against shared image data.
  const QImage before = Form1->PaintBox1->Image().copy();
  Type(QStringLiteral("H2O"));
  EXPECT_TRUE(Form1->Edit2->text().isEmpty());
  EXPECT_FALSE(Form1->ImageWelcome->isVisible());
  EXPECT_TRUE(Form1->PaintBox1->Image() != before);
  // PenX past 1 shows the typed text was drawn. DrawIdle is true again once drawing has finished.
  EXPECT_GT(Form1->PaintBox1->PenX, 1);
  EXPECT_TRUE(Form1->Strip.DrawIdle);

  const QImage drawn = Form1->PaintBox1->Image().copy();
  // Emptying the input shows the welcome picture but leaves the strip's image as last drawn.
  Form1->Edit1->setText(QString());
  EXPECT_TRUE(Form1->ImageWelcome->isVisible());
  EXPECT_TRUE(Form1->PaintBox1->Image() == drawn);  // the last drawing stays under the picture
}

namespace {

// The window as it stands on the screen.
QImage OnScreen(QWidget* window) {
  // Grabs the window's actual screen pixels and converts them to RGB32, so HasBlack can mask each
  // pixel with 0xFFFFFF.
  return window->screen()
      ->grabWindow(window->winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Scans the rectangle inclusively (top to bottom, left to right) and skips points outside the
// image via valid(). A pixel counts as black when its red, green and blue are all zero, whatever
// its alpha.
bool HasBlack(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == 0) return true;
  return false;
}

}  // namespace

// Clearing (清除, or deleting the whole text) shows the welcome picture over
// the left of the strip; the screen right of it must not keep the old
// equation while the strip's image, which the copy reads, is blank.
TEST_F(WindowsTest, ScreenAndStripImageAgreeAfterClearing) {
  // Both ways of clearing are covered: the Refresh button, and selecting all then pressing Delete.
  for (const bool byButton : {true, false}) {
    Form1->Edit1->setText(QStringLiteral("KMnO4+HCl=KCl+MnCl2+Cl2+H2O"));
    // Waits so the redraw reaches the screen before it is grabbed.
    QTest::qWait(30);
    const QRect strip = Form1->PaintBox1->geometry();
    // The area starts one pixel right of the welcome picture. With the picture at x 0, width 148
    // (right edge 147) and the strip spanning 0 to 504, it runs from x 148 with width 504 - 147 =
    // 357, ending at the strip's right edge.
    const QRect rightOfWelcome(Form1->ImageWelcome->geometry().right() + 1, strip.top(),
                               strip.right() - Form1->ImageWelcome->geometry().right(),
                               strip.height());
    // A precondition: the equation must be visible there before clearing, or the later comparison
    // could pass without testing anything.
    ASSERT_TRUE(HasBlack(OnScreen(Form1), rightOfWelcome));

    if (byButton) {
      Form1->Refresh->click();
    } else {
      Form1->Edit1->selectAll();
      QTest::keyClick(Form1->Edit1, Qt::Key_Delete);
    }
    QTest::qWait(30);
    // After clearing, the screen right of the picture may show ink only when the strip's image
    // still holds ink.
    const bool imageHasInk =
        HasBlack(Form1->PaintBox1->Image(), QRect(QPoint(0, 0), Form1->PaintBox1->size()));
    EXPECT_EQ(HasBlack(OnScreen(Form1), rightOfWelcome), imageHasInk) << byButton;
  }
}

// With the history pane hidden and the window made small, the status bar
// lies over the fields; what they hold must not show through it.
TEST_F(WindowsTest, StatusBarPaintsItsOwnBackground) {
  // At 90 pixels high the bar sits at 90 - 19 = 71, overlapping Edit1 (y 77 to 97), so the wide
  // text would lie under it.
  Form1->Edit1->setText(QString(60, QLatin1Char('W')));
  Form1->resize(Form1->width(), 90);
  QTest::qWait(30);
  const QRect bar = Form1->StatusBar1->geometry();
  ASSERT_TRUE(bar.intersects(Form1->Edit1->geometry()));
  const QImage screen = OnScreen(Form1);
  // The text of the bar ends well before its middle; right of it only the
  // bar's own background may be seen.
  const QRect empty(bar.center().x(), bar.top() + 3, bar.width() / 2 - 4, bar.height() - 6);
  EXPECT_FALSE(HasBlack(screen, empty));
}

TEST_F(WindowsTest, StripWidthFollowsTheTypedEquation) {
  // Upper and lower case give the same width (21), and a leading coefficient adds to it (28). The
  // braced groups in the last row also set the connector dialog, as checked after the loop.
  const std::pair<const char*, int> rows[] = {
      {"H2O", 21}, {"h2o", 21}, {"2H2O", 28}, {"Na+", 21}, {"A=B", 29}, {"A=B{0}{ab}{}", 43},
  };
  for (const auto& [typed, width] : rows) {
    Form1->Edit1->setText(QString::fromLatin1(typed));
    EXPECT_EQ(Form1->PaintBox1->PenX, width) << typed;
  }
  // The group set the dialog while the strip was drawn.
  EXPECT_EQ(EqualDialog->ConnectorType(), tavro::ConnectorType::kLine);
  EXPECT_EQ(EqualDialog->Edit1->text(), QStringLiteral("ab"));
}

TEST_F(WindowsTest, RepaintRedrawsOnlyWhileIdle) {
  Form1->Edit1->setText(QStringLiteral("H2O"));
  // Waits for the repaint that shows the new drawing, so the PenX read next belongs to it.
  QTest::qWait(10);  // the repaint that shows the new drawing
  const int drawn = Form1->PaintBox1->PenX;
  // -5 is a sentinel: with DrawIdle false, calling the paint handler must not redraw, so PenX
  // keeps it. With DrawIdle true, repaint() redraws synchronously and restores the drawn width.
  Form1->PaintBox1->PenX = -5;
  Form1->Strip.DrawIdle = false;
  Form1->PaintBox1Paint();
  EXPECT_EQ(Form1->PaintBox1->PenX, -5);
  Form1->Strip.DrawIdle = true;
  Form1->PaintBox1->repaint();
  EXPECT_EQ(Form1->PaintBox1->PenX, drawn);
  EXPECT_TRUE(Form1->Strip.DrawIdle);
}

TEST_F(WindowsTest, StripIsWideEnoughForALongEquation) {
  // Ninety characters draw past the box's width. The image must be at least PenX wide, so the
  // whole equation is kept for copying.
  Form1->Edit1->setText(QString(90, QLatin1Char('H')));
  EXPECT_GT(Form1->PaintBox1->PenX, Form1->PaintBox1->width());
  EXPECT_GE(Form1->PaintBox1->Image().width(), Form1->PaintBox1->PenX);
}

// An equation thousands of characters long (put there from the history or
// the library) is drawn and copied up to a bounded width instead of asking
// for an image of hundreds of megabytes.
TEST_F(WindowsTest, StripOfAnEnormousEquationStaysBounded) {
  // With 20000 characters the pen passes 100000 pixels, yet the image stays within 32767. The
  // clipboard receives an image exactly as wide as the strip's image.
  Form1->Edit1->setText(QString(20000, QLatin1Char('H')));
  EXPECT_GT(Form1->PaintBox1->PenX, 100000);
  EXPECT_LE(Form1->PaintBox1->Image().width(), 32767);
  Form1->Copy->click();
  const QImage copied = QGuiApplication::clipboard()->image();
  EXPECT_EQ(copied.width(), Form1->PaintBox1->Image().width());
}

TEST_F(WindowsTest, InputTakesAtMostOneHundredBytes) {
  // Ninety-nine ASCII bytes plus 水, which takes two bytes, makes 101 > 100, so the character is
  // refused and the limit hint is shown. "b" then brings the text to 100, and "c" is refused.
  Type(QString(99, QLatin1Char('a')) + QStringLiteral("水"));
  EXPECT_EQ(Form1->Edit1->text(), QString(99, QLatin1Char('a')));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), tavro::ui::Cp936Validator::TooLongHint(100));
  Type(QStringLiteral("b"));
  EXPECT_EQ(Form1->Edit1->text().size(), 100);
  Type(QStringLiteral("c"));
  EXPECT_EQ(Form1->Edit1->text().size(), 100);
}

TEST_F(WindowsTest, InputRefusesCharactersOutsideTheCodePage) {
  Type(QStringLiteral("H2"));
  // insert() puts the text in the way a paste would. The emoji is refused with the code-page hint,
  // while 水, which the code page holds, is accepted.
  Form1->Edit1->insert(QString::fromUtf8("\xF0\x9F\x98\x80"));  // an emoji, as pasted
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("H2"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), tavro::ui::Cp936Validator::NotInCodePageHint());
  Type(QStringLiteral("水"));
  EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("H2水"));
}

TEST_F(WindowsTest, LongerTextPlacedByTheProgramStaysWholeAndEditable) {
  // Text set by the program may exceed 100 bytes and is kept whole. Deleting from it is allowed
  // (down to 149), but typing is refused while the text is still over the limit.
  const QString placed(150, QLatin1Char('H'));
  Form1->Edit1->setText(placed);
  EXPECT_EQ(Form1->Edit1->text(), placed);
  Form1->Edit1->end(false);
  QTest::keyClick(Form1->Edit1, Qt::Key_Backspace);
  EXPECT_EQ(Form1->Edit1->text().size(), 149);
  Type(QStringLiteral("O"));
  EXPECT_EQ(Form1->Edit1->text().size(), 149);
}

TEST_F(WindowsTest, LeftClickOnTheStripOpensTheConnectorDialog) {
  // The welcome picture covers the left of the strip, so clicking it must not open the dialog. x
  // 300 lies right of the picture's edge at 147, on the strip itself.
  QTest::mouseClick(Form1->ImageWelcome, Qt::LeftButton);
  EXPECT_FALSE(EqualDialog->isVisible());
  QTest::mouseClick(Form1->PaintBox1, Qt::LeftButton, {}, QPoint(300, 10));
  EXPECT_TRUE(EqualDialog->isVisible());
  EXPECT_EQ(EqualDialog->parentWidget(), Form1);
  EXPECT_TRUE(EqualDialog->windowFlags() & Qt::Tool);
}

TEST_F(WindowsTest, OpeningCommandsRestoreMinimizedWindows) {
  // Each window is minimized first. Its opening command, called through a member pointer, must
  // then both show it and restore it from minimized.
  for (auto [window, open] :
       {std::pair<QWidget*, void (TForm1::*)()>{EqualDialog, &TForm1::N7Click},
        {frmData, &TForm1::InputClick}}) {
    window->showMinimized();
    (Form1->*open)();
    EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
    EXPECT_FALSE(window->isMinimized()) << window->objectName().toStdString();
  }
}

// Clearing empties both fields and leaves the history list untouched.
TEST_F(WindowsTest, ClearEmptiesBothFieldsAndKeepsHistory) {
  Form1->ListBox1->addItem(QStringLiteral("H2+O2=H2O"));
  Form1->Edit1->setText(QStringLiteral("H2+O2"));
  Form1->Edit2->setText(QStringLiteral("输入格式有误！"));
  Form1->RefreshClick();
  EXPECT_TRUE(Form1->Edit1->text().isEmpty());
  EXPECT_TRUE(Form1->Edit2->text().isEmpty());
  EXPECT_TRUE(Form1->ImageWelcome->isVisible());
  EXPECT_EQ(History(), QStringList{QStringLiteral("H2+O2=H2O")});

  Form1->Edit2->setText(QStringLiteral("输入格式有误！"));
  // With the input already empty, a second clear leaves Edit2's text as it is.
  Form1->RefreshClick();  // already empty: nothing changes
  EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("输入格式有误！"));
}

TEST_F(WindowsTest, HelpOpensTheFileBesideTheExecutable) {
  const QString folder = tavro::ui::ExecutableFolder();
  // Without the .chm beside the executable, help opens help/index.html. Once an empty Tavro.chm is
  // created, that file is opened instead. It is removed right after the click so later tests start
  // without it.
  QFile::remove(folder + QStringLiteral("Tavro.chm"));
  Form1->HelpClick();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(folder + QStringLiteral("help/index.html")));

  QFile chm(folder + QStringLiteral("Tavro.chm"));
  ASSERT_TRUE(chm.open(QIODevice::WriteOnly));
  chm.close();
  Form1->HelpClick();
  chm.remove();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], QUrl::fromLocalFile(folder + QStringLiteral("Tavro.chm")));
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowsTest, WhatCannotBeOpenedIsSaidInAMessageBox) {
  // Makes opening fail, so each of the three commands must produce exactly one Refusal box. The
  // box is titled 提醒, starts with 无法打开 followed by the target's name, and names the target that
  // was tried.
  opens = false;
  struct Row {
    const char* name;
    std::function<void()> click;
    const char* what;
  };
  const Row rows[] = {
      {"Help", [] { Form1->HelpClick(); }, "帮助文件"},
      {"Homepage", [] { Form1->lblHomepageClick(); }, "主页"},
      {"Mail", [] { Form1->lblEmailClick(); }, "邮件链接"},
  };
  for (const Row& row : rows) {
    messages.clear();
    row.click();
    ASSERT_EQ(messages.size(), 1u) << row.name;
    EXPECT_EQ(messages[0].kind, tavro::ui::MessageKind::Refusal) << row.name;
    EXPECT_EQ(messages[0].title, QStringLiteral("提醒")) << row.name;
    EXPECT_TRUE(
        messages[0].text.startsWith(QStringLiteral("无法打开") + QString::fromUtf8(row.what)))
        << row.name;
    // PreferLocalFile turns a file URL into a plain path; the homepage and mailto URLs keep their
    // URL text.
    EXPECT_TRUE(messages[0].text.contains(opened.back().toString(QUrl::PreferLocalFile)))
        << row.name;
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("没有可以打开"))) << row.name;
    EXPECT_FALSE(messages[0].text.contains(QStringLiteral("xdg-utils"))) << row.name;
  }
}

// The desktop's opener starts fine and only its exit says that nothing could
// open the page: the window waits for that exit and then says why, naming
// the help file so that it can be opened by hand. An opener that succeeds
// brings no message.
TEST_F(WindowsTest, AnOpenerThatFailsOnExitIsReported) {
  tavro::ui::SetShellOpener({});
  QTemporaryDir folder;
  // Writes a shell script that only exits with the given code and gives the owner read and execute
  // permission. Its path becomes the opener program, so each row tests one exit code.
  auto opener = [&folder](const char* name, int code) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QByteArray("#!/bin/sh\nexit ") + QByteArray::number(code) + "\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return path;
  };
  struct Row {
    const char* name;
    int exit;
    const char* reason;  // "" for none
  };
  const Row rows[] = {
      {"NoProgram", 3, "这台计算机上没有可以打开网页的程序。可以用浏览器打开上面的文件。"},
      {"NoFile", 2, "这个文件不存在。"},
      {"Failed", 4, "打开它的程序报告了错误。"},
      {"Opened", 0, ""},
  };
  for (const Row& row : rows) {
    messages.clear();
    tavro::ui::SetShellOpenProgram(opener(row.name, row.exit));
    Form1->HelpClick();
    // An empty reason marks the row whose opener succeeds. The 300 ms wait gives a late message
    // time to appear before the check that none came.
    if (*row.reason == '\0') {
      QTest::qWait(300);
      EXPECT_TRUE(messages.empty()) << row.name;
      continue;
    }
    // The message comes only after the opener exits, so the test waits up to five seconds. The
    // text must name the executable's folder and end with the reason for that exit code.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.empty(); }, 5000)) << row.name;
    EXPECT_EQ(messages[0].title, QStringLiteral("提醒"));
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("无法打开帮助文件：\n") +
                                            tavro::ui::ExecutableFolder()))
        << row.name;
    EXPECT_TRUE(messages[0].text.endsWith(QString::fromUtf8(row.reason))) << row.name;
  }
  // Resets the opener program, since the scripts live in the temporary folder that is removed when
  // this test ends.
  tavro::ui::SetShellOpenProgram({});
}

TEST_F(WindowsTest, ContactLabelsOpenHomepageAndMail) {
  // Three clicks give only two openings: lblOicq opens nothing. The homepage comes first, then the
  // mailto address built from kEmail.
  QTest::mouseClick(Form1->lblHomepage, Qt::LeftButton);
  QTest::mouseClick(Form1->lblEmail, Qt::LeftButton);
  QTest::mouseClick(Form1->lblOicq, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], QUrl(TForm1::kHomepage));
  EXPECT_EQ(opened[1], QUrl(QStringLiteral("mailto:") + TForm1::kEmail));
}

namespace {

// Records whether the main window was still showing when a window closed.
class CloseWitness : public QObject {
 public:
  bool closed = false;
  bool mainWindowStillShowing = false;
  // Returns false, so the close goes on as usual. It only records that it happened and whether
  // Form1 was still visible at that moment.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      closed = true;
      mainWindowStillShowing = Form1->isVisible();
    }
    return false;
  }
};

}  // namespace

// Clicking End with the library window shown must close that window while the main window is still
// showing, then hide both.
TEST_F(WindowsTest, ExitClosesAVisibleLibraryWindowFirst) {
  CloseWitness witness;
  frmData->installEventFilter(&witness);
  Form1->InputClick();
  ASSERT_TRUE(frmData->isVisible());
  QTest::mouseClick(Form1->End, Qt::LeftButton);
  EXPECT_TRUE(witness.closed);
  EXPECT_TRUE(witness.mainWindowStillShowing);
  EXPECT_FALSE(frmData->isVisible());
  EXPECT_FALSE(Form1->isVisible());
}

// With the library window hidden, closing the main window sends it no Close event.
TEST_F(WindowsTest, ExitWithTheLibraryWindowHiddenClosesNothingElse) {
  CloseWitness witness;
  frmData->installEventFilter(&witness);
  Form1->close();
  EXPECT_FALSE(witness.closed);
  EXPECT_FALSE(Form1->isVisible());
}
