#pragma once
// The quick library in memory: a tree of named entries, each owning one
// MyData record, with the tree operations of the library window and the
// search FindEntry.
//
// Entries live on the heap and never move while they exist: a LibraryEntry*
// stays valid until its entry is deleted (or the tree is cleared or
// reloaded), so a Qt item model can keep it as an index's internal pointer.
// Every text is code page 936 bytes, stored and compared as they are.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

// The record attached to every entry. A new record has all fields empty.
struct MyData {
  std::string Data;  // formula text as typed; exactly "0" marks a grouping node
  std::string Memo;  // free remark
  std::string Word;  // shortcut word, empty when the entry has none
  bool operator==(const MyData&) const = default;
};

// Indexes into the tree's picture list.
constexpr int kFolderPicture = 0;  // grouping node
constexpr int kBookPicture = 1;    // data entry

// Kind rule: a grouping node exactly when Data is the one byte "0"; any
// other Data, empty and "00" included, makes a data entry.
inline bool IsGroupData(std::string_view data) { return data == "0"; }
// The picture that goes with a record's kind.
inline int PictureFor(const MyData& record) {
  return IsGroupData(record.Data) ? kFolderPicture : kBookPicture;
}

// The kind FindEntry searches for.
enum class EntryKind { Data, Group };

// Search modes of FindEntry.
enum class FindMode : int { kByName = 0, kByData = 1, kByWord = 2 };

class LibraryTree;

class LibraryEntry {
 public:
  LibraryEntry(const LibraryEntry&) = delete;
  LibraryEntry& operator=(const LibraryEntry&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The entry's own record. Replacing it (SetRecord or assignment through
  // Record()) replaces the old record; pictures are not touched.
  MyData& Record() { return record_; }
  const MyData& Record() const { return record_; }
  void SetRecord(MyData record) { record_ = std::move(record); }

  // Kind by the kind rule on the current record.
  bool IsGroup() const { return IsGroupData(record_.Data); }
  bool IsData() const { return !IsGroup(); }

  // The picture shown normally and the one shown while selected. They stay
  // with the entry's place: an exchange of records does not change them.
  int ImageIndex() const { return image_; }
  int SelectedIndex() const { return selected_image_; }
  void SetPictures(int image, int selected) { image_ = image, selected_image_ = selected; }
  // Sets both pictures from the current record's kind.
  void SetPicturesFromKind() { image_ = selected_image_ = PictureFor(record_); }

  // A number unique among the entries made by this tree, never reused.
  std::uint64_t Id() const { return id_; }

  // The parent, or nullptr for a top-level entry. The entries reached from a
  // const entry are const.
  const LibraryEntry* Parent() const;
  LibraryEntry* Parent();
  // Position among its siblings (0 for the first), in constant time.
  int Row() const { return row_; }
  // Number of ancestors: 0 for a top-level entry.
  int Level() const;

  int ChildCount() const { return static_cast<int>(children_.size()); }
  // The child at `row`; nullptr when row is out of range.
  const LibraryEntry* Child(int row) const;
  LibraryEntry* Child(int row);
  const LibraryEntry* FirstChild() const { return Child(0); }
  LibraryEntry* FirstChild() { return Child(0); }
  const LibraryEntry* PreviousSibling() const;
  LibraryEntry* PreviousSibling();
  const LibraryEntry* NextSibling() const;
  LibraryEntry* NextSibling();
  // True when `entry` is this entry or one of its descendants.
  bool Contains(const LibraryEntry* entry) const;

 private:
  friend class LibraryTree;
  LibraryEntry() = default;
  void Renumber(std::size_t from);

  std::string name_;
  MyData record_;
  int image_ = kBookPicture;
  int selected_image_ = kBookPicture;
  std::uint64_t id_ = 0;
  LibraryEntry* parent_ = nullptr;  // the tree's hidden root for top-level entries
  int row_ = 0;
  std::vector<std::unique_ptr<LibraryEntry>> children_;
};

// The whole library. Operations that take a parent accept nullptr for the
// top level. The tree knows nothing of changes being saved or not: the window
// that shows it keeps that flag.
class LibraryTree {
 public:
  LibraryTree();
  ~LibraryTree();
  LibraryTree(const LibraryTree&) = delete;
  LibraryTree& operator=(const LibraryTree&) = delete;
  LibraryTree(LibraryTree&&) noexcept;
  LibraryTree& operator=(LibraryTree&&) noexcept;

  bool Empty() const { return TopLevelCount() == 0; }
  int TopLevelCount() const { return root_.ChildCount(); }
  const LibraryEntry* TopLevel(int row) const { return root_.Child(row); }
  LibraryEntry* TopLevel(int row) { return root_.Child(row); }
  // The first top-level entry, or nullptr when the tree is empty.
  const LibraryEntry* First() const { return TopLevel(0); }
  LibraryEntry* First() { return TopLevel(0); }

  // Children of `parent`, the top-level list when parent is nullptr. The
  // const tree gives const entries; the other takes the parent as one of its
  // own entries to change.
  int ChildCount(const LibraryEntry* parent) const;
  const LibraryEntry* Child(const LibraryEntry* parent, int row) const;
  LibraryEntry* Child(LibraryEntry* parent, int row);

  // Adds a new entry as the last child of `parent` (last top-level entry
  // when parent is nullptr), with both pictures set from the record's kind.
  LibraryEntry* AddChild(LibraryEntry* parent, std::string name, MyData record);
  // Adds a new entry as the last sibling of `entry` (the last child of its
  // parent); a top-level entry when `entry` is top-level or nullptr.
  LibraryEntry* AddSibling(LibraryEntry* entry, std::string name, MyData record);

  // Deletes `entry` with all its descendants and their records.
  void Delete(LibraryEntry* entry);
  // Deletes every descendant of `entry`, keeping the entry itself.
  void DeleteChildren(LibraryEntry* entry);
  void Clear();

  // Exchanges the names and records of two entries; each place keeps its
  // children and pictures (move up and down in the window).
  static void SwapNameAndRecord(LibraryEntry* a, LibraryEntry* b);

  // True when `source` may be dropped onto `target`: both exist and the
  // target is neither the source nor one of its descendants.
  static bool CanDrop(const LibraryEntry* source, const LibraryEntry* target);

  // Adds a copy of `source` and of all its descendants as the last child of
  // `target`: same names and pictures, and the source's records themselves,
  // which move into the copies (the source entries are left with empty
  // records and are meant to be deleted next). Returns the new entry, or
  // nullptr (nothing changed) when CanDrop(source, target) is false, since
  // copying an entry into its own subtree would never end.
  LibraryEntry* CopySubtree(LibraryEntry* target, LibraryEntry* source);

  // Moves `source` with its subtree to be the last child of `target`: the
  // result of CopySubtree followed by deleting the source, except that the
  // entries keep their identity (pointers stay valid). Returns false, with
  // nothing changed, when CanDrop(source, target) is false.
  bool MoveSubtree(LibraryEntry* source, LibraryEntry* target);

  // Sorts the children of `parent` (one level only; nullptr: the top level)
  // with a stable sort; `less` compares two entries' names.
  using NameLess = std::function<bool(const std::string&, const std::string&)>;
  void SortChildren(LibraryEntry* parent, const NameLess& less);

  // Calls `visit` for every entry in preorder.
  void ForEach(const std::function<void(const LibraryEntry&)>& visit) const;
  void ForEach(const std::function<void(LibraryEntry&)>& visit);
  // Number of entries in the tree.
  std::size_t Size() const;

 private:
  LibraryEntry* Insert(LibraryEntry* parent, std::unique_ptr<LibraryEntry> entry);
  std::unique_ptr<LibraryEntry> Detach(LibraryEntry* entry);
  LibraryEntry* ParentOrRoot(LibraryEntry* parent) { return parent ? parent : &root_; }
  const LibraryEntry* ParentOrRoot(const LibraryEntry* parent) const {
    return parent ? parent : &root_;
  }
  // Takes over the top-level entries of `other`, leaving it empty. Moves the
  // list and sets the top-level entries' parent: nothing is allocated.
  void TakeEntries(LibraryTree& other) noexcept;

  // The hidden root: the owner of the top-level entries, never shown.
  LibraryEntry root_;
  std::uint64_t next_id_ = 1;
};

// The entry that follows `entry` in preorder over the whole tree: its first
// child, else its next sibling, else the next sibling of its nearest ancestor
// that has one; nullptr at the end of the tree.
const LibraryEntry* NextInPreorder(const LibraryEntry* entry);
LibraryEntry* NextInPreorder(LibraryEntry* entry);

// Searches the entries after `start` in preorder, beginning with its first
// child and going on past the end of its subtree to the end of the tree.
// The start entry itself and the entries before it are never examined; with
// no start entry, or one without children, the result is nullptr. An entry
// qualifies when its kind is `kind` and the field chosen by `mode` (name,
// Data or Word; any other mode compares nothing) equals `text` byte by byte.
// The first match in preorder is returned. Changes nothing.
const LibraryEntry* FindEntry(const LibraryEntry* start, FindMode mode, std::string_view text,
                              EntryKind kind);

// The Data of the data entry carrying the shortcut word `word`, searched with
// FindEntry from the first top-level entry in mode 2 (so that entry itself
// is never matched); nothing when none is found or the tree is empty.
std::optional<std::string> LookupWord(const LibraryTree& tree, std::string_view word);

}  // namespace tavro
