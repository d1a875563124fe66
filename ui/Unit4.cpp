#include "ui/Unit4.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QWindow>
#include <optional>

#include "library/FieldCheck.h"
#include "ui/EntryFieldValidator.h"
#include "ui/LibraryModel.h"
#include "ui/Unit3.h"
#include "ui/platform/Controls.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/Pictures.h"
#include "ui/platform/TextBoundary.h"

using tavro::LibraryEntry;
using tavro::MyData;

namespace tavro::ui {

TInputDialog* InputDialog = nullptr;

namespace {

const QString kNew = QStringLiteral("新建");
const QString kAdd = QStringLiteral("添加");
const QString kModify = QStringLiteral("修改");
const QString kFind = QStringLiteral("查找");

// The field's text in code page 936 and, when the library file could not
// hold it, why (a message sentence).
struct FieldText {
  std::string bytes;
  QString fault;
};

FieldText ReadField(tavro::EntryField field, const QLineEdit* edit) {
  FieldText result;
  tavro::TextFault fault = tavro::TextFault::kNotInCodePage;
  if (const std::optional<std::string> bytes = tavro::ui::ToCp936(edit->text())) {
    result.bytes = *bytes;
    fault = tavro::CheckField(field, result.bytes);
  }
  // Empty fields are judged by the command (some may be empty).
  if (fault != tavro::TextFault::kNone && fault != tavro::TextFault::kEmpty)
    result.fault =
        QString::fromStdString(tavro::FieldFaultMessage(field, fault)) + QStringLiteral("！");
  return result;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QPoint place, const QString& text) {
  return tavro::ui::MakeBlueLabel(parent, name, place, text);
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int top, tavro::EntryField field) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(56, top, 121, 20);
  edit->setMaxLength(std::numeric_limits<int>::max());
  EntryFieldValidator::Attach(field, edit);
  return edit;
}

}  // namespace

TInputDialog::TInputDialog(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("InputDialog"));
  setFont(tavro::ui::SongFont(12));
  setFixedSize(200, 197);
  move(320, 157);

  Label1 = MakeLabel(this, "Label1", {20, 20}, QStringLiteral("名称"));
  edtName = MakeEdit(this, "edtName", 16, tavro::EntryField::kName);
  Label2 = MakeLabel(this, "Label2", {20, 50}, QStringLiteral("数据"));
  edtData = MakeEdit(this, "edtData", 46, tavro::EntryField::kData);
  Label3 = MakeLabel(this, "Label3", {20, 80}, QStringLiteral("备注"));
  edtMemo = MakeEdit(this, "edtMemo", 76, tavro::EntryField::kMemo);
  Label4 = MakeLabel(this, "Label4", {20, 110}, QStringLiteral("字符"));
  edtWord = MakeEdit(this, "edtWord", 106, tavro::EntryField::kWord);
  Label5 = MakeLabel(this, "Label5", {20, 138}, QStringLiteral("类别"));

  rbNode = new QRadioButton(QStringLiteral("结点"), this);
  rbNode->setObjectName(QStringLiteral("rbNode"));
  rbNode->setGeometry(56, 136, 45, 17);
  rbData = new QRadioButton(QStringLiteral("数据"), this);
  rbData->setObjectName(QStringLiteral("rbData"));
  rbData->setGeometry(136, 136, 45, 17);
  rbData->setChecked(true);
  connect(rbNode, &QRadioButton::clicked, this, &TInputDialog::rbNodeClick);
  connect(rbData, &QRadioButton::clicked, this, &TInputDialog::rbDataClick);

  btnOK = new QPushButton(tavro::ui::PictureIcon(QStringLiteral("btnOK")), QStringLiteral("确定"),
                          this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(7, 164, 75, 25);
  btnCancel = new QPushButton(tavro::ui::PictureIcon(QStringLiteral("btnCancel")),
                              QStringLiteral("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setGeometry(111, 164, 75, 25);
  connect(btnOK, &QPushButton::clicked, this, &TInputDialog::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TInputDialog::btnCancelClick);

  QWidget* order[] = {edtName, edtData, rbNode, rbData, btnOK, btnCancel, edtMemo, edtWord};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  for (QLineEdit* edit : {edtName, edtData, edtMemo, edtWord}) edit->installEventFilter(this);
}

void TInputDialog::ClearFields() {
  for (QLineEdit* edit : {edtName, edtData, edtMemo, edtWord}) edit->clear();
}

void TInputDialog::ShowNonBlocking() {
  // Kept above the library window, which is itself above the main window.
  if (frmData && frmData->windowHandle()) {
    winId();
    windowHandle()->setTransientParent(frmData->windowHandle());
  }
  tavro::ui::ShowInFront(this);
}

void TInputDialog::Refuse(const QString& text, const QString& title) {
  tavro::ui::ShowRefusal(this, text, title);
}

void TInputDialog::btnOKClick() {
  if (!frmData) return;
  if (windowTitle() == kFind)
    FindClick();
  else
    StoreClick();
}

void TInputDialog::FindClick() {
  int mode = tavro::kFindByName;
  const QLineEdit* field = edtName;
  if (edtName->text().isEmpty()) {
    mode = edtData->text().isEmpty() ? tavro::kFindByWord : tavro::kFindByData;
    field = edtData->text().isEmpty() ? edtWord : edtData;
  }
  if (field->text().isEmpty()) {
    Refuse(QStringLiteral("不能为空！"));
    return;
  }
  const LibraryEntry* start = frmData->Selected();
  if (!start) {
    Refuse(QStringLiteral("请先在资料库中选择一项！"));
    return;
  }
  const std::string text = tavro::ui::ToCp936Lossy(field->text());
  LibraryEntry* found = tavro::FindEntry(
      start, mode, text, rbData->isChecked() ? tavro::EntryKind::Data : tavro::EntryKind::Group);
  edtMemo->setEnabled(true);
  Label3->setEnabled(true);
  if (found)
    frmData->Select(found);
  else
    Refuse(QStringLiteral("不存在！"), QStringLiteral("结果"));
  close();
}

void TInputDialog::StoreClick() {
  const QString mode = windowTitle();
  LibraryModel* model = frmData->Model;
  LibraryEntry* selected = frmData->Selected();
  const bool startOver = !selected && mode == kNew && frmData->Tree.Empty();
  if (!selected && !startOver) {
    Refuse(QStringLiteral("请先在资料库中选择一项！"));
    return;
  }
  if (selected && !selected->Parent() && mode != kNew) {
    Refuse(QStringLiteral("不能修改根结点！"));
    close();
    return;
  }
  const bool dataKind = rbData->isChecked();
  if (dataKind && edtData->text() == QStringLiteral("0")) {
    Refuse(QStringLiteral("数据不能为0！"));
    return;
  }
  if (dataKind && edtData->text().isEmpty()) {
    Refuse(QStringLiteral("数据不能为空！"));
    return;
  }
  if (edtName->text().isEmpty()) {
    Refuse(QStringLiteral("名称不能为空！"));
    return;
  }
  const FieldText name = ReadField(tavro::EntryField::kName, edtName);
  const FieldText data = ReadField(tavro::EntryField::kData, edtData);
  const FieldText memo = ReadField(tavro::EntryField::kMemo, edtMemo);
  const FieldText word = ReadField(tavro::EntryField::kWord, edtWord);
  for (const FieldText* field :
       {&name, dataKind ? &data : nullptr, &memo, dataKind ? &word : nullptr}) {
    if (field && !field->fault.isEmpty()) {
      Refuse(field->fault);
      return;
    }
  }
  if (dataKind && !word.bytes.empty()) {
    const LibraryEntry* found = tavro::FindEntry(frmData->Tree.First(), tavro::kFindByWord,
                                                 word.bytes, tavro::EntryKind::Data);
    if (found && !(mode == kModify && found == selected)) {
      Refuse(QStringLiteral("此快捷字符已存在！"));
      return;
    }
  }
  MyData record{dataKind ? data.bytes : std::string("0"), memo.bytes,
                dataKind ? word.bytes : std::string()};

  const QString toNode = QStringLiteral("将数据改为结点，将失去其数据，继续吗？");
  LibraryEntry* result = selected;
  if (mode == kNew) {
    if (selected && selected->IsData()) {
      if (!tavro::ui::AskYesNo(this, toNode, QStringLiteral("警告"))) return;
      MyData node = selected->Record();
      node.Data.assign(1, '0');
      model->SetRecord(selected, std::move(node));
      model->SetPictures(selected, tavro::kFolderPicture);
    }
    result = model->AddChild(selected, name.bytes, std::move(record));
    if (selected)
      frmData->TreeView1->expand(model->IndexOf(selected));
    else
      frmData->Select(result);
  } else if (mode == kAdd) {
    result = model->AddSibling(selected, name.bytes, std::move(record));
  } else {
    if (selected->IsGroup() && dataKind) {
      if (!tavro::ui::AskYesNo(this, QStringLiteral("将结点改为数据，将其删除所有子结点，继续吗？"),
                               QStringLiteral("警告")))
        return;
      model->DeleteChildren(selected);
      model->SetPictures(selected, tavro::kBookPicture);
    } else if (selected->IsData() && !dataKind) {
      if (!tavro::ui::AskYesNo(this, toNode, QStringLiteral("警告"))) return;
      model->SetPictures(selected, tavro::kFolderPicture);
    }
    model->SetRecord(selected, std::move(record));
    model->SetName(selected, name.bytes);
    frmData->TreeView1Change();
  }
  model->SetPictures(result, tavro::PictureFor(result->Record()));
  frmData->Modified = 1;
  close();
}

void TInputDialog::btnCancelClick() { close(); }

void TInputDialog::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TInputDialog::FormClose() {
  edtMemo->setEnabled(true);
  Label3->setEnabled(true);
  if (frmData && frmData->isVisible()) tavro::ui::ShowInFront(frmData);
}

void TInputDialog::rbNodeClick() {
  for (QWidget* control : {static_cast<QWidget*>(edtData), static_cast<QWidget*>(Label2),
                           static_cast<QWidget*>(edtWord), static_cast<QWidget*>(Label4)})
    control->setEnabled(false);
}

void TInputDialog::rbDataClick() {
  for (QWidget* control : {static_cast<QWidget*>(edtData), static_cast<QWidget*>(Label2),
                           static_cast<QWidget*>(edtWord), static_cast<QWidget*>(Label4)})
    control->setEnabled(true);
}

void TInputDialog::edtNameKeyPress(QChar& key) {
  if (key == QLatin1Char(' ')) key = QChar();
}

void TInputDialog::edtDataKeyPress(QChar& key) {
  if (key == QLatin1Char(' ')) key = QChar();
}

void TInputDialog::edtMemoKeyPress(QChar& key) {
  if (key == QLatin1Char('"')) key = QChar();
}

void TInputDialog::edtWordKeyPress(QChar& key) {
  if (key == QLatin1Char(' ') || key == QLatin1Char('\\')) key = QChar();
}

void TInputDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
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
    for (QChar c : typed) {
      QChar key = c;
      if (filter) (this->*filter)(key);
      if (key.isNull()) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavro::ui
