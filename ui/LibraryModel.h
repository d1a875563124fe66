#pragma once
// The library tree as a Qt item model: one column, each index pointing at its
// LibraryEntry. The view holds no data of its own; every change of the tree
// made while the model is shown goes through the methods below, which tell
// the views what changed.

#include <QAbstractItemModel>
#include <QIcon>
#include <functional>
#include <string>

#include "library/EditEntry.h"
#include "library/LibraryTree.h"

namespace tavro::ui {

class LibraryModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  explicit LibraryModel(tavro::LibraryTree& tree, QObject* parent = nullptr);

  // The tree as the views read it; every change goes through the methods
  // below.
  const tavro::LibraryTree& Tree() const { return tree_; }
  tavro::LibraryEntry* EntryAt(const QModelIndex& index) const;
  QModelIndex IndexOf(const tavro::LibraryEntry* entry) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // In-place renaming. A name the library file cannot hold (empty, with
  // whitespace, beginning with "-", or with characters outside code page
  // 936) is refused: the old name stays and renameRefused says why.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Dragging an entry carries its id; a drop makes it the last child of the
  // entry dropped on, refused onto the entry itself or its descendants.
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override;
  Qt::DropActions supportedDropActions() const override;
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;
  // The entry a drag carries, nullptr when it is not one of this tree's.
  tavro::LibraryEntry* DraggedEntry(const QMimeData* data) const;

  // Replaces the whole tree (loading): `load` runs between the reset signals.
  void Reload(const std::function<void()>& load);

  tavro::LibraryEntry* AddChild(tavro::LibraryEntry* parent, std::string name,
                                tavro::MyData record);
  tavro::LibraryEntry* AddSibling(tavro::LibraryEntry* entry, std::string name,
                                  tavro::MyData record);
  void Delete(tavro::LibraryEntry* entry);
  void DeleteChildren(tavro::LibraryEntry* entry);
  void SetRecord(tavro::LibraryEntry* entry, tavro::MyData record);
  // Turns a data entry into a grouping node: its Data becomes "0" (the memo
  // and word stay) and it shows the folder picture.
  void MakeGroup(tavro::LibraryEntry* entry);
  void SetMemo(tavro::LibraryEntry* entry, std::string memo);
  void SetPictures(tavro::LibraryEntry* entry, int picture);
  void SwapNameAndRecord(tavro::LibraryEntry* a, tavro::LibraryEntry* b);
  // Moves `source` with its subtree to be the last child of `target`; false,
  // with nothing changed, when LibraryTree::CanDrop refuses.
  bool MoveEntry(tavro::LibraryEntry* source, tavro::LibraryEntry* target);
  // Carries out the entry dialog's decision in `mode` (not find) on
  // `selected`; returns the entry stored (the new one, or `selected`), its
  // pictures set from its record.
  tavro::LibraryEntry* ApplyEdit(tavro::LibraryEntry* selected, tavro::EditMode mode,
                                 const tavro::EditDecision& edit);
  // Sorts the children of `parent` (one level) with `less` on their names.
  void SortChildren(tavro::LibraryEntry* parent, const tavro::LibraryTree::NameLess& less);

  static const QString kMimeType;

  // Asked before an in-place rename is stored; false keeps the old name.
  std::function<bool()> BeforeChange;

 signals:
  // An in-place rename was stored (also when the name did not change).
  void renamed(const QModelIndex& index);
  void renameRefused(const QModelIndex& index, const QString& reason);

 private:
  void EntryChanged(const tavro::LibraryEntry* entry);

  tavro::LibraryTree& tree_;
  QIcon folder_;  // picture 0: grouping node
  QIcon book_;    // picture 1: data entry
};

}  // namespace tavro::ui
