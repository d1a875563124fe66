// The strip's menu 复制为 and 另存为图片…: each form on the clipboard with its
// types, the items disabled with nothing in the strip, and pictures saved.

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "UiFixture.h"
#include "display/Equation.h"
#include "display/Picture.h"

namespace {

using tavro::ui::CopyForm;

// Each call reads the clipboard anew, so a test sees what the most recently triggered action put
// there.
const QMimeData& Clipboard() { return *QGuiApplication::clipboard()->mimeData(); }

// The area of the picture of `equation` at 1 time.
QRect PictureAreaOf(const tavro::Equation& equation) {
  // Only the equation is filled in, so the computed area depends on nothing else the strip holds.
  tavro::PictureSource source;
  source.equation = equation;
  return tavro::PictureArea(source);
}

// Opens the strip's menu as a right click does, then closes it.
void OpenStripMenu() { emit Form1->PopupMenu2->aboutToShow(); }

}  // namespace

TEST_F(WindowsTest, StripMenuHoldsTheCopyFormsBelowASeparator) {
  // Menu order is checked by position relative to N6. At least one item lies between N6 and 复制为,
  // and a separator comes right before 复制为. Then come 另存为图片…, a separator, and 电子转移 last, four
  // items from 复制为 to the end.
  const QList<QAction*> items = Form1->PopupMenu2->actions();
  const qsizetype n6 = items.indexOf(Form1->N6);
  const qsizetype copyAs = items.indexOf(Form1->CopyAsMenu->menuAction());
  ASSERT_GE(n6, 0);
  ASSERT_GT(copyAs, n6 + 1);
  ASSERT_EQ(items.size(), copyAs + 4) << "电子转移 alone follows the copy forms";
  EXPECT_TRUE(items[copyAs + 2]->isSeparator());
  EXPECT_EQ(items[copyAs + 3], Form1->Electrons);
  EXPECT_TRUE(items[copyAs - 1]->isSeparator());
  EXPECT_EQ(Form1->CopyAsMenu->title(), QStringLiteral("复制为"));
  EXPECT_EQ(items[copyAs + 1], Form1->SaveAsPicture);
  EXPECT_EQ(Form1->SaveAsPicture->text(), QStringLiteral("另存为图片…"));
  QStringList captions;
  // There are seven copy forms in fixed order: text, LaTeX, HTML, SVG, and PNG at 2, 3 and 4
  // times.
  for (QAction* action : Form1->CopyAsMenu->actions()) captions << action->text();
  EXPECT_EQ(captions, (QStringList{"文本", "LaTeX", "HTML", "矢量图 (SVG)", "高清图片 (2×)",
                                   "高清图片 (3×)", "高清图片 (4×)"}));
}

TEST_F(WindowsTest, CopyFormsDisabledWithNothingInTheStrip) {
  // An empty edit, a bare group {3} and a lone digit 1 all leave nothing to copy. Enabled states
  // are recomputed when the menu is about to show, so OpenStripMenu follows every change.
  for (const QString& input : {QString(), QStringLiteral("{3}"), QStringLiteral("1")}) {
    Form1->Edit1->setText(input);
    OpenStripMenu();
    EXPECT_FALSE(Form1->CopyAsMenu->menuAction()->isEnabled()) << input.toStdString();
    EXPECT_FALSE(Form1->CopyAsText->isEnabled());
    EXPECT_FALSE(Form1->SaveAsPicture->isEnabled());
  }
  // With H2O drawn, the submenu, the 4× item and the save item all become enabled.
  Form1->Edit1->setText(QStringLiteral("H2O"));
  OpenStripMenu();
  EXPECT_TRUE(Form1->CopyAsMenu->menuAction()->isEnabled());
  EXPECT_TRUE(Form1->CopyAsPicture4->isEnabled());
  EXPECT_TRUE(Form1->SaveAsPicture->isEnabled());
}

TEST_F(WindowsTest, CopyAsTextFormsWithTheirTypes) {
  // The conditions are those the strip shows: set in the connector dialog.
  Form1->Edit1->setText(QStringLiteral("2KClO3=2KCl+3O2/g{2}{MnO2}{△}"));
  // The plain-text copy holds only text/plain. Conditions go in parentheses after the arrow,
  // digits become subscript characters, and /g becomes ↑.
  Form1->CopyAsText->trigger();
  EXPECT_EQ(Clipboard().formats(), QStringList{"text/plain"});
  EXPECT_EQ(Clipboard().text(), QStringLiteral("2KClO₃ →(MnO₂, △) 2KCl + 3O₂↑"));

  Form1->CopyAsLatex->trigger();
  // The LaTeX copy uses the \ce form: conditions sit in two brackets after ->, △ is written as
  // \Delta, and the gas mark is a separate ^.
  EXPECT_EQ(Clipboard().text(), QStringLiteral("\\ce{2KClO3 ->[MnO2][\\Delta] 2KCl + 3O2 ^}"));

  Form1->CopyAsHtml->trigger();
  // The HTML copy carries both html and a text fallback. Subscripts become sub tags in the html,
  // while the text equals the plain-text copy.
  EXPECT_TRUE(Clipboard().hasHtml());
  EXPECT_EQ(Clipboard().html(),
            QStringLiteral("2KClO<sub>3</sub> →(MnO<sub>2</sub>, △) 2KCl + 3O<sub>2</sub>↑"));
  EXPECT_EQ(Clipboard().text(), QStringLiteral("2KClO₃ →(MnO₂, △) 2KCl + 3O₂↑"));
}

// After a balance the strip still shows the connector and its conditions
// (the dialog is reset only for what is typed next), and every copy carries
// what the strip shows. A library text beginning with digits keeps its own
// coefficient in the strip and the copies.
TEST_F(WindowsTest, CopiesAfterABalanceCarryWhatTheStripShows) {
  Form1->Edit1->setText(QStringLiteral("2KClO3=2KCl+3O2/g{2}{MnO2}{△}"));
  // BeginClick strips the condition groups from the edit, yet the strip keeps its connector, so
  // the copies still carry MnO2 and △.
  Form1->BeginClick();
  ASSERT_EQ(Form1->Edit1->text(), QStringLiteral("2KClO3=2KCl+3O2/g"));
  Form1->CopyAsLatex->trigger();
  EXPECT_EQ(Clipboard().text(), QStringLiteral("\\ce{2KClO3 ->[MnO2][\\Delta] 2KCl + 3O2 ^}"));
  Form1->CopyAsText->trigger();
  EXPECT_EQ(Clipboard().text(), QStringLiteral("2KClO₃ →(MnO₂, △) 2KCl + 3O₂↑"));
  const int stripWidth = Form1->PaintBox1->PenX;
  // The drawn width equals EquationWidth of the current equation, so the strip and the width
  // function measure the same layout.
  EXPECT_EQ(tavro::EquationWidth(Form1->CurrentStrip().equation), stripWidth);
  // The pictures carry the conditions too: taller than the bare equation's.
  Form1->CopyAsSvg->trigger();
  QSvgRenderer svg(Clipboard().data("image/svg+xml"));
  const QRect withConditions = PictureAreaOf(Form1->CurrentStrip().equation);
  EXPECT_EQ(svg.viewBox().size(), withConditions.size());
  tavro::Equation bare = Form1->CurrentStrip().equation;
  bare.connector = tavro::ConnectorState();
  // The picture with conditions must be more than one and a half times as tall as the bare one, so
  // the conditions add real height above and below the connector.
  EXPECT_GT(withConditions.height(), PictureAreaOf(bare).height() * 3 / 2);
}

TEST_F(WindowsTest, CopyAsPicturesWithTheirTypes) {
  // Lower-case input still draws. Its one-time size is the yardstick that every scale below is
  // measured against.
  Form1->Edit1->setText(QStringLiteral("fe+o2=fe3o4"));
  const QSize one = PictureAreaOf(Form1->CurrentStrip().equation).size();
  ASSERT_FALSE(one.isEmpty());

  Form1->CopyAsSvg->trigger();
  ASSERT_TRUE(Clipboard().hasFormat("image/svg+xml"));
  QSvgRenderer svg(Clipboard().data("image/svg+xml"));
  EXPECT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox().size(), one) << "the picture's area at 1 time";
  EXPECT_TRUE(Clipboard().hasFormat("image/png")) << "a picture for programs without SVG";
  EXPECT_TRUE(Clipboard().hasImage());

  const std::pair<QAction*, int> pictures[] = {
      {Form1->CopyAsPicture2, 2}, {Form1->CopyAsPicture3, 3}, {Form1->CopyAsPicture4, 4}};
  // For each scale, both the PNG bytes and QClipboard::image() must be the one-time area times the
  // scale; for example, 3 gives three times the width and three times the height.
  for (const auto& [action, scale] : pictures) {
    action->trigger();
    ASSERT_TRUE(Clipboard().hasFormat("image/png"));
    QImage png;
    ASSERT_TRUE(png.loadFromData(Clipboard().data("image/png"), "PNG"));
    EXPECT_EQ(png.size(), one * scale);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), one * scale);
  }
}

TEST_F(WindowsTest, CopyAsWithNothingInTheStripLeavesTheClipboard) {
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  // A lone group draws nothing, so neither the SVG nor the text action touches the clipboard, and
  // the earlier text stays.
  Form1->Edit1->setText(QStringLiteral("{2}"));
  Form1->CopyAsSvg->trigger();
  Form1->CopyAsText->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(WindowsTest, SaveAsPictureWritesTheChosenTypeAndRemembersTheFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList startedIn;
  QString answer;
  QString filter;
  // The chooser replaces the file dialog. It records the folder it opened in, reports filter as
  // the chosen filter, and returns answer, where an empty answer stands for cancel.
  tavro::ui::SetSaveFileChooser([&](QWidget*, const QString& folder, QString& chosenFilter) {
    startedIn << folder;
    chosenFilter = filter;
    return answer;
  });
  Form1->Edit1->setText(QStringLiteral("fe+o2=fe3o4"));
  const QSize one = PictureAreaOf(Form1->CurrentStrip().equation).size();

  // A name without an extension takes the extension and scale of the chosen filter, so a.png is
  // written at three times.
  answer = dir.filePath("a");
  filter = tavro::ui::PictureFileFilters()[1];  // PNG at 3 times
  Form1->SaveAsPicture->trigger();
  QImage saved(dir.filePath("a.png"));
  EXPECT_EQ(saved.size(), one * 3);

  answer = dir.filePath("b.svg");
  Form1->SaveAsPicture->trigger();
  EXPECT_TRUE(QSvgRenderer(dir.filePath("b.svg")).isValid()) << "the name's extension decides";

  answer = dir.filePath("c");
  // Filter index 4 yields a PDF, recognized here by its file header.
  filter = tavro::ui::PictureFileFilters()[4];
  Form1->SaveAsPicture->trigger();
  QFile pdf(dir.filePath("c.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");

  answer.clear();  // cancelled
  Form1->SaveAsPicture->trigger();
  // The chooser has been called four times, once per trigger. The calls that follow a save start
  // in that save's folder; startedIn[0] precedes any save and is not checked.
  ASSERT_EQ(startedIn.size(), 4);
  EXPECT_EQ(startedIn[1], dir.path());
  EXPECT_EQ(startedIn[3], dir.path());
  // Cancelling shows no message.
  EXPECT_TRUE(messages.empty());

  // A path inside missing folders cannot be written. The failure produces exactly one message,
  // starting with 无法保存图片.
  answer = dir.filePath("no/such/folder/d.png");
  Form1->SaveAsPicture->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("无法保存图片")));
  // An empty function resets the chooser, so later tests never call this lambda after its captured
  // locals are gone.
  tavro::ui::SetSaveFileChooser({});
}
