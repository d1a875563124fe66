// tavro-balance: balances chemical equations given on the command line or,
// one per line, on standard input.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Line.h"
#include "cli/Pictures.h"
#include "library/LibraryFile.h"
#include "library/LibraryLocation.h"
#include "library/LibraryMessage.h"
#include "library/LibraryTree.h"
#include "library/LibraryWords.h"
#include "notation/WordLookup.h"

namespace {

constexpr int kExitAllBalanced = 0;
constexpr int kExitSomeFailed = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage = "用法: tavro-balance [选项] [方程式 ...]\n";

constexpr std::string_view kHelp =
    "配平化学方程式。没有方程式参数时从标准输入逐行读入，每行一个方程式。\n"
    "每个方程式输出一行：配平成功时为配平后的方程式、一个制表符和各项系数 (或\n"
    "--format 选定的写法)；失败时为出错信息。全部配平时退出码为 0，有失败时为 1，\n"
    "用法错误为 2。\n"
    "\n"
    "写法:\n"
    "  元素符号可以小写，连续的小写字母从左起两两成为一个符号: fe3o4 即 Fe3O4；\n"
    "  否则请写大写: KMnO4、CO2。项首的数字是系数，配平时忽略。\n"
    "  电荷写在项尾: Fe3+、OH-、SO42-；电子写作 e。结晶水用点: CuSO4.5H2O。\n"
    "  /g 气体，/s 沉淀，/- /= /_ 单键、双键、叁键。\n"
    "  {d}{上方条件}{下方条件} 为反应条件 (d 为 0-3)，配平时不起作用。\n"
    "  \\词\\ 为公式库中的快捷词，展开为该词条的公式；找不到时展开为空。\n"
    "  不是 UTF-8 或含 GBK 无法表示的字符 (如 emoji) 的输入按“输入格式有误！”处理。\n"
    "\n"
    "示例:\n"
    "  tavro-balance 'fe+o2=fe3o4'            输出 3Fe+2O2=Fe3O4<TAB>3 2 1\n"
    "  tavro-balance 'Cu+Ag+=Cu2++Ag'         输出 Cu+2Ag+=Cu2++2Ag<TAB>1 2 1 2\n"
    "  printf 'H2+O2=H2O\\nH2=O2\\n' | tavro-balance\n"
    "  tavro-balance --format=text 'fe+o2=fe3o4'    输出 3Fe + 2O₂ → Fe₃O₄\n"
    "  tavro-balance --format=latex 'fe+o2=fe3o4'   输出 \\ce{3Fe + 2O2 -> Fe3O4}\n"
    "  tavro-balance --picture=图 < 习题.txt         每个配平的方程式画成 图/行号.png\n"
    "\n"
    "输出格式 (--format=格式):\n"
    "  plain   配平后的方程式、制表符和系数 (默认)\n"
    "  text    Unicode 文字: 3Fe + 2O₂ → Fe₃O₄，Fe³⁺ + e⁻ → Fe²⁺；反应条件写在连接\n"
    "          符号后的括号里: 2KClO₃ →(MnO₂, △) 2KCl + 3O₂↑\n"
    "  latex   mhchem 宏包 (version=4) 的 \\ce{...}；条件为箭头上下的文字，中文条件\n"
    "          需用能排中文的引擎 (如 xelatex 加 ctex)\n"
    "  html    用 <sub>、<sup> 标记的 HTML，可粘贴到文字处理软件\n"
    "  json    每行一个 JSON 对象: input、code (0、-1、-2、-3)、message、equation、\n"
    "          coefficients (超过 2^53 的系数写成字符串)、species、text、latex、html\n"
    "  失败时除 json 外都输出出错信息。连接符号取输入中的连接符号组，没有时为不带\n"
    "  条件的箭头。\n"
    "\n"
    "选项:\n"
    "  -h, --help        显示本说明\n"
    "  --format=格式     输出格式: plain、text、latex、html、json (见上)\n"
    "  --picture=目录    另把每个配平成功的方程式画成一幅图片存入该目录 (没有时建立)，\n"
    "                    以输入的行号命名 (第 3 行为 3.png)\n"
    "  --picture-format=png|svg|pdf\n"
    "                    图片格式，默认 png；svg、pdf 为矢量图\n"
    "  --scale=N         PNG 图片的倍数 1-4，默认 2 (格式栏的 2 倍，适合打印)\n"
    "  --library 文件    使用指定的公式库文件 (Tavro.qdb)；不指定时使用程序\n"
    "                    所用的公式库 (程序目录或 ~/.local/share/tavro/)，若它存在\n"
    "  --                其后的参数都是方程式\n";

struct Options {
  bool help = false;
  OutputFormat format = OutputFormat::kPlain;     // --format=FORMAT
  std::optional<std::filesystem::path> pictures;  // --picture=DIR
  PictureKind pictureKind = PictureKind::kPng;    // --picture-format=KIND
  std::optional<int> scale;                       // --scale=N
  std::vector<std::string> equations;             // UTF-8, as given
  bool readStdin = true;
  std::optional<std::filesystem::path> library;  // --library FILE
};

// Parses the arguments. On a usage error returns nothing and writes the
// reason to `error`.
std::optional<Options> ParseArguments(int argc, char** argv, std::string& error) {
  Options options;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The value of an option written "--name=value" or "--name value".
    auto valueOf = [&](std::string_view name) -> std::optional<std::string_view> {
      if (arg.substr(0, name.size()) != name) return std::nullopt;
      if (arg.size() > name.size() && arg[name.size()] == '=') return arg.substr(name.size() + 1);
      if (arg.size() == name.size() && i + 1 < argc) return std::string_view(argv[++i]);
      return std::nullopt;
    };
    auto isOption = [&](std::string_view name) {
      return arg == name || (arg.substr(0, name.size()) == name && arg.size() > name.size() &&
                             arg[name.size()] == '=');
    };
    if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      if (isOption("--format")) {
        const auto value = valueOf("--format");
        const auto format = value ? ParseOutputFormat(*value) : std::nullopt;
        if (!format) {
          error = "--format 应为 plain、text、latex、html 或 json";
          return std::nullopt;
        }
        options.format = *format;
      } else if (isOption("--picture-format")) {
        const auto value = valueOf("--picture-format");
        const auto kind = value ? ParsePictureKind(*value) : std::nullopt;
        if (!kind) {
          error = "--picture-format 应为 png、svg 或 pdf";
          return std::nullopt;
        }
        options.pictureKind = *kind;
      } else if (isOption("--picture")) {
        const auto value = valueOf("--picture");
        if (!value || value->empty()) {
          error = "--picture 后缺少目录";
          return std::nullopt;
        }
        options.pictures = std::filesystem::path(std::string(*value));
      } else if (isOption("--scale")) {
        const auto value = valueOf("--scale");
        if (!value || value->size() != 1 || (*value)[0] < '1' || (*value)[0] > '4') {
          error = "--scale 应为 1 到 4";
          return std::nullopt;
        }
        options.scale = (*value)[0] - '0';
      } else if (arg == "--") {
        optionsEnded = true;
      } else if (arg == "-h" || arg == "--help") {
        options.help = true;
      } else if (arg == "--library") {
        if (i + 1 >= argc) {
          error = "--library 后缺少文件名";
          return std::nullopt;
        }
        options.library = argv[++i];
      } else {
        error = "未知选项 '" + std::string(arg) + "'";
        return std::nullopt;
      }
      continue;
    }
    options.equations.emplace_back(arg);
    options.readStdin = false;
  }
  if (!options.pictures && (options.scale || options.pictureKind != PictureKind::kPng)) {
    error = "--picture-format 和 --scale 需与 --picture 一起使用";
    return std::nullopt;
  }
  return options;
}

int Run(const Options& options, const tavro::WordLookup* words, PictureWriter* pictures,
        std::istream& in, std::ostream& out) {
  bool allBalanced = true;
  std::size_t number = 0;
  auto balance = [&](std::string_view equation) {
    ++number;
    const tavro::BalanceRecord record = BalanceInput(equation, words);
    out << OutputLine(record, options.format) << '\n' << std::flush;
    bool done = record.code == 0;
    std::string error;
    if (done && pictures && !pictures->Write(number, record, error)) {
      std::cerr << "tavro-balance: " << error << '\n';
      done = false;
    }
    allBalanced = allBalanced && done;
  };
  if (options.readStdin) {
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      balance(line);
    }
  } else {
    for (const std::string& equation : options.equations) balance(equation);
  }
  return allBalanced ? kExitAllBalanced : kExitSomeFailed;
}

}  // namespace

// The folder of the running executable, where the window program keeps its
// library.
std::filesystem::path ExecutableFolder(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return exe.parent_path();
}

// Reads the library without creating or changing any file, through the
// reader the window program uses. Returns false (with `error` set) when the
// file cannot be read; a damaged file loads what it can, with a warning on
// standard error.
bool ReadLibrary(const std::filesystem::path& path, tavro::LibraryTree& tree, std::string& error) {
  const tavro::LoadResult result = tavro::ReadLibraryFile(path, tree);
  if (result.error) {
    error = tavro::LibraryMessage(result.error);
    return false;
  }
  if (result.damaged)
    std::cerr << "tavro-balance: " << tavro::DamageMessage(path, result.damage) << '\n';
  return true;
}

int main(int argc, char** argv) {
  std::string error;
  const std::optional<Options> options = ParseArguments(argc, argv, error);
  if (!options) {
    std::cerr << "tavro-balance: " << error << '\n' << kUsage << "详见 tavro-balance --help\n";
    return kExitUsage;
  }
  if (options->help) {
    std::cout << kUsage << kHelp;
    return kExitAllBalanced;
  }
  // The library named on the command line must be readable; the program's
  // own library is used only when it exists. Finding its place may create the
  // per-user folder, as the window program does at start-up.
  tavro::LibraryTree tree;
  const tavro::LibraryWords library(tree);
  const tavro::WordLookup* words = nullptr;
  std::filesystem::path path;
  if (options->library) {
    path = *options->library;
  } else {
    const std::filesystem::path own = tavro::LocateLibrary(ExecutableFolder(argv[0])).path;
    std::error_code ec;
    if (!own.empty() && std::filesystem::is_regular_file(own, ec)) path = own;
  }
  if (!path.empty()) {
    if (!ReadLibrary(path, tree, error)) {
      std::cerr << "tavro-balance: " << error << '\n';
      return kExitUsage;
    }
    words = &library;
  }
  std::unique_ptr<PictureWriter> pictures;
  if (options->pictures) {
    pictures = PictureWriter::Create(*options->pictures, options->pictureKind,
                                     options->scale.value_or(2), error);
    if (!pictures) {
      std::cerr << "tavro-balance: " << error << '\n';
      return kExitUsage;
    }
  }
  return Run(*options, words, pictures.get(), std::cin, std::cout);
}
