/*
 * Presents the library tree to Qt's item views as a one-column model whose indexes carry the
 * LibraryEntry pointer itself, so EntryAt and IndexOf convert both ways without a lookup.
 * Structural changes made here are bracketed by the begin/end calls that Qt's model contract
 * requires, and each in-place change ends in a dataChanged. Reload wraps an arbitrary load in a
 * reset. A drag carries one entry by its Id, which is found again by a preorder walk. A rename
 * passes the library's field check and then BeforeChange.
 */
#include "ui/LibraryModel.h"

#include <QMimeData>

#include "library/FieldCheck.h"
#include "messages/LibraryMessages.h"
#include "ui/platform/Application.h"
#include "ui/platform/Pictures.h"
#include "ui/platform/TextBoundary.h"

using tavro::LibraryEntry;
using tavro::LibraryTree;
using tavro::MyData;

namespace tavro::ui {

const QString LibraryModel::kMimeType = QStringLiteral("application/x-tavro-library-entry");

LibraryModel::LibraryModel(LibraryTree& tree, QObject* parent)
    : QAbstractItemModel(parent),
      tree_(tree),
      folder_(tavro::ui::PictureIcon(QStringLiteral("tree_folder"))),
      book_(tavro::ui::PictureIcon(QStringLiteral("tree_book"))) {}

LibraryEntry* LibraryModel::EntryAt(const QModelIndex& index) const {
  // An invalid index or one from another model gives null, which Child and ChildCount receive as
  // the top level.
  if (!index.isValid() || index.model() != this) return nullptr;
  return static_cast<LibraryEntry*>(index.internalPointer());
}

QModelIndex LibraryModel::IndexOf(const LibraryEntry* entry) const {
  // Null gives the invalid index, which is the root, so IndexOf(entry->Parent()) also serves
  // top-level entries.
  if (entry == nullptr) return {};
  return createIndex(entry->Row(), 0, entry);
}

QModelIndex LibraryModel::index(int row, int column, const QModelIndex& parent) const {
  // Only column 0 exists, at every level.
  if (column != 0 || (parent.isValid() && parent.column() != 0)) return {};
  const LibraryEntry* child = Tree().Child(EntryAt(parent), row);
  return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex LibraryModel::parent(const QModelIndex& child) const {
  const LibraryEntry* entry = EntryAt(child);
  return entry ? IndexOf(entry->Parent()) : QModelIndex();
}

int LibraryModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  return Tree().ChildCount(EntryAt(parent));
}

int LibraryModel::columnCount(const QModelIndex&) const { return 1; }

QVariant LibraryModel::data(const QModelIndex& index, int role) const {
  const LibraryEntry* entry = EntryAt(index);
  if (entry == nullptr) return {};
  switch (role) {
    case Qt::DisplayRole:
      // Only the beginning of a very long name is laid out and measured.
      return tavro::ui::ShownText(entry->Name());
    case Qt::EditRole:
      return tavro::ui::FromCp936(entry->Name());
    case Qt::DecorationRole:
      // Any picture index other than the folder's shows the book.
      return entry->ImageIndex() == tavro::kFolderPicture ? folder_ : book_;
    default:
      return {};
  }
}

bool LibraryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  LibraryEntry* entry = EntryAt(index);
  if (entry == nullptr || role != Qt::EditRole) return false;
  const std::optional<std::string> name = tavro::ui::ToCp936(value.toString());
  // A name outside code page 936 counts as kNotInCodePage. Unlike the entry validator, any fault
  // here, kEmpty included, becomes a refusal.
  const tavro::TextFault fault =
      name ? tavro::CheckField(tavro::EntryField::kName, *name) : tavro::TextFault::kNotInCodePage;
  QString reason;
  if (fault != tavro::TextFault::kNone)
    reason = QString::fromStdString(
        tavro::FieldRefusal(tavro::EntryField::kName, fault, tavro::ui::WindowLanguage()));
  if (!reason.isEmpty()) {
    emit renameRefused(index, reason);
    return false;
  }
  // The veto is asked only once the name has passed. If it returns false, the name stays as it was
  // and no refusal is signalled.
  if (BeforeChange && !BeforeChange()) return false;
  entry->SetName(*name);
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  emit renamed(index);
  return true;
}

Qt::ItemFlags LibraryModel::flags(const QModelIndex& index) const {
  const LibraryEntry* entry = EntryAt(index);
  // The invalid index is the view's empty area, so it accepts drops; CanDrop with a null target
  // decides them.
  if (entry == nullptr) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags flags =
      Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  // A name too long to be shown whole is not put into an editor, which
  // would lay all of it out; it can still be deleted or moved.
  if (!tavro::ui::ShownCut(entry->Name())) flags |= Qt::ItemIsEditable;
  // A data entry without children is a leaf. Saying so keeps the view from
  // remembering every leaf as expanded when the whole tree is expanded, which
  // would make each change of a large tree walk a hundred thousand
  // remembered indexes. Should a drop give such an entry children, the flag
  // goes with them and the window expands the entry dropped on.
  if (entry->IsData() && entry->ChildCount() == 0) flags |= Qt::ItemNeverHasChildren;
  return flags;
}

QStringList LibraryModel::mimeTypes() const { return {kMimeType}; }

QMimeData* LibraryModel::mimeData(const QModelIndexList& indexes) const {
  // Only the first index is carried, as its entry's Id in decimal.
  const LibraryEntry* entry = indexes.isEmpty() ? nullptr : EntryAt(indexes.first());
  if (entry == nullptr) return nullptr;
  auto* data = new QMimeData;
  data->setData(kMimeType, QByteArray::number(static_cast<qulonglong>(entry->Id())));
  return data;
}

Qt::DropActions LibraryModel::supportedDragActions() const { return Qt::MoveAction; }
Qt::DropActions LibraryModel::supportedDropActions() const { return Qt::MoveAction; }

LibraryEntry* LibraryModel::DraggedEntry(const QMimeData* data) const {
  if (data == nullptr || !data->hasFormat(kMimeType)) return nullptr;
  bool ok = false;
  const qulonglong id = data->data(kMimeType).toULongLong(&ok);
  if (!ok) return nullptr;
  // The search is linear in the tree's size, and both canDropMimeData and dropMimeData repeat it.
  for (LibraryEntry* e = tree_.First(); e != nullptr; e = tavro::NextInPreorder(e))
    if (e->Id() == id) return e;
  return nullptr;
}

bool LibraryModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                   const QModelIndex& parent) const {
  // The drop's row and column are ignored, because MoveEntry always makes the entry the last child
  // of the target.
  return action == Qt::MoveAction && LibraryTree::CanDrop(DraggedEntry(data), EntryAt(parent));
}

bool LibraryModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                const QModelIndex& parent) {
  if (!canDropMimeData(data, action, row, column, parent)) return false;
  return MoveEntry(DraggedEntry(data), EntryAt(parent));
}

void LibraryModel::Reload(const std::function<void()>& load) {
  beginResetModel();
  load();
  endResetModel();
}

LibraryEntry* LibraryModel::AddChild(LibraryEntry* parent, std::string name, MyData record) {
  // The row is taken before the insert, so a parent with 3 children gets its new child at row 3.
  const int row = tree_.ChildCount(parent);
  beginInsertRows(IndexOf(parent), row, row);
  LibraryEntry* entry = tree_.AddChild(parent, std::move(name), std::move(record));
  endInsertRows();
  return entry;
}

LibraryEntry* LibraryModel::AddSibling(LibraryEntry* entry, std::string name, MyData record) {
  return AddChild(entry ? entry->Parent() : nullptr, std::move(name), std::move(record));
}

void LibraryModel::Delete(LibraryEntry* entry) {
  if (entry == nullptr) return;
  // Row() is read before Delete, while the entry still exists.
  beginRemoveRows(IndexOf(entry->Parent()), entry->Row(), entry->Row());
  tree_.Delete(entry);
  endRemoveRows();
}

void LibraryModel::DeleteChildren(LibraryEntry* entry) {
  const int count = tree_.ChildCount(entry);
  // Qt needs a non-empty row range, so a childless entry signals nothing.
  if (count == 0) return;
  beginRemoveRows(IndexOf(entry), 0, count - 1);
  tree_.DeleteChildren(entry);
  endRemoveRows();
}

void LibraryModel::EntryChanged(const LibraryEntry* entry) {
  const QModelIndex index = IndexOf(entry);
  emit dataChanged(index, index);
}

void LibraryModel::MakeGroup(LibraryEntry* entry) {
  MyData group = entry->Record();
  // A group's data is the single character '0'; the rest of the record, memo included, is kept.
  group.Data.assign(1, '0');
  SetRecord(entry, std::move(group));
  SetPictures(entry, tavro::kFolderPicture);
}

void LibraryModel::SetRecord(LibraryEntry* entry, MyData record) {
  entry->SetRecord(std::move(record));
  EntryChanged(entry);
}

void LibraryModel::SetMemo(LibraryEntry* entry, std::string memo) {
  // The record is changed in place, and the views are told after.
  entry->Record().Memo = std::move(memo);
  EntryChanged(entry);
}

void LibraryModel::SetPictures(LibraryEntry* entry, int picture) {
  entry->SetPictures(picture, picture);
  EntryChanged(entry);
}

void LibraryModel::SwapNameAndRecord(LibraryEntry* a, LibraryEntry* b) {
  LibraryTree::SwapNameAndRecord(a, b);
  EntryChanged(a);
  EntryChanged(b);
}

bool LibraryModel::MoveEntry(LibraryEntry* source, LibraryEntry* target) {
  if (!LibraryTree::CanDrop(source, target)) return false;
  const QModelIndex from = IndexOf(source->Parent());
  const int row = source->Row();
  // Already the last child of the target: the move leaves it where it is.
  if (source->Parent() == target && row == target->ChildCount() - 1) return true;
  beginMoveRows(from, row, row, IndexOf(target), target->ChildCount());
  tree_.MoveSubtree(source, target);
  endMoveRows();
  return true;
}

LibraryEntry* LibraryModel::ApplyEdit(LibraryEntry* selected, tavro::EditMode mode,
                                      const tavro::EditDecision& edit) {
  LibraryEntry* result = selected;
  switch (mode) {
    case tavro::EditMode::kNew:
      // The data entry becomes a folder first, so the new child goes under a group.
      if (edit.question == tavro::EditQuestion::kDataToNode) MakeGroup(selected);
      result = AddChild(selected, edit.name, edit.record);
      break;
    case tavro::EditMode::kAdd:
      result = AddSibling(selected, edit.name, edit.record);
      break;
    case tavro::EditMode::kModify:
      // A group that becomes data loses its children before its record is replaced.
      if (edit.question == tavro::EditQuestion::kNodeToData) DeleteChildren(selected);
      // These go straight to the entry; the SetPictures call below emits the one dataChanged that
      // covers them.
      selected->SetRecord(edit.record);
      selected->SetName(edit.name);
      break;
    case tavro::EditMode::kFind:
      // Find changes nothing and gives null, so it skips the picture update.
      return nullptr;
  }
  SetPictures(result, tavro::PictureFor(result->Record()));
  return result;
}

void LibraryModel::SortChildren(LibraryEntry* parent, const LibraryTree::NameLess& less) {
  // One layout change for the whole level: told as single-row moves, each
  // move makes the view lay out the whole tree again (about 30 ms each over
  // 100,000 rows shown), where one change costs one layout.
  const QModelIndex parentIndex = IndexOf(parent);
  emit layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)},
                              QAbstractItemModel::VerticalSortHint);
  // Persistent indexes are gathered before the sort, while their rows still name the old places.
  // Each is then rebuilt from the entry pointer it carries, whose Row() is the new place after the
  // sort.
  const QModelIndexList before = persistentIndexList();
  tree_.SortChildren(parent, less);
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before) {
    const LibraryEntry* entry = EntryAt(index);
    after << createIndex(entry->Row(), index.column(), entry);
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace tavro::ui
