/*
 * Builds and runs the main window: an input field, a coefficient output field, the drawn strip, a
 * hideable history list and a status bar. Each edit of Edit1 clears the last result and redraws
 * the strip through FormatStrip. Begin or Enter normalizes the input and balances it, then writes
 * the balanced text to Edit1 and the coefficients to Edit2. It also adds the typed text to the
 * history and keeps it for one Ctrl+Z. A failed balance instead puts a message in Edit2 and a
 * diagnosis in the status bar, and enables the three completion actions. Control hints share the
 * status bar with that diagnosis, which returns when the pointer leaves a control.
 */
#include "ui/Unit1.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <tuple>

#include "display/Connector.h"
#include "display/CopyPicture.h"
#include "engine/Balance.h"
#include "engine/Explanation.h"
#include "engine/Masses.h"
#include "export/Export.h"
#include "library/InstallLayout.h"
#include "messages/BalanceMessages.h"
#include "notation/Normalize.h"
#include "text/Cp936.h"
#include "ui/FormatStrip.h"
#include "ui/RedoxWindow.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/platform/Application.h"
#include "ui/platform/Controls.h"
#include "ui/platform/Cp936Validator.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/HintFilter.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/PaintBox.h"
#include "ui/platform/Pictures.h"
#include "ui/platform/Settings.h"
#include "ui/platform/Shell.h"
#include "ui/platform/TextBoundary.h"

namespace tavro::ui {

// Global pointer to the main window; the destructor clears it only while it still points at this
// window.
TForm1* Form1 = nullptr;

const QString TForm1::kHomepage = QStringLiteral("https://tavro.example.org/");
const QString TForm1::kEmail = QStringLiteral("tavro@example.org");
const QString TForm1::kMessenger = QStringLiteral("QQ: 10000");

namespace {

// These free helpers have no tr(), so they name the TForm1 translation context directly. The table
// below is only marked with QT_TRANSLATE_NOOP; tr() translates it when the buttons are made.
QString Title() { return QCoreApplication::translate("tavro::ui::TForm1", "Velquin之化学方程式"); }
// The history pane shows at least this many whole rows.
constexpr int kMinimumListRows = 3;
// Where the choice of 精细排版 is kept between runs.
const QString kFineTypesettingKey = QStringLiteral("strip/fineTypesetting");

// The blue label gets a larger Song face, and adjustSize must follow the font change or the label
// keeps the old font's size.
QLabel* MakeLabel(QWidget* parent, const char* name, QPoint place, const QString& text) {
  QLabel* label = MakeBlueLabel(parent, name, place, text);
  label->setFont(SongFont(13));
  label->adjustSize();
  return label;
}

// Contact labels sit at x 284, just right of the 282-pixel toolbar. Only link labels get the
// underline and the hand cursor, so the messenger label reads as plain text.
ClickLabel* MakeContactLabel(QWidget* parent, const char* name, int top, const QString& text,
                             bool link) {
  auto* label = new ClickLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = tavro::ui::WindowFont(QStringLiteral("Arial"), 14);
  font.setUnderline(link);
  label->setFont(font);
  SetTextColor(label, Qt::blue);
  if (link) label->setCursor(Qt::PointingHandCursor);
  label->move(284, top);
  label->adjustSize();
  return label;
}

// Rows of the history list all have one height, the line height of its
// font, so that one row's descenders never touch the next row's letters.
class FixedRowDelegate : public QStyledItemDelegate {
 public:
  // Keeps the style's width but forces height_, so every row is exactly one line high and the
  // whole-row sizing in FormResize holds.
  FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_;
};

struct ToolButtonInfo {
  const char* name;
  const char* caption;
  const char* tooltip;
};

// The order must match the member array in CreateToolBar and the toolbar0 to toolbar5 picture
// names; index i ties caption, tooltip, member and icon together.
constexpr ToolButtonInfo kToolButtons[] = {
    {"Begin", QT_TRANSLATE_NOOP("tavro::ui::TForm1", " 配平 "),
     QT_TRANSLATE_NOOP("tavro::ui::TForm1", "开始配平化学方程式")},
    {"Refresh", QT_TRANSLATE_NOOP("tavro::ui::TForm1", "清除"),
     QT_TRANSLATE_NOOP("tavro::ui::TForm1", "清除输入输出栏")},
    {"Copy", QT_TRANSLATE_NOOP("tavro::ui::TForm1", "复制"),
     QT_TRANSLATE_NOOP("tavro::ui::TForm1", "复制格式栏至剪贴板")},
    {"Input", QT_TRANSLATE_NOOP("tavro::ui::TForm1", "快捷"),
     QT_TRANSLATE_NOOP("tavro::ui::TForm1", "管理自定义快捷资料库")},
    {"Help", QT_TRANSLATE_NOOP("tavro::ui::TForm1", "帮助"),
     QT_TRANSLATE_NOOP("tavro::ui::TForm1", "打开帮助文件")},
    {"End", QT_TRANSLATE_NOOP("tavro::ui::TForm1", "退出"),
     QT_TRANSLATE_NOOP("tavro::ui::TForm1", "退出Velquin之化学方程式")},
};

// A button's tooltip names the key that does the same: "打开帮助文件（F1）".
void AddKeyToToolTip(QToolButton* button, const QString& key) {
  // Appends the key to the tooltip the button already has, so it must run after the tooltip is
  // set; the pattern stays translatable.
  button->setToolTip(
      QCoreApplication::translate("tavro::ui::TForm1", "%1（%2）", "a tooltip and its key")
          .arg(button->toolTip(), key));
}

}  // namespace

// The build order matters. CreateMenus uses ListBox1, PaintBox1, Label3 and Edit2 from the steps
// before it, and CreateKeys needs the tool buttons. ConnectHints needs every control, and
// SetFailureShown needs the completion actions made in CreateMenus.
TForm1::TForm1(tavro::ui::FormatStrip& strip, QWidget* parent)
    : QWidget(parent), Strip(strip), hints_(new tavro::ui::HintFilter(this)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Title());
  // The application icon at every size a desktop asks for, each drawn for
  // its size (16 and 32 pixel-aligned), so none is a scaled copy.
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/tavro-%1.png").arg(size), QSize(size, size));
  setWindowIcon(icon);
  move(189, 111);
  resize(505, 302);

  CreateToolBar();
  CreateFields();
  CreateHistoryPane();
  CreateMenus();
  CreateKeys();
  ConnectHints();
  SetFailureShown(false);

  // Tab moves from input to output to history; the tool buttons take no focus.
  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, ListBox1);
  Edit1->setFocus();
  // Runs last, once every control exists, and shrinks the window to end below the strip, leaving
  // the history pane out of view.
  FormCreate();
}

TForm1::~TForm1() {
  // Child windows outlive this destructor by a moment; a dialog hidden while
  // they are destroyed must not reach a main window that is gone.
  if (Form1 == this) Form1 = nullptr;
}

// Six 47-pixel buttons side by side, 282 pixels in all.
void TForm1::CreateToolBar() {
  ToolBar1 = Make<QWidget>(this, "ToolBar1", {0, 0, 47 * 6, 52});
  // Pointers to the members let the loop store each button in its named field.
  QToolButton** buttons[] = {&Begin, &Refresh, &Copy, &Input, &Help, &End};
  for (int i = 0; i < 6; ++i) {
    const ToolButtonInfo& info = kToolButtons[i];
    auto* button = Make<QToolButton>(ToolBar1, info.name, {47 * i, 0, 47, 52});
    button->setText(tr(info.caption));
    button->setToolTip(tr(info.tooltip));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The caption in the windows' Song face in pure black: the style's
    // default face and grey would look like a disabled button on silver.
    button->setFont(SongFont(12));
    SetTextColor(button, Qt::black);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize({32, 32});
    // Each icon pairs a normal picture and a hover picture, both named by the button's index.
    button->setIcon(tavro::ui::PictureIcon(QStringLiteral("toolbar%1").arg(i),
                                           QStringLiteral("toolbar%1_hot").arg(i)));
    *buttons[i] = button;
  }
  connect(Begin, &QToolButton::clicked, this, &TForm1::BeginClick);
  connect(Refresh, &QToolButton::clicked, this, &TForm1::RefreshClick);
  connect(Copy, &QToolButton::clicked, this, &TForm1::CopyClick);
  connect(Input, &QToolButton::clicked, this, &TForm1::InputClick);
  connect(Help, &QToolButton::clicked, this, &TForm1::HelpClick);
  connect(End, &QToolButton::clicked, this, &TForm1::EndClick);

  // Only the email and homepage labels are connected to click handlers; the messenger label has no
  // click action.
  lblOicq = MakeContactLabel(this, "lblOicq", 3, kMessenger, false);
  lblEmail = MakeContactLabel(this, "lblEmail", 18, kEmail, true);
  lblHomepage = MakeContactLabel(this, "lblHomepage", 34, kHomepage, true);
  connect(lblEmail, &ClickLabel::clicked, this, &TForm1::lblEmailClick);
  connect(lblHomepage, &ClickLabel::clicked, this, &TForm1::lblHomepageClick);
}

void TForm1::CreateFields() {
  Bevel1 = Make<Bevel>(this, "Bevel1", {0, 56, 496, 5}, Bevel::TopLine);
  Label1 = MakeLabel(this, "Label1", {0, 62}, tr("输入栏"));
  Edit1 = Make<QLineEdit>(this, "Edit1", {0, 77, 498, 21});
  Edit1->setFont(SongFont(13));
  // The field's own length limit is lifted, and the Cp936Validator attached next does the
  // checking.
  Edit1->setMaxLength(std::numeric_limits<int>::max());
  inputValidator_ = new tavro::ui::Cp936Validator(100, Edit1);
  inputValidator_->AttachTo(Edit1);
  connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
  // A keystroke the validator refuses puts its reason in the status bar, so the refusal is not
  // silent.
  connect(Edit1, &QLineEdit::inputRejected, this,
          [this] { SetStatus(inputValidator_->LastRefusal()); });

  Label2 = MakeLabel(this, "Label2", {0, 107}, tr("输出栏"));
  ImageEquals = Make<QLabel>(this, "ImageEquals", {190, 112, 27, 17});
  ImageEquals->setPixmap(QPixmap::fromImage(tavro::ConnectorSprite()));
  ImageEquals->hide();
  Edit2 = Make<QLineEdit>(this, "Edit2", {0, 123, 498, 21});
  Edit2->setFont(SongFont(13));
  Edit2->setMaxLength(std::numeric_limits<int>::max());

  Label3 = MakeLabel(this, "Label3", {0, 152}, tr("格式栏"));
  // The strip is a PaintBox whose image the drawing code writes and the copy command reads back.
  PaintBox1 = Make<PaintBox>(this, "PaintBox1", {0, 170, 498, 35});
  PaintBox1->setFont(tavro::ui::StripFont(13));
  // Glyphs in pure black: the copy command takes exactly the black pixels as
  // ink, so a theme's softer window-text colour must not reach the strip.
  QPalette stripPalette = PaintBox1->palette();
  stripPalette.setColor(QPalette::WindowText, Qt::black);
  PaintBox1->setPalette(stripPalette);
  // Drops are allowed so a history entry dragged onto the strip can be balanced; the event filter
  // decides which drags are accepted.
  PaintBox1->setAcceptDrops(true);
  // Painting redraws only while the strip is idle, and a click opens the connector dialog as N7
  // does.
  PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
  PaintBox1->OnClick = [this] { N7Click(); };

  // The welcome picture covers the same spot as the strip and is raised above it. It hides once
  // Edit1 has text, and its size follows the image when that loads.
  ImageWelcome = Make<QLabel>(this, "ImageWelcome", {0, 170, 148, 31});
  const QPixmap welcome = tavro::ui::Picture(QStringLiteral("welcome"));
  if (!welcome.isNull()) {
    ImageWelcome->setPixmap(welcome);
    ImageWelcome->resize(welcome.deviceIndependentSize().toSize());
  }
  ImageWelcome->raise();

  // The window filters these controls' events itself to handle Enter, Undo, the menu key and drag
  // and drop.
  for (QWidget* target : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
                          static_cast<QWidget*>(PaintBox1)})
    target->installEventFilter(this);
}

void TForm1::CreateHistoryPane() {
  Bevel2 = Make<Bevel>(this, "Bevel2", {0, 218, 498, 5}, Bevel::TopLine);
  Label4 = MakeLabel(this, "Label4", {0, 223}, tr("历史栏"));
  ListBox1 = Make<QListWidget>(this, "ListBox1", {0, 239, 498, 44});
  ListBox1->setFont(SongFont(13));
  // The row height is the font's line height, at least 13 pixels. It drives the delegate, the
  // pane's minimum height and the whole-row sizing.
  listRowHeight_ = std::max(13, QFontMetrics(ListBox1->font()).height());
  // Starts at the minimum height: the frame plus three rows.
  ListBox1->resize(ListBox1->width(), MinimumListHeight());
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setUniformItemSizes(true);
  // A long entry is read in its tooltip; a scroll bar would cover the second
  // row of the small pane.
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBox1->setItemDelegate(new FixedRowDelegate(listRowHeight_, ListBox1));
  // Drag only: entries are copied out onto the fields or the strip, never dropped back into the
  // list.
  ListBox1->setDragEnabled(true);
  ListBox1->setDragDropMode(QAbstractItemView::DragOnly);
  ListBox1->setDefaultDropAction(Qt::CopyAction);
  ListBox1->installEventFilter(this);
  ListBox1->viewport()->installEventFilter(this);
  // The pane starts hidden, and a double-click on the status bar shows it.
  for (QWidget* control : {static_cast<QWidget*>(Bevel2), static_cast<QWidget*>(Label4),
                           static_cast<QWidget*>(ListBox1)})
    control->hide();

  StatusBar1 = new StatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFont(SongFont(13));
  SetTextColor(StatusBar1, Qt::blue);
  StatusBar1->SetSimpleText(tr("欢迎使用Velquin！"));
  StatusBar1->SetBaseToolTip(tr("双击可打开/隐藏历史栏"));
  // Placed at the bottom here; resizeEvent keeps it there afterwards.
  StatusBar1->setGeometry(0, height() - 19, width(), 19);
  connect(StatusBar1, &StatusBar::doubleClicked, this, &TForm1::StatusBar1DblClick);
}

void TForm1::CreateMenus() {
  auto makeAction = [](QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  N1 = makeAction(PopupMenu1, "N1", tr("删  除"));
  N2 = makeAction(PopupMenu1, "N2", tr("配  平"));
  N3 = makeAction(PopupMenu1, "N3", tr("清  空"));
  connect(N1, &QAction::triggered, this, &TForm1::N1Click);
  connect(N2, &QAction::triggered, this, &TForm1::N2Click);
  connect(N3, &QAction::triggered, this, &TForm1::N3Click);

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  N7 = makeAction(PopupMenu2, "N7", tr("设置连接符号"));
  N4 = makeAction(PopupMenu2, "N4", tr("设置文字颜色"));
  N5 = makeAction(PopupMenu2, "N5", tr("设置背景颜色"));
  N6 = makeAction(PopupMenu2, "N6", tr("复制到剪贴板"));
  connect(N7, &QAction::triggered, this, &TForm1::N7Click);
  connect(N4, &QAction::triggered, this, &TForm1::N4Click);
  connect(N5, &QAction::triggered, this, &TForm1::N5Click);
  connect(N6, &QAction::triggered, this, &TForm1::CopyClick);
  PopupMenu2->addSeparator();
  FineTypesetting = makeAction(PopupMenu2, "FineTypesetting", tr("精细排版"));
  FineTypesetting->setCheckable(true);
  // The stored choice reaches the strip before the action is checked and before toggled is
  // connected, so restoring it neither stores it again nor redraws.
  Strip.SetFineTypesetting(tavro::ui::StoredChoice(kFineTypesettingKey, false));
  FineTypesetting->setChecked(Strip.FineTypesetting());
  connect(FineTypesetting, &QAction::toggled, this, &TForm1::FineTypesettingClick);

  // The completion actions are shared by the strip menu and Edit2's menu, and SetFailureShown
  // enables them only after a failed balance.
  AcidComplete = new QAction(tr("酸性补全"), this);
  AcidComplete->setObjectName(QStringLiteral("AcidComplete"));
  BaseComplete = new QAction(tr("碱性补全"), this);
  BaseComplete->setObjectName(QStringLiteral("BaseComplete"));
  NeutralComplete = new QAction(tr("中性补全"), this);
  NeutralComplete->setObjectName(QStringLiteral("NeutralComplete"));
  connect(AcidComplete, &QAction::triggered, this,
          [this] { CompleteClick(tavro::Medium::kAcidic); });
  connect(BaseComplete, &QAction::triggered, this,
          [this] { CompleteClick(tavro::Medium::kAlkaline); });
  connect(NeutralComplete, &QAction::triggered, this,
          [this] { CompleteClick(tavro::Medium::kNeutral); });
  PopupMenu2->addSeparator();
  PopupMenu2->addActions({AcidComplete, BaseComplete, NeutralComplete});
  CreateLanguageMenu();
  Edit2->setContextMenuPolicy(Qt::CustomContextMenu);
  // A fresh standard menu is built for each request and deleted on close; the shared actions
  // survive because the window owns them.
  connect(Edit2, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
    QMenu* menu = Edit2Menu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(Edit2->mapToGlobal(at));
  });

  using tavro::ui::CopyForm;
  PopupMenu2->addSeparator();
  CopyAsMenu = PopupMenu2->addMenu(tr("复制为"));
  CopyAsMenu->setObjectName(QStringLiteral("CopyAsMenu"));
  // Each entry ties a member to its object name and copy form, and captions[] must follow the same
  // order.
  const std::pair<QAction**, std::pair<const char*, CopyForm>> forms[] = {
      {&CopyAsText, {"CopyAsText", CopyForm::kText}},
      {&CopyAsLatex, {"CopyAsLatex", CopyForm::kLatex}},
      {&CopyAsHtml, {"CopyAsHtml", CopyForm::kHtml}},
      {&CopyAsSvg, {"CopyAsSvg", CopyForm::kSvg}},
      {&CopyAsPicture2, {"CopyAsPicture2", CopyForm::kPicture2}},
      {&CopyAsPicture3, {"CopyAsPicture3", CopyForm::kPicture3}},
      {&CopyAsPicture4, {"CopyAsPicture4", CopyForm::kPicture4}},
  };
  const QString captions[] = {tr("文本"),         QStringLiteral("LaTeX"), QStringLiteral("HTML"),
                              tr("矢量图 (SVG)"), tr("高清图片 (2×)"),     tr("高清图片 (3×)"),
                              tr("高清图片 (4×)")};
  for (std::size_t i = 0; i < std::size(forms); ++i) {
    const auto& [member, form] = forms[i];
    *member = makeAction(CopyAsMenu, form.first, captions[i]);
    // The form is captured by value, so each action copies in its own form.
    connect(*member, &QAction::triggered, this, [this, f = form.second] { CopyAsClick(f); });
  }
  SaveAsPicture = makeAction(PopupMenu2, "SaveAsPicture", tr("另存为图片…"));
  connect(SaveAsPicture, &QAction::triggered, this, &TForm1::SaveAsPictureClick);
  PopupMenu2->addSeparator();
  Electrons = makeAction(PopupMenu2, "Electrons", tr("电子转移…"));
  // Ctrl+T works anywhere in the window because the action is also added to the window, not only
  // to the menu.
  Electrons->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  Electrons->setShortcutContext(Qt::WindowShortcut);
  addAction(Electrons);
  connect(Electrons, &QAction::triggered, this, &TForm1::ElectronsClick);
  // Enabling is checked again each time the menu opens, because the strip's content changes
  // without telling the menu.
  connect(PopupMenu2, &QMenu::aboutToShow, this, &TForm1::PopupMenu2Popup);

  // For a scroll area such as the list, the requested point is in viewport coordinates, so it is
  // mapped from the viewport. Each connection belongs to its menu.
  auto attach = [](QWidget* control, QMenu* menu) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](QPoint at) {
                       QWidget* origin = control;
                       if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
                         origin = area->viewport();
                       menu->popup(origin->mapToGlobal(at));
                     });
  };
  attach(ListBox1, PopupMenu1);
  attach(PaintBox1, PopupMenu2);
  attach(Label3, PopupMenu2);

  ColorDialog1 = new QColorDialog(this);
  ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
  // Always the Qt colour dialog rather than the platform one; ChooseColor runs it modally.
  ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
}

void TForm1::CreateKeys() {
  using Handler = void (TForm1::*)();
  // Each row gives the button whose tooltip names the key, its key sequences and its handler.
  // QuitKeys may give several sequences, and the first names the key in the tooltip.
  const std::tuple<QToolButton*, QList<QKeySequence>, Handler> keys[] = {
      {Help, {QKeySequence(Qt::Key_F1)}, &TForm1::HelpClick},
      {End, tavro::ui::QuitKeys(), &TForm1::EndClick},
      {Copy, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, &TForm1::CopyClick},
      {Input, {QKeySequence(Qt::CTRL | Qt::Key_L)}, &TForm1::InputClick},
  };
  for (const auto& [button, sequences, handler] : keys) {
    for (const QKeySequence& sequence : sequences) {
      // One window-scoped shortcut is made for each sequence; the window owns them.
      auto* shortcut = new QShortcut(sequence, this);
      connect(shortcut, &QShortcut::activated, this, handler);
    }
    AddKeyToToolTip(button, sequences.front().toString(QKeySequence::PortableText));
  }
  // Enter is handled in the event filter rather than by a shortcut, so here it only names the key
  // in the tooltip.
  AddKeyToToolTip(Begin, tr("回车"));
  // Typing in Edit2 disables the completion actions; setText from code does not emit textEdited,
  // so filling Edit2 after a failure leaves them enabled.
  connect(Edit2, &QLineEdit::textEdited, this, [this] { SetFailureShown(false); });
}

void TForm1::ConnectHints() {
  using Handler = void (TForm1::*)();
  // Edit1, Edit2 and PaintBox1 share their labels' hints.
  const std::pair<QWidget*, Handler> table[] = {
      {Begin, &TForm1::BeginMouseMove},
      {Refresh, &TForm1::RefreshMouseMove},
      {Copy, &TForm1::CopyMouseMove},
      {Input, &TForm1::InputMouseMove},
      {Help, &TForm1::HelpMouseMove},
      {End, &TForm1::EndMouseMove},
      {lblEmail, &TForm1::lblEmailMouseMove},
      {lblOicq, &TForm1::lblOicqMouseMove},
      {lblHomepage, &TForm1::lblHomepageMouseMove},
      {Label1, &TForm1::Label1MouseMove},
      {Edit1, &TForm1::Label1MouseMove},
      {Label2, &TForm1::Label2MouseMove},
      {Edit2, &TForm1::Label2MouseMove},
      {Label3, &TForm1::Label3MouseMove},
      {PaintBox1, &TForm1::Label3MouseMove},
      {Label4, &TForm1::Label4MouseMove},
      {ListBox1, &TForm1::ListBox1MouseMove},
      {StatusBar1, &TForm1::StatusBar1MouseMove},
  };
  for (const auto& [control, handler] : table)
    hints_->Add(control, [this, h = handler] { (this->*h)(); });
  // A hint replaces the diagnosis of a failed balance only while the pointer
  // rests on its control.
  hints_->SetLeaveHandler([this] {
    // With no diagnosis nothing is restored, and the last hint stays in the bar.
    if (!diagnosis_.isEmpty()) SetStatus(diagnosis_);
  });
}

// Converts to code page 936, losing what it cannot hold, so normalizing sees only text that page
// can hold.
std::string TForm1::InputText() const { return tavro::ui::ToCp936Lossy(Edit1->text()); }

std::string TForm1::NormalizeEquation(std::string_view input, tavro::NormalizeMode mode,
                                      std::vector<std::string>* unknown) {
  return Strip.Normalize(input, mode, unknown);
}

void TForm1::SetStatus(const QString& text) { StatusBar1->SetSimpleText(text); }

// diagnosis_ is what leaving a control restores, and diagnosisShown_ is what this method last put
// in the bar. Example: a failed balance shows its diagnosis. A later success passes an empty text,
// which clears the bar only if it still shows that diagnosis, so a hint shown since then is kept.
void TForm1::ShowDiagnosis(const QString& text) {
  diagnosis_ = text;
  if (!text.isEmpty()) {
    SetStatus(text);
  } else if (!diagnosisShown_.isEmpty() && StatusBar1->SimpleText() == diagnosisShown_) {
    // An earlier balance's diagnosis would read as this one's: it goes. A
    // control's hint shown since stays, as hints do.
    SetStatus(QString());
  }
  diagnosisShown_ = text;
}

void TForm1::SetFailureShown(bool shown) {
  for (QAction* action : {AcidComplete, BaseComplete, NeutralComplete}) action->setEnabled(shown);
}

void TForm1::SetClientHeight(int height) { resize(width(), height); }

// Example: a frame width of 1 and 16-pixel rows give 2 + 3×16 = 50 pixels.
int TForm1::MinimumListHeight() const {
  return 2 * ListBox1->frameWidth() + kMinimumListRows * listRowHeight_;
}

// The client height ends below the strip, so the history pane stays out of view.
void TForm1::FormCreate() {
  SetClientHeight(PaintBox1->y() + PaintBox1->height() + StatusBar1->height());
}

// The base class runs first, then the status bar is pinned to the bottom edge before the other
// controls are laid out.
void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  StatusBar1->setGeometry(0, height() - StatusBar1->height(), width(), StatusBar1->height());
  FormResize();
}

// The fields follow the window width. The history pane, only while shown, gets as many whole rows
// as fit above the status bar, or else its minimum with the window grown to fit. Example: 120
// pixels free, a frame of 2 and 16-pixel rows give 2 + (118 / 16) × 16 = 2 + 112 = 114.
void TForm1::FormResize() {
  Edit1->resize(width(), Edit1->height());
  for (QWidget* control : {static_cast<QWidget*>(Edit2), static_cast<QWidget*>(PaintBox1),
                           static_cast<QWidget*>(ListBox1)})
    control->resize(Edit1->width(), control->height());
  // Label4's visibility stands for the whole pane, which StatusBar1DblClick shows and hides as
  // one.
  if (!Label4->isHidden()) {
    const int available = height() - StatusBar1->height() - ListBox1->y();
    if (available >= MinimumListHeight()) {
      // Whole rows only: what is left over stays empty above the status bar.
      const int frame = 2 * ListBox1->frameWidth();
      ListBox1->resize(ListBox1->width(),
                       frame + (available - frame) / listRowHeight_ * listRowHeight_);
    } else {
      ListBox1->resize(ListBox1->width(), MinimumListHeight());
      // Growing the window here causes another resize, which then finds enough room.
      SetClientHeight(ListBox1->y() + ListBox1->height() + StatusBar1->height());
    }
  }
  Bevel1->resize(Edit1->width(), Bevel1->height());
  Bevel2->resize(Edit1->width(), Bevel2->height());
}

void TForm1::StatusBar1DblClick() {
  const bool show = Label4->isHidden();
  Label4->setVisible(show);
  ListBox1->setVisible(show);
  Bevel2->setVisible(show);
  if (show) {
    // Showing the pane grows the window by the pane's current height.
    SetClientHeight(ListBox1->y() + StatusBar1->height() + ListBox1->height());
    // The window manager then keeps the window from becoming smaller than the
    // pane needs, so a refused size never sets FormResize and it at odds.
    setMinimumHeight(ListBox1->y() + MinimumListHeight() + StatusBar1->height());
  } else {
    // The minimum is dropped first, so the window may shrink back to end below the strip.
    setMinimumHeight(0);
    SetClientHeight(PaintBox1->y() + PaintBox1->height() + StatusBar1->height());
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  // A library window whose save failed stays open with its changes, and the
  // program with it.
  if (frmData && frmData->isVisible()) {
    event->ignore();
    return;
  }
  event->accept();
}

// frmData may be null, so it is checked before the library window is closed.
void TForm1::FormClose() {
  if (frmData && frmData->isVisible()) frmData->close();
}

void TForm1::BeginClick() {
  // raw keeps the text as typed, before normalizing, for the history and for undo.
  const QString raw = Edit1->text();
  std::vector<std::string> unknown;
  const std::string normalized =
      NormalizeEquation(InputText(), tavro::NormalizeMode::kBalance, &unknown);
  const QString unknownWords =
      QString::fromStdString(tavro::UnknownWordsMessage(unknown, tavro::ui::WindowLanguage()));
  tavro::BalanceResult result;
  const tavro::BalanceCode code = tavro::BalanceEquation(normalized, result);
  // On failure Edit1 keeps its text, Edit2 shows the message and its tooltip shows the wrapped
  // diagnosis. Unknown-word notes come first, joined to the explanation by a full-width semicolon
  // when both exist.
  if (code != tavro::BalanceCode::kBalanced) {
    const std::string_view message = tavro::BalanceMessage(code, tavro::ui::WindowLanguage());
    Edit2->setText(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    const tavro::ExplanationMessage why =
        tavro::ExplainMessage(tavro::ExplainFailure(normalized, code), tavro::ui::WindowLanguage());
    QString diagnosis = QString::fromStdString(why.StatusText());
    if (!unknownWords.isEmpty())
      diagnosis = diagnosis.isEmpty() ? unknownWords : tr("%1；%2").arg(unknownWords, diagnosis);
    Edit2->setToolTip(tavro::ui::WrappedToolTip(diagnosis));
    ShowDiagnosis(diagnosis);
    SetFailureShown(true);
    return;
  }
  // The typed text enters the history only once, so exact duplicates are skipped.
  bool known = false;
  for (int i = 0; i < ListBox1->count() && !known; ++i) known = ListBox1->item(i)->text() == raw;
  if (!known) ListBox1->addItem(raw);
  const std::optional<tavro::EquationSides> sides = tavro::SplitSides(normalized);
  // The strip remembers the balanced text with an equation built from the split sides, the
  // coefficients and its current connector, before ResetConnector is called.
  Strip.RememberBalance(result.BalancedText,
                        tavro::BalancedEquation(sides->left, sides->right, result.CoefficientText,
                                                Strip.Connector()));
  const QString balanced = tavro::ui::FromCp936(result.BalancedText);
  // Setting Edit1 fires Edit1Change, which clears Edit2 and the diagnosis and redraws the strip,
  // so Edit2 must be filled after it.
  Edit1->setText(balanced);
  Edit2->setText(tavro::ui::FromCp936(result.CoefficientText));
  Strip.ResetConnector();
  // Ctrl+Z brings back the text as typed, group and words included.
  beforeBalance_ = {raw, balanced};
  // A success still reports unknown words, and an empty text clears a diagnosis left from before.
  ShowDiagnosis(unknownWords);
}

// On success the completed text goes into Edit1 and is balanced at once. On failure only advice
// goes to the status bar; diagnosis_ is left as it was.
void TForm1::CompleteClick(tavro::Medium medium) {
  const std::string normalized = NormalizeEquation(InputText(), tavro::NormalizeMode::kBalance);
  tavro::Completion completion;
  const tavro::CompletionCode code = tavro::CompleteEquation(normalized, medium, completion);
  if (code != tavro::CompletionCode::kCompleted) {
    SetStatus(QString::fromStdString(tavro::CompletionAdviceMessage(
        tavro::AdviseCompletion(normalized, medium, code), tavro::ui::WindowLanguage())));
    return;
  }
  Edit1->setText(tavro::ui::FromCp936(completion.text));
  BeginClick();
}

QMenu* TForm1::Edit2Menu() {
  QMenu* menu = Edit2->createStandardContextMenu();
  menu->addSeparator();
  menu->addActions({AcidComplete, BaseComplete, NeutralComplete});
  return menu;
}

// Only a carriage return balances; the event filter maps both Return and Enter to it.
void TForm1::Edit1KeyPress(int key) {
  if (key == '\r') BeginClick();
}

// Any edit drops the last result: the output, its tooltip, the diagnosis and the completion
// actions. An empty input resets shown_, so copy and menu commands see an empty equation, and
// shows the welcome picture instead of drawing.
void TForm1::Edit1Change() {
  Edit2->setText(QString());
  Edit2->setToolTip(QString());
  diagnosis_.clear();
  SetFailureShown(false);
  PaintBox1->setToolTip(QString());
  if (Edit1->text().isEmpty()) {
    shown_ = tavro::Equation();
    ImageWelcome->show();
    return;
  }
  ImageWelcome->hide();
  DrawStrip();
}

// shown_ is read again from Edit1 each time. Draw reports whether the drawing was cut, and a cut
// drawing makes the tooltip carry the whole equation as text.
void TForm1::DrawStrip() {
  shown_ = Strip.Read(InputText());
  PaintBox1->setToolTip(StripTip(Strip.Draw(*PaintBox1, shown_)));
}

// The text line appears only when the drawing was cut, and the masses line only when the equation
// has a connector and both sides can be weighed. With neither, the empty result removes the
// tooltip.
QString TForm1::StripTip(bool cut) const {
  QStringList lines;
  if (cut) lines << QString::fromStdString(tavro::ExportEquation(tavro::TextForm::kText, shown_));
  tavro::EquationMasses masses;
  if (shown_.hasConnector &&
      tavro::WeighTerms(tavro::CoefficientsAndFormulas(shown_.left),
                        tavro::CoefficientsAndFormulas(shown_.right), masses))
    lines << QString::fromStdString(tavro::MassesMessage(masses, tavro::ui::WindowLanguage()));
  return lines.join(QLatin1Char('\n'));
}

void TForm1::CreateLanguageMenu() {
  PopupMenu2->addSeparator();
  // "语言" and "Language" in both languages, so that either can find it.
  LanguageMenu = PopupMenu2->addMenu(tr("语言 (Language)"));
  LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
  auto* group = new QActionGroup(LanguageMenu);
  ChineseLanguage = LanguageMenu->addAction(QStringLiteral("中文"));
  ChineseLanguage->setObjectName(QStringLiteral("ChineseLanguage"));
  EnglishLanguage = LanguageMenu->addAction(QStringLiteral("English"));
  EnglishLanguage->setObjectName(QStringLiteral("EnglishLanguage"));
  for (QAction* item : {ChineseLanguage, EnglishLanguage}) {
    item->setCheckable(true);
    group->addAction(item);
  }
  (tavro::ui::WindowLanguage() == tavro::Language::kEnglish ? EnglishLanguage : ChineseLanguage)
      ->setChecked(true);
  connect(ChineseLanguage, &QAction::triggered, this,
          [this] { LanguageClick(tavro::Language::kChinese); });
  connect(EnglishLanguage, &QAction::triggered, this,
          [this] { LanguageClick(tavro::Language::kEnglish); });
}

// The choice is stored even when it equals the running language, so picking the current one undoes
// an earlier different choice; the notice shows only when it differs.
void TForm1::LanguageClick(tavro::Language language) {
  tavro::ui::StoreText(
      QString::fromLatin1(tavro::ui::kLanguageKey),
      language == tavro::Language::kEnglish ? QStringLiteral("en") : QStringLiteral("zh"));
  if (language == tavro::ui::WindowLanguage()) return;
  // Said in the language chosen, which the windows speak from the next start.
  constexpr tavro::Bilingual kNextStart{"下次启动时窗口改用中文。",
                                        "The windows will speak English from the next start."};
  // The notice's text and title are in the chosen language, not the running one.
  const std::string_view text = kNextStart.In(language);
  tavro::ui::ShowNotice(
      this, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
      language == tavro::Language::kEnglish ? QStringLiteral("Language") : QStringLiteral("语言"));
}

// Stored and applied at once, then the strip is redrawn with the new setting.
void TForm1::FineTypesettingClick(bool on) {
  Strip.SetFineTypesetting(on);
  tavro::ui::StoreChoice(kFineTypesettingKey, on);
  DrawStrip();
}

// A paint while Strip.DrawIdle is false is skipped, leaving the image as last drawn.
void TForm1::PaintBox1Paint() {
  if (!Strip.DrawIdle) return;
  DrawStrip();
}

// Closing the connector dialog redraws the strip so it shows the connector chosen.
void TForm1::EqualDialogHide() { DrawStrip(); }

void TForm1::N7Click() { tavro::ui::ShowInFront(EqualDialog); }

// The width is capped at PenX, the drawing's right edge, and at the image width. MakeCopyPicture
// turns that part into a picture in the copy colours, and a null result copies nothing.
void TForm1::CopyClick() {
  const int width = std::min(PaintBox1->PenX, PaintBox1->Image().width());
  const QImage picture =
      tavro::MakeCopyPicture(PaintBox1->Image(), width, CopyTextColor.rgb(), CopyBackColor.rgb());
  if (picture.isNull()) return;
  QGuiApplication::clipboard()->setImage(picture);
}

// The colours are the copy colours set by N4 and N5, not the strip's on-screen black.
tavro::ui::StripContent TForm1::CurrentStrip() const {
  tavro::ui::StripContent content;
  content.equation = shown_;
  content.textColor = CopyTextColor;
  content.backColor = CopyBackColor;
  return content;
}

// Everything depends on a non-empty input and a non-blank strip. The submenu's actions are
// disabled one by one as well as the submenu itself.
void TForm1::PopupMenu2Popup() {
  const bool shown = !Edit1->text().isEmpty() && !tavro::ui::IsBlank(CurrentStrip());
  CopyAsMenu->menuAction()->setEnabled(shown);
  for (QAction* action : CopyAsMenu->actions()) action->setEnabled(shown);
  SaveAsPicture->setEnabled(shown);
  Electrons->setEnabled(shown);
}

void TForm1::CopyAsClick(tavro::ui::CopyForm form) {
  if (Edit1->text().isEmpty()) return;
  if (auto data = tavro::ui::MakeCopyData(form, CurrentStrip()))
    QGuiApplication::clipboard()->setMimeData(data.release());
}

// Same steps as the redox dialog's save: a blank strip or a cancelled dialog returns early, and
// the folder is remembered before writing.
void TForm1::SaveAsPictureClick() {
  if (Edit1->text().isEmpty()) return;
  const tavro::ui::StripContent content = CurrentStrip();
  if (tavro::ui::IsBlank(content)) return;
  const QString path = tavro::ui::ChooseSaveFile(this, lastPictureFolder_, lastPictureFilter_);
  if (path.isEmpty()) return;
  lastPictureFolder_ = QFileInfo(path).absolutePath();
  const QString written = tavro::ui::SavePictureFile(path, lastPictureFilter_, content);
  if (written.isEmpty()) tavro::ui::ShowRefusal(this, tr("无法保存图片 ") + path, tr("警告"));
}

// The dialog is created on first use, owned by the window and reused after that.
void TForm1::ElectronsClick() {
  if (Edit1->text().isEmpty()) return;
  const tavro::ui::StripContent content = CurrentStrip();
  if (tavro::ui::IsBlank(content)) return;
  if (!frmRedox) frmRedox = new tavro::ui::TfrmRedox(this);
  frmRedox->ShowEquation(content);
  frmRedox->show();
  frmRedox->raise();
  frmRedox->activateWindow();
}

// Starts from the last accepted colour. A cancel returns an invalid QColor, which N4 and N5
// ignore.
QColor TForm1::ChooseColor() {
  ColorDialog1->setCurrentColor(lastChosenColor_);
  if (ColorDialog1->exec() != QDialog::Accepted) return {};
  lastChosenColor_ = ColorDialog1->selectedColor();
  return lastChosenColor_;
}

void TForm1::N4Click() {
  if (const QColor color = ChooseColor(); color.isValid()) CopyTextColor = color;
}

void TForm1::N5Click() {
  if (const QColor color = ChooseColor(); color.isValid()) CopyBackColor = color;
}

// Returns -1 when nothing is selected; single selection means at most one item.
int TForm1::HistoryIndex() const {
  const auto selected = ListBox1->selectedItems();
  return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

void TForm1::N1Click() {
  const int index = HistoryIndex();
  if (index < 0) return;
  // takeItem hands the item over, so it is deleted here.
  delete ListBox1->takeItem(index);
  // The list would select the next entry; a second Delete must not take it.
  ListBox1->selectionModel()->clear();
}

// Setting Edit1 redraws the strip, and then the entry is balanced as if typed.
void TForm1::N2Click() {
  const int index = HistoryIndex();
  if (index < 0) return;
  Edit1->setText(ListBox1->item(index)->text());
  BeginClick();
}

void TForm1::N3Click() { ListBox1->clear(); }

void TForm1::ListBox1KeyDown(int key) {
  if (key == Qt::Key_Delete) N1Click();
  // Enter balances the entry again, as a double-click does.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) N2Click();
}

// A press below the last row counts as row count, past every entry. A press on the row already
// selected changes nothing.
void TForm1::ListBox1MouseDown(QPoint position) {
  int index = ListBox1->indexAt(position).row();
  if (index < 0) index = ListBox1->count();
  if (index == HistoryIndex()) return;
  if (index < ListBox1->count()) {
    ListBox1->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  } else {
    // Below the last entry: no entry is selected, so the menu commands that
    // follow act on nothing rather than on an entry the pointer is not on.
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
  }
}

// The tooltip shows the selected entry, wrapped. It is set on both the list and its viewport
// because the viewport receives the hover.
void TForm1::ListBox1MouseMove() {
  const int index = HistoryIndex();
  const QString tip = index < 0 ? tr("单击右键进行操作。")
                                : tavro::ui::WrappedToolTip(ListBox1->item(index)->text());
  ListBox1->setToolTip(tip);
  ListBox1->viewport()->setToolTip(tip);
  SetStatus(tr("记录已经配平的化学方程式，单击右键可进行操作"));
}

// Accepts a drag only from a QListWidget source.
bool TForm1::PaintBox1DragOver(QObject* source) const {
  return qobject_cast<QListWidget*>(source) != nullptr;
}

// A drop balances the selected history entry, which the press that began the drag selected.
void TForm1::Edit1DragDrop(QObject* source) {
  if (PaintBox1DragOver(source)) N2Click();
}

// The menu key on either field opens the strip menu. In Edit1 Enter balances and still reaches the
// field, while Undo is consumed only when UndoBalance acts. Drags onto the fields or strip are
// always copies and accepted only from a list widget. A press on empty list space is swallowed
// after clearing the selection, and a double-click balances the selected entry in place of the
// default handling.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((watched == Edit1 || watched == Edit2) && tavro::ui::IsContextMenuKey(event)) {
    PopupStripMenu();
    return true;
  }
  if (watched == Edit1 && type == QEvent::KeyPress) {
    auto* press = static_cast<QKeyEvent*>(event);
    const int key = press->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) Edit1KeyPress('\r');
    if (press->matches(QKeySequence::Undo) && UndoBalance()) return true;
  } else if (watched == Edit1 || watched == Edit2 || watched == PaintBox1) {
    if (type == QEvent::DragEnter || type == QEvent::DragMove) {
      auto* drag = static_cast<QDropEvent*>(event);
      drag->setDropAction(Qt::CopyAction);
      drag->setAccepted(PaintBox1DragOver(drag->source()));
      return true;
    }
    if (type == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      Edit1DragDrop(drop->source());
      return true;
    }
  } else if (watched == ListBox1 && type == QEvent::KeyPress) {
    ListBox1KeyDown(static_cast<QKeyEvent*>(event)->key());
  } else if (watched == ListBox1->viewport()) {
    if (type == QEvent::MouseButtonPress) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      ListBox1MouseDown(at);
      // Swallowed so the list's own handling does not change the selection just cleared.
      if (!ListBox1->indexAt(at).isValid()) return true;
    } else if (type == QEvent::MouseButtonDblClick) {
      N2Click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::PopupStripMenu() { PopupMenu2->popup(PaintBox1->mapToGlobal(QPoint(0, 0))); }

// Restores the typed text only right after a balance: Edit1 must still hold the balanced text and
// have no undo of its own, since setText emptied its undo stack. The saved pair is then cleared so
// this works once; otherwise the field's own undo runs.
bool TForm1::UndoBalance() {
  const auto [typed, balanced] = beforeBalance_;
  if (typed.isEmpty() || Edit1->isUndoAvailable() || Edit1->text() != balanced) return false;
  beforeBalance_ = {};
  Edit1->setText(typed);
  return true;
}

void TForm1::EndClick() { close(); }

// The help page path is built from the executable's folder and the window language, and a failed
// open is reported with its reason.
void TForm1::HelpClick() {
  const QString help = tavro::ui::FromPath(tavro::HelpPage(
      tavro::ui::ToPath(tavro::ui::ExecutableFolder()), tavro::ui::WindowLanguage()));
  tavro::ui::ShellOpenFile(help, this, [this, help](tavro::ui::OpenFailure why) {
    ReportNotOpened(tr("帮助文件"), help, why);
  });
}

void TForm1::lblHomepageClick() {
  tavro::ui::ShellOpenUrl(kHomepage, this, [this](tavro::ui::OpenFailure why) {
    ReportNotOpened(tr("主页"), kHomepage, why);
  });
}

void TForm1::lblEmailClick() {
  const QString address = QStringLiteral("mailto:") + kEmail;
  tavro::ui::ShellOpenUrl(address, this, [this, address](tavro::ui::OpenFailure why) {
    ReportNotOpened(tr("邮件链接"), address, why);
  });
}

void TForm1::ReportNotOpened(const QString& what, const QString& target,
                             tavro::ui::OpenFailure why) {
  tavro::ui::ShowRefusal(
      this,
      tr("无法打开%1：\n%2\n\n%3").arg(what, target, tavro::ui::OpenFailureReason(target, why)),
      tr("提醒"));
}

// Clearing Edit1 resets the output, strip and diagnosis through Edit1Change; the history stays.
void TForm1::RefreshClick() { Edit1->setText(QString()); }

// Brings the library window to the front, as N7 does with the connector dialog.
void TForm1::InputClick() { tavro::ui::ShowInFront(frmData); }

// Each hint replaces the status text while the pointer is on its control; leaving brings back the
// diagnosis, if there is one.
void TForm1::BeginMouseMove() { SetStatus(tr("开始配平化学方程式，单击格式栏可设置反应条件")); }
void TForm1::RefreshMouseMove() {
  SetStatus(tr("清空输入栏、输出栏和格式栏，右键单击历史栏可进行操作"));
}
void TForm1::CopyMouseMove() {
  SetStatus(tr("复制格式栏至剪贴板，右键单击格式栏可设置复制的文字和背景颜色"));
}
void TForm1::InputMouseMove() { SetStatus(tr("管理自定义快捷资料库，借此可快速输入复杂分子式")); }
void TForm1::HelpMouseMove() { SetStatus(tr("打开帮助文件")); }
void TForm1::EndMouseMove() { SetStatus(tr("退出Velquin之化学方程式")); }
void TForm1::lblEmailMouseMove() { SetStatus(tr("欢迎您发E-mail给我，我很爱交喜欢编程的朋友")); }
void TForm1::lblOicqMouseMove() { SetStatus(tr("你喜欢在网上谈论编程吗？那就Call我吧")); }
void TForm1::lblHomepageMouseMove() {
  SetStatus(tr("讨论数学与编程的结合点，展示网友们的精彩作品……来看看吧"));
}
void TForm1::Label1MouseMove() { SetStatus(tr("输入待配平的化学方程式")); }
void TForm1::Label2MouseMove() { SetStatus(tr("输出方程式各项的系数")); }
void TForm1::Label3MouseMove() {
  SetStatus(tr("输出格式化的化学方程式，单击右键可设置复制颜色，单击左键可设置反应条件"));
}
void TForm1::Label4MouseMove() { SetStatus(tr("记录已经配平的化学方程式，单击右键可进行操作")); }
void TForm1::StatusBar1MouseMove() { SetStatus(tr("双击可打开/隐藏历史栏")); }

}  // namespace tavro::ui
