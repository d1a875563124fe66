/*
 * Checks the texts of library entries field by field and cuts long texts for display. CheckField
 * gives the first fault of one text; CheckEntry runs it over an entry's name and record fields in
 * a fixed order with the file's rules. ShownPart cuts at a character boundary using CharLength.
 */
#include "library/FieldCheck.h"

#include <algorithm>

#include "library/LibraryTree.h"
#include "text/CharClass.h"

namespace tavro {
namespace {

// Whitespace bytes are below 0x40, so none is ever the second byte of a
// double-byte character: a byte test is a character test here.
bool HasSpace(std::string_view s) { return std::any_of(s.begin(), s.end(), IsSpace); }

}  // namespace

TextFault CheckField(EntryField field, std::string_view text, FieldUse use) {
  switch (field) {
    case EntryField::kName:
      if (text.empty()) return TextFault::kEmpty;
      if (HasSpace(text)) return TextFault::kWhitespace;
      // The empty test comes first, so front() always has a byte to read.
      if (text.front() == '-') return TextFault::kLeadingDash;
      break;
    case EntryField::kData:
      if (text.empty()) return TextFault::kEmpty;
      if (HasSpace(text)) return TextFault::kWhitespace;
      break;
    case EntryField::kMemo:
      if (HasCharacter(text, '"')) return TextFault::kDoubleQuote;
      break;
    case EntryField::kWord:
      if (HasSpace(text)) return TextFault::kWhitespace;
      // Only entry use refuses a backslash; file use keeps such a word.
      if (use == FieldUse::kEntry && HasCharacter(text, '\\')) return TextFault::kBackslash;
      break;
  }
  return TextFault::kNone;
}

std::string_view ShownPart(std::string_view text, bool& cut) {
  cut = text.size() > kShownTextBytes;
  if (!cut) return text;
  std::size_t end = 0;
  // When a two-byte character starts at byte 4095, adding it gives 4097, which is over 4096; the
  // loop stops and 4095 bytes are shown.
  while (end < kShownTextBytes) {
    const std::size_t length = CharLength(text, end);
    if (end + length > kShownTextBytes) break;
    end += length;
  }
  return text.substr(0, end);
}

EntryFault CheckEntry(const LibraryEntry& entry) {
  const MyData& r = entry.Record();
  const std::pair<EntryField, std::string_view> fields[] = {{EntryField::kName, entry.Name()},
                                                            {EntryField::kData, r.Data},
                                                            {EntryField::kMemo, r.Memo},
                                                            {EntryField::kWord, r.Word}};
  for (const auto& [field, text] : fields) {
    // File use lets a Word with a backslash pass.
    if (TextFault fault = CheckField(field, text, FieldUse::kFile); fault != TextFault::kNone)
      return {field, fault};
  }
  return {};
}

}  // namespace tavro
