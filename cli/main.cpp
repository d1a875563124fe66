// tavro-balance: balances chemical equations given on the command line or,
// one per line, on standard input.

#include <unistd.h>

#include <cerrno>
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
#include "engine/Balance.h"
#include "engine/BalanceMessage.h"
#include "engine/Completion.h"
#include "engine/Diagnosis.h"
#include "engine/Masses.h"
#include "library/LibraryFile.h"
#include "library/LibraryLocation.h"
#include "library/LibraryMessage.h"
#include "library/LibraryTree.h"
#include "library/LibraryWords.h"
#include "notation/WordLookup.h"
#include "text/Cp936.h"

namespace {

constexpr int kExitAllBalanced = 0;
constexpr int kExitSomeFailed = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage = "用法: tavro-balance [选项] [方程式 ...]\n";

constexpr std::string_view kHelp =
    "配平化学方程式。没有方程式参数时从标准输入逐行读入，每行一个方程式。\n"
    "每个方程式输出一行：配平成功时为配平后的方程式、一个制表符和各项系数 (或\n"
    "--format 选定的写法)；失败时为出错信息。全部配平时退出码为 0，有失败时为 1，\n"
    "用法错误、资料库或输入无法读取、结果无法写出时为 2。\n"
    "\n"
    "写法:\n"
    "  元素符号可以小写，连续的小写字母从左起两两成为一个符号: fe3o4 即 Fe3O4；\n"
    "  否则请写大写: KMnO4、CO2。项首的数字是系数，配平时忽略。\n"
    "  电荷写在项尾: Fe3+、OH-、SO42-；电子写作 e。结晶水用点: CuSO4.5H2O。\n"
    "  /g 气体，/s 沉淀，/- /= /_ 单键、双键、叁键。\n"
    "  {d}{上方条件}{下方条件} 为反应条件 (d 为 0-3)，配平时不起作用。\n"
    "  \\词\\ 为公式库中的快捷词，展开为该词条的公式；找不到时展开为空。\n"
    "  不是 UTF-8 或含 GBK 无法表示的字符 (如 emoji) 的输入按“输入格式有误！”处理，\n"
    "  并在标准错误上指出无法使用的字符。\n"
    "\n"
    "示例:\n"
    "  tavro-balance 'fe+o2=fe3o4'            输出 3Fe+2O2=Fe3O4<TAB>3 2 1\n"
    "  tavro-balance 'Cu+Ag+=Cu2++Ag'         输出 Cu+2Ag+=Cu2++2Ag<TAB>1 2 1 2\n"
    "  printf 'H2+O2=H2O\\nH2=O2\\n' | tavro-balance\n"
    "  tavro-balance --explain 'H2+O2=H2O+H2O2'\n"
    "      输出 Sorry！我不会配平这个方程式!<TAB>系数不唯一，可由 2 个独立的方程式组合：\n"
    "      2H2+O2=2H2O；H2+O2=H2O2\n"
    "  tavro-balance --complete=acid 'MnO41-+Fe2+=Mn2++Fe3+'\n"
    "      输出 MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O<TAB>1 5 8 1 5 4\n"
    "  tavro-balance --masses 'H2+O2=H2O'\n"
    "      输出 2H2+O2=2H2O<TAB>2 1 2<TAB>2.02 32.00 18.02 (每边 36.03 g)\n"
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
    "  条件的箭头。--explain、--masses 的一列也加在 text、latex、html 的行后；\n"
    "  json 则多出成员: --explain 时失败的行有 reason (elements_differ、no_solution、\n"
    "  several_solutions、format、too_large)，多种配平时还有 independent；--masses\n"
    "  时成功的行有 masses (各物质的摩尔质量，未知为 null)。\n"
    "\n"
    "选项:\n"
    "  -h, --help        显示本说明\n"
    "  --version         显示程序名和版本\n"
    "  --format=格式     输出格式: plain、text、latex、html、json (见上)\n"
    "  --picture=目录    另把每个配平成功的方程式画成一幅图片存入该目录 (没有时建立)，\n"
    "                    以输入的行号命名 (第 3 行为 3.png)\n"
    "  --picture-format=png|svg|pdf\n"
    "                    图片格式，默认 png；svg、pdf 为矢量图\n"
    "  --scale=N         PNG 图片的倍数 1-4，默认 2 (格式栏的 2 倍，适合打印)\n"
    "  --explain         配平失败时再加一列，说明原因: 哪些元素只在一边、\n"
    "                    哪个元素或电荷无法守恒、或列出几个独立的配平方程式\n"
    "  --complete=介质   配平失败时按介质补全离子方程式再配平: acid (酸性，\n"
    "                    补 H+ 和 H2O)、base (碱性，补 OH1- 和 H2O)、neutral\n"
    "                    (中性，只补 H2O)；补上的物质写在它所在一边的末尾。\n"
    "                    只有恰好一种补全时才采用\n"
    "  --masses          配平成功时再加一列: 各物质的摩尔质量 (g/mol，按 IUPAC\n"
    "                    2021 标准原子量)，括号里是每边的总质量\n"
    "  --line-buffered   每输出一行就立即写出 (输出到终端时总是如此)\n"
    "  --library 文件    使用指定的公式库文件 (Tavro.qdb)；不指定时使用程序\n"
    "                    所用的公式库 (程序目录或 ~/.local/share/tavro/)，若它存在\n"
    "  --                其后的参数都是方程式\n";

struct Options {
  bool help = false;
  bool version = false;
  OutputFormat format = OutputFormat::kPlain;     // --format=FORMAT
  std::optional<std::filesystem::path> pictures;  // --picture=DIR
  PictureKind pictureKind = PictureKind::kPng;    // --picture-format=KIND
  std::optional<int> scale;                       // --scale=N
  bool lineBuffered = false;                      // --line-buffered: flush after every line
  std::vector<std::string> equations;             // UTF-8, as given
  bool readStdin = true;
  std::optional<std::filesystem::path> library;  // --library FILE
  bool explain = false;                          // --explain
  bool masses = false;                           // --masses
  std::optional<tavro::Medium> complete;         // --complete=MEDIUM
};

// Parses the arguments. On a usage error returns nothing and writes the
// reason to `error`.
std::optional<Options> ParseArguments(int argc, char** argv, std::string& error) {
  Options options;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option written "--name=value" or "--name value", and its value.
    auto isOption = [&](std::string_view name) {
      return arg == name || (arg.starts_with(name) && arg[name.size()] == '=');
    };
    auto valueOf = [&](std::string_view name) -> std::optional<std::string_view> {
      if (arg.size() > name.size()) return arg.substr(name.size() + 1);
      if (i + 1 < argc) return std::string_view(argv[++i]);
      return std::nullopt;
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
      } else if (arg == "--version") {
        options.version = true;
      } else if (arg == "--explain") {
        options.explain = true;
      } else if (arg == "--masses") {
        options.masses = true;
      } else if (arg.starts_with("--complete=")) {
        const std::string_view medium = arg.substr(arg.find('=') + 1);
        if (medium == "acid") {
          options.complete = tavro::Medium::kAcidic;
        } else if (medium == "base") {
          options.complete = tavro::Medium::kAlkaline;
        } else if (medium == "neutral") {
          options.complete = tavro::Medium::kNeutral;
        } else {
          error = "--complete 只能是 acid、base 或 neutral";
          return std::nullopt;
        }
      } else if (arg == "--line-buffered") {
        options.lineBuffered = true;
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

// What one equation gives.
struct LineResult {
  InputBalance balance;
  std::string text;  // the output line, UTF-8, without its end
  bool balanced = false;
  std::string problem;  // a note for standard error, or empty
};

// Why a line that is not code page 936 text cannot be used, naming the first
// character (or byte) that stands in the way.
std::string UnusableCharacter(std::string_view utf8) {
  const std::optional<tavro::Unconvertible> bad = tavro::FirstUnconvertible(utf8);
  if (!bad) return "无法转换为 GBK";
  char code[32];
  if (bad->codePoint < 0) {
    std::snprintf(code, sizeof code, "0x%02X",
                  static_cast<unsigned>(static_cast<unsigned char>(bad->bytes[0])));
    return "第 " + std::to_string(bad->offset + 1) + " 个字节 " + code + " 不是 UTF-8 文字";
  }
  std::snprintf(code, sizeof code, "U+%04lX", bad->codePoint);
  return "字符“" + bad->bytes + "”(" + code + ") 无法使用：GBK 中没有这个字符";
}

// The molar mass of each term in order, joined by `separator`, `unknown`
// where an atomic weight is not known.
std::string MolarMasses(const tavro::EquationMasses& masses, char separator,
                        std::string_view unknown) {
  std::string list;
  for (const auto* side : {&masses.left, &masses.right})
    for (const tavro::SpeciesMass& species : *side) {
      if (!list.empty()) list += separator;
      list += species.molar ? tavro::MassText(*species.molar) : std::string(unknown);
    }
  return list;
}

// Weighs the balanced equation of a line.
bool Weigh(const InputBalance& balance, tavro::EquationMasses& masses) {
  const tavro::Equation& equation = balance.record.balanced;
  return tavro::WeighTerms(tavro::CoefficientsAndFormulas(equation.left),
                           tavro::CoefficientsAndFormulas(equation.right), masses);
}

// The masses column of a balanced line: the molar mass of each term in
// order, then the mass of each side.
std::string MassesColumn(const InputBalance& balance) {
  tavro::EquationMasses masses;
  if (!Weigh(balance, masses)) return "?";
  std::string column = MolarMasses(masses, ' ', "?");
  column += " (每边 ";
  column += masses.leftTotal ? tavro::MassText(*masses.leftTotal) : "?";
  return column + " g)";
}

// The JSON line of a balance. With --explain a failure also carries its
// reason ("elements_differ", "no_solution", "several_solutions", "format",
// "too_large") and, for several solutions, the independent balanced
// equations; with --masses a success carries the molar mass of each term in
// order (null where an atomic weight is unknown).
std::string JsonLine(const InputBalance& balance, const Options& options) {
  tavro::JsonObject json = OutputJson(balance);
  if (balance.code != tavro::BalanceCode::kBalanced && options.explain) {
    const tavro::Diagnosis diagnosis = tavro::DiagnoseEquation(balance.normalized, balance.code);
    json.String("reason", tavro::ReasonName(diagnosis.reason));
    if (diagnosis.reason == tavro::FailureReason::kSeveralSolutions)
      json.Cp936Strings("independent", diagnosis.independent);
  }
  if (balance.code == tavro::BalanceCode::kBalanced && options.masses) {
    tavro::EquationMasses masses;
    const bool weighed = Weigh(balance, masses);
    json.Raw("masses", "[" + (weighed ? MolarMasses(masses, ',', "null") : "") + "]");
  }
  return json.Dump();
}

// Balances one equation typed in UTF-8 and writes its line in the chosen
// format. Input that code page 936 cannot hold counts as wrong format, and
// the problem names the character. With a medium, an equation that fails is
// completed in it when it can be. The explanation and masses columns follow
// the line in every format but JSON.
LineResult BalanceLine(std::string_view utf8, const tavro::WordLookup* words,
                       const Options& options) {
  LineResult line;
  line.balance = BalanceInput(utf8, words, options.complete);
  const InputBalance& balance = line.balance;
  line.balanced = balance.code == tavro::BalanceCode::kBalanced;
  if (!balance.convertible) line.problem = UnusableCharacter(utf8);
  if (options.format == OutputFormat::kJson) {
    line.text = JsonLine(balance, options);
    return line;
  }
  line.text = OutputLine(balance, options.format);
  if (!line.balanced && options.explain) {
    line.text += '\t';
    line.text += tavro::DiagnosisMessage(tavro::DiagnoseEquation(balance.normalized, balance.code),
                                         tavro::Cp936ToUtf8);
  }
  if (line.balanced && options.masses) {
    line.text += '\t';
    line.text += MassesColumn(balance);
  }
  return line;
}

// Standard output, written in large blocks; flushed after every line only
// when asked to (a terminal, or --line-buffered). Remembers the first
// failed write, so that the exit code never claims results nobody received
// (a full disk, a closed file); Finish reports it.
class Output {
 public:
  explicit Output(bool lineBuffered) : lineBuffered_(lineBuffered) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Line(std::string_view text) {
    buffer_ += text;
    buffer_ += '\n';
    if (lineBuffered_ || buffer_.size() >= kBlock) Flush();
  }
  // Text as it stands, without a line end added.
  void Text(std::string_view text) { buffer_ += text; }
  void Flush() {
    if (!buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size() && error_ == 0)
      error_ = errno;
    buffer_.clear();
    if (std::fflush(stdout) != 0 && error_ == 0) error_ = errno;
  }
  // Writes what is left; false, with the reason on standard error, when any
  // of the output was lost.
  bool Finish() {
    Flush();
    if (error_ == 0 && !std::ferror(stdout)) return true;
    std::cerr << "tavro-balance: 无法写出结果：" << tavro::SystemReason(error_ != 0 ? error_ : EIO)
              << '\n';
    return false;
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  bool lineBuffered_;
  std::string buffer_;
  int error_ = 0;
};

// Calls `each(line)` for every line of `in`, without its line end (LF, or CR
// LF); a last line without an end counts too. Returns 0, or the errno of a
// failed read (the lines before it have been handled).
template <class Each>
int ForEachLine(int in, Each each) {
  std::vector<char> block(1 << 16);
  std::string partial;
  auto emit = [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    each(line);
  };
  for (;;) {
    // read() returns what has arrived, so a line is answered without waiting
    // for a whole block.
    const ssize_t n = read(in, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    std::string_view chunk(block.data(), static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = chunk.find('\n')) != std::string_view::npos) {
      if (partial.empty()) {
        emit(chunk.substr(0, end));
      } else {
        partial.append(chunk.substr(0, end));
        emit(partial);
        partial.clear();
      }
      chunk.remove_prefix(end + 1);
    }
    partial.append(chunk);
  }
  if (!partial.empty()) emit(partial);
  return 0;
}

int Run(const Options& options, const tavro::WordLookup* words, PictureWriter* pictures) {
  Output out(options.lineBuffered || isatty(STDOUT_FILENO));
  bool allBalanced = true;
  std::size_t number = 0;
  const char* unit = options.readStdin ? " 行" : " 个方程式";
  auto balance = [&](std::string_view equation) {
    ++number;
    const LineResult line = BalanceLine(equation, words, options);
    out.Line(line.text);
    if (!line.problem.empty()) {
      out.Flush();
      std::cerr << "tavro-balance: 第 " << number << unit << "：" << line.problem << '\n';
    }
    bool done = line.balanced;
    std::string error;
    if (done && pictures && !pictures->Write(number, line.balance.record, error)) {
      out.Flush();
      std::cerr << "tavro-balance: " << error << '\n';
      done = false;
    }
    allBalanced = allBalanced && done;
  };
  int readError = 0;
  if (options.readStdin) {
    readError = ForEachLine(STDIN_FILENO, balance);
  } else {
    for (const std::string& equation : options.equations) balance(equation);
  }
  if (!out.Finish()) return kExitUsage;
  if (readError != 0) {
    std::cerr << "tavro-balance: 无法读取标准输入：" << tavro::SystemReason(readError) << '\n';
    return kExitUsage;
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
  if (result.damage.Any())
    std::cerr << "tavro-balance: " << tavro::DamageNotice(path, result.damage) << '\n';
  return true;
}

int main(int argc, char** argv) {
  std::string error;
  const std::optional<Options> options = ParseArguments(argc, argv, error);
  if (!options) {
    std::cerr << "tavro-balance: " << error << '\n' << kUsage << "详见 tavro-balance --help\n";
    return kExitUsage;
  }
  if (options->help || options->version) {
    Output out(false);
    if (options->help) {
      out.Text(kUsage);
      out.Text(kHelp);
    } else {
      out.Line("tavro-balance " TAVRO_VERSION);
    }
    return out.Finish() ? kExitAllBalanced : kExitUsage;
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
  return Run(*options, words, pictures.get());
}
