/*
 * Builds the entry dialog's controls at fixed positions and moves entry fields between the dialog
 * and the library core. Open fills or clears the four edits through Edit, which maps each
 * EntryField to its line edit. Fields turns them back into code page 936 bytes and marks any text
 * that code page cannot hold. OK emits Confirmed with the current mode. Keys typed into the edits
 * pass through eventFilter, which applies the field's key filter and swallows a press holding a
 * refused character. Closing re-enables the memo field that find disables and brings the owner
 * back to the front.
 */
#include "ui/Unit4.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "messages/LibraryMessages.h"
#include "ui/EntryFieldValidator.h"
#include "ui/platform/Application.h"
#include "ui/platform/Controls.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/Pictures.h"
#include "ui/platform/TextBoundary.h"

using tavro::EditMode;
using tavro::EntryField;

namespace tavro::ui {

// The one dialog of the program: CreateWindows sets it, and DestroyWindows deletes it and resets
// it to nullptr.
TInputDialog* InputDialog = nullptr;

namespace {

// The four text fields in the order that Open and Fields walk them. The node/data kind is not
// among them and comes from the radio buttons.
constexpr EntryField kFields[] = {EntryField::kName, EntryField::kData, EntryField::kMemo,
                                  EntryField::kWord};

// Each edit sits at x 56, width 121, `top` pixels down. The length limit is raised to the largest
// int so QLineEdit's default limit cuts no text, and the field's validator is attached.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int top, EntryField field) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(56, top, 121, 20);
  edit->setMaxLength(std::numeric_limits<int>::max());
  EntryFieldValidator::Attach(field, edit);
  return edit;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, int left, const QString& text) {
  auto* button = new QRadioButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, 136, 45, 17);
  return button;
}

// Each button's icon is the picture named like the button, such as "btnOK".
QPushButton* MakeButton(QWidget* parent, const char* name, int left, const QString& text) {
  auto* button = new QPushButton(tavro::ui::PictureIcon(QString::fromLatin1(name)), text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, 164, 75, 25);
  return button;
}

}  // namespace

TInputDialog::TInputDialog(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("InputDialog"));
  setFont(tavro::ui::SongFont(12));
  setFixedSize(200, 197);
  move(320, 157);

  using tavro::ui::MakeBlueLabel;
  Label1 = MakeBlueLabel(this, "Label1", {20, 20}, tr("名称"));
  edtName = MakeEdit(this, "edtName", 16, EntryField::kName);
  Label2 = MakeBlueLabel(this, "Label2", {20, 50}, tr("数据"));
  edtData = MakeEdit(this, "edtData", 46, EntryField::kData);
  Label3 = MakeBlueLabel(this, "Label3", {20, 80}, tr("备注"));
  edtMemo = MakeEdit(this, "edtMemo", 76, EntryField::kMemo);
  Label4 = MakeBlueLabel(this, "Label4", {20, 110}, tr("字符"));
  edtWord = MakeEdit(this, "edtWord", 106, EntryField::kWord);
  Label5 = MakeBlueLabel(this, "Label5", {20, 138}, tr("类别"));

  rbNode = MakeRadio(this, "rbNode", 56, tr("结点"));
  rbData = MakeRadio(this, "rbData", 136, tr("数据"));
  rbData->setChecked(true);
  // English names of the kinds are longer than their designed room: each
  // button grows to its text, into the free room to its right.
  if (tavro::ui::WindowLanguage() == tavro::Language::kEnglish) {
    // The max keeps the designed width when the text fits: a designed width of 45 with a hint of
    // 60 gives 60, and a hint of 40 keeps 45.
    for (QRadioButton* kind : {rbNode, rbData})
      kind->resize(std::max(kind->width(), kind->sizeHint().width()), kind->height());
  }
  connect(rbNode, &QRadioButton::clicked, this, &TInputDialog::rbNodeClick);
  connect(rbData, &QRadioButton::clicked, this, &TInputDialog::rbDataClick);

  btnOK = MakeButton(this, "btnOK", 7, tr("确定"));
  btnCancel = MakeButton(this, "btnCancel", 111, tr("取消"));
  connect(btnOK, &QPushButton::clicked, this, &TInputDialog::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TInputDialog::btnCancelClick);

  // Tab goes name, data, the two kinds, OK, Cancel, then memo and word last. Each pair is chained,
  // so eight widgets take seven calls.
  QWidget* order[] = {edtName, edtData, rbNode, rbData, btnOK, btnCancel, edtMemo, edtWord};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  // The dialog filters its own edits, so eventFilter sees their key presses before the edits do.
  for (QLineEdit* edit : {edtName, edtData, edtMemo, edtWord}) edit->installEventFilter(this);
  // Gives the dialog its caption for the starting mode, kNew.
  SetMode(mode_);
}

// kWord falls out of the switch, so every path, even a value outside the four enumerators, returns
// an edit.
QLineEdit* TInputDialog::Edit(EntryField field) const {
  switch (field) {
    case EntryField::kName:
      return edtName;
    case EntryField::kData:
      return edtData;
    case EntryField::kMemo:
      return edtMemo;
    case EntryField::kWord:
      break;
  }
  return edtWord;
}

void TInputDialog::SetMode(EditMode mode) {
  mode_ = mode;
  setWindowTitle(QString::fromStdString(
      std::string(tavro::EditModeCaption(mode, tavro::ui::WindowLanguage()))));
}

// Find leaves the last texts in place. New and add clear all four but leave the kind button, and
// which data fields are enabled, as they were.
void TInputDialog::Open(EditMode mode) {
  SetMode(mode);
  if (mode == EditMode::kFind) {
    SetMemoEnabled(false);
  } else {
    for (EntryField field : kFields) Edit(field)->clear();
  }
  ShowNonBlocking();
}

void TInputDialog::Open(EditMode mode, const tavro::EntryFields& fields) {
  SetMode(mode);
  for (EntryField field : kFields) Edit(field)->setText(tavro::ui::FromCp936(fields[field]));
  (fields.data_kind ? rbData : rbNode)->setChecked(true);
  // Checking a radio button from code does not emit clicked, so the data fields' enabling is set
  // here directly.
  SetDataFieldsEnabled(fields.data_kind);
  ShowNonBlocking();
}

tavro::EntryFields TInputDialog::Fields() const {
  tavro::EntryFields fields;
  for (EntryField field : kFields) {
    const QString text = Edit(field)->text();
    const std::optional<std::string> bytes = tavro::ui::ToCp936(text);
    // A field the code page cannot hold gets its outside_code_page mark and is still stored
    // through the lossy conversion, so the core always receives bytes and sees the mark.
    fields.outside_code_page[static_cast<std::size_t>(field)] = !bytes;
    fields[field] = bytes ? *bytes : tavro::ui::ToCp936Lossy(text);
  }
  // True for a data entry, false when 结点 is checked.
  fields.data_kind = rbData->isChecked();
  return fields;
}

void TInputDialog::ShowNonBlocking() {
  // Kept above the library window, which is itself above the main window.
  if (owner_ && owner_->windowHandle()) {
    // Creates the native window so windowHandle() is not null when the transient parent is set.
    winId();
    windowHandle()->setTransientParent(owner_->windowHandle());
  }
  tavro::ui::ShowInFront(this);
}

// The dialog stays open; whether it closes is up to the receiver of Confirmed.
void TInputDialog::btnOKClick() { emit Confirmed(mode_, Fields()); }

// close() runs closeEvent and with it FormClose.
void TInputDialog::btnCancelClick() { close(); }

void TInputDialog::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TInputDialog::FormClose() {
  // Undoes the disabling done by find, so the next new, add or modify shows the memo field.
  SetMemoEnabled(true);
  // owner_ is a QPointer, so a deleted owner reads as null and is skipped.
  if (owner_ && owner_->isVisible()) tavro::ui::ShowInFront(owner_);
}

void TInputDialog::SetMemoEnabled(bool enabled) {
  edtMemo->setEnabled(enabled);
  Label3->setEnabled(enabled);
}

void TInputDialog::SetDataFieldsEnabled(bool enabled) {
  for (QWidget* control : {static_cast<QWidget*>(edtData), static_cast<QWidget*>(Label2),
                           static_cast<QWidget*>(edtWord), static_cast<QWidget*>(Label4)})
    control->setEnabled(enabled);
}

void TInputDialog::rbNodeClick() { SetDataFieldsEnabled(false); }

void TInputDialog::rbDataClick() { SetDataFieldsEnabled(true); }

void TInputDialog::edtNameKeyPress(QChar& key) {
  // A null key marks a refusal; eventFilter then drops the whole key press.
  if (key == QLatin1Char(' ')) key = QChar();
}

// The data field refuses what the name field refuses: the space.
void TInputDialog::edtDataKeyPress(QChar& key) { edtNameKeyPress(key); }

void TInputDialog::edtMemoKeyPress(QChar& key) {
  if (key == QLatin1Char('"')) key = QChar();
}

void TInputDialog::edtWordKeyPress(QChar& key) {
  if (key == QLatin1Char(' ') || key == QLatin1Char('\\')) key = QChar();
}

void TInputDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      // Escape acts as Cancel and closes the dialog.
      btnCancelClick();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The default button: Enter presses OK unless Cancel has the focus.
      if (focusWidget() == btnCancel)
        btnCancelClick();
      else
        btnOKClick();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

bool TInputDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    void (TInputDialog::*filter)(QChar&) = nullptr;
    if (watched == edtName) filter = &TInputDialog::edtNameKeyPress;
    if (watched == edtData) filter = &TInputDialog::edtDataKeyPress;
    if (watched == edtMemo) filter = &TInputDialog::edtMemoKeyPress;
    if (watched == edtWord) filter = &TInputDialog::edtWordKeyPress;
    // Each character of the press's text is tested. A single refused one drops the whole press, so
    // a press carrying "a b" inserts nothing.
    for (QChar c : typed) {
      QChar key = c;
      if (filter) (this->*filter)(key);
      if (key.isNull()) return true;
    }
  }
  // Other events and accepted presses go on to the edit as usual.
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavro::ui
