/*
 * Builds the connector-choice tool window: two condition fields for the text above and below the
 * connector, four exclusive type buttons and ten word buttons that append a condition word to the
 * current target field. Every edit of a field and every type switch emits ConnectorChanged with
 * the state read back as code page 936 bytes, except while ShowConnector loads a state into the
 * controls. The radio buttons, a mouse press in a field and the word buttons share
 * ConditionTarget, which starts at Edit1. A hide that is not spontaneous (Close, Escape or a call
 * to hide) emits Hidden.
 */
#include "ui/Unit2.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "ui/platform/Application.h"
#include "ui/platform/Controls.h"
#include "ui/platform/Cp936Validator.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/Pictures.h"
#include "ui/platform/TextBoundary.h"

namespace tavro::ui {

TEqualDialog* EqualDialog = nullptr;

namespace {

void MakeBlue(QWidget* widget) { SetTextColor(widget, Qt::blue); }

struct WordButton {
  // The slot in tbEdit and the number in the object name; it is not the button's place in
  // kWordButtons, so place 0 fills tbEdit[1].
  int index;  // tbEdit<index>
  const char* caption;
};

// The word buttons in the order they stand, two rows of five.
constexpr WordButton kWordButtons[] = {
    {1, "△"},    {9, "℃"},    {0, "浓"},   {6, "点燃"}, {2, "高温"},
    {3, "微热"}, {4, "高压"}, {7, "通电"}, {8, "电解"}, {5, "催化剂"},
};

}  // namespace

TEqualDialog::TEqualDialog(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("EqualDialog"));
  setWindowTitle(tr("连接符号选择"));
  setFont(SongFont(12));
  // The size is fixed because every control below is placed at absolute coordinates inside it.
  setFixedSize(288, 193);

  CreateConditionEdits();
  CreateTypeButtons();
  CreateWordButtons();

  BitBtn1 = Make<QPushButton>(this, "BitBtn1", {202, 164, 75, 25}, tr("关闭"));
  BitBtn1->setIcon(tavro::ui::PictureIcon(QStringLiteral("close")));
  // Enter presses the button while it has the focus, as in a dialog.
  BitBtn1->setAutoDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &TEqualDialog::BitBtn1Click);

  setTabOrder(Edit1, Edit2);
  Edit1->setFocus();
  FormCreate();
}

void TEqualDialog::CreateConditionEdits() {
  Edit1 = Make<QLineEdit>(this, "Edit1", {32, 22, 73, 21});
  Bevel1 = Make<Bevel>(this, "Bevel1", {8, 50, 121, 5}, Bevel::RaisedLine);
  Edit2 = Make<QLineEdit>(this, "Edit2", {32, 58, 73, 21});
  for (QLineEdit* edit : {Edit1, Edit2}) {
    edit->setFont(SongFont(13));
    (new tavro::ui::Cp936Validator(-1, edit))->AttachTo(edit);
    // The filter turns a mouse press in either field into a choice of its radio button.
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, &TEqualDialog::Announce);
  }

  RadioButtonUp = Make<QRadioButton>(this, "RadioButtonUp", {7, 102, 30, 17}, tr("上"));
  RadioButtonDown = Make<QRadioButton>(this, "RadioButtonDown", {7, 126, 30, 17}, tr("下"));
  RadioButtonUp->setChecked(true);
  // "Above" and "Below" do not fit the narrow column left of the condition
  // buttons: in English the two choices stand in the free row beside Close.
  if (tavro::ui::WindowLanguage() == tavro::Language::kEnglish) {
    int left = 8;
    for (QRadioButton* choice : {RadioButtonUp, RadioButtonDown}) {
      // Each choice is as wide as it needs and starts 8 pixels after the one before: with an
      // "Above" 50 pixels wide, "Below" starts at 8 + 50 + 8 = 66.
      choice->setGeometry(left, 168, choice->sizeHint().width(), 17);
      left += choice->width() + 8;
    }
  }
  // toggled fires for the button turned off as well, so only the newly checked choice moves the
  // focus and the target. Checking RadioButtonUp above happens before this connection and runs
  // nothing; FormCreate sets the starting target instead.
  connect(RadioButtonUp, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButtonUpClick();
  });
  connect(RadioButtonDown, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButtonDownClick();
  });
}

void TEqualDialog::CreateTypeButtons() {
  Bevel2 = Make<Bevel>(this, "Bevel2", {134, 24, 115, 57}, Bevel::Frame);
  Label1 = Make<QLabel>(this, "Label1", {143, 20, 0, 0}, tr("连接符号类型"));
  ToolBar1 = Make<QWidget>(this, "ToolBar1", {146, 40, 92, 22});
  typeGroup_ = new QButtonGroup(this);
  typeGroup_->setExclusive(true);
  const char* typeNames[] = {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton4"};
  for (int i = 0; i < 4; ++i) {
    auto* button = Make<QToolButton>(ToolBar1, typeNames[i], {23 * i, 0, 23, 22});
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize({16, 16});
    button->setIcon(tavro::ui::PictureIcon(QStringLiteral("connector%1").arg(i),
                                           QStringLiteral("connector%1_hot").arg(i)));
    // The group id is the button's index, which ConnectorType reads back through ConnectorTypeOf
    // and SetConnectorType uses to index typeButtons_.
    typeGroup_->addButton(button, i);
    typeButtons_[i] = button;
  }
  ToolButton1 = typeButtons_[0];
  ToolButton2 = typeButtons_[1];
  ToolButton3 = typeButtons_[2];
  ToolButton4 = typeButtons_[3];
  // Checked before the group is connected, so the default type announces nothing at construction.
  ToolButton3->setChecked(true);
  // A switch toggles two buttons; only the one turned on announces, so each switch emits
  // ConnectorChanged once.
  connect(typeGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) Announce();
  });
}

void TEqualDialog::CreateWordButtons() {
  Bevel3 = Make<Bevel>(this, "Bevel3", {47, 96, 238, 57}, Bevel::Frame);
  Label2 = Make<QLabel>(this, "Label2", {56, 90, 0, 0}, tr("反应条件"));
  for (QLabel* label : {Label1, Label2}) {
    MakeBlue(label);
    label->setAutoFillBackground(true);
    label->adjustSize();
    label->raise();
  }

  ToolBar2 = Make<QWidget>(this, "ToolBar2", {59, 105, 215, 40});
  ToolBar2->setFont(SongFont(12));
  for (int place = 0; place < 10; ++place) {
    const WordButton& word = kWordButtons[place];
    auto* button = new QToolButton(ToolBar2);
    button->setObjectName(QStringLiteral("tbEdit%1").arg(word.index));
    // Five per row, 43 by 20 pixels: place 7 stands in column 2, row 1, at (86, 20).
    button->setGeometry(43 * (place % 5), 20 * (place / 5), 43, 20);
    button->setText(QString::fromUtf8(word.caption));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    MakeBlue(button);
    connect(button, &QToolButton::clicked, this, [this, button] { tbEditClick(button); });
    tbEdit[word.index] = button;
  }
}

tavro::ConnectorType TEqualDialog::ConnectorType() const {
  return tavro::ConnectorTypeOf(typeGroup_->checkedId());
}

tavro::ConnectorState TEqualDialog::State() const {
  tavro::ConnectorState state;
  state.type = ConnectorType();
  state.above = tavro::ui::ToCp936Lossy(Edit1->text());
  state.below = tavro::ui::ToCp936Lossy(Edit2->text());
  return state;
}

void TEqualDialog::ShowConnector(const tavro::ConnectorState& state) {
  // Each setter would otherwise emit through textChanged or idToggled, sending up to three partly
  // loaded states; setting a type that is already checked toggles nothing.
  showing_ = true;
  SetConnectorType(state.type);
  SetConnectorAbove(state.above);
  SetConnectorBelow(state.below);
  showing_ = false;
}

void TEqualDialog::Announce() {
  if (!showing_) emit ConnectorChanged(State());
}

void TEqualDialog::SetConnectorType(tavro::ConnectorType type) {
  // The type's value must be 0 to 3, as it indexes the four buttons directly.
  typeButtons_[static_cast<std::size_t>(type)]->setChecked(true);
}

void TEqualDialog::SetConnectorAbove(const std::string& text) {
  Edit1->setText(tavro::ui::FromCp936(text));
}

void TEqualDialog::SetConnectorBelow(const std::string& text) {
  Edit2->setText(tavro::ui::FromCp936(text));
}

void TEqualDialog::FormCreate() { ConditionTarget = Edit1; }

void TEqualDialog::RadioButtonUpClick() {
  Edit1->setFocus();
  ConditionTarget = Edit1;
}

void TEqualDialog::RadioButtonDownClick() {
  Edit2->setFocus();
  ConditionTarget = Edit2;
}

void TEqualDialog::Edit1Click() { RadioButtonUp->setChecked(true); }

void TEqualDialog::Edit2Click() { RadioButtonDown->setChecked(true); }

void TEqualDialog::tbEditClick(QToolButton* sender) {
  // The word goes at the end of the field's text, wherever its cursor stands, and the field's
  // textChanged then announces the new state.
  ConditionTarget->setText(ConditionTarget->text() + sender->text());
}

void TEqualDialog::BitBtn1Click() { hide(); }

void TEqualDialog::FormHide() { emit Hidden(); }

void TEqualDialog::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Spontaneous hides, such as those the window system sends on minimizing, do not count as
  // closing the dialog.
  if (!event->spontaneous()) FormHide();
}

void TEqualDialog::keyPressEvent(QKeyEvent* event) {
  // Escape with no modifier closes like the Close button, so it also emits Hidden.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    BitBtn1Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TEqualDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == Edit1) Edit1Click();
    if (watched == Edit2) Edit2Click();
  }
  // The base result is returned, so the press still reaches the field and places its cursor.
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavro::ui
