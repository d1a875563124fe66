#include "ui/Unit3.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCollator>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include "library/FieldCheck.h"
#include "library/LibraryLocation.h"
#include "messages/LibraryMessages.h"
#include "notation/Normalize.h"
#include "text/Cp936.h"
#include "ui/EntryFieldValidator.h"
#include "ui/FormatStrip.h"
#include "ui/LibraryModel.h"
#include "ui/Unit4.h"
#include "ui/platform/Application.h"
#include "ui/platform/Controls.h"
#include "ui/platform/Cp936Validator.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/HintFilter.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/PaintBox.h"
#include "ui/platform/Pictures.h"
#include "ui/platform/Shell.h"
#include "ui/platform/TextBoundary.h"

using tavro::EditMode;
using tavro::LibraryEntry;
using tavro::MyData;

namespace tavro::ui {

TfrmData* frmData = nullptr;

namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);

QPalette BlackText(QPalette palette) {
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::black);
  return palette;
}

tavro::LibraryFile DefaultLibraryFile() {
  return tavro::LibraryFile(tavro::LocateLibrary(tavro::ui::ToPath(tavro::ui::ExecutableFolder())));
}

// The in-place editor of names refuses, as typed or pasted, what a name in
// the library file cannot hold; the model refuses the rest on commit.
class NameDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
      EntryFieldValidator::Attach(tavro::EntryField::kName, edit);
    return editor;
  }
};

struct ButtonInfo {
  const char* name;
  const char* tooltip;
};

constexpr ButtonInfo kButtons[] = {
    {"imgNew", QT_TRANSLATE_NOOP("tavro::ui::TfrmData", "新建")},
    {"imgInsert", QT_TRANSLATE_NOOP("tavro::ui::TfrmData", "插入")},
    {"imgModify", QT_TRANSLATE_NOOP("tavro::ui::TfrmData", "修改")},
    {"imgDelete", QT_TRANSLATE_NOOP("tavro::ui::TfrmData", "删除")},
    {"imgFind", QT_TRANSLATE_NOOP("tavro::ui::TfrmData", "查找")},
    {"imgSort", QT_TRANSLATE_NOOP("tavro::ui::TfrmData", "排序")},
    {"imgGo", QT_TRANSLATE_NOOP("tavro::ui::TfrmData", "退出")},
};

// Names in the order of the user's language: names that begin with a
// single-byte character (Latin letters, digits, signs) before Chinese ones,
// each part by the collation of zh_CN, case-sensitive, compared as shown
// (UTF-16), never as raw bytes.
bool NameLess(const QCollator& collator, const std::string& a, const std::string& b) {
  const bool a_chinese = tavro::DoubleByteAt(a, 0);
  const bool b_chinese = tavro::DoubleByteAt(b, 0);
  if (a_chinese != b_chinese) return b_chinese;
  return collator.compare(FromCp936(a), FromCp936(b)) < 0;
}

}  // namespace

TfrmData::TfrmData(QWidget* parent, std::filesystem::path libraryPath)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      file_(libraryPath),
      words_(Tree),
      hints_(new tavro::ui::HintFilter(this)) {
  if (libraryPath.empty()) file_ = DefaultLibraryFile();
  setObjectName(QStringLiteral("frmData"));
  setWindowTitle(tr("快捷资料库"));
  setFont(SongFont(12));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kSilver);
  palette.setColor(QPalette::WindowText, Qt::blue);
  setPalette(palette);
  setAutoFillBackground(true);
  setMouseTracking(true);
  resize(386, 379);
  move(245, 91);

  CreateControls();
  CreateButtons();
  CreateMenu();
  ConnectHints();
  // Pointer movement goes to the control under the pointer only, so the
  // window's own handler (its status hint) sees its background alone.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    child->setAttribute(Qt::WA_NoMousePropagation);

  FormCreate();
}

TfrmData::~TfrmData() = default;

void TfrmData::CreateControls() {
  auto label = [this](const char* name, QPoint place, const QString& text) {
    auto* made = new QLabel(text, this);
    made->setObjectName(QString::fromLatin1(name));
    made->move(place);
    made->adjustSize();
    return made;
  };
  Label2 = label("Label2", {5, 8}, tr("详细资料"));
  CreateTree();
  Label3 = label("Label3", {2, 256}, tr("备注"));
  CreateMemo();
  Label1 = label("Label1", {2, 306}, tr("预览框"));
  CreatePreview();
  StatusBar1 = new tavro::ui::StatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setGeometry(0, 360, 386, 19);
}

void TfrmData::CreateTree() {
  Model = new LibraryModel(Tree, this);
  TreeView1 = new QTreeView(this);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setGeometry(1, 24, 296, 225);
  TreeView1->setModel(Model);
  TreeView1->setItemDelegate(new NameDelegate(TreeView1));
  TreeView1->setHeaderHidden(true);
  TreeView1->setIndentation(19);
  // Every row is one line of text beside a 16-pixel picture: with one height
  // for all, the view never measures rows to lay out or scroll a large tree.
  TreeView1->setUniformRowHeights(true);
  TreeView1->setIconSize({16, 16});
  TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
  TreeView1->setEditTriggers(QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed);
  TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
  TreeView1->setAcceptDrops(true);
  TreeView1->setToolTip(QStringLiteral("Start with Orvel"));
  // The names are written in the window's blue.
  QPalette names = TreeView1->palette();
  names.setColor(QPalette::Text, Qt::blue);
  TreeView1->setPalette(names);
  TreeView1->header()->setStretchLastSection(false);
  TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The name column is as wide as the names in view: measured over the rows
  // shown, again whenever the view scrolls, so that rows reached far down (by
  // a find, say) are never cut to "…" by a width measured elsewhere.
  TreeView1->header()->setResizeContentsPrecision(0);
  connect(TreeView1->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { TreeView1->header()->resizeSections(QHeaderView::ResizeToContents); });
  TreeView1->installEventFilter(this);
  TreeView1->viewport()->installEventFilter(this);
  connect(TreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { TreeView1Change(); });
  // Every command acts on the current entry, so it stays shown as selected:
  // the view would clear the selection on a click beside the entries.
  connect(TreeView1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    QItemSelectionModel* selection = TreeView1->selectionModel();
    if (selection->hasSelection() || !TreeView1->currentIndex().isValid()) return;
    selection->select(TreeView1->currentIndex(), QItemSelectionModel::ClearAndSelect);
  });
  connect(TreeView1, &QTreeView::customContextMenuRequested, this,
          [this](QPoint at) { PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(at)); });
  connect(Model, &LibraryModel::renamed, this, [this] { TreeView1Edited(); });
  Model->BeforeChange = [this] { return MayChange(); };
  // Shown after the editor has closed: a modal box inside the editor's
  // commit would take its focus and commit it again.
  connect(
      Model, &LibraryModel::renameRefused, this,
      [this](const QModelIndex&, const QString& reason) { Warn(reason); }, Qt::QueuedConnection);
}

void TfrmData::CreateMemo() {
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(2, 276, 295, 22);
  Edit1->setFont(SongFont(14));
  Edit1->setPalette(BlackText(Edit1->palette()));
  Edit1->setMaxLength(std::numeric_limits<int>::max());
  auto* memoValidator = new tavro::ui::Cp936Validator(-1, Edit1);
  memoValidator->AttachTo(Edit1);
  connect(Edit1, &QLineEdit::inputRejected, this, [this, memoValidator] {
    QToolTip::showText(Edit1->mapToGlobal(QPoint(0, Edit1->height())), memoValidator->LastRefusal(),
                       Edit1);
  });
  Edit1->installEventFilter(this);
}

void TfrmData::CreatePreview() {
  PaintBox1 = new PaintBox(this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->setGeometry(2, 320, 295, 35);
  PaintBox1->setFont(tavro::ui::StripFont(12));
  PaintBox1->setPalette(BlackText(PaintBox1->palette()));
  PaintBox1->setColor(kSilver);
  PaintBox1->OnPaint = [this] { PaintBox1Paint(); };

  ImageStart = new QLabel(this);
  ImageStart->setObjectName(QStringLiteral("ImageStart"));
  ImageStart->setGeometry(2, 320, 268, 35);
  ImageStart->setPixmap(tavro::ui::Picture(QStringLiteral("ImageStart")));
  ImageStart->raise();
}

void TfrmData::CreateButtons() {
  ClickLabel** pairs[][2] = {
      {&imgNew0, &imgNew},       {&imgInsert0, &imgInsert}, {&imgModify0, &imgModify},
      {&imgDelete0, &imgDelete}, {&imgFind0, &imgFind},     {&imgSort0, &imgSort},
      {&imgGo0, &imgGo},
  };
  for (int i = 0; i < 7; ++i) {
    const QString name = QString::fromLatin1(kButtons[i].name);
    for (int hover = 0; hover < 2; ++hover) {
      const QString objectName = hover ? name : name + QLatin1Char('0');
      auto* picture = new ClickLabel(this);
      picture->setObjectName(objectName);
      picture->setGeometry(328, 8 + 50 * i, 38, 38);
      picture->setPixmap(tavro::ui::Picture(objectName));
      if (hover) {
        picture->setToolTip(tr(kButtons[i].tooltip));
        picture->hide();
      }
      *pairs[i][hover] = picture;
    }
  }
  imgGo0->hide();
  imgGo->show();
  connect(imgNew, &ClickLabel::clicked, this, &TfrmData::imgNewClick);
  connect(imgInsert, &ClickLabel::clicked, this, &TfrmData::imgInsertClick);
  connect(imgModify, &ClickLabel::clicked, this, &TfrmData::imgModifyClick);
  connect(imgDelete, &ClickLabel::clicked, this, &TfrmData::imgDeleteClick);
  connect(imgFind, &ClickLabel::clicked, this, &TfrmData::imgFindClick);
  connect(imgSort, &ClickLabel::clicked, this, &TfrmData::imgSortClick);
  connect(imgGo, &ClickLabel::clicked, this, &TfrmData::imgGoClick);
}

void TfrmData::CreateMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  struct Item {
    QAction** action;
    const char* name;
    const char* caption;
    QKeyCombination shortcut;
    void (TfrmData::*handler)();
  };
  const Item items[] = {
      {&N8, "N8", QT_TR_NOOP("上移"), Qt::CTRL | Qt::Key_U, &TfrmData::N8Click},
      {&N9, "N9", QT_TR_NOOP("下移"), Qt::CTRL | Qt::Key_D, &TfrmData::N9Click},
      {&N1, "N1", QT_TR_NOOP("新建"), Qt::CTRL | Qt::Key_N, &TfrmData::imgNewClick},
      {&N2, "N2", QT_TR_NOOP("插入"), Qt::CTRL | Qt::Key_I, &TfrmData::imgInsertClick},
      {&N3, "N3", QT_TR_NOOP("修改"), Qt::CTRL | Qt::Key_M, &TfrmData::imgModifyClick},
      {&N4, "N4", QT_TR_NOOP("删除"), Qt::CTRL | Qt::Key_E, &TfrmData::imgDeleteClick},
      {&N5, "N5", QT_TR_NOOP("查找"), Qt::CTRL | Qt::Key_F, &TfrmData::imgFindClick},
      {&N6, "N6", QT_TR_NOOP("排序"), Qt::CTRL | Qt::Key_S, &TfrmData::imgSortClick},
      {&N7, "N7", QT_TR_NOOP("退出"), Qt::CTRL | Qt::Key_Q, &TfrmData::imgGoClick},
  };
  for (const Item& item : items) {
    QAction* action = PopupMenu1->addAction(tr(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    action->setShortcut(QKeySequence(item.shortcut));
    // The shortcuts work while the tree has the keyboard focus.
    action->setShortcutContext(Qt::WidgetShortcut);
    TreeView1->addAction(action);
    connect(action, &QAction::triggered, this, item.handler);
    *item.action = action;
  }
}

void TfrmData::ConnectHints() {
  using Handler = void (TfrmData::*)();
  const std::pair<QWidget*, Handler> table[] = {
      {imgNew0, &TfrmData::imgNew0MouseMove},       {imgInsert0, &TfrmData::imgInsert0MouseMove},
      {imgModify0, &TfrmData::imgModify0MouseMove}, {imgDelete0, &TfrmData::imgDelete0MouseMove},
      {imgFind0, &TfrmData::imgFind0MouseMove},     {imgSort0, &TfrmData::imgSort0MouseMove},
      {imgGo0, &TfrmData::imgGo0MouseMove},         {TreeView1, &TfrmData::TreeView1MouseMove},
      {Label2, &TfrmData::TreeView1MouseMove},      {Edit1, &TfrmData::Edit1MouseMove},
      {Label3, &TfrmData::Edit1MouseMove},
  };
  for (const auto& [control, handler] : table)
    hints_->Add(control, [this, h = handler] { (this->*h)(); });
}

bool TfrmData::Renaming() const {
  return TreeView1->indexWidget(TreeView1->currentIndex()) != nullptr;
}

LibraryEntry* TfrmData::Selected() const { return Model->EntryAt(TreeView1->currentIndex()); }

void TfrmData::Select(const LibraryEntry* entry) {
  const QModelIndex index = Model->IndexOf(entry);
  if (index == TreeView1->currentIndex()) {
    TreeView1Change();
    return;
  }
  TreeView1->setCurrentIndex(index);
}

void TfrmData::SetStatus(const QString& text) { StatusBar1->SetSimpleText(text); }

void TfrmData::Warn(const QString& text) { tavro::ui::ShowRefusal(this, text, tr("警告")); }

void TfrmData::Report(const std::string& text, const QString& title) {
  const QString message = QString::fromStdString(text);
  if (message == lastReport_) return;
  lastReport_ = message;
  tavro::ui::ShowRefusal(isVisible() ? this : parentWidget(), message, title);
}

void TfrmData::FormCreate() { FormShow(); }

void TfrmData::FormShow() {
  tavro::LoadResult result;
  Model->Reload([&] { result = file_.Load(Tree); });
  Modified = 0;
  if (LibraryEntry* first = Tree.First()) {
    Select(first);
    TreeView1->expand(Model->IndexOf(first));
  } else {
    TreeView1Change();
  }
  // Why the library could not be read is said each time the window opens;
  // the damage of a file that loaded only once in a row.
  if (result.error) {
    lastReport_.clear();
    Report(tavro::LibraryMessage(result.error, tavro::ui::WindowLanguage()), tr("警告"));
  } else if (result.damage.Any()) {
    Report(tavro::DamageMessage(result.path, result.damage, tavro::ui::WindowLanguage()),
           tr("提醒"));
  } else {
    lastReport_.clear();
  }
}

void TfrmData::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TfrmData::closeEvent(QCloseEvent* event) {
  if (!FormClose()) {
    event->ignore();
    return;
  }
  if (InputDialog && InputDialog->isVisible()) InputDialog->close();
  event->accept();
}

void TfrmData::FinishRename() {
  if (QWidget* editor = TreeView1->indexWidget(TreeView1->currentIndex())) {
    emit TreeView1->itemDelegate()->commitData(editor);
    emit TreeView1->itemDelegate()->closeEditor(editor);
  }
}

bool TfrmData::FormClose() {
  // The question must know of a name still being typed in place; otherwise
  // it would be stored after the window had closed without asking.
  FinishRename();
  if (Modified != 1 || !tavro::ui::AskYesNo(this, tr("保存更改吗？"), tr("提醒"))) {
    // Nothing to keep: another program may change the library now.
    file_.EndChanges();
    return true;
  }
  tavro::LibraryError error = file_.Save(Tree);
  if (error.code == tavro::LibraryErrorCode::kChangedSinceLoad &&
      tavro::ui::AskYesNo(
          this,
          QString::fromStdString(tavro::LibraryMessage(error, tavro::ui::WindowLanguage())) +
              tr("\n仍要保存吗？"),
          tr("警告")))
    error = file_.Save(Tree, true);
  if (!error) return true;
  if (!SaveElsewhere(error)) return false;
  file_.EndChanges();
  return true;
}

bool TfrmData::MayChange() {
  // Changes already made hold the library (or could not lock it): they are
  // never thrown away by a reload.
  if (Modified == 1) return true;
  using Start = tavro::LibraryFile::ChangeStart;
  const Start start = file_.BeginChange();
  if (start == Start::kGo) return true;
  // Said after the command (or an in-place editor) has finished.
  const bool reload = start == Start::kChangedOnDisk;
  const QString text = QString::fromStdString(
      reload ? tavro::ReloadedMessage(file_.Path(), tavro::ui::WindowLanguage())
             : tavro::HeldElsewhereMessage(file_.Path(), tavro::ui::WindowLanguage()));
  QTimer::singleShot(0, this, [this, reload, text] {
    if (reload) FormShow();
    tavro::ui::ShowRefusal(this, text, tr("提醒"));
  });
  return false;
}

bool TfrmData::SaveElsewhere(const tavro::LibraryError& error) {
  const QString message =
      QString::fromStdString(tavro::LibraryMessage(error, tavro::ui::WindowLanguage()));
  // A text the file format cannot hold fails in any file: it must be mended.
  if (error.code == tavro::LibraryErrorCode::kInvalidText) {
    Warn(message);
    return false;
  }
  if (!tavro::ui::AskYesNo(this, message + tr("\n要把修改另存为其他文件吗？"), tr("警告")))
    return false;
  const QString start = QDir::home().filePath(tr("Tavro-修改.qdb"));
  const QString chosen = ChooseFileToSave(this, tr("另存为"), start, tr("资料库文件 (*.qdb)"));
  if (chosen.isEmpty()) return false;
  const std::filesystem::path other = tavro::ui::ToPath(chosen);
  tavro::LibraryFile copy(other);
  if (const tavro::LibraryError failed = copy.Save(Tree)) {
    Warn(QString::fromStdString(tavro::LibraryMessage(failed, tavro::ui::WindowLanguage())));
    return false;
  }
  tavro::ui::ShowRefusal(this,
                         tr("修改已另存为“%1”。资料库文件“%2”未改动，程序仍使用它。")
                             .arg(chosen, tavro::ui::FromPath(file_.Path())),
                         tr("提醒"));
  return true;
}

void TfrmData::mouseMoveEvent(QMouseEvent* event) {
  FormMouseMove();
  QWidget::mouseMoveEvent(event);
}

void TfrmData::FormMouseMove() {
  for (ClickLabel* normal :
       {imgNew0, imgInsert0, imgModify0, imgDelete0, imgFind0, imgSort0, imgGo0})
    normal->show();
  for (ClickLabel* hover : {imgNew, imgInsert, imgModify, imgDelete, imgFind, imgSort, imgGo})
    hover->hide();
}

void TfrmData::ShowHover(ClickLabel* normal, ClickLabel* hover, const QString& text) {
  normal->hide();
  hover->show();
  SetStatus(text);
}

void TfrmData::imgNew0MouseMove() {
  ShowHover(imgNew0, imgNew, tr("在当前项下建立一个子项，若当前项是数据，则会变成结点"));
}
void TfrmData::imgInsert0MouseMove() {
  ShowHover(imgInsert0, imgInsert, tr("插入一个与当前项同级的项"));
}
void TfrmData::imgModify0MouseMove() { ShowHover(imgModify0, imgModify, tr("修改当前项")); }
void TfrmData::imgDelete0MouseMove() {
  ShowHover(imgDelete0, imgDelete, tr("删除当前项及其所有子项"));
}
void TfrmData::imgFind0MouseMove() { ShowHover(imgFind0, imgFind, tr("在当前项之后进行查找")); }
void TfrmData::imgSort0MouseMove() { ShowHover(imgSort0, imgSort, tr("对当前项的子项进行排序")); }
void TfrmData::imgGo0MouseMove() { ShowHover(imgGo0, imgGo, tr("退出资料管理")); }
void TfrmData::TreeView1MouseMove() {
  SetStatus(tr("单击右键可进行操作，按空格键可展开当前项的所有子项"));
}
void TfrmData::Edit1MouseMove() { SetStatus(tr("可直接修改备注，修改完毕后请按回车键确认")); }

TInputDialog* TfrmData::OwnInputDialog() {
  if (!InputDialog) return nullptr;
  InputDialog->SetOwner(this);
  connect(InputDialog, &TInputDialog::Confirmed, this, &TfrmData::InputDialogConfirmed,
          Qt::UniqueConnection);
  return InputDialog;
}

void TfrmData::imgNewClick() {
  FinishRename();
  // An emptied library may start again: "新建" then adds a top-level entry.
  if (Selected() || Tree.Empty())
    if (TInputDialog* dialog = OwnInputDialog()) dialog->Open(EditMode::kNew);
}

void TfrmData::imgInsertClick() {
  FinishRename();
  if (Selected())
    if (TInputDialog* dialog = OwnInputDialog()) dialog->Open(EditMode::kAdd);
}

void TfrmData::imgModifyClick() {
  FinishRename();
  const LibraryEntry* entry = Selected();
  if (!entry) return;
  // The dialog's fields would lay out a text of millions of bytes whole.
  const MyData& r = entry->Record();
  for (const std::string* text : {&entry->Name(), &r.Data, &r.Memo, &r.Word}) {
    if (ShownCut(*text)) {
      Warn(tr("该项的文字太长，无法修改；可以删除或移动该项。"));
      return;
    }
  }
  if (TInputDialog* dialog = OwnInputDialog())
    dialog->Open(EditMode::kModify, tavro::FieldsOf(*entry));
}

void TfrmData::imgFindClick() {
  FinishRename();
  if (Selected())
    if (TInputDialog* dialog = OwnInputDialog()) dialog->Open(EditMode::kFind);
}

void TfrmData::InputDialogConfirmed(EditMode mode, const tavro::EntryFields& fields) {
  const tavro::EditDecision edit = tavro::EditEntry(Tree, Selected(), mode, fields);
  if (edit.refusal != tavro::EditRefusal::kNone) {
    tavro::ui::ShowRefusal(
        InputDialog,
        QString::fromStdString(tavro::EditRefusalText(edit, tavro::ui::WindowLanguage())),
        QString::fromStdString(
            std::string(tavro::EditRefusalTitle(edit.refusal, tavro::ui::WindowLanguage()))));
  } else if (edit.question != tavro::EditQuestion::kNone &&
             !tavro::ui::AskYesNo(InputDialog,
                                  QString::fromStdString(std::string(tavro::EditQuestionText(
                                      edit.question, tavro::ui::WindowLanguage()))),
                                  tr("警告"))) {
    return;
  } else if (mode != EditMode::kFind && !MayChange()) {
    return;  // the dialog stays open: OK again repeats the change
  } else if (mode == EditMode::kFind) {
    Select(edit.found);
  } else {
    ApplyEdit(mode, edit);
  }
  if (edit.ClosesDialog() && InputDialog) InputDialog->close();
}

void TfrmData::ApplyEdit(EditMode mode, const tavro::EditDecision& edit) {
  LibraryEntry* selected = Selected();
  LibraryEntry* result = Model->ApplyEdit(selected, mode, edit);
  if (mode == EditMode::kModify) {
    TreeView1Change();
  } else if (mode == EditMode::kNew) {
    // The new entry is shown, the selection stays; in an emptied library the
    // new top-level entry becomes the selected one.
    if (selected)
      TreeView1->expand(Model->IndexOf(selected));
    else
      Select(result);
  }
  Modified = 1;
}

void TfrmData::imgDeleteClick() {
  FinishRename();
  LibraryEntry* entry = Selected();
  if (!entry) return;
  if (!tavro::ui::AskYesNo(this, tr("真的要删除该项及其所有子项吗?"), tr("警告")) || !MayChange())
    return;
  // The view moves the current index to a neighbour, which runs the
  // selection-change handling; the selection is then shown on it.
  Model->Delete(entry);
  Modified = 1;
  const QModelIndex current = TreeView1->currentIndex();
  if (current.isValid())
    TreeView1->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
  else
    TreeView1Change();
}

void TfrmData::imgSortClick() {
  FinishRename();
  LibraryEntry* entry = Selected();
  if (!entry || !MayChange()) return;
  QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
  collator.setCaseSensitivity(Qt::CaseSensitive);
  Model->SortChildren(entry, [&collator](const std::string& a, const std::string& b) {
    return NameLess(collator, a, b);
  });
  Modified = 1;
}

void TfrmData::imgGoClick() { close(); }

void TfrmData::N8Click() {
  FinishRename();
  LibraryEntry* entry = Selected();
  MoveTo(entry ? entry->PreviousSibling() : nullptr);
}

void TfrmData::N9Click() {
  FinishRename();
  LibraryEntry* entry = Selected();
  MoveTo(entry ? entry->NextSibling() : nullptr);
}

void TfrmData::MoveTo(LibraryEntry* neighbour) {
  if (!neighbour || !MayChange()) return;
  Model->SwapNameAndRecord(Selected(), neighbour);
  Select(neighbour);
  Modified = 1;
}

void TfrmData::TreeView1Change() {
  const LibraryEntry* entry = Selected();
  const std::string_view memo = entry ? std::string_view(entry->Record().Memo) : "";
  // A remark too long to be shown whole is shown by its beginning and
  // cannot be edited here: Enter would store the shortened text.
  Edit1->setText(ShownText(memo));
  Edit1->setReadOnly(ShownCut(memo));
  TreeView1->setToolTip(entry ? ShownText(entry->Record().Word) : QString());
  PaintBox1Paint();
}

void TfrmData::PaintBox1Paint() {
  if (!Strip) return;
  const LibraryEntry* entry = Selected();
  // The preview shows what fits in its box: the beginning of a very long
  // formula is enough, and only that much is normalized and laid out.
  bool cut = false;
  const std::string normalized = entry
                                     ? Strip->Normalize(tavro::ShownPart(entry->Record().Data, cut),
                                                        tavro::NormalizeMode::kDisplay)
                                     : "0";
  if (!Strip->DrawIdle) return;
  if (normalized == "0") {
    PaintBox1->Refresh();
    ImageStart->show();
    return;
  }
  ImageStart->hide();
  // The preview always shows the plain arrow, and leaves the strip's
  // connector reset.
  Strip->ResetConnector();
  Strip->Draw(*PaintBox1, normalized);
}

void TfrmData::TreeView1DblClick() {
  const LibraryEntry* entry = Selected();
  if (!entry || entry->IsGroup()) return;
  emit DataChosen(FromCp936(entry->Record().Data));
}

void TfrmData::TreeView1KeyUp(int key, Qt::KeyboardModifiers shift) {
  if (Renaming()) return;
  const bool ctrl = shift.testFlag(Qt::ControlModifier);
  if (key == Qt::Key_Space) {
    if (const LibraryEntry* entry = Selected()) TreeView1->expandRecursively(Model->IndexOf(entry));
  } else if (ctrl && key == Qt::Key_Up) {
    N8Click();
  } else if (ctrl && key == Qt::Key_Down) {
    N9Click();
  } else if (key == Qt::Key_Insert) {
    imgInsertClick();
  } else if (key == Qt::Key_Delete) {
    imgDeleteClick();
  }
}

void TfrmData::TreeView1MouseDown(QPoint position) {
  const QModelIndex index = TreeView1->indexAt(position);
  if (index.isValid() && index != TreeView1->currentIndex()) TreeView1->setCurrentIndex(index);
}

void TfrmData::TreeView1Edited() { Modified = 1; }

void TfrmData::Edit1KeyPress(int key) {
  if (key != '\r' || Edit1->isReadOnly()) return;
  LibraryEntry* entry = Selected();
  if (!entry) return;
  const std::optional<std::string> memo = tavro::ui::ToCp936(Edit1->text());
  const tavro::TextFault fault =
      memo ? tavro::CheckField(tavro::EntryField::kMemo, *memo) : tavro::TextFault::kNotInCodePage;
  if (fault != tavro::TextFault::kNone) {
    Warn(QString::fromStdString(
        tavro::FieldRefusal(tavro::EntryField::kMemo, fault, tavro::ui::WindowLanguage())));
    return;
  }
  if (!MayChange()) return;
  Model->SetMemo(entry, *memo);
  Modified = 1;
}

bool TfrmData::TreeView1DragOver(QObject* source, LibraryEntry* target) const {
  return source == TreeView1 && tavro::LibraryTree::CanDrop(Selected(), target);
}

void TfrmData::TreeView1DragDrop(QObject* source, LibraryEntry* target) {
  if (!TreeView1DragOver(source, target)) return;
  LibraryEntry* dragged = Selected();
  if (target->IsData() &&
      !tavro::ui::AskYesNo(this, tr("目标为数据，移动将变为结点，丢失其所有数据，继续吗？"),
                           tr("警告")))
    return;
  if (!MayChange()) return;
  if (target->IsData()) Model->MakeGroup(target);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Model->MoveEntry(dragged, target);
  QApplication::restoreOverrideCursor();
  TreeView1->expand(Model->IndexOf(target));
  TreeView1->scrollTo(Model->IndexOf(dragged));
  Modified = 1;
}

QPixmap TfrmData::DragPicture(const LibraryEntry* entry) const {
  const QIcon icon = Model->data(Model->IndexOf(entry), Qt::DecorationRole).value<QIcon>();
  return icon.pixmap(QSize(16, 16), devicePixelRatioF());
}

void TfrmData::StartDrag() {
  const LibraryEntry* entry = Selected();
  if (!entry) return;
  auto* drag = new QDrag(TreeView1);
  drag->setMimeData(Model->mimeData({Model->IndexOf(entry)}));
  drag->setPixmap(DragPicture(entry));
  drag->exec(Qt::MoveAction);
}

bool TfrmData::TreeViewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return TreeMouseEvent(static_cast<QMouseEvent*>(event));
    case QEvent::DragEnter:
    case QEvent::DragMove:
      return TreeDragEvent(static_cast<QDragMoveEvent*>(event));
    case QEvent::Drop:
      return TreeDropEvent(static_cast<QDropEvent*>(event));
    case QEvent::ToolTip:
      return TreeToolTip(static_cast<QHelpEvent*>(event));
    default:
      return false;
  }
}

bool TfrmData::TreeMouseEvent(QMouseEvent* mouse) {
  const QPoint at = mouse->position().toPoint();
  switch (mouse->type()) {
    case QEvent::MouseButtonPress:
      // The view selects on a left press itself (and renames on a second
      // click); other buttons select here, before the context menu opens.
      if (mouse->button() != Qt::LeftButton) TreeView1MouseDown(at);
      pressedOnEntry_ = mouse->button() == Qt::LeftButton && TreeView1->indexAt(at).isValid();
      pressAt_ = at;
      return false;
    case QEvent::MouseMove:
      if (!pressedOnEntry_ || !(mouse->buttons() & Qt::LeftButton)) return false;
      if ((at - pressAt_).manhattanLength() >= QApplication::startDragDistance() && !Renaming()) {
        pressedOnEntry_ = false;
        StartDrag();
      }
      return true;
    case QEvent::MouseButtonRelease:
      pressedOnEntry_ = false;
      return false;
    default:
      TreeView1DblClick();
      return false;
  }
}

bool TfrmData::TreeDragEvent(QDragMoveEvent* drag) {
  const bool fromTree = drag->source() == TreeView1;
  LibraryEntry* target = Model->EntryAt(TreeView1->indexAt(drag->position().toPoint()));
  drag->setDropAction(Qt::MoveAction);
  // Entering is accepted for any drag from the tree, so that the moves over
  // the entries are reported; each move decides for its entry.
  drag->setAccepted(drag->type() == QEvent::DragEnter ? fromTree
                                                      : TreeView1DragOver(drag->source(), target));
  return true;
}

bool TfrmData::TreeDropEvent(QDropEvent* drop) {
  LibraryEntry* target = Model->EntryAt(TreeView1->indexAt(drop->position().toPoint()));
  if (!TreeView1DragOver(drop->source(), target)) {
    drop->ignore();
    return true;
  }
  drop->setDropAction(Qt::MoveAction);
  drop->accept();
  // The question and the move run after the drag has ended, outside the
  // drag's own event loop; the entries are found again by their ids.
  const std::uint64_t draggedId = Selected()->Id(), targetId = target->Id();
  QTimer::singleShot(0, this, [this, draggedId, targetId] {
    LibraryEntry *dragged = nullptr, *onto = nullptr;
    Tree.ForEach([&](LibraryEntry& e) {
      if (e.Id() == draggedId) dragged = &e;
      if (e.Id() == targetId) onto = &e;
    });
    if (dragged && onto && dragged == Selected()) TreeView1DragDrop(TreeView1, onto);
  });
  return true;
}

bool TfrmData::TreeToolTip(QHelpEvent* help) {
  // The tree's tooltip is the selected entry's shortcut word, shown wherever
  // the pointer rests on the tree; none when it is empty.
  if (TreeView1->toolTip().isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(help->globalPos(), TreeView1->toolTip(), TreeView1);
  return true;
}

bool TfrmData::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TreeView1->viewport()) return TreeViewportEvent(event);
  if (watched == TreeView1) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Ctrl+Up and Ctrl+Down move entries on release; the view must not
      // move its cursor on the press.
      if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
          key->modifiers().testFlag(Qt::ControlModifier))
        return true;
    } else if (event->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (!key->isAutoRepeat()) TreeView1KeyUp(key->key(), key->modifiers());
    } else if (event->type() == QEvent::ToolTip) {
      return TreeToolTip(static_cast<QHelpEvent*>(event));
    }
  } else if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) Edit1KeyPress('\r');
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavro::ui
