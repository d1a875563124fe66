#pragma once
// The decisions of the entry dialog, without the dialog: given the tree, the
// selected entry, the dialog's mode and the texts of its fields, EditEntry
// says which refusal or question comes first, in the fixed order of the
// dialog, or what to store. Changing the tree is left to the caller, which
// carries the decision out (and tells its views) after a Yes to the question.

#include <array>
#include <string>

#include "library/FieldCheck.h"
#include "library/LibraryTree.h"

namespace tavro {

// The four modes of the dialog; the caption is the mode's name
// (messages/LibraryMessages.h EditModeCaption).
enum class EditMode {
  kNew,     // a new last child of the selected entry
  kAdd,     // a new last sibling of the selected entry
  kModify,  // the selected entry changed in place
  kFind,    // the search from the selected entry
};

// The texts of the dialog's fields in code page 936 and the kind button.
struct EntryFields {
  std::array<std::string, 4> text;  // indexed by EntryField
  // Fields that held characters code page 936 cannot hold (their text has a
  // "?" in place of each such character).
  std::array<bool, 4> outside_code_page{};
  bool data_kind = true;  // the data kind button is on

  std::string& operator[](EntryField field) { return text[static_cast<std::size_t>(field)]; }
  const std::string& operator[](EntryField field) const {
    return text[static_cast<std::size_t>(field)];
  }
};

// The fields the modify command shows for an entry: name and memo; a data
// entry's Data and Word with the data kind, empty ones and the node kind for
// a grouping node.
EntryFields FieldsOf(const LibraryEntry& entry);

// Refusals, each shown with an OK button, titled as a warning but kNotFound
// as a result; their texts are messages/LibraryMessages.h EditRefusalText.
enum class EditRefusal {
  kNone,
  kNothingToFind,  // find with name, data and word all empty
  kNoSelection,    // no entry selected (the tree is empty)
  kTopLevel,       // add or modify on a top-level entry; the dialog closes
  kDataZero,       // the Data of a data entry is "0"
  kDataEmpty,      // the Data of a data entry is empty
  kNameEmpty,      // the name is empty
  kFieldFault,     // a field the library cannot hold: the field and its fault
  kWordTaken,      // another data entry carries the word
  kNotFound,       // the find found nothing; the dialog closes
};

// Questions asked before the change (messages/LibraryMessages.h
// EditQuestionText), with Yes and No; No changes nothing and leaves the
// dialog open.
enum class EditQuestion {
  kNone,
  kDataToNode,  // a data entry becomes a group and loses its Data
  kNodeToData,  // a group becomes a data entry and its descendants are deleted
};

struct EditDecision {
  EditRefusal refusal = EditRefusal::kNone;
  EntryField field = EntryField::kName;  // kFieldFault: the field and its fault
  TextFault fault = TextFault::kNone;
  EditQuestion question = EditQuestion::kNone;

  // Without a refusal, modes new, add and modify: the name and record to
  // store. New on a data entry (question kDataToNode) first turns that entry
  // into a grouping node (Data "0", memo and word kept); modify of a grouping
  // node into a data entry (question kNodeToData) first deletes all its
  // descendants.
  std::string name;
  MyData record;

  // Find: the entry found.
  const LibraryEntry* found = nullptr;

  // True when the dialog closes after this outcome: after the top-level
  // refusal, after a find that found nothing, and after every action carried
  // out; every other refusal leaves it open with the fields as typed.
  bool ClosesDialog() const {
    return refusal == EditRefusal::kNone || refusal == EditRefusal::kTopLevel ||
           refusal == EditRefusal::kNotFound;
  }
};

// The outcome of OK in `mode` with `selected` the selected entry of `tree`
// (nullptr only when the tree is empty; then only kNew proceeds, adding a
// top-level entry). Checks, in this order: for find, a text to search for,
// a selected entry, then the search (by name, else by data, else by word,
// whichever field comes first non-empty, disabled or not); for the other
// modes, a selected entry, the top level (new excepted), Data "0" and empty
// Data of a data entry, an empty name, each field the library cannot hold
// (name, Data, Memo, Word; Data and Word of a data entry only), the shortcut
// word of another data entry (modify may keep the entry's own word), then the
// question of a change of kind. Changes nothing.
[[nodiscard]] EditDecision EditEntry(const LibraryTree& tree, const LibraryEntry* selected,
                                     EditMode mode, const EntryFields& fields);

}  // namespace tavro
