/*
 * Turns library error codes, errno values and load damage into UTF-8 sentences. LibraryMessage
 * pairs each code with Quoted paths and SystemReason. DamageMessage and DamageNotice share
 * DamageHead, which uses DamageList to name the first entry that shows each kind of damage.
 */
#include "library/LibraryMessage.h"

#include <cerrno>
#include <cstring>

#include "library/FileSystem.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

// The path in UTF-8, as every message is (on Windows the path is kept wide).
std::string Quoted(const fs::path& path) {
  // u8string gives UTF-8 on every platform, so a wide Windows path joins the UTF-8 text byte for
  // byte.
  const std::u8string utf8 = path.u8string();
  return "“" + std::string(utf8.begin(), utf8.end()) + "”";
}

// The damage of each kind, with the first entry that shows it, in one list.
std::string DamageList(const LibraryDamage& damage) {
  struct Phrase {
    DamageKind kind;
    const char* text;
  };
  static constexpr Phrase kPhrases[] = {
      {DamageKind::kTruncated, "不完整，文件在此结束"},
      {DamageKind::kJump, "的层次比上一项深了不止一级"},
      {DamageKind::kStray, "的备注前有多余的内容"},
      {DamageKind::kNoBackslash, "的快捷字符缺少开头的“\\”"},
      {DamageKind::kNameOnly, "只有名称，文件在此结束，已作为结点读入"},
      {DamageKind::kNoName, "没有名称，已命名为“未命名”"},
  };
  std::string out;
  // The table's order, not the file's, sets the list order: a truncation at entry 7 is listed
  // before a nameless entry 3.
  for (const Phrase& phrase : kPhrases) {
    const std::size_t at = damage.First(phrase.kind);
    // Entries are numbered from 1, so a position of 0 is taken as no entry of this kind.
    if (at == 0) continue;
    // The separator goes only between items, never before the first.
    if (!out.empty()) out += "；";
    out += "第" + std::to_string(at) + "项" + phrase.text;
  }
  return out;
}

}  // namespace

std::string SystemReason(int system_error) {
  switch (system_error) {
    case ENOSPC:
#ifdef EDQUOT  // no disk quotas in the Windows C library
    case EDQUOT:
#endif
      return "磁盘空间不足";
    case EACCES:
    case EPERM:
      return "没有权限";
    case EROFS:
      return "文件系统是只读的";
    case EISDIR:
      return "这是一个文件夹";
    case ENOENT:
      return "找不到文件或文件夹";
    case EIO:
      return "输入/输出错误";
    case ELOOP:
      return "符号链接的层数过多（可能是循环链接）";
    case ENAMETOOLONG:
      return "路径过长";
    case ENOTDIR:
      return "路径中有一部分不是文件夹";
    // FileSystem.h's own code gets a sentence here instead of reaching strerror.
    case kNotRegularFile:
      return "这不是普通文件";
    default:
      // Any other value gets the C library's own text.
      return std::strerror(system_error);
  }
}

std::string LibraryMessage(const LibraryError& error) {
  const std::string file = Quoted(error.path);
  // The reason is computed for every code, including those whose sentence does not use it.
  const std::string reason = SystemReason(error.system_error);
  switch (error.code) {
    case LibraryErrorCode::kNone:
      return {};
    case LibraryErrorCode::kCannotCreate:
      if (!error.source.empty())
        return "无法创建资料库文件" + file + "：无法复制" + Quoted(error.source) + "：" + reason;
      return "无法创建资料库文件" + file + "：" + reason;
    case LibraryErrorCode::kCannotRead:
      return "无法读取资料库文件" + file + "：" + reason;
    case LibraryErrorCode::kInvalidText: {
      // Entry names are kept in code page 936 and converted so the message stays UTF-8; a null
      // entry gives an empty name.
      const std::string name = error.entry ? Cp936ToUtf8(error.entry->Name()) : std::string();
      return "资料库项“" + name + "”的" + FieldLabel(error.fault.field) +
             TextFaultText(error.fault.fault) + "，无法写入文件" + file + "。文件未保存" +
             (error.file_existed ? "，原文件未改动。" : "。");
    }
    case LibraryErrorCode::kCannotBackup:
      return "无法备份损坏的资料库文件" + file + "：" + reason + "。文件未保存，原文件未改动。";
    case LibraryErrorCode::kSaveUnreadable:
      return "无法读取资料库文件" + file + "：" + reason + "。文件未保存，原文件未改动。";
    case LibraryErrorCode::kCannotWrite:
      // When file_existed is false the save was creating the file, so there is no old file to
      // mention.
      return "无法保存资料库文件" + file + "：" + reason +
             (error.file_existed ? "。原文件未改动。" : "。");
    case LibraryErrorCode::kFolderNotWritable:
      return "无法保存资料库文件" + file + "：文件所在的文件夹" + Quoted(error.folder) +
             "不可写（" + reason + "），无法在其中创建保存用的临时文件。原文件未改动。";
    case LibraryErrorCode::kChangedSinceLoad:
      return "资料库文件" + file + "在打开后已被其他程序修改，保存会覆盖那些修改。";
    case LibraryErrorCode::kNoLocation:
      // A system error of 0 marks the case where no per-user folder could be named at all.
      return "无法准备资料库文件" + file + "：" +
             (error.system_error == 0 ? "程序所在的文件夹不可写，且未设置 HOME 和 XDG_DATA_HOME"
                                      : reason);
  }
  // Reached only for a value outside the enum's named codes.
  return {};
}

std::string HeldElsewhereMessage(const fs::path& path) {
  return "资料库文件" + Quoted(path) +
         "正在另一个窗口中修改，这里暂时不能修改。请先在那里保存或放弃修改，再来修改。";
}

std::string ReloadedMessage(const fs::path& path) {
  return "资料库文件" + Quoted(path) +
         "在打开后已被其他程序修改，已重新载入，刚才的修改没有进行。请在新内容上再做一次。";
}

namespace {

// What was wrong and how the file was read, ending in a full stop.
std::string DamageHead(const fs::path& path, const LibraryDamage& damage) {
  const std::string read = "已读入能读出的各项（" + DamageList(damage) + "）";
  if (!damage.utf8) return "资料库文件" + Quoted(path) + "已损坏，" + read + "。";
  std::string out = "资料库文件" + Quoted(path) + "是 UTF-8 编码的，已按 UTF-8 读入";
  if (damage.unencodable) out += "（GBK 无法表示的字符已换成“?”）";
  // The list of damaged entries is added only when damage.Broken() holds; otherwise only the
  // encoding is named.
  if (damage.Broken()) out += "；文件已损坏，" + read;
  return out + "。";
}

}  // namespace

std::string DamageMessage(const fs::path& path, const LibraryDamage& damage) {
  if (!damage.Any()) return {};
  // The backup name is the path plus kBackupSuffix, the same name Save writes.
  return DamageHead(path, damage) + (damage.utf8 ? "保存时将改用 GBK 编码；" : "") +
         "下次保存前，原文件将备份为" + Quoted(fs::path(path) += kBackupSuffix) + "。";
}

std::string DamageNotice(const fs::path& path, const LibraryDamage& damage) {
  return damage.Any() ? DamageHead(path, damage) : std::string();
}

}  // namespace tavro
