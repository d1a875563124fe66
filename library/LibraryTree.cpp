/*
 * Implements the library tree. Each entry owns its children through `unique_ptr`s in `children_`,
 * and the hidden `root_` owns the top-level list. Each entry caches its index as `row_`, and
 * `Insert`, `Detach` and `Renumber` must keep that cache in step with the vector. Moves go through
 * `Detach` and then `Insert`, so entries never move in memory. `ForEach`, `Size` and `FindEntry`
 * all walk the tree with `NextInPreorder`.
 */
#include "library/LibraryTree.h"

#include <algorithm>
#include <utility>

namespace tavro {

// Each non-const accessor is its const one: the entry is not const, so
// neither is what the const accessor finds from it.

const LibraryEntry* LibraryEntry::Parent() const {
  // The hidden root is the only entry without a parent; its children are the
  // top-level entries, which have no parent as far as callers are concerned.
  if (parent_ == nullptr || parent_->parent_ == nullptr) return nullptr;
  // A top-level entry's `parent_` is `root_`, and `root_`'s own `parent_` is null; that is the
  // test above.
  return parent_;
}

LibraryEntry* LibraryEntry::Parent() {
  return const_cast<LibraryEntry*>(std::as_const(*this).Parent());
}

int LibraryEntry::Level() const {
  int level = 0;
  // Counts steps through `Parent()`, which stops below the hidden root, so a top-level entry gets
  // 0 and its child gets 1.
  for (const LibraryEntry* p = Parent(); p != nullptr; p = p->Parent()) ++level;
  return level;
}

const LibraryEntry* LibraryEntry::Child(int row) const {
  if (row < 0 || row >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(row)].get();
}

LibraryEntry* LibraryEntry::Child(int row) {
  return const_cast<LibraryEntry*>(std::as_const(*this).Child(row));
}

const LibraryEntry* LibraryEntry::PreviousSibling() const {
  // For the first child, `row_ - 1` is -1, which `Child` rejects and answers with nullptr. The
  // hidden root and detached entries have no `parent_`.
  return parent_ == nullptr ? nullptr : std::as_const(*parent_).Child(row_ - 1);
}

LibraryEntry* LibraryEntry::PreviousSibling() {
  return const_cast<LibraryEntry*>(std::as_const(*this).PreviousSibling());
}

const LibraryEntry* LibraryEntry::NextSibling() const {
  return parent_ == nullptr ? nullptr : std::as_const(*parent_).Child(row_ + 1);
}

LibraryEntry* LibraryEntry::NextSibling() {
  return const_cast<LibraryEntry*>(std::as_const(*this).NextSibling());
}

bool LibraryEntry::Contains(const LibraryEntry* entry) const {
  // Walks the raw `parent_` rather than `Parent()`, so the chain reaches the hidden root and
  // `root_` contains every entry.
  for (const LibraryEntry* p = entry; p != nullptr; p = p->parent_) {
    if (p == this) return true;
  }
  return false;
}

void LibraryEntry::Renumber(std::size_t from) {
  // After erasing row 1 of four children, the old rows 2 and 3 slide down and are renumbered 1 and
  // 2; rows before `from` are unchanged.
  for (std::size_t i = from; i < children_.size(); ++i) children_[i]->row_ = static_cast<int>(i);
}

LibraryTree::LibraryTree() = default;
// Clearing first makes the iterative `Delete` destroy the entries, instead of the recursive
// destruction of `root_.children_`.
LibraryTree::~LibraryTree() { Clear(); }

void LibraryTree::TakeEntries(LibraryTree& other) noexcept {
  // The moved entries still point at `other.root_`, so their parent is reset below. `next_id_` is
  // copied so that ids made later stay unique.
  root_.children_ = std::move(other.root_.children_);
  other.root_.children_.clear();
  for (auto& top : root_.children_) top->parent_ = &root_;
  next_id_ = other.next_id_;
}

LibraryTree::LibraryTree(LibraryTree&& other) noexcept { TakeEntries(other); }

LibraryTree& LibraryTree::operator=(LibraryTree&& other) noexcept {
  if (this != &other) {
    // The old entries are deleted iteratively before they are replaced.
    Clear();
    TakeEntries(other);
  }
  return *this;
}

int LibraryTree::ChildCount(const LibraryEntry* parent) const {
  return ParentOrRoot(parent)->ChildCount();
}
const LibraryEntry* LibraryTree::Child(const LibraryEntry* parent, int row) const {
  return ParentOrRoot(parent)->Child(row);
}
LibraryEntry* LibraryTree::Child(LibraryEntry* parent, int row) {
  return ParentOrRoot(parent)->Child(row);
}

LibraryEntry* LibraryTree::Insert(LibraryEntry* parent, std::unique_ptr<LibraryEntry> entry) {
  LibraryEntry* owner = ParentOrRoot(parent);
  entry->parent_ = owner;
  // Setting `row_` to the count before `push_back` makes it equal to the new index.
  entry->row_ = owner->ChildCount();
  owner->children_.push_back(std::move(entry));
  return owner->children_.back().get();
}

LibraryEntry* LibraryTree::AddChild(LibraryEntry* parent, std::string name, MyData record) {
  std::unique_ptr<LibraryEntry> entry(new LibraryEntry);
  entry->name_ = std::move(name);
  entry->record_ = std::move(record);
  entry->SetPicturesFromKind();
  // Post-increment: the first entry made gets id 1, and no id is handed out twice.
  entry->id_ = next_id_++;
  return Insert(parent, std::move(entry));
}

LibraryEntry* LibraryTree::AddSibling(LibraryEntry* entry, std::string name, MyData record) {
  // `Parent()` is nullptr for a top-level entry, which `AddChild` maps to the top level.
  return AddChild(entry != nullptr ? entry->Parent() : nullptr, std::move(name), std::move(record));
}

std::unique_ptr<LibraryEntry> LibraryTree::Detach(LibraryEntry* entry) {
  // Requires an attached entry: `parent_` is at least the hidden root.
  LibraryEntry* owner = entry->parent_;
  auto at = owner->children_.begin() + entry->row_;
  std::unique_ptr<LibraryEntry> taken = std::move(*at);
  owner->children_.erase(at);
  owner->Renumber(static_cast<std::size_t>(entry->row_));
  taken->parent_ = nullptr;
  return taken;
}

void LibraryTree::Delete(LibraryEntry* entry) {
  if (entry == nullptr || entry == &root_) return;
  // Destroyed without recursion, so that a very deep tree cannot exhaust the
  // stack.
  std::unique_ptr<LibraryEntry> taken = Detach(entry);
  // Each popped entry hands its children to `pending` before it is destroyed, so every destructor
  // runs on an empty child list.
  std::vector<std::unique_ptr<LibraryEntry>> pending;
  pending.push_back(std::move(taken));
  while (!pending.empty()) {
    std::unique_ptr<LibraryEntry> e = std::move(pending.back());
    pending.pop_back();
    for (auto& c : e->children_) pending.push_back(std::move(c));
    e->children_.clear();
  }
}

void LibraryTree::DeleteChildren(LibraryEntry* entry) {
  LibraryEntry* owner = ParentOrRoot(entry);
  while (owner->ChildCount() > 0) Delete(owner->children_.back().get());
}

void LibraryTree::Clear() { DeleteChildren(nullptr); }

void LibraryTree::SwapNameAndRecord(LibraryEntry* a, LibraryEntry* b) {
  std::swap(a->name_, b->name_);
  std::swap(a->record_, b->record_);
}

bool LibraryTree::CanDrop(const LibraryEntry* source, const LibraryEntry* target) {
  return source != nullptr && target != nullptr && !source->Contains(target);
}

LibraryEntry* LibraryTree::CopySubtree(LibraryEntry* target, LibraryEntry* source) {
  if (!CanDrop(source, target)) return nullptr;
  // Iterative copy: each pair is a source entry and the copy that receives
  // its children.
  auto copy_one = [this](LibraryEntry* parent, LibraryEntry* from) {
    // `AddChild` first sets the pictures from the record's kind; they are then overwritten with
    // the source's own pictures.
    LibraryEntry* made = AddChild(parent, from->name_, std::move(from->record_));
    // A moved-from string holds an unspecified value, so the record is reset to leave the source
    // empty.
    from->record_ = MyData{};
    made->SetPictures(from->image_, from->selected_image_);
    return made;
  };
  LibraryEntry* top = copy_one(target, source);
  // Each pair is popped once, and its children are copied in order, so the copies keep the sibling
  // order of their sources.
  std::vector<std::pair<LibraryEntry*, LibraryEntry*>> pending{{source, top}};
  while (!pending.empty()) {
    auto [from, to] = pending.back();
    pending.pop_back();
    for (auto& child : from->children_) {
      pending.emplace_back(child.get(), copy_one(to, child.get()));
    }
  }
  return top;
}

bool LibraryTree::MoveSubtree(LibraryEntry* source, LibraryEntry* target) {
  if (!CanDrop(source, target)) return false;
  // `CanDrop` has ruled out a target inside the source, so `Detach` cannot remove the target. A
  // drop onto the source's own parent moves the source to the end.
  Insert(target, Detach(source));
  return true;
}

void LibraryTree::SortChildren(LibraryEntry* parent, const NameLess& less) {
  LibraryEntry* owner = ParentOrRoot(parent);
  std::stable_sort(
      owner->children_.begin(), owner->children_.end(),
      [&less](const std::unique_ptr<LibraryEntry>& a, const std::unique_ptr<LibraryEntry>& b) {
        // Stable sort: entries with equal names keep their previous relative order.
        return less(a->name_, b->name_);
      });
  owner->Renumber(0);
}

void LibraryTree::ForEach(const std::function<void(const LibraryEntry&)>& visit) const {
  // The next entry is found from `e` after `visit` returns, so changes `visit` makes to the tree
  // alter what comes next.
  for (const LibraryEntry* e = First(); e != nullptr; e = NextInPreorder(e)) visit(*e);
}

void LibraryTree::ForEach(const std::function<void(LibraryEntry&)>& visit) {
  for (LibraryEntry* e = First(); e != nullptr; e = NextInPreorder(e)) visit(*e);
}

std::size_t LibraryTree::Size() const {
  std::size_t n = 0;
  for (const LibraryEntry* e = First(); e != nullptr; e = NextInPreorder(e)) ++n;
  return n;
}

const LibraryEntry* NextInPreorder(const LibraryEntry* entry) {
  if (entry == nullptr) return nullptr;
  if (const LibraryEntry* child = entry->FirstChild()) return child;
  // From the last entry of the last top-level subtree, the climb ends at a top-level entry with no
  // next sibling, and the walk returns nullptr.
  for (const LibraryEntry* e = entry; e != nullptr; e = e->Parent()) {
    if (const LibraryEntry* next = e->NextSibling()) return next;
  }
  return nullptr;
}

LibraryEntry* NextInPreorder(LibraryEntry* entry) {
  return const_cast<LibraryEntry*>(NextInPreorder(static_cast<const LibraryEntry*>(entry)));
}

const LibraryEntry* FindEntry(const LibraryEntry* start, FindMode mode, std::string_view text,
                              EntryKind kind) {
  if (start == nullptr) return nullptr;
  const bool want_group = kind == EntryKind::Group;
  for (const LibraryEntry* e = start->FirstChild(); e != nullptr; e = NextInPreorder(e)) {
    if (e->IsGroup() != want_group) continue;
    const std::string* field = nullptr;
    switch (mode) {
      case FindMode::kByName:
        field = &e->Name();
        break;
      case FindMode::kByData:
        field = &e->Record().Data;
        break;
      case FindMode::kByWord:
        field = &e->Record().Word;
        break;
      // For an unknown mode `field` stays null and no entry matches.
      default:
        break;
    }
    if (field != nullptr && *field == text) return e;
  }
  return nullptr;
}

std::optional<std::string> LookupWord(const LibraryTree& tree, std::string_view word) {
  // The walk continues past the first top-level entry's subtree, so every entry except that first
  // one is searched.
  const LibraryEntry* found = FindEntry(tree.First(), FindMode::kByWord, word, EntryKind::Data);
  if (found == nullptr) return std::nullopt;
  return found->Record().Data;
}

}  // namespace tavro
