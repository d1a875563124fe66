// tavro-balance: balances chemical equations given on the command line or,
// one per line, on standard input.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Balance.h"
#include "engine/BalanceMessage.h"
#include "library/LibraryFile.h"
#include "library/LibraryLocation.h"
#include "library/LibraryMessage.h"
#include "library/LibraryTree.h"
#include "library/LibraryWords.h"
#include "notation/Normalize.h"
#include "notation/WordLookup.h"
#include "text/Cp936.h"

namespace {

constexpr int kExitAllBalanced = 0;
constexpr int kExitSomeFailed = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage = "用法: tavro-balance [选项] [方程式 ...]\n";

constexpr std::string_view kHelp =
    "配平化学方程式。没有方程式参数时从标准输入逐行读入，每行一个方程式。\n"
    "每个方程式输出一行：配平成功时为配平后的方程式、一个制表符和各项系数；\n"
    "失败时为出错信息。全部配平时退出码为 0，有失败时为 1，用法错误为 2。\n"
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
    "\n"
    "选项:\n"
    "  -h, --help        显示本说明\n"
    "  --library 文件    使用指定的公式库文件 (Tavro.qdb)；不指定时使用程序\n"
    "                    所用的公式库 (程序目录或 ~/.local/share/tavro/)，若它存在\n"
    "  --                其后的参数都是方程式\n";

struct Options {
  bool help = false;
  std::vector<std::string> equations;  // UTF-8, as given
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
    if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      if (arg == "--") {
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
  return options;
}

// Balances one equation typed in UTF-8 and returns its output line, without
// the line end. Input that code page 936 cannot hold counts as wrong format.
std::string BalanceLine(std::string_view utf8, const tavro::WordLookup* words, bool& balanced) {
  balanced = false;
  const std::optional<std::string> raw = tavro::Utf8ToCp936(utf8);
  if (!raw) return std::string(tavro::BalanceMessage(tavro::kNoEquals));
  const std::string text = tavro::NormalizeEquation(*raw, tavro::kModeBalance, nullptr, words);
  tavro::BalanceResult result;
  const int code = tavro::BalanceEquation(text, result);
  if (code != tavro::kBalanced) return std::string(tavro::BalanceMessage(code));
  balanced = true;
  return tavro::Cp936ToUtf8(result.BalancedText) + '\t' +
         tavro::Cp936ToUtf8(result.CoefficientText);
}

int Run(const Options& options, const tavro::WordLookup* words, std::istream& in,
        std::ostream& out) {
  bool allBalanced = true;
  auto balance = [&](std::string_view equation) {
    bool balanced = false;
    out << BalanceLine(equation, words, balanced) << '\n' << std::flush;
    allBalanced = allBalanced && balanced;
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
  return Run(*options, words, std::cin, std::cout);
}
