/*
 * Decides what an edit of a library entry would do without making it. FieldsOf fills the form from
 * an entry. EditEntry checks, in order, the selection, the name and data, each field's text and
 * whether a word is already taken. It returns either a refusal (naming the field and fault where
 * one is at fault) or the name, the record and a question about a change of kind. kFind is
 * answered by Find alone.
 */
#include "library/EditEntry.h"

namespace tavro {

// Data and Word are read only for a data entry; for a group they stay as a fresh EntryFields
// leaves them.
EntryFields FieldsOf(const LibraryEntry& entry) {
  EntryFields fields;
  fields[EntryField::kName] = entry.Name();
  fields[EntryField::kMemo] = entry.Record().Memo;
  fields.data_kind = entry.IsData();
  if (fields.data_kind) {
    fields[EntryField::kData] = entry.Record().Data;
    fields[EntryField::kWord] = entry.Record().Word;
  }
  return fields;
}

namespace {

EditDecision Refuse(EditRefusal refusal) {
  EditDecision decision;
  decision.refusal = refusal;
  return decision;
}

// Example: name empty and data "x" gives a search by data. The selection is checked only once a
// field is non-empty, so with all three empty the answer is kNothingToFind even with nothing
// selected.
EditDecision Find(const LibraryEntry* selected, const EntryFields& fields) {
  // The first non-empty of name, data and word chooses the search.
  constexpr std::pair<EntryField, FindMode> kSearches[] = {{EntryField::kName, FindMode::kByName},
                                                           {EntryField::kData, FindMode::kByData},
                                                           {EntryField::kWord, FindMode::kByWord}};
  for (const auto& [field, mode] : kSearches) {
    if (fields[field].empty()) continue;
    if (selected == nullptr) return Refuse(EditRefusal::kNoSelection);
    EditDecision decision;
    decision.found = FindEntry(selected, mode, fields[field],
                               fields.data_kind ? EntryKind::Data : EntryKind::Group);
    if (decision.found == nullptr) decision.refusal = EditRefusal::kNotFound;
    return decision;
  }
  return Refuse(EditRefusal::kNothingToFind);
}

}  // namespace

EditDecision EditEntry(const LibraryTree& tree, const LibraryEntry* selected, EditMode mode,
                       const EntryFields& fields) {
  if (mode == EditMode::kFind) return Find(selected, fields);

  // An emptied library may start again: kNew then adds a top-level entry.
  if (selected == nullptr && !(mode == EditMode::kNew && tree.Empty()))
    return Refuse(EditRefusal::kNoSelection);
  // A top-level entry, one with no parent, may be the selection only for kNew.
  if (selected != nullptr && selected->Parent() == nullptr && mode != EditMode::kNew)
    return Refuse(EditRefusal::kTopLevel);
  const bool data_kind = fields.data_kind;
  const std::string& data = fields[EntryField::kData];
  // IsGroupData is tested before emptiness, so kDataZero wins where both could apply.
  if (data_kind && IsGroupData(data)) return Refuse(EditRefusal::kDataZero);
  if (data_kind && data.empty()) return Refuse(EditRefusal::kDataEmpty);
  if (fields[EntryField::kName].empty()) return Refuse(EditRefusal::kNameEmpty);

  for (EntryField field :
       {EntryField::kName, EntryField::kData, EntryField::kMemo, EntryField::kWord}) {
    if (!data_kind && (field == EntryField::kData || field == EntryField::kWord)) continue;
    // A field marked as outside the code page is reported as such without being passed to
    // CheckField.
    const TextFault fault = fields.outside_code_page[static_cast<std::size_t>(field)]
                                ? TextFault::kNotInCodePage
                                : CheckField(field, fields[field]);
    // Empty fields were judged above; a Memo and a Word may be empty.
    if (fault == TextFault::kNone || fault == TextFault::kEmpty) continue;
    EditDecision decision = Refuse(EditRefusal::kFieldFault);
    decision.field = field;
    decision.fault = fault;
    return decision;
  }

  const std::string& word = fields[EntryField::kWord];
  if (data_kind && !word.empty()) {
    const LibraryEntry* owner = FindEntry(tree.First(), FindMode::kByWord, word, EntryKind::Data);
    // Another entry holding the word refuses; modifying the entry that already holds it does not.
    if (owner != nullptr && !(mode == EditMode::kModify && owner == selected))
      return Refuse(EditRefusal::kWordTaken);
  }

  EditDecision decision;
  decision.name = fields[EntryField::kName];
  // A group's record gets the data "0" and an empty word.
  decision.record = MyData{data_kind ? data : std::string("0"), fields[EntryField::kMemo],
                           data_kind ? word : std::string()};
  // kModify is never reached with a null selection, since that is refused above, so the
  // dereferences below are made only with an entry selected.
  if (mode == EditMode::kNew && selected != nullptr && selected->IsData()) {
    decision.question = EditQuestion::kDataToNode;
  } else if (mode == EditMode::kModify && selected->IsGroup() && data_kind) {
    decision.question = EditQuestion::kNodeToData;
  } else if (mode == EditMode::kModify && selected->IsData() && !data_kind) {
    decision.question = EditQuestion::kDataToNode;
  }
  return decision;
}

}  // namespace tavro
