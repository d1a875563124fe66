/*
 * Parses the command line and writes the options part of the help from one table, kOptionTable.
 * Each row names an option for CLI11, gives its help column in both languages, and holds a setter
 * and a refusal message. Whether a row takes a value is read from the row itself: a non-empty
 * refusal means it takes one, and a "[=" in its shown name means the value is optional.
 * ParseArguments registers every row that has a setter, lets CLI11 split the arguments, then
 * replays the occurrences in command-line order through the setters, so a later occurrence
 * overrides an earlier one. HelpText joins the usage line, the intro in the chosen language and
 * the table's rows.
 */
#include "cli/Arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstddef>
#include <map>

#include "text/Utf8Path.h"

namespace {

// The help before the options.
constexpr std::string_view kHelpIntroChinese =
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

// HelpText picks this intro for kEnglish and the Chinese intro for any other language, so the two
// should describe the same rules and examples.
constexpr std::string_view kHelpIntroEnglish =
    "Balances chemical equations. Without equation arguments, reads standard input\n"
    "line by line, one equation a line.\n"
    "Each equation gives one line: when balanced, the balanced equation, a tab and\n"
    "the coefficients (or the form --format chooses); when not, the message why.\n"
    "The exit status is 0 when all were balanced, 1 when any failed, 2 for a usage\n"
    "error, a library or input that cannot be read, or output that cannot be written.\n"
    "\n"
    "Notation:\n"
    "  Symbols may be typed in small letters; small letters pair up into symbols from\n"
    "  the left: fe3o4 is Fe3O4; otherwise use capitals: KMnO4, CO2. Digits leading\n"
    "  a term are its coefficient, ignored when balancing.\n"
    "  A charge ends its term: Fe3+, OH-, SO42-; the electron is e. A dot joins the\n"
    "  parts of a hydrate: CuSO4.5H2O.\n"
    "  /g gas, /s precipitate, /- /= /_ single, double and triple bond.\n"
    "  {d}{above}{below} sets the reaction conditions (d is 0-3); balancing ignores it.\n"
    "  \\word\\ is a shortcut word of the formula library, expanded to the formula of\n"
    "  its entry; a word the library does not hold expands to nothing.\n"
    "  Input may be UTF-8 or GBK (see --encoding). Input that is neither, or that\n"
    "  holds a character GBK cannot hold (an emoji, say), fails as \"输入格式有误！\",\n"
    "  and standard error names the character. A blank line of standard input gives\n"
    "  a blank line and is no failure.\n"
    "\n"
    "Examples:\n"
    "  tavro-balance 'fe+o2=fe3o4'            prints 3Fe+2O2=Fe3O4<TAB>3 2 1\n"
    "  tavro-balance 'Cu+Ag+=Cu2++Ag'         prints Cu+2Ag+=Cu2++2Ag<TAB>1 2 1 2\n"
    "  printf 'H2+O2=H2O\\nH2=O2\\n' | tavro-balance\n"
    "  tavro-balance --explain 'H2+O2=H2O+H2O2'\n"
    "      prints Sorry! I cannot balance this equation!<TAB>and the reason: here,\n"
    "      that the coefficients are not unique, with the 2 smallest balances\n"
    "  tavro-balance --complete=acid 'MnO41-+Fe2+=Mn2++Fe3+'\n"
    "      prints MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O<TAB>1 5 8 1 5 4\n"
    "  tavro-balance --masses 'H2+O2=H2O'\n"
    "      prints 2H2+O2=2H2O<TAB>2 1 2<TAB>2.02 32.00 18.02 (每边 36.03 g)\n"
    "  tavro-balance --masses 'CuSO4.5H2O'    prints CuSO4.5H2O<TAB>249.68 g/mol\n"
    "  tavro-balance --format=text 'fe+o2=fe3o4'    prints 3Fe + 2O₂ → Fe₃O₄\n"
    "  tavro-balance --format=latex 'fe+o2=fe3o4'   prints \\ce{3Fe + 2O2 -> Fe3O4}\n"
    "  tavro-balance --picture=pics < exercises.txt  draws each balanced equation\n"
    "                                                as pics/<line number>.png\n"
    "\n"
    "Output forms (--format=FORM):\n"
    "  plain   the balanced equation, a tab and the coefficients (the default)\n"
    "  text    Unicode text: 3Fe + 2O₂ → Fe₃O₄, Fe³⁺ + e⁻ → Fe²⁺; the conditions in\n"
    "          brackets after the connector: 2KClO₃ →(MnO₂, △) 2KCl + 3O₂↑\n"
    "  latex   \\ce{...} of the mhchem package (version=4), for pdflatex; conditions\n"
    "          above and below the arrow; Chinese ones need a Chinese setup (pdflatex\n"
    "          with CJKutf8, or xelatex with ctex)\n"
    "  html    HTML with <sub> and <sup>, to paste into a word processor\n"
    "  json    one JSON object a line: input, code (0, -1, -2, -3), message, equation,\n"
    "          coefficients (strings above 2^53), species, text, latex, html\n"
    "  A failure gives its message in every form but json. The connector is the\n"
    "  input's connector group, else an arrow without conditions. The column of\n"
    "  --explain, --masses and --redox follows the line of text, latex and html too;\n"
    "  json gets members instead: with --explain a failed line has reason\n"
    "  (elements_differ, no_solution, several_solutions, format, too_large), with\n"
    "  several balances also balances (the smallest, at most 8) and balance_count\n"
    "  (how many smallest balances there are), and completion (why) when the\n"
    "  completion of --complete was refused; with --masses a balanced line has masses\n"
    "  (the molar mass of each species, null when unknown); for one formula equation\n"
    "  is the formula, coefficients is empty and masses its molar mass; with --redox a\n"
    "  balanced equation has redox (oxidation states, electrons gained and lost,\n"
    "  oxidants, reductants and the two half-equations; null without a change of\n"
    "  oxidation state).\n"
    "\n"
    "Options (an option with a value is written --option=value or --option value):\n";

// One option of the table: how the parser knows it, how the help lists it,
// what it sets, and the message when its value is refused.
struct OptionRow {
  const char* names;       // as the parser knows it: "--format", "-h,--help"
  tavro::Bilingual shown;  // the first column of the help
  tavro::Bilingual help;   // its lines in the help, joined by '\n'
  // Sets the option from its value (empty when none was given); false when
  // the value is refused. Null for a row the help shows only ("--", which
  // the parser itself knows).
  bool (*set)(Options&, std::string_view value);
  // The usage error when `set` refuses; empty for an option without a value.
  tavro::Bilingual refusal;
};

// The setters of the table's rows.
template <bool Options::*flag>
bool SetFlag(Options& options, std::string_view) {
  // The value is ignored and the flag is never refused. A value forced onto a flag, as in
  // "--masses=x", is caught in ParseArguments before this is reached, because the row has an empty
  // refusal.
  return options.*flag = true;
}

// Path options refuse an empty value and leave the member as it was. This is the case when
// "--picture" is given with nothing after it, which produces that row's refusal message.
template <std::optional<std::filesystem::path> Options::*path>
bool SetPath(Options& options, std::string_view value) {
  // Each accepted occurrence overwrites the member, so the last one given is kept. The UTF-8
  // argument goes through PathFromUtf8 rather than straight into the path.
  if (!value.empty()) options.*path = tavro::PathFromUtf8(value);
  return !value.empty();
}

// Setter for any option whose value is one of a fixed set of names. `parse` maps the name, and a
// name it does not know leaves the member untouched and refuses. `member` may be a plain enum or
// an optional of that enum, since both take assignment from *named.
template <class Value, std::optional<Value> (*parse)(std::string_view), auto Options::*member>
bool SetNamed(Options& options, std::string_view value) {
  const std::optional<Value> named = parse(value);
  if (named) options.*member = *named;
  return named.has_value();
}

// Names must match exactly and in lower case; "Acid" or "ACID" is refused.
std::optional<tavro::Medium> ParseMedium(std::string_view name) {
  if (name == "acid") return tavro::Medium::kAcidic;
  if (name == "base") return tavro::Medium::kAlkaline;
  if (name == "neutral") return tavro::Medium::kNeutral;
  return std::nullopt;
}

// Any occurrence turns the redox column on. An empty value leaves `bridges` as an earlier
// occurrence set it, so "--redox=single --redox" still draws the single bridge.
bool SetRedox(Options& options, std::string_view value) {
  options.redox = true;
  if (value == "double") options.bridges = RedoxBridges::kDouble;
  if (value == "single") options.bridges = RedoxBridges::kSingle;
  // A non-empty value is accepted only when it set one of the two bridges.
  return value.empty() || options.bridges != RedoxBridges::kNone;
}

// The name "gbk" selects code page 936.
std::optional<tavro::TextEncoding> ParseEncoding(std::string_view name) {
  if (name == "utf-8") return tavro::TextEncoding::kUtf8;
  if (name == "gbk") return tavro::TextEncoding::kCp936;
  return std::nullopt;
}

// Only one digit from 1 to 8 is accepted, so "10", "08" and "+2" are all refused. For example "3"
// gives scale 3.
bool SetScale(Options& options, std::string_view value) {
  // The scales the pictures are drawn at (display/Picture.h kMaxPictureScale).
  const bool valid = value.size() == 1 && value[0] >= '1' && value[0] <= '8';
  if (valid) options.scale = value[0] - '0';
  return valid;
}

// Reads a decimal count of threads without any library call that could throw.
bool SetJobs(Options& options, std::string_view value) {
  int jobs = 0;
  for (const char c : value) {
    // The test on `jobs` comes before the next multiplication, so a long string of digits stops
    // before the int can overflow. For "1000000", the fourth digit finds jobs at 100, which is
    // above 64, and returns false.
    if (c < '0' || c > '9' || jobs > kMaxJobs) return false;
    jobs = jobs * 10 + (c - '0');
  }
  // An empty value and "0" both fall outside the range 1 to kMaxJobs and are refused. Leading
  // zeros pass, so "064" gives 64, while "100" reaches 100 and is refused here.
  if (value.empty() || jobs < 1 || jobs > kMaxJobs) return false;
  options.jobs = jobs;
  return true;
}

// LanguageNamed decides which names are accepted; any other name refuses and keeps the language
// set before.
bool SetLanguage(Options& options, std::string_view value) {
  const std::optional<tavro::Language> language = tavro::LanguageNamed(value);
  if (language) options.language = *language;
  return language.has_value();
}

// The order of the rows is the order of the help. `names` uses CLI11's comma-separated list of
// names. The "--" row has no setter, so the parser skips it and only the help shows it.
constexpr OptionRow kOptionTable[] = {
    {"-h,--help",
     {"-h, --help", "-h, --help"},
     {"显示本说明", "show this help"},
     SetFlag<&Options::help>,
     {}},
    {"--version",
     {"--version", "--version"},
     {"显示程序名和版本", "show the program's name and version"},
     SetFlag<&Options::version>,
     {}},
    {"--format",
     {"--format=格式", "--format=FORM"},
     {"输出格式: plain、text、latex、html、json (见上)",
      "the output form: plain, text, latex, html, json (see above)"},
     SetNamed<OutputFormat, ParseOutputFormat, &Options::format>,
     {"--format 应为 plain、text、latex、html 或 json",
      "--format must be plain, text, latex, html or json"}},
    {"--picture",
     {"--picture=目录", "--picture=DIR"},
     {"另把每个配平成功的方程式画成一幅图片存入该目录 (没有时建立)，\n"
      "以输入的行号命名 (第 3 行为 3.png)",
      "also draw each balanced equation as a picture in that folder\n"
      "(made when missing), named by its input line (line 3 is 3.png)"},
     SetPath<&Options::pictures>,
     {"--picture 后缺少目录", "--picture needs a folder"}},
    {"--picture-format",
     {"--picture-format=png|svg|pdf", "--picture-format=png|svg|pdf"},
     {"图片格式，默认 png；svg、pdf 为矢量图",
      "the pictures' format, png by default; svg and pdf are vector pictures"},
     SetNamed<PictureKind, ParsePictureKind, &Options::pictureKind>,
     {"--picture-format 应为 png、svg 或 pdf", "--picture-format must be png, svg or pdf"}},
    {"--scale",
     {"--scale=N", "--scale=N"},
     {"PNG 图片的倍数 1-8，默认 2 (1 倍为 12 磅字号，2 倍以上适合打印)",
      "the scale of PNG pictures, 1-8, 2 by default (1 is 12-point type;\n"
      "2 and above suit print)"},
     SetScale,
     {"--scale 应为 1 到 8", "--scale must be 1 to 8"}},
    {"--explain",
     {"--explain", "--explain"},
     {"配平失败时再加一列，说明原因: 哪些元素只在一边、\n"
      "哪个元素或电荷无法守恒、或列出最简的几个配平 (至多 8 个)；\n"
      "与 --complete 同用时还说明补全为何不成",
      "when a balance fails, add a column saying why: which elements\n"
      "are on one side only, which element or charge cannot be\n"
      "conserved, or the smallest balances (at most 8); with\n"
      "--complete also why the completion was refused"},
     SetFlag<&Options::explain>,
     {}},
    {"--complete",
     {"--complete=介质", "--complete=MEDIUM"},
     {"配平失败时按介质补全离子方程式再配平: acid (酸性，\n"
      "补 H+ 和 H2O)、base (碱性，补 OH1- 和 H2O)、neutral\n"
      "(中性，只补 H2O)；补上的物质写在它所在一边的末尾。\n"
      "只有恰好一种补全时才采用",
      "when a balance fails, complete the ionic equation for the\n"
      "medium and balance again: acid (adds H+ and H2O), base (adds\n"
      "OH1- and H2O), neutral (adds H2O only); an added species\n"
      "ends its side. Used only when exactly one completion exists"},
     SetNamed<tavro::Medium, ParseMedium, &Options::complete>,
     {"--complete 只能是 acid、base 或 neutral", "--complete must be acid, base or neutral"}},
    {"--masses",
     {"--masses", "--masses"},
     {"配平成功时再加一列: 各物质的摩尔质量 (g/mol，按 IUPAC\n"
      "2021 标准原子量)，括号里是每边的总质量。只有一个化学式\n"
      "(没有“=”) 时输出它和它的摩尔质量",
      "when balanced, add a column: the molar mass of each species\n"
      "(g/mol, by the IUPAC 2021 standard atomic weights) and in\n"
      "brackets the mass of each side. One formula (no \"=\") gives\n"
      "the formula and its molar mass"},
     SetFlag<&Options::masses>,
     {}},
    {"--redox",
     {"--redox[=double|single]", "--redox[=double|single]"},
     {"配平成功时再加一列: 氧化还原分析 (化合价的变化、得失电子数、\n"
      "氧化剂和还原剂)；与 --picture 一起时，double 在图片上画\n"
      "双线桥，single 画单线桥",
      "when balanced, add a column: the redox analysis (the changes\n"
      "of oxidation state, electrons gained and lost, oxidants and\n"
      "reductants); with --picture, double draws the double bridge\n"
      "on the pictures, single the single bridge"},
     SetRedox,
     {"--redox 的值只能是 double 或 single", "--redox takes double or single only"}},
    {"--encoding",
     {"--encoding=utf-8|gbk", "--encoding=utf-8|gbk"},
     {"输入的编码。不指定时逐行判断: 开头的 UTF-8 字节顺序标记\n"
      "(BOM) 略去；不是 UTF-8 而是 GBK (代码页 936) 的文字按\n"
      "GBK 读入；两种都说得通时沿用前面各行的编码 (起初为 UTF-8)",
      "the input's encoding. When not given, each line decides: a\n"
      "leading UTF-8 byte-order mark (BOM) is dropped; text that is\n"
      "GBK (code page 936) and not UTF-8 is read as GBK; when both\n"
      "fit, the encoding of the lines before it (UTF-8 at first)"},
     SetNamed<tavro::TextEncoding, ParseEncoding, &Options::encoding>,
     {"--encoding 应为 utf-8 或 gbk", "--encoding must be utf-8 or gbk"}},
    {"--jobs",
     {"--jobs=N", "--jobs=N"},
     {"用 N 个线程配平 (1 到 64，默认 1)；输出仍按输入的顺序，\n"
      "与只用一个线程时逐字节相同",
      "balance with N threads (1 to 64, 1 by default); the output\n"
      "keeps the input's order, byte for byte as with one thread"},
     SetJobs,
     {"--jobs 应为 1 到 64 的整数", "--jobs must be a whole number from 1 to 64"}},
    {"--line-buffered",
     {"--line-buffered", "--line-buffered"},
     {"每输出一行就立即写出 (输出到终端时总是如此)",
      "write each line out at once (always so on a terminal)"},
     SetFlag<&Options::lineBuffered>,
     {}},
    {"--library",
     {"--library=文件", "--library=FILE"},
     {"使用指定的公式库文件 (Tavro.qdb)；不指定时使用程序\n"
      "所用的公式库 (程序目录或 ~/.local/share/tavro/)，若它存在",
      "use this formula library file (Tavro.qdb); when not given,\n"
      "the program's own library (its folder or\n"
      "~/.local/share/tavro/) when it exists"},
     SetPath<&Options::library>,
     {"--library 后缺少文件名", "--library needs a file name"}},
    {"--lang",
     {"--lang=zh|en", "--lang=zh|en"},
     {"说明和信息的语言: zh 中文，en 英文；不指定时按语言环境\n"
      "(LANGUAGE、LC_ALL、LC_MESSAGES、LANG) 而定。输出的写法不变，\n"
      "只有失败的行的信息随语言",
      "the language of the help and the messages: zh Chinese, en\n"
      "English; when not given, the locale's (LANGUAGE, LC_ALL,\n"
      "LC_MESSAGES, LANG). The output forms stay; only the message\n"
      "of a failed line follows the language"},
     SetLanguage,
     {"--lang 应为 zh 或 en", "--lang must be zh or en"}},
    {"--",
     {"--", "--"},
     {"其后的参数都是方程式", "every argument after it is an equation"},
     nullptr,
     {}},
};

// The help text drives the parsing here: an option counts as having an optional value only when
// its shown Chinese column contains "[=". In this table that is only --redox.
bool OptionalValue(const OptionRow& row) {
  return row.shown.chinese.find("[=") != std::string_view::npos;
}

// A row takes a value exactly when it has a refusal message, so adding an option with a value
// requires filling in `refusal`.
bool TakesValue(const OptionRow& row) { return !row.refusal.chinese.empty(); }

// How many columns a terminal gives UTF-8 text: two for each character of
// three or more bytes (the Chinese ones here), one for any other.
std::size_t Columns(std::string_view utf8) {
  // Counts by lead byte: an ASCII byte adds 1 and a lead byte of 0xE0 or above adds 2.
  // Continuation bytes add nothing, so each character is counted once. For example "--format=格式"
  // has 9 ASCII bytes and two Chinese characters, giving 13 columns.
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
std::string OptionsHelp(tavro::Language language) {
  // The help column starts at index 20, which is column 21.
  constexpr std::size_t kIndent = 20;
  std::string out;
  for (const OptionRow& row : kOptionTable) {
    const std::string_view shown = row.shown.In(language);
    std::string first = "  " + std::string(shown);
    // The 2 is the two spaces that indent the option.
    std::size_t used = 2 + Columns(shown);
    // At least two spaces must separate the option from its help. An option wider than 16 columns
    // therefore gets a line of its own, and its help starts on the next line. For example
    // "--redox[=double|single]" is 23 columns, so used is 25 and it stands alone, while
    // "--format=FORM" gives 15 and is padded with 5 spaces.
    if (used + 2 > kIndent) {
      out += first + "\n";
      first.clear();
      used = 0;
    }
    std::string_view help = row.help.In(language);
    while (!help.empty()) {
      // When no '\n' is left, find returns npos, and the minimum turns that into the end of the
      // text.
      const std::size_t end = std::min(help.find('\n'), help.size());
      out += first + std::string(kIndent - used, ' ');
      out += help.substr(0, end);
      out += '\n';
      // Taking the minimum keeps remove_prefix within bounds when the last line has no trailing
      // '\n'.
      help.remove_prefix(std::min(end + 1, help.size()));
      // Continuation lines have an empty first column, so they are indented the full 20 spaces.
      first.clear();
      used = 0;
    }
  }
  return out;
}

}  // namespace

// The result is the usage line, then the intro, then the rows of the option table, all in the same
// language.
std::string HelpText(tavro::Language language) {
  const std::string_view intro =
      language == tavro::Language::kEnglish ? kHelpIntroEnglish : kHelpIntroChinese;
  return std::string(kUsage.In(language)) + std::string(intro) + OptionsHelp(language);
}

tavro::Language ChosenLanguage(int argc, const char* const* argv, tavro::Language locale) {
  // When LanguageOption finds no usable --lang, the locale's language is used.
  return tavro::LanguageOption(argc, argv).value_or(locale);
}

std::optional<Options> ParseArguments(int argc, const char* const* argv, tavro::Language language,
                                      std::string& error) {
  constexpr tavro::Bilingual kUnreadable{"无法读取参数：", "cannot read the arguments: "};
  constexpr tavro::Bilingual kUnknown{"未知选项 '", "unknown option '"};
  constexpr tavro::Bilingual kPictureOnly{"--picture-format 和 --scale 需与 --picture 一起使用",
                                          "--picture-format and --scale need --picture"};
  // The app exists only for this call. Its options hold no variables; the values are read back
  // from their results after parsing.
  CLI::App app;
  app.set_help_flag();  // -h and --help are rows of the table, answered by the caller
  app.allow_extras();   // an unknown option is named below, in the program's words
  // Maps each registered CLI11 option back to its table row, so the occurrences listed by
  // parse_order can find their setter and refusal.
  std::map<const CLI::Option*, const OptionRow*> rows;
  for (const OptionRow& row : kOptionTable) {
    if (row.set == nullptr) continue;
    // An option shown as "--name[=value]" takes a value only after "=", so
    // that an equation after it is never read as its value.
    CLI::Option* option = TakesValue(row) && !OptionalValue(row)
                              ? app.add_option(row.names)->expected(0, 1)
                              : app.add_flag(row.names);
    // Every occurrence is kept, so that each is checked and the last one counts.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // Rows are pointers into the constexpr table, so they stay valid for the whole call.
    rows[option] = &row;
  }
  Options options;
  // The language is set before the occurrences are replayed, so a --lang occurrence overrides it
  // and the last one wins.
  options.language = language;
  // A positional option collects every argument that is not an option, including every argument
  // after "--".
  app.add_option("equations", options.equations);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11's own message follows the program's prefix, and only the prefix is translated.
    error = std::string(kUnreadable.In(language)) + e.what();
    return std::nullopt;
  }
  // allow_extras leaves arguments CLI11 does not know in remaining(). A leftover "--" is passed
  // over; the first of any other leftovers is reported as an unknown option.
  for (const std::string& extra : app.remaining()) {
    if (extra == "--") continue;
    error = std::string(kUnknown.In(language)) + extra + "'";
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
    // The n-th occurrence takes the n-th result. When there are fewer results than occurrences,
    // the value is empty and the setter decides whether to refuse it. With "--format=text
    // --format=json", the first occurrence sets text and the second json, which stays.
    const std::size_t at = seen[option]++;
    const std::string value = at < values.size() ? values[at] : std::string();
    // An optional-value row registered as a flag reports "true" when given bare, and it is set
    // with an empty value. A literal "--redox=true" takes the same path.
    if (OptionalValue(row) && value == "true") {
      row.set(options, "");
      continue;
    }
    // A plain flag that carries anything other than "true" is reported as an unknown option
    // together with its value.
    if (!TakesValue(row) && value != "true") {
      error = std::string(kUnknown.In(language)) + option->get_name() + "=" + value + "'";
      return std::nullopt;
    }
    // The refusal message replaces any other reason, and parsing stops at the first refused
    // occurrence.
    if (!row.set(options, value)) {
      error = row.refusal.In(language);
      return std::nullopt;
    }
  }
  // Standard input is read only when no equation argument was given.
  options.readStdin = options.equations.empty();
  // Only settings that differ from the defaults are refused without --picture, so
  // "--picture-format=png" alone passes, while "--scale=2" alone is refused.
  if (!options.pictures && (options.scale || options.pictureKind != PictureKind::kPng)) {
    error = kPictureOnly.In(language);
    return std::nullopt;
  }
  return options;
}
