/*
 * Words the library file's errors, damage notices and the entry dialog's refusals and questions in
 * Chinese or English, from the codes and records the library returns. SystemReason turns errno
 * values into this program's own phrases and falls back to strerror. LibraryMessage pairs that
 * reason with the quoted path for each error code. DamageHead builds the opening sentence shared
 * by DamageMessage, which adds the backup note, and DamageNotice, which does not. The remaining
 * helpers map one enum value to one table message, and FieldRefusal and EditRefusalText build on
 * FieldFaultMessage.
 */
#include "messages/LibraryMessages.h"

#include <cerrno>
#include <cstring>

#include "library/FileSystem.h"
#include "messages/MessageTable.h"
#include "text/Cp936.h"
#include "text/Utf8Path.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using M = MessageId;

// The path in UTF-8, as every message is (on Windows the path is kept wide).
std::string Quoted(const fs::path& path, Language language) {
  return Fill(M::kQuoted, language, {PathToUtf8(path)});
}

// The damage of each kind, with the first entry that shows it, in one list.
std::string DamageList(const LibraryDamage& damage, Language language) {
  // Pairs each damage kind with its phrase; the array's order is the order in which the clauses
  // appear.
  struct Phrase {
    DamageKind kind;
    MessageId text;
  };
  static constexpr Phrase kPhrases[] = {
      {DamageKind::kTruncated, M::kDamageTruncated},
      {DamageKind::kJump, M::kDamageJump},
      {DamageKind::kStray, M::kDamageStray},
      {DamageKind::kNoBackslash, M::kDamageNoBackslash},
      {DamageKind::kNameOnly, M::kDamageNameOnly},
      {DamageKind::kNoName, M::kDamageNoName},
  };
  const std::string unnamed = Cp936ToUtf8(kUnnamedEntry);
  std::string out;
  for (const Phrase& phrase : kPhrases) {
    // A result of 0 is taken to mean the kind never occurred, so a kind is listed only when First
    // returns a nonzero position.
    const std::size_t at = damage.First(phrase.kind);
    if (at == 0) continue;
    if (!out.empty()) out += Say(M::kJoinClauses, language);
    // Each phrase receives the entry's position and the converted unnamed-entry label; Fill simply
    // ignores an argument the template does not name.
    out += Fill(phrase.text, language, {std::to_string(at), unnamed});
  }
  return out;
}

// What was wrong and how the file was read, ending in a full stop.
std::string DamageHead(const fs::path& path, const LibraryDamage& damage, Language language) {
  const std::string file = Quoted(path, language);
  const std::string read = Fill(M::kReadWhatCould, language, {DamageList(damage, language)});
  // A file not read as UTF-8 gets a single kDamaged sentence that carries the list. A UTF-8 read
  // names the encoding first, adds the question-mark note for characters that could not be
  // encoded, and adds the damage list only when Broken() holds. That branch then closes with the
  // end mark.
  if (!damage.utf8) return Fill(M::kDamaged, language, {file, read});
  std::string out = Fill(M::kReadAsUtf8, language, {file});
  if (damage.unencodable) out += Say(M::kReplacedByQuestionMark, language);
  if (damage.Broken()) out += Fill(M::kAlsoDamaged, language, {read});
  return out + std::string(Say(M::kEnd, language));
}

}  // namespace

// Disk full and quota exceeded share one phrase, as do the access and permission errors.
// kNotRegularFile is handled alongside the errno values. Any other value gives strerror's text,
// which does not follow `language`.
std::string SystemReason(int system_error, Language language) {
  switch (system_error) {
    case ENOSPC:
#ifdef EDQUOT  // no disk quotas in the Windows C library
    case EDQUOT:
#endif
      return std::string(Say(M::kDiskFull, language));
    case EACCES:
    case EPERM:
      return std::string(Say(M::kNoPermission, language));
    case EROFS:
      return std::string(Say(M::kReadOnlyFileSystem, language));
    case EBUSY:
      return std::string(Say(M::kFileInUse, language));
    case EISDIR:
      return std::string(Say(M::kIsFolder, language));
    case ENOENT:
      return std::string(Say(M::kNoSuchFile, language));
    case EIO:
      return std::string(Say(M::kInputOutputError, language));
    case ELOOP:
      return std::string(Say(M::kLinkLoop, language));
    case ENAMETOOLONG:
      return std::string(Say(M::kPathTooLong, language));
    case ENOTDIR:
      return std::string(Say(M::kNotAFolder, language));
    case kNotRegularFile:
      return std::string(Say(M::kNotRegular, language));
    default:
      return std::strerror(system_error);
  }
}

// The quoted path and the reason are computed before the switch, including for codes that do not
// use them. kCannotCreate names the source file as well when a source path is recorded.
std::string LibraryMessage(const LibraryError& error, Language language) {
  const std::string file = Quoted(error.path, language);
  const std::string reason = SystemReason(error.system_error, language);
  switch (error.code) {
    case LibraryErrorCode::kNone:
      return {};
    case LibraryErrorCode::kCannotCreate:
      if (!error.source.empty())
        return Fill(M::kCannotCreateCopy, language, {file, Quoted(error.source, language), reason});
      return Fill(M::kCannotCreate, language, {file, reason});
    case LibraryErrorCode::kCannotRead:
      return Fill(M::kCannotRead, language, {file, reason});
    case LibraryErrorCode::kInvalidText: {
      // Without an entry the name placeholder is left empty. The last argument says the old file
      // was kept when one existed, and otherwise only ends the sentence.
      const std::string name = error.entry ? Cp936ToUtf8(error.entry->Name()) : std::string();
      return Fill(M::kCannotWriteEntry, language,
                  {name, FieldLabel(error.fault.field, language),
                   TextFaultText(error.fault.fault, language), file,
                   Say(error.file_existed ? M::kOldFileKept : M::kEnd, language)});
    }
    case LibraryErrorCode::kCannotBackup:
      return Fill(M::kCannotBackup, language, {file, reason});
    case LibraryErrorCode::kSaveUnreadable:
      return Fill(M::kSaveUnreadable, language, {file, reason});
    case LibraryErrorCode::kCannotWrite:
      return Fill(
          M::kCannotSave, language,
          {file, reason, Say(error.file_existed ? M::kOldFileUnchanged : M::kEnd, language)});
    case LibraryErrorCode::kFolderNotWritable:
      return Fill(M::kFolderNotWritable, language, {file, Quoted(error.folder, language), reason});
    case LibraryErrorCode::kChangedSinceLoad:
      return Fill(M::kChangedSinceLoad, language, {file});
    case LibraryErrorCode::kNoLocation:
      // A system_error of 0 means no errno was recorded, so the no-home sentence stands in for the
      // reason.
      return Fill(
          M::kCannotPrepare, language,
          {file, error.system_error == 0 ? Say(M::kNoHome, language) : std::string_view(reason)});
  }
  // Reached only for a code value the switch does not name.
  return {};
}

std::string HeldElsewhereMessage(const fs::path& path, Language language) {
  return Fill(M::kHeldElsewhere, language, {Quoted(path, language)});
}

std::string ReloadedMessage(const fs::path& path, Language language) {
  return Fill(M::kReloaded, language, {Quoted(path, language)});
}

std::string DamageMessage(const fs::path& path, const LibraryDamage& damage, Language language) {
  if (!damage.Any()) return {};
  // The backup path is a copy of the library path with kBackupSuffix appended; += works on that
  // copy, not on `path`. A UTF-8 read takes kGbkAndBackup, and any other read takes
  // kBackupBeforeSave.
  return DamageHead(path, damage, language) +
         Fill(damage.utf8 ? M::kGbkAndBackup : M::kBackupBeforeSave, language,
              {Quoted(fs::path(path) += kBackupSuffix, language)});
}

std::string DamageNotice(const fs::path& path, const LibraryDamage& damage, Language language) {
  return damage.Any() ? DamageHead(path, damage, language) : std::string();
}

std::string_view FieldLabel(EntryField field, Language language) {
  switch (field) {
    case EntryField::kName:
      return Say(M::kFieldName, language);
    case EntryField::kData:
      return Say(M::kFieldData, language);
    case EntryField::kMemo:
      return Say(M::kFieldMemo, language);
    case EntryField::kWord:
      break;
  }
  // kWord, and any value the switch does not name, both get the word label.
  return Say(M::kFieldWord, language);
}

std::string_view TextFaultText(TextFault fault, Language language) {
  switch (fault) {
    case TextFault::kEmpty:
      return Say(M::kFaultEmpty, language);
    case TextFault::kWhitespace:
      return Say(M::kFaultWhitespace, language);
    case TextFault::kLeadingDash:
      return Say(M::kFaultLeadingDash, language);
    case TextFault::kDoubleQuote:
      return Say(M::kFaultDoubleQuote, language);
    case TextFault::kBackslash:
      return Say(M::kFaultBackslash, language);
    case TextFault::kNotInCodePage:
      return Say(M::kFaultNotInCodePage, language);
    case TextFault::kNone:
      break;
  }
  // kNone, and any value the switch does not name, give an empty view.
  return {};
}

// kNone gives an empty string, so callers can skip the message.
std::string FieldFaultMessage(EntryField field, TextFault fault, Language language) {
  if (fault == TextFault::kNone) return {};
  return Fill(M::kFieldCannot, language,
              {FieldLabel(field, language), TextFaultText(fault, language)});
}

// With kNone this still wraps an empty string in the exclamation template.
std::string FieldRefusal(EntryField field, TextFault fault, Language language) {
  return Fill(M::kExclaimed, language, {FieldFaultMessage(field, fault, language)});
}

std::string_view EditModeCaption(EditMode mode, Language language) {
  switch (mode) {
    case EditMode::kNew:
      return Say(M::kModeNew, language);
    case EditMode::kAdd:
      return Say(M::kModeAdd, language);
    case EditMode::kModify:
      return Say(M::kModeModify, language);
    case EditMode::kFind:
      break;
  }
  // kFind, and any value the switch does not name, both get the find caption.
  return Say(M::kModeFind, language);
}

// kFieldFault is worded from the field and fault stored in the decision; kNone gives an empty
// string.
std::string EditRefusalText(const EditDecision& decision, Language language) {
  switch (decision.refusal) {
    case EditRefusal::kNothingToFind:
      return std::string(Say(M::kNothingToFind, language));
    case EditRefusal::kNoSelection:
      return std::string(Say(M::kNoSelection, language));
    case EditRefusal::kTopLevel:
      return std::string(Say(M::kTopLevel, language));
    case EditRefusal::kDataZero:
      return std::string(Say(M::kDataZero, language));
    case EditRefusal::kDataEmpty:
      return std::string(Say(M::kDataEmpty, language));
    case EditRefusal::kNameEmpty:
      return std::string(Say(M::kNameEmpty, language));
    case EditRefusal::kFieldFault:
      return FieldRefusal(decision.field, decision.fault, language);
    case EditRefusal::kWordTaken:
      return std::string(Say(M::kWordTaken, language));
    case EditRefusal::kNotFound:
      return std::string(Say(M::kNotFound, language));
    case EditRefusal::kNone:
      break;
  }
  return {};
}

std::string_view EditRefusalTitle(EditRefusal refusal, Language language) {
  // Only kNotFound is shown as a result; every other refusal is shown as a warning.
  return Say(refusal == EditRefusal::kNotFound ? M::kResultTitle : M::kWarningTitle, language);
}

std::string_view EditQuestionText(EditQuestion question, Language language) {
  switch (question) {
    case EditQuestion::kDataToNode:
      return Say(M::kDataToGroup, language);
    case EditQuestion::kNodeToData:
      return Say(M::kGroupToData, language);
    case EditQuestion::kNone:
      break;
  }
  // kNone gives an empty view.
  return {};
}

}  // namespace tavro
