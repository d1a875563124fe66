#include "cli/Arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstddef>
#include <map>

namespace {

// The help before the options.
constexpr std::string_view kHelpIntro =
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
    "  输入可以是 UTF-8 或 GBK (见 --encoding)。既不是 UTF-8 也不是 GBK、或含 GBK\n"
    "  无法表示的字符 (如 emoji) 的输入按“输入格式有误！”处理，并在标准错误上指出\n"
    "  无法使用的字符。标准输入中的空行输出一个空行，不算失败。\n"
    "\n"
    "示例:\n"
    "  tavro-balance 'fe+o2=fe3o4'            输出 3Fe+2O2=Fe3O4<TAB>3 2 1\n"
    "  tavro-balance 'Cu+Ag+=Cu2++Ag'         输出 Cu+2Ag+=Cu2++2Ag<TAB>1 2 1 2\n"
    "  printf 'H2+O2=H2O\\nH2=O2\\n' | tavro-balance\n"
    "  tavro-balance --explain 'H2+O2=H2O+H2O2'\n"
    "      输出 Sorry！我不会配平这个方程式!<TAB>系数不唯一，最简的配平有 2 个：\n"
    "      2H2+O2=2H2O；H2+O2=H2O2\n"
    "  tavro-balance --complete=acid 'MnO41-+Fe2+=Mn2++Fe3+'\n"
    "      输出 MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O<TAB>1 5 8 1 5 4\n"
    "  tavro-balance --masses 'H2+O2=H2O'\n"
    "      输出 2H2+O2=2H2O<TAB>2 1 2<TAB>2.02 32.00 18.02 (每边 36.03 g)\n"
    "  tavro-balance --masses 'CuSO4.5H2O'    输出 CuSO4.5H2O<TAB>249.68 g/mol\n"
    "  tavro-balance --format=text 'fe+o2=fe3o4'    输出 3Fe + 2O₂ → Fe₃O₄\n"
    "  tavro-balance --format=latex 'fe+o2=fe3o4'   输出 \\ce{3Fe + 2O2 -> Fe3O4}\n"
    "  tavro-balance --picture=图 < 习题.txt         每个配平的方程式画成 图/行号.png\n"
    "\n"
    "输出格式 (--format=格式):\n"
    "  plain   配平后的方程式、制表符和系数 (默认)\n"
    "  text    Unicode 文字: 3Fe + 2O₂ → Fe₃O₄，Fe³⁺ + e⁻ → Fe²⁺；反应条件写在连接\n"
    "          符号后的括号里: 2KClO₃ →(MnO₂, △) 2KCl + 3O₂↑\n"
    "  latex   mhchem 宏包 (version=4) 的 \\ce{...}，可用 pdflatex 编译；条件为箭头\n"
    "          上下的文字，中文需能排中文 (pdflatex 加 CJKutf8，或 xelatex 加 ctex)\n"
    "  html    用 <sub>、<sup> 标记的 HTML，可粘贴到文字处理软件\n"
    "  json    每行一个 JSON 对象: input、code (0、-1、-2、-3)、message、equation、\n"
    "          coefficients (超过 2^53 的系数写成字符串)、species、text、latex、html\n"
    "  失败时除 json 外都输出出错信息。连接符号取输入中的连接符号组，没有时为不带\n"
    "  条件的箭头。--explain、--masses、--redox 的一列也加在 text、latex、html 的行\n"
    "  后；json 则多出成员: --explain 时失败的行有 reason (elements_differ、\n"
    "  no_solution、several_solutions、format、too_large)，多种配平时还有 balances\n"
    "  (最简的配平，至多 8 个) 和 balance_count (最简的配平共有几个)，--complete 的\n"
    "  补全不成时还有 completion (原因)；--masses 时成功的行有 masses (各物质的摩尔\n"
    "  质量，未知为 null)；单个化学式的 equation 为该化学式，coefficients 为空，\n"
    "  masses 为它的摩尔质量；--redox 时配平的方程式有 redox (化合价、得失电子数、\n"
    "  氧化剂、还原剂和两个半反应；没有化合价变化时为 null)。\n"
    "\n"
    "选项 (带值的选项写作 --选项=值 或 --选项 值):\n";

// One option of the table: how the parser knows it, how the help lists it,
// what it sets, and the message when its value is refused.
struct OptionRow {
  const char* names;  // as the parser knows it: "--format", "-h,--help"
  const char* shown;  // the first column of the help
  const char* help;   // its lines in the help, joined by '\n'
  // Sets the option from its value (empty when none was given); false when
  // the value is refused. Null for a row the help shows only ("--", which
  // the parser itself knows).
  bool (*set)(Options&, std::string_view value);
  const char* refusal;  // the usage error when `set` refuses; null for an option without a value
};

// The setters of the table's rows.
template <bool Options::*flag>
bool SetFlag(Options& options, std::string_view) {
  return options.*flag = true;
}

template <std::optional<std::filesystem::path> Options::*path>
bool SetPath(Options& options, std::string_view value) {
  if (!value.empty()) options.*path = std::filesystem::path(std::string(value));
  return !value.empty();
}

template <class Value, std::optional<Value> (*parse)(std::string_view), auto Options::*member>
bool SetNamed(Options& options, std::string_view value) {
  const std::optional<Value> named = parse(value);
  if (named) options.*member = *named;
  return named.has_value();
}

std::optional<tavro::Medium> ParseMedium(std::string_view name) {
  if (name == "acid") return tavro::Medium::kAcidic;
  if (name == "base") return tavro::Medium::kAlkaline;
  if (name == "neutral") return tavro::Medium::kNeutral;
  return std::nullopt;
}

bool SetRedox(Options& options, std::string_view value) {
  options.redox = true;
  if (value == "double") options.bridges = RedoxBridges::kDouble;
  if (value == "single") options.bridges = RedoxBridges::kSingle;
  return value.empty() || options.bridges != RedoxBridges::kNone;
}

std::optional<tavro::TextEncoding> ParseEncoding(std::string_view name) {
  if (name == "utf-8") return tavro::TextEncoding::kUtf8;
  if (name == "gbk") return tavro::TextEncoding::kCp936;
  return std::nullopt;
}

bool SetScale(Options& options, std::string_view value) {
  // The scales the pictures are drawn at (display/Picture.h kMaxPictureScale).
  const bool valid = value.size() == 1 && value[0] >= '1' && value[0] <= '8';
  if (valid) options.scale = value[0] - '0';
  return valid;
}

bool SetJobs(Options& options, std::string_view value) {
  int jobs = 0;
  for (const char c : value) {
    if (c < '0' || c > '9' || jobs > kMaxJobs) return false;
    jobs = jobs * 10 + (c - '0');
  }
  if (value.empty() || jobs < 1 || jobs > kMaxJobs) return false;
  options.jobs = jobs;
  return true;
}

constexpr OptionRow kOptionTable[] = {
    {"-h,--help", "-h, --help", "显示本说明", SetFlag<&Options::help>, nullptr},
    {"--version", "--version", "显示程序名和版本", SetFlag<&Options::version>, nullptr},
    {"--format", "--format=格式", "输出格式: plain、text、latex、html、json (见上)",
     SetNamed<OutputFormat, ParseOutputFormat, &Options::format>,
     "--format 应为 plain、text、latex、html 或 json"},
    {"--picture", "--picture=目录",
     "另把每个配平成功的方程式画成一幅图片存入该目录 (没有时建立)，\n"
     "以输入的行号命名 (第 3 行为 3.png)",
     SetPath<&Options::pictures>, "--picture 后缺少目录"},
    {"--picture-format", "--picture-format=png|svg|pdf", "图片格式，默认 png；svg、pdf 为矢量图",
     SetNamed<PictureKind, ParsePictureKind, &Options::pictureKind>,
     "--picture-format 应为 png、svg 或 pdf"},
    {"--scale", "--scale=N", "PNG 图片的倍数 1-8，默认 2 (1 倍为 12 磅字号，2 倍以上适合打印)",
     SetScale, "--scale 应为 1 到 8"},
    {"--explain", "--explain",
     "配平失败时再加一列，说明原因: 哪些元素只在一边、\n"
     "哪个元素或电荷无法守恒、或列出最简的几个配平 (至多 8 个)；\n"
     "与 --complete 同用时还说明补全为何不成",
     SetFlag<&Options::explain>, nullptr},
    {"--complete", "--complete=介质",
     "配平失败时按介质补全离子方程式再配平: acid (酸性，\n"
     "补 H+ 和 H2O)、base (碱性，补 OH1- 和 H2O)、neutral\n"
     "(中性，只补 H2O)；补上的物质写在它所在一边的末尾。\n"
     "只有恰好一种补全时才采用",
     SetNamed<tavro::Medium, ParseMedium, &Options::complete>,
     "--complete 只能是 acid、base 或 neutral"},
    {"--masses", "--masses",
     "配平成功时再加一列: 各物质的摩尔质量 (g/mol，按 IUPAC\n"
     "2021 标准原子量)，括号里是每边的总质量。只有一个化学式\n"
     "(没有“=”) 时输出它和它的摩尔质量",
     SetFlag<&Options::masses>, nullptr},
    {"--redox", "--redox[=double|single]",
     "配平成功时再加一列: 氧化还原分析 (化合价的变化、得失电子数、\n"
     "氧化剂和还原剂)；与 --picture 一起时，double 在图片上画\n"
     "双线桥，single 画单线桥",
     SetRedox, "--redox 的值只能是 double 或 single"},
    {"--encoding", "--encoding=utf-8|gbk",
     "输入的编码。不指定时逐行判断: 开头的 UTF-8 字节顺序标记\n"
     "(BOM) 略去；不是 UTF-8 而是 GBK (代码页 936) 的文字按\n"
     "GBK 读入；两种都说得通时沿用前面各行的编码 (起初为 UTF-8)",
     SetNamed<tavro::TextEncoding, ParseEncoding, &Options::encoding>,
     "--encoding 应为 utf-8 或 gbk"},
    {"--jobs", "--jobs=N",
     "用 N 个线程配平 (1 到 64，默认 1)；输出仍按输入的顺序，\n"
     "与只用一个线程时逐字节相同",
     SetJobs, "--jobs 应为 1 到 64 的整数"},
    {"--line-buffered", "--line-buffered", "每输出一行就立即写出 (输出到终端时总是如此)",
     SetFlag<&Options::lineBuffered>, nullptr},
    {"--library", "--library=文件",
     "使用指定的公式库文件 (Tavro.qdb)；不指定时使用程序\n"
     "所用的公式库 (程序目录或 ~/.local/share/tavro/)，若它存在",
     SetPath<&Options::library>, "--library 后缺少文件名"},
    {"--", "--", "其后的参数都是方程式", nullptr, nullptr},
};

bool OptionalValue(const OptionRow& row) {
  return std::string_view(row.shown).find("[=") != std::string_view::npos;
}

// How many columns a terminal gives UTF-8 text: two for each character of
// three or more bytes (the Chinese ones here), one for any other.
std::size_t Columns(std::string_view utf8) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80)
      ++columns;
    else if (byte >= 0xE0)
      columns += 2;
  }
  return columns;
}

// The options part of the help: each option in the first column and its
// lines from column 21, the first beside it unless the option is too wide.
std::string OptionsHelp() {
  constexpr std::size_t kIndent = 20;
  std::string out;
  for (const OptionRow& row : kOptionTable) {
    std::string first = std::string("  ") + row.shown;
    std::size_t used = 2 + Columns(row.shown);
    if (used + 2 > kIndent) {
      out += first + "\n";
      first.clear();
      used = 0;
    }
    std::string_view help = row.help;
    while (!help.empty()) {
      const std::size_t end = std::min(help.find('\n'), help.size());
      out += first + std::string(kIndent - used, ' ');
      out += help.substr(0, end);
      out += '\n';
      help.remove_prefix(std::min(end + 1, help.size()));
      first.clear();
      used = 0;
    }
  }
  return out;
}

}  // namespace

std::string HelpText() { return std::string(kUsage) + std::string(kHelpIntro) + OptionsHelp(); }

std::optional<Options> ParseArguments(int argc, const char* const* argv, std::string& error) {
  CLI::App app;
  app.set_help_flag();  // -h and --help are rows of the table, answered by the caller
  app.allow_extras();   // an unknown option is named below, in the program's words
  std::map<const CLI::Option*, const OptionRow*> rows;
  for (const OptionRow& row : kOptionTable) {
    if (row.set == nullptr) continue;
    // An option shown as "--name[=value]" takes a value only after "=", so
    // that an equation after it is never read as its value.
    CLI::Option* option = row.refusal && !OptionalValue(row)
                              ? app.add_option(row.names)->expected(0, 1)
                              : app.add_flag(row.names);
    // Every occurrence is kept, so that each is checked and the last one counts.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    rows[option] = &row;
  }
  Options options;
  app.add_option("equations", options.equations);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    error = std::string("无法读取参数：") + e.what();
    return std::nullopt;
  }
  for (const std::string& extra : app.remaining()) {
    if (extra == "--") continue;
    error = "未知选项 '" + extra + "'";
    return std::nullopt;
  }
  // The occurrences in the order given; each carries one value (empty when
  // none was given), a flag "true" unless a value was forced on it.
  std::map<const CLI::Option*, std::size_t> seen;
  for (const CLI::Option* option : app.parse_order()) {
    const auto found = rows.find(option);
    if (found == rows.end()) continue;  // an equation
    const OptionRow& row = *found->second;
    const std::vector<std::string>& values = option->results();
    const std::size_t at = seen[option]++;
    const std::string value = at < values.size() ? values[at] : std::string();
    if (OptionalValue(row) && value == "true") {
      row.set(options, "");
      continue;
    }
    if (!row.refusal && value != "true") {
      error = "未知选项 '" + option->get_name() + "=" + value + "'";
      return std::nullopt;
    }
    if (!row.set(options, value)) {
      error = row.refusal;
      return std::nullopt;
    }
  }
  options.readStdin = options.equations.empty();
  if (!options.pictures && (options.scale || options.pictureKind != PictureKind::kPng)) {
    error = "--picture-format 和 --scale 需与 --picture 一起使用";
    return std::nullopt;
  }
  return options;
}
