/*
 * Checks the user-facing texts built for library failures. SystemReason turns an errno value into
 * a reason phrase, and LibraryMessage builds one sentence for each LibraryErrorCode from a
 * LibraryError's path, system error and extra fields. DamageMessage and DamageNotice describe how
 * a damaged or UTF-8 library file was read. Calls without a Language argument give the Chinese
 * sentences, and Language::kEnglish gives the English ones. The expected texts are compared in
 * full, so any change of wording in the messages has to be made here as well.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "library/FileSystem.h"
#include "library/LibraryTree.h"
#include "messages/LibraryMessages.h"

namespace tavro {
namespace {

// One row of the errno table: name becomes the suffix of the test's name, system_error is passed
// to SystemReason, and reason is the exact text expected back.
struct ReasonCase {
  const char* name;
  int system_error;
  std::string reason;
};

class SystemReasonTest : public ::testing::TestWithParam<ReasonCase> {};

// Called without a language, so each row's reason is the Chinese phrase, except the last row,
// which expects the system's own strerror text.
TEST_P(SystemReasonTest, CommonReasonsInChinese) {
  EXPECT_EQ(SystemReason(GetParam().system_error), GetParam().reason);
}

// The errno values whose reasons are the program's own; EDQUOT where the
// system has it.
const ReasonCase kReasonCases[] = {
    ReasonCase{"NoSpace", ENOSPC, "磁盘空间不足"},
#ifdef EDQUOT
    ReasonCase{"QuotaFull", EDQUOT, "磁盘空间不足"},
#endif
    ReasonCase{"Permission", EACCES, "没有权限"},
    ReasonCase{"NotPermitted", EPERM, "没有权限"},
    ReasonCase{"ReadOnlyFileSystem", EROFS, "文件系统是只读的"},
    ReasonCase{"InUse", EBUSY, "文件正被其他程序使用，请关闭该程序后再试"},
    ReasonCase{"Folder", EISDIR, "这是一个文件夹"},
    ReasonCase{"NotFound", ENOENT, "找不到文件或文件夹"},
    ReasonCase{"InputOutput", EIO, "输入/输出错误"},
    ReasonCase{"PipeOrDevice", kNotRegularFile, "这不是普通文件"},
    ReasonCase{"LinkLoop", ELOOP, "符号链接的层数过多（可能是循环链接）"},
    ReasonCase{"NameTooLong", ENAMETOOLONG, "路径过长"},
    ReasonCase{"NotAFolder", ENOTDIR, "路径中有一部分不是文件夹"},
    ReasonCase{"OtherInTheSystemsWords", EXDEV, std::strerror(EXDEV)}};

// Test names come from each row's name field, so names must be unique and made only of letters,
// digits or underscores for gtest to accept them.
INSTANTIATE_TEST_SUITE_P(Cases, SystemReasonTest, ::testing::ValuesIn(kReasonCases),
                         [](const ::testing::TestParamInfo<ReasonCase>& info) {
                           return info.param.name;
                         });

// Every case below uses the same library path, which is why each expected sentence quotes
// "/lib/Tavro.qdb".
LibraryError Error(LibraryErrorCode code, int system_error) {
  return LibraryError::Of(code, "/lib/Tavro.qdb", system_error);
}

TEST(LibraryMessage, OneSentencePerCode) {
  // With source set, the cannot-create message nests a second "cannot copy" clause naming the
  // source, and the reason comes last; the first path quoted is still the target.
  LibraryError copy = Error(LibraryErrorCode::kCannotCreate, ENOSPC);
  copy.source = "/bin/Tavro.qdb";
  LibraryTree tree;
  // An invalid-text error carries no system error; its message is built from the entry and the
  // fault that CheckEntry finds in it, here the lone double quote in MyData's second text.
  LibraryError refused = Error(LibraryErrorCode::kInvalidText, 0);
  refused.entry = tree.AddChild(nullptr, "\xCB\xAE", MyData{"H2O", "\"", ""});
  refused.fault = CheckEntry(*refused.entry);
  // refusedNew differs from refused only in file_existed, so the pair shows that the closing "old
  // file unchanged" sentence depends on that flag alone.
  LibraryError refusedNew = refused;
  refusedNew.file_existed = false;
  LibraryError unwrittenNew = Error(LibraryErrorCode::kCannotWrite, ENOSPC);
  unwrittenNew.file_existed = false;
  // The folder field is quoted in the sentence, with the reason for EACCES in parentheses after
  // it.
  LibraryError folder = Error(LibraryErrorCode::kFolderNotWritable, EACCES);
  folder.folder = "/lib";
  const struct {
    LibraryError error;
    std::string message;
  } cases[] = {
      {Error(LibraryErrorCode::kNone, 0), ""},
      {Error(LibraryErrorCode::kCannotCreate, EROFS),
       "无法创建资料库文件“/lib/Tavro.qdb”：文件系统是只读的"},
      {copy, "无法创建资料库文件“/lib/Tavro.qdb”：无法复制“/bin/Tavro.qdb”：磁盘空间不足"},
      {Error(LibraryErrorCode::kCannotRead, EACCES),
       "无法读取资料库文件“/lib/Tavro.qdb”：没有权限"},
      {refused,
       "资料库项“水”的备注含有双引号，无法写入文件“/lib/Tavro.qdb”。文件未保存，原文件未改动。"},
      {Error(LibraryErrorCode::kCannotBackup, ENOSPC),
       "无法备份损坏的资料库文件“/lib/Tavro.qdb”：磁盘空间不足。文件未保存，原文件未改动。"},
      {Error(LibraryErrorCode::kSaveUnreadable, EACCES),
       "无法读取资料库文件“/lib/Tavro.qdb”：没有权限。文件未保存，原文件未改动。"},
      {Error(LibraryErrorCode::kCannotWrite, ENOSPC),
       "无法保存资料库文件“/lib/Tavro.qdb”：磁盘空间不足。原文件未改动。"},
      // Where there was no file, none is said to be left as it was.
      {refusedNew, "资料库项“水”的备注含有双引号，无法写入文件“/lib/Tavro.qdb”。文件未保存。"},
      {unwrittenNew, "无法保存资料库文件“/lib/Tavro.qdb”：磁盘空间不足。"},
      {folder,
       "无法保存资料库文件“/lib/Tavro.qdb”：文件所在的文件夹“/lib”不可写（没有权限），"
       "无法在其中创建保存用的临时文件。原文件未改动。"},
      {Error(LibraryErrorCode::kNoLocation, 0),
       "无法准备资料库文件“/lib/Tavro.qdb”：程序所在的文件夹不可写，且未设置 HOME 和 "
       "XDG_DATA_HOME"},
      {Error(LibraryErrorCode::kNoLocation, EACCES),
       "无法准备资料库文件“/lib/Tavro.qdb”：没有权限"},
  };
  // EXPECT_EQ rather than ASSERT_EQ, so every case is checked even after one fails; a failure
  // shows both whole strings, not the case's position.
  for (const auto& c : cases) EXPECT_EQ(LibraryMessage(c.error), c.message);
}

TEST(DamageMessage, NamesEachKindTheEncodingAndTheBackup) {
  // A default LibraryDamage has nothing noted and utf8 false, and gives an empty message.
  LibraryDamage clean;
  EXPECT_EQ(DamageMessage("/l/T.qdb", clean), "");

  LibraryDamage broken;
  // Note takes a kind and an entry number; the number appears in the text, as the 7 does below.
  broken.Note(DamageKind::kTruncated, 7);
  broken.Note(DamageKind::kTruncated, 9);  // only the first of a kind is named
  broken.Note(DamageKind::kJump, 2);
  broken.Note(DamageKind::kStray, 3);
  broken.Note(DamageKind::kNoBackslash, 4);
  broken.Note(DamageKind::kNameOnly, 5);
  broken.Note(DamageKind::kNoName, 6);
  // The noted entries are listed in the order they were noted here, separated by semicolons inside
  // one parenthesis, and ".bak" is appended to the path for the backup name.
  EXPECT_EQ(DamageMessage("/l/T.qdb", broken),
            "资料库文件“/l/T.qdb”已损坏，已读入能读出的各项（第7项不完整，文件在此结束；"
            "第2项的层次比上一项深了不止一级；第3项的备注前有多余的内容；"
            "第4项的快捷字符缺少开头的“\\”；第5项只有名称，文件在此结束，已作为结点读入；"
            "第6项没有名称，已命名为“未命名”）。下次保存前，原文件将备份为“/l/T.qdb.bak”。");

  // UTF-8 alone is no damage, yet the message still announces the switch to GBK and the backup
  // before the next save.
  LibraryDamage utf8;
  utf8.utf8 = true;
  EXPECT_EQ(DamageMessage("/l/T.qdb", utf8),
            "资料库文件“/l/T.qdb”是 UTF-8 编码的，已按 UTF-8 读入。保存时将改用 GBK 编码；"
            "下次保存前，原文件将备份为“/l/T.qdb.bak”。");
  // unencodable adds the clause about characters replaced by "?", and the one Note adds a damage
  // clause after it.
  utf8.unencodable = true;
  utf8.Note(DamageKind::kJump, 2);
  EXPECT_EQ(DamageMessage("/l/T.qdb", utf8),
            "资料库文件“/l/T.qdb”是 UTF-8 编码的，已按 UTF-8 读入（GBK 无法表示的字符已换成“?”）"
            "；文件已损坏，已读入能读出的各项（第2项的层次比上一项深了不止一级）。"
            "保存时将改用 GBK 编码；下次保存前，原文件将备份为“/l/T.qdb.bak”。");
  // A reader that never saves promises no backup.
  EXPECT_EQ(DamageNotice("/l/T.qdb", broken).find("备份"), std::string::npos);
  // DamageNotice gives the same text as DamageMessage without the sentences about saving and the
  // backup.
  EXPECT_EQ(DamageNotice("/l/T.qdb", utf8),
            "资料库文件“/l/T.qdb”是 UTF-8 编码的，已按 UTF-8 读入（GBK 无法表示的字符已换成“?”）"
            "；文件已损坏，已读入能读出的各项（第2项的层次比上一项深了不止一级）。");
  EXPECT_EQ(DamageNotice("/l/T.qdb", clean), "");
}

// The same codes in English: the sentences of the table's English column,
// with the paths and names as they are.
TEST(LibraryMessage, InEnglish) {
  constexpr Language en = Language::kEnglish;
  LibraryTree tree;
  LibraryError refused = Error(LibraryErrorCode::kInvalidText, 0);
  // An ASCII entry name, so the English sentence quotes it as it stands.
  refused.entry = tree.AddChild(nullptr, "water", MyData{"H2O", "\"", ""});
  refused.fault = CheckEntry(*refused.entry);
  LibraryError folder = Error(LibraryErrorCode::kFolderNotWritable, EACCES);
  folder.folder = "/lib";
  const struct {
    LibraryError error;
    std::string message;
  } cases[] = {
      {Error(LibraryErrorCode::kCannotRead, EACCES),
       "Cannot read the library file “/lib/Tavro.qdb”: permission denied"},
      {refused,
       "The library entry “water” cannot be written to the file “/lib/Tavro.qdb”: its memo "
       "cannot contain a double quote. The file was not saved; the old file is unchanged."},
      {Error(LibraryErrorCode::kCannotWrite, ENOSPC),
       "Cannot save the library file “/lib/Tavro.qdb”: the disk is full. The old file is "
       "unchanged."},
      {folder,
       "Cannot save the library file “/lib/Tavro.qdb”: its folder “/lib” is not writable "
       "(permission denied), so the temporary file of the save cannot be made there. The old "
       "file is unchanged."},
      {Error(LibraryErrorCode::kNoLocation, 0),
       "Cannot prepare the library file “/lib/Tavro.qdb”: the program's folder is not writable, "
       "and neither HOME nor XDG_DATA_HOME is set"},
  };
  // The same LibraryMessage function with the language passed as a second argument.
  for (const auto& c : cases) EXPECT_EQ(LibraryMessage(c.error, en), c.message);
  EXPECT_EQ(SystemReason(ELOOP, en), "too many levels of symbolic links (perhaps a loop)");

  LibraryDamage damage;
  damage.Note(DamageKind::kNoName, 6);
  // The name given to an unnamed entry stays as stored, even inside the English sentence.
  EXPECT_EQ(DamageMessage("/l/T.qdb", damage, en),
            "The library file “/l/T.qdb” is damaged; the entries that could be read were read "
            "(entry 6 has no name: it was named “未命名”). Before the next save, the old file will "
            "be backed up as “/l/T.qdb.bak”.");
  damage.utf8 = true;
  EXPECT_EQ(DamageNotice("/l/T.qdb", damage, en),
            "The library file “/l/T.qdb” is in UTF-8 and was read as UTF-8; the file is damaged, "
            "and the entries that could be read were read (entry 6 has no name: it was named "
            "“未命名”).");
  // FieldRefusal builds the refusal for one field and one TextFault; without a language argument,
  // as in the next check, it is in Chinese.
  EXPECT_EQ(FieldRefusal(EntryField::kWord, TextFault::kBackslash, en),
            "The shortcut word cannot contain a backslash “\\”!");
  EXPECT_EQ(FieldRefusal(EntryField::kName, TextFault::kWhitespace), "名称不能含有空白字符！");
}

}  // namespace
}  // namespace tavro
