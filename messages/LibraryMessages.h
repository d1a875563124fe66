#pragma once
// The sentences shown for the library file's problems and the entry dialog's
// refusals, in Chinese or English (UTF-8), over the codes the library
// returns. The window program and the command line show the same words.

#include <filesystem>
#include <string>
#include <string_view>

#include "library/EditEntry.h"
#include "library/FieldCheck.h"
#include "library/LibraryFile.h"
#include "library/LibraryText.h"
#include "text/Language.h"

namespace tavro {

// The system's reason for an errno value (or kNotRegularFile): the common
// ones in words of this program ("磁盘空间不足", "没有权限" ...), the
// system's own text for the rest.
std::string SystemReason(int system_error, Language language = Language::kChinese);

// A sentence for a message box naming the file (or the entry) and the
// reason; for a refused or failed save it ends saying that the old file was
// not changed. Empty for no error.
std::string LibraryMessage(const LibraryError& error, Language language = Language::kChinese);

// The notices of LibraryFile::BeginChange: the library is being changed in
// another program (kHeldElsewhere); another program changed it, so it was
// loaded again and the change was not made (kChangedOnDisk).
std::string HeldElsewhereMessage(const std::filesystem::path& path,
                                 Language language = Language::kChinese);
std::string ReloadedMessage(const std::filesystem::path& path,
                            Language language = Language::kChinese);

// A sentence naming the file, what was wrong with it (or the encoding it was
// read in) and the backup the next save will make. Empty when nothing was.
std::string DamageMessage(const std::filesystem::path& path, const LibraryDamage& damage,
                          Language language = Language::kChinese);

// The same for a reader that never saves (tavro-balance): what was wrong and
// how it was read, without the backup and the encoding of a save.
std::string DamageNotice(const std::filesystem::path& path, const LibraryDamage& damage,
                         Language language = Language::kChinese);

// A field's label ("名称", "数据", "备注", "快捷字符"); a fault as a short
// phrase ("含有空白字符" ..., empty for kNone); and the refusal
// "<label>不能<phrase>", e.g. "名称不能含有空白字符" ("" for kNone).
std::string_view FieldLabel(EntryField field, Language language = Language::kChinese);
std::string_view TextFaultText(TextFault fault, Language language = Language::kChinese);
std::string FieldFaultMessage(EntryField field, TextFault fault,
                              Language language = Language::kChinese);
// The refusal of a field's text in a message box: FieldFaultMessage with "！".
std::string FieldRefusal(EntryField field, TextFault fault, Language language = Language::kChinese);

// The entry dialog's caption for a mode ("新建", "添加", "修改", "查找").
std::string_view EditModeCaption(EditMode mode, Language language = Language::kChinese);

// The texts of a refusal (with FieldFaultMessage for kFieldFault) and of a
// question, and the refusal's title ("警告", or "结果" for kNotFound).
std::string EditRefusalText(const EditDecision& decision, Language language = Language::kChinese);
std::string_view EditRefusalTitle(EditRefusal refusal, Language language = Language::kChinese);
std::string_view EditQuestionText(EditQuestion question, Language language = Language::kChinese);

}  // namespace tavro
