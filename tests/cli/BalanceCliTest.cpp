// Runs the built tavro-balance program and checks what it prints and how it
// exits.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when popen fails or when the program did not end through exit (a signal, for
// one), so such a run fails every check against 0, 1 or 2 instead of passing one.
struct RunResult {
  std::string out;
  std::string err;
  int exitCode = -1;
};

// Wraps the text in single quotes and turns each quote inside it into '\'' (close, escaped quote,
// reopen), so spaces, "$", backslashes and code page bytes reach the program as one unchanged
// argument: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Binary mode gives back CR bytes and code page bytes unchanged, which the byte-for-byte
// comparisons of standard error need.
std::string ReadFile(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs the program with `args`, feeding `input` on standard input (an empty
// input when none is given, so the program never waits on a terminal).
class CliRunner : public testing::Test {
 protected:
  // mkdtemp replaces the XXXXXX in place, so it is given the string's own writable buffer, and
  // dir_ is set only afterwards. Each test gets its own folder, so the stdin and stderr files of
  // tests run side by side never mix.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavro-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  // The error_code overload keeps a failed removal from throwing out of teardown.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Builds one shell line: the optional env prefix, the quoted program, each quoted argument,
  // standard input from a file and standard error to a file. Standard output comes back through
  // popen. Feeding a file instead of a pipe gives the program a definite end of input, which the
  // tests that read standard input rely on.
  RunResult Run(const std::vector<std::string>& args, const std::string& input = "") {
    const fs::path in = dir_ / "stdin";
    const fs::path err = dir_ / "stderr";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the shell opens it.
    std::ofstream(in, std::ios::binary) << input;
    std::string command = locale_ + ShellQuote(program_.string());
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about " " + temporary.
    for (const std::string& a : args) {
      command += ' ';
      // Each argument is quoted on its own, so an empty argument still reaches the program as one
      // argument: MessagePerCode expects a message for "".
      command += ShellQuote(a);
    }
    // Standard error goes to its own file so that the tests can compare both streams apart. The
    // same file name serves every Run, and "2>" empties it each time.
    command += " <" + ShellQuote(in.string()) + " 2>" + ShellQuote(err.string());
    RunResult r;
    // popen runs the line through /bin/sh, which is why every piece is quoted; "r" connects the
    // program's standard output.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    const int status = pclose(pipe);
    // pclose returns a wait status; only a normal exit yields a code.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The error file is read after pclose, when the program has finished writing it.
    r.err = ReadFile(err);
    return r;
  }

  // Runs the program under LANG=`lang` (the other locale variables unset)
  // from the next Run on.
  void UseLocale(const std::string& lang) {
    // LC_ALL, LC_MESSAGES and LANGUAGE would otherwise take precedence over LANG in choosing the
    // messages, so they are removed and LANG alone decides. The trailing space separates the
    // prefix from the program path. The prefix stays in force for later runs until it is set
    // again.
    locale_ = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=" + ShellQuote(lang) + " ";
  }

  fs::path dir_;
  // Set by the build through a macro; CliLibrary replaces it with a copy for one test.
  fs::path program_ = TAVRO_BALANCE_PATH;
  std::string locale_;  // an env command before the program, or empty
};

// Expected output lines, compared byte for byte, so any change to the program's wording must
// change them too. The JSON tests pair them with codes -1, -2 and -3, and CliLanguage shows their
// English forms.
constexpr const char* kElementsDiffer = "方程式左右两边元素不守恒！";
constexpr const char* kCannotBalance = "Sorry！我不会配平这个方程式!";
constexpr const char* kWrongFormat = "输入格式有误！";

// out holds the whole expected standard output and exitCode the expected status; name serves both
// as the test's name and as what a failure prints.
struct CliCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  int exitCode;
};

// Found by googletest through argument-dependent lookup; printing only the name keeps a failing
// case readable instead of dumping its bytes.
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

class BalanceCli : public CliRunner, public testing::WithParamInterface<CliCase> {};

// Every case here also needs an empty standard error, so cases whose program writes notes there
// belong to UnusableCharacter instead.
TEST_P(BalanceCli, PrintsOneLinePerEquation) {
  const CliCase& c = GetParam();
  const RunResult r = Run(c.args, c.input);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.exitCode, c.exitCode);
  EXPECT_EQ(r.err, "");
}

// Each element is followed by "\n", the last included: Lines({"", "x"}) is "\nx\n", so a blank
// element yields a blank output line.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// The name generator below turns each case's name into the test name, so names must be unique and
// made only of letters and digits. Across the cases, exit code 0 needs every equation to succeed
// and any failed equation makes it 1; blank lines count as neither. Arguments are balanced in
// place of standard input, which is then left unread.
INSTANTIATE_TEST_SUITE_P(
    Cli, BalanceCli,
    testing::Values(
        CliCase{"ArgumentsBalanced",
                {"fe+o2=fe3o4", "H2+O2=H2O", "Fe3++e=Fe2+"},
                "",
                Lines({"3Fe+2O2=Fe3O4\t3 2 1", "2H2+O2=2H2O\t2 1 2", "Fe3++e=Fe2+\t1 1 1"}),
                0},
        CliCase{"BalancedTextAgain", {"3Fe+2O2=Fe3O4"}, "", "3Fe+2O2=Fe3O4\t3 2 1\n", 0},
        CliCase{"MessagePerCode",
                {"H2+O2", "H2=O2", "H2+O2=H2O+H2O2", ""},
                "",
                Lines({kWrongFormat, kElementsDiffer, kCannotBalance, kWrongFormat}),
                1},
        CliCase{"OneFailureFailsTheRun",
                {"H2+O2=H2O", "H2+O2"},
                "",
                Lines({"2H2+O2=2H2O\t2 1 2", kWrongFormat}),
                1},
        CliCase{"ConnectorGroupWithChineseIgnored",
                {"2KClO3=2KCl+3O2{2}{MnO2}{△}"},
                "",
                "2KClO3=2KCl+3O2\t2 2 3\n",
                0},
        CliCase{"DoubleDashEndsOptions",
                {"--", "-x", "--help"},
                "",
                Lines({kWrongFormat, kWrongFormat}),
                1},
        CliCase{"ArgumentsLeaveStdinUnread", {"H2+O2=H2O"}, "H2=O2\n", "2H2+O2=2H2O\t2 1 2\n", 0},
        CliCase{"StdinLines",
                {},
                "fe+o2=fe3o4\r\nH2+O2\nCu+Ag+=Cu2++Ag\nH2=O2\n",
                Lines({"3Fe+2O2=Fe3O4\t3 2 1", kWrongFormat, "Cu+2Ag+=Cu2++2Ag\t1 2 1 2",
                       kElementsDiffer}),
                1},
        CliCase{"StdinLastLineWithoutEnd", {}, "H2+O2=H2O", "2H2+O2=2H2O\t2 1 2\n", 0},
        // A blank line is answered by a blank line, in every format, and
        // fails nothing; an empty argument is still an equation.
        CliCase{"StdinBlankLines",
                {},
                "\nH2+O2=H2O\r\n\r\n \t \n",
                Lines({"", "2H2+O2=2H2O\t2 1 2", "", ""}),
                0},
        CliCase{"StdinBlankLineInJson", {"--format=json"}, "\n", "\n", 0},
        CliCase{"StdinByteOrderMark",
                {},
                "\xEF\xBB\xBF"
                "fe+o2=fe3o4\r\n\xEF\xBB\xBF\r\nH2+O2=H2O\r\n",
                Lines({"3Fe+2O2=Fe3O4\t3 2 1", "", "2H2+O2=2H2O\t2 1 2"}),
                0},
        // Code page 936, as Windows editors save "ANSI" text: 点燃 and △.
        CliCase{"StdinCodePage",
                {"--format=text"},
                "H2+O2=H2O{2}{\xB5\xE3\xC8\xBC}\n2KClO3=2KCl+3O2{2}{MnO2}{\xA1\xF7}\n",
                Lines({"2H₂ + O₂ →(点燃) 2H₂O", "2KClO₃ →(MnO₂, △) 2KCl + 3O₂"}),
                0},
        // C3 A9 is é in UTF-8 and 茅 in code page 936: a line that reads
        // either way follows the lines before it.
        CliCase{"StdinEitherWayFollowsTheFile",
                {"--format=text"},
                "H2+O2=H2O{2}{\xC3\xA9}\nH2+O2=H2O{2}{\xB5\xE3\xC8\xBC}\nH2+O2=H2O{2}{\xC3\xA9}\n",
                Lines({"2H₂ + O₂ →(é) 2H₂O", "2H₂ + O₂ →(点燃) 2H₂O", "2H₂ + O₂ →(茅) 2H₂O"}),
                0},
        CliCase{"EncodingForced",
                {"--format=text", "--encoding=gbk"},
                "H2+O2=H2O{2}{\xC3\xA9}\n",
                "2H₂ + O₂ →(茅) 2H₂O\n",
                0},
        CliCase{"EncodingForcedForArguments",
                {"--format=text", "--encoding", "gbk", "H2+O2=H2O{2}{\xC3\xA9}"},
                "",
                "2H₂ + O₂ →(茅) 2H₂O\n",
                0},
        CliCase{"ArgumentInCodePage",
                {"--format=text", "H2+O2=H2O{2}{\xB5\xE3\xC8\xBC}"},
                "",
                "2H₂ + O₂ →(点燃) 2H₂O\n",
                0},
        CliCase{"StdinEmpty", {}, "", "", 0},
        CliCase{
            "ExplainAddsAColumnToFailures",
            {"--explain", "H2+O2=H2O+H2O2", "H2=O2", "Fe3+=Fe2+", "H2+O2=H2O", "H2+O2"},
            "",
            Lines({std::string(kCannotBalance) +
                       "\t系数不唯一，最简的配平有 2 个：2H2+O2=2H2O；H2+O2=H2O2",
                   std::string(kElementsDiffer) + "\t只在左边出现的元素：H；只在右边出现的元素：O",
                   std::string(kCannotBalance) + "\t没有全为正数的系数：电荷无法守恒",
                   "2H2+O2=2H2O\t2 1 2", std::string(kWrongFormat) + "\t缺少“=”，分不出左右两边"}),
            1},
        CliCase{"CompleteInAcid",
                {"--complete=acid", "MnO41-+Fe2+=Mn2++Fe3+", "H2+O2=H2O"},
                "",
                Lines({"MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O\t1 5 8 1 5 4", "2H2+O2=2H2O\t2 1 2"}),
                0},
        // Every option with a value takes it after "=" or as the next argument.
        CliCase{"CompleteValueAsNextArgument",
                {"--complete", "acid", "MnO41-+Fe2+=Mn2++Fe3+"},
                "",
                "MnO41-+5Fe2++8H+=Mn2++5Fe3++4H2O\t1 5 8 1 5 4\n",
                0},
        CliCase{"RepeatedOptionTheLastCounts",
                {"--format=json", "--complete=neutral", "--format", "text", "--complete", "acid",
                 "MnO41-+Fe2+=Mn2++Fe3+"},
                "",
                "MnO₄⁻ + 5Fe²⁺ + 8H⁺ → Mn²⁺ + 5Fe³⁺ + 4H₂O\n",
                0},
        CliCase{"CompleteInBase",
                {"--complete=base", "Cl2+IO31-=IO41-+Cl1-"},
                "",
                "Cl2+IO31-+2OH1-=IO41-+2Cl1-+H2O\t1 1 2 1 2 1\n",
                0},
        // A refused completion keeps the message; --explain says why it was
        // refused, unless several balances as written already say it.
        CliCase{"CompletionRefusedKeepsTheMessage",
                {"--complete=neutral", "MnO41-+Fe2+=Mn2++Fe3+"},
                "",
                std::string(kElementsDiffer) + "\n",
                1},
        CliCase{"ExplainSaysWhyTheCompletionWasRefused",
                {"--complete=neutral", "--explain", "MnO41-+Fe2+=Mn2++Fe3+", "H2+O2=H2O+H2O2"},
                "",
                Lines({std::string(kElementsDiffer) +
                           "\t只在左边出现的元素：O；在中性溶液中无法补全这个方程式",
                       std::string(kCannotBalance) +
                           "\t系数不唯一，最简的配平有 2 个：2H2+O2=2H2O；H2+O2=H2O2"}),
                1},
        CliCase{"MassesColumn",
                {"--masses", "H2+O2=H2O", "H2=O2"},
                "",
                Lines({"2H2+O2=2H2O\t2 1 2\t2.02 32.00 18.02 (每边 36.03 g)", kElementsDiffer}),
                1},
        CliCase{
            "RedoxColumn",
            {"--redox", "fe+o2=fe3o4", "NaOH+HCl=NaCl+H2O", "H2=O2"},
            "",
            Lines({"3Fe+2O2=Fe3O4\t3 2 1\tFe 0→+8/3 失 8e⁻；O 0→−2 得 8e⁻；氧化剂 O2，还原剂 Fe",
                   "NaOH+HCl=NaCl+H2O\t1 1 1 1\t无化合价变化，不是氧化还原反应", kElementsDiffer}),
            1},
        CliCase{"RedoxNamingBridgesIsStillTheColumn",
                {"--format=text", "--redox=single", "KClO3+HCl=KCl+Cl2+H2O"},
                "",
                "KClO₃ + 6HCl → KCl + 3Cl₂ + 3H₂O\tCl −1→0 失 5e⁻；Cl +5→0 得 5e⁻；氧化剂 "
                "KClO3，还原剂 HCl\n",
                0},
        // One formula and no "=": with --masses its molar mass, else a
        // wrong format as ever; several terms are no formula.
        CliCase{"MassesOfOneFormula",
                {"--masses", "CuSO4.5H2O", "2H2O", "NH41+", "K4[Fe(CN)6]"},
                "",
                Lines({"CuSO4.5H2O\t249.68 g/mol", "H2O\t18.02 g/mol", "NH41+\t18.04 g/mol",
                       "K4[Fe(CN)6]\t368.35 g/mol"}),
                0},
        CliCase{"OneFormulaWithoutMasses", {"CuSO4.5H2O"}, "", Lines({kWrongFormat}), 1},
        CliCase{"MassesOfSeveralTermsWithoutEquals",
                {"--masses", "--explain", "H2+O2"},
                "",
                std::string(kWrongFormat) + "\t缺少“=”，分不出左右两边\n",
                1},
        CliCase{"MassesOfACompletion",
                {"--complete=neutral", "--masses", "Na=NaOH+H2"},
                "",
                "2Na+2H2O=2NaOH+H2\t2 2 2 1\t22.99 18.02 40.00 2.02 (每边 82.01 g)\n",
                0},
        CliCase{"FormatText",
                {"--format=text", "fe+o2=fe3o4", "Fe3++e=Fe2+"},
                "",
                Lines({"3Fe + 2O₂ → Fe₃O₄", "Fe³⁺ + e⁻ → Fe²⁺"}),
                0},
        CliCase{
            "FormatLatex", {"--format=latex", "fe+o2=fe3o4"}, "", "\\ce{3Fe + 2O2 -> Fe3O4}\n", 0},
        CliCase{"FormatHtml",
                {"--format", "html", "fe+o2=fe3o4"},
                "",
                "3Fe + 2O<sub>2</sub> → Fe<sub>3</sub>O<sub>4</sub>\n",
                0},
        CliCase{"FormatPlainIsToday",
                {"--format=plain", "fe+o2=fe3o4"},
                "",
                "3Fe+2O2=Fe3O4\t3 2 1\n",
                0},
        CliCase{"FormatConnectorGroupOfTheInput",
                {"--format=text", "2KClO3=2KCl+3O2/g{2}{MnO2}{△}", "N2+H2=NH3{3}", "H2+O2=H2O"},
                "",
                Lines({"2KClO₃ →(MnO₂, △) 2KCl + 3O₂↑", "N₂ + 3H₂ ⇌ 2NH₃", "2H₂ + O₂ → 2H₂O"}),
                0},
        CliCase{"FormatFailureIsTheMessage",
                {"--format=latex", "H2=O2", "H2+O2"},
                "",
                Lines({kElementsDiffer, kWrongFormat}),
                1},
        CliCase{
            "FormatJson",
            {"--format=json", "fe+o2=fe3o4", "H2=O2"},
            "",
            Lines({"{\"input\":\"fe+o2=fe3o4\",\"code\":0,\"message\":\"\","
                   "\"equation\":\"3Fe+2O2=Fe3O4\",\"coefficients\":[3,2,1],"
                   "\"species\":[\"Fe\",\"O2\",\"Fe3O4\"],"
                   "\"text\":\"3Fe + 2O₂ → Fe₃O₄\",\"latex\":\"\\\\ce{3Fe + 2O2 -> Fe3O4}\","
                   "\"html\":\"3Fe + 2O<sub>2</sub> → Fe<sub>3</sub>O<sub>4</sub>\"}",
                   "{\"input\":\"H2=O2\",\"code\":-1,\"message\":\"" +
                       std::string(kElementsDiffer) +
                       "\",\"equation\":\"\",\"coefficients\":[],"
                       "\"species\":[\"H2\",\"O2\"],\"text\":\"\",\"latex\":\"\",\"html\":\"\"}"}),
            1}),
    [](const testing::TestParamInfo<CliCase>& info) { return std::string(info.param.name); });

// A line that is not code page 936 text keeps its result (wrong format), and
// standard error names the line and the first character that stands in the
// way; the other lines are balanced as usual.
struct UnusableCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  // Compared whole, so the wording of each note, the character or byte it quotes and the position
  // it counts all matter.
  std::string err;
};

void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class UnusableCharacter : public CliRunner, public testing::WithParamInterface<UnusableCase> {};

// An unusable line fails like a wrong format, which alone sets exit code 1; the run still answers
// every other line.
TEST_P(UnusableCharacter, IsNamedOnStandardError) {
  const UnusableCase& c = GetParam();
  const RunResult r = Run(c.args, c.input);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(r.exitCode, 1);
}

// Notes for arguments count equations, notes for standard input count lines and bytes within the
// line, from 1. In StdinInvalidUtf8, "H2+O2=H2O" takes 9 bytes, so 0xFF is the 10th. In
// CodePageWhereUtf8IsForced, "H2+O2=H2O{2}{" takes 13, so the first code page byte is the 14th. In
// the last case, two code page bytes and "}" bring 0xFF to the 17th. FirstOfSeveral names ő, so
// the characters before it pass.
INSTANTIATE_TEST_SUITE_P(
    Cli, UnusableCharacter,
    testing::Values(UnusableCase{"Emoji",
                                 {"H2+O2=H2O", "H2+O2=H2O😀"},
                                 "",
                                 Lines({"2H2+O2=2H2O\t2 1 2", kWrongFormat}),
                                 "tavro-balance: 第 2 个方程式：字符“😀”(U+1F600) 无法使用：GBK "
                                 "中没有这个字符\n"},
                    UnusableCase{"FirstOfSeveral",
                                 {"水Ω€ő☃"},
                                 "",
                                 Lines({kWrongFormat}),
                                 "tavro-balance: 第 1 个方程式：字符“ő”(U+0151) 无法使用：GBK "
                                 "中没有这个字符\n"},
                    UnusableCase{
                        "StdinInvalidUtf8",
                        {},
                        "H2+O2=H2O\nH2+O2=H2O\xFF\nfe+o2=fe3o4\n",
                        Lines({"2H2+O2=2H2O\t2 1 2", kWrongFormat, "3Fe+2O2=Fe3O4\t3 2 1"}),
                        "tavro-balance: 第 2 行：第 10 个字节 0xFF 不是 UTF-8 文字\n"},
                    UnusableCase{"StdinCutSequence",
                                 {"--encoding=utf-8"},
                                 "\xE6\xB0",
                                 Lines({kWrongFormat}),
                                 "tavro-balance: 第 1 行：第 1 个字节 0xE6 不是 UTF-8 文字\n"},
                    UnusableCase{"CodePageWhereUtf8IsForced",
                                 {"--encoding=utf-8"},
                                 "H2+O2=H2O{2}{\xB5\xE3\xC8\xBC}\n",
                                 Lines({kWrongFormat}),
                                 "tavro-balance: 第 1 行：第 14 个字节 0xB5 不是 UTF-8 文字\n"},
                    UnusableCase{"NotCodePageWhereItIsForced",
                                 {"--encoding=gbk"},
                                 "\xEF\xBB\xBF\nH2+O2=H2O{2}{\xB5\xE3}\xFF\n",
                                 Lines({kWrongFormat, kWrongFormat}),
                                 // EF BB is 锘; BF begins no character.
                                 "tavro-balance: 第 1 行：第 3 个字节 0xBF 不是 GBK 文字\n"
                                 "tavro-balance: 第 2 行：第 17 个字节 0xFF 不是 GBK 文字\n"}),
    [](const testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

// The unknown option comes after an equation and standard input holds a line too, yet nothing is
// answered: options are checked before any equation, and a usage error is code 2, apart from the 1
// of a failed equation.
TEST_F(CliRunner, UnknownOptionIsAUsageError) {
  const RunResult r = Run({"H2+O2=H2O", "--library-typo"}, "H2+O2=H2O\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("--library-typo"), std::string::npos);
  EXPECT_NE(r.err.find("tavro-balance"), std::string::npos);
}

// Each inner list is a whole argument list. folder is a usable --picture value, so the cases
// carrying it fail on the other option: scales 0, 9, 12 and x are refused while 1 and 8 pass in
// PictureScaleAndFormats, and --scale without --picture is refused too. Jobs 0 and 65 are refused
// while 1 and 4 pass elsewhere. An option at the end lacks its value, and "--complete --explain"
// shows that an option is not taken as one.
TEST_F(CliRunner, BadFormatOptionsAreUsageErrors) {
  const std::string folder = "--picture=" + (dir_ / "d").string();
  const std::vector<std::vector<std::string>> cases{{"--format=xml", "H2+O2=H2O"},
                                                    {"--format"},
                                                    {"--picture"},
                                                    {"--picture="},
                                                    {"--scale=2", "H2"},
                                                    {folder, "--scale=9"},
                                                    {folder, "--scale=0"},
                                                    {folder, "--scale=x"},
                                                    {folder, "--scale=12"},
                                                    {"--picture-format=gif", folder},
                                                    {"--picture-format=svg"},
                                                    {"--complete"},
                                                    {"--complete", "--explain"},
                                                    {"--jobs=0", "H2+O2=H2O"},
                                                    {"--jobs=65", "H2+O2=H2O"},
                                                    {"--jobs=x", "H2+O2=H2O"},
                                                    {"--jobs"},
                                                    {"--library="},
                                                    {"--explain=no", "H2+O2=H2O"},
                                                    {"--redox=triple", "H2+O2=H2O"},

                                                    {"--encoding=latin1", "H2+O2=H2O"},
                                                    {"--encoding"}};
  for (const auto& args : cases) {
    const RunResult r = Run(args, "H2+O2=H2O\n");
    // args[0] identifies the failing case in the message.
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("tavro-balance"), std::string::npos);
  }
  // Several cases name a folder that could be made, so this shows the arguments are all checked
  // before any folder is created.
  EXPECT_FALSE(fs::exists(dir_ / "d")) << "no folder is made on a usage error";
}

TEST_F(CliRunner, JsonOfInvalidInputStaysValidJson) {
  const RunResult r = Run({"--format=json"}, "H2\xFF\n");
  // The bad byte is not copied into the JSON input field as it stands; a replacement takes its
  // place there, and the line carries code -3 and the wrong-format message.
  EXPECT_EQ(r.out, "{\"input\":\"H2\xEF\xBF\xBD\",\"code\":-3,\"message\":\"" +
                       std::string(kWrongFormat) +
                       "\",\"equation\":\"\",\"coefficients\":[],\"species\":[],\"text\":\"\","
                       "\"latex\":\"\",\"html\":\"\"}\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("0xFF"), std::string::npos) << "the byte is named on standard error";
}

// With --explain, a failed line gains "reason", and several solutions add "balances" and
// "balance_count"; the balanced line gains nothing.
TEST_F(CliRunner, JsonCarriesTheReasonWithExplainAndTheMassesWithMasses) {
  const RunResult explained =
      Run({"--format=json", "--explain", "H2+O2=H2O+H2O2", "H2=O2", "H2+O2=H2O"});
  EXPECT_EQ(explained.out,
            "{\"input\":\"H2+O2=H2O+H2O2\",\"code\":-2,\"message\":\"" +
                std::string(kCannotBalance) +
                "\",\"equation\":\"\",\"coefficients\":[],"
                "\"species\":[\"H2\",\"O2\",\"H2O\",\"H2O2\"],\"text\":\"\",\"latex\":\"\","
                "\"html\":\"\",\"reason\":\"several_solutions\","
                "\"balances\":[\"2H2+O2=2H2O\",\"H2+O2=H2O2\"],\"balance_count\":2}\n"
                "{\"input\":\"H2=O2\",\"code\":-1,\"message\":\"" +
                std::string(kElementsDiffer) +
                "\",\"equation\":\"\",\"coefficients\":[],\"species\":[\"H2\",\"O2\"],"
                "\"text\":\"\",\"latex\":\"\",\"html\":\"\",\"reason\":\"elements_differ\"}\n"
                "{\"input\":\"H2+O2=H2O\",\"code\":0,\"message\":\"\",\"equation\":\"2H2+O2=2H2O\","
                "\"coefficients\":[2,1,2],\"species\":[\"H2\",\"O2\",\"H2O\"],"
                "\"text\":\"2H₂ + O₂ → 2H₂O\",\"latex\":\"\\\\ce{2H2 + O2 -> 2H2O}\","
                "\"html\":\"2H<sub>2</sub> + O<sub>2</sub> → 2H<sub>2</sub>O\"}\n");

  const RunResult weighed = Run({"--format=json", "--masses", "fe+o2=fe3o4", "H2=O2"});
  // Only the first, balanced line is expected to carry masses.
  const std::string first = weighed.out.substr(0, weighed.out.find('\n'));
  EXPECT_NE(first.find(",\"masses\":[55.85,32.00,231.53]}"), std::string::npos) << first;
  // The search starts at the first newline, so it covers only the lines after the first.
  EXPECT_EQ(weighed.out.find("masses", first.size()), std::string::npos)
      << "a failed line carries no masses";
}

// Four equations give four lines. A balanced line with no change of state gets "redox":null, a
// failed line no member at all, and FeS2=Fe+S an object.
TEST_F(CliRunner, JsonCarriesTheRedoxWithRedox) {
  const RunResult r =
      Run({"--format=json", "--redox", "fe+o2=fe3o4", "NaOH+HCl=NaCl+H2O", "H2=O2", "FeS2=Fe+S"});
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find(",\"redox\":{\"states\":[{\"Fe\":\"0\"},{\"O\":\"0\"},{\"Fe\":"
                          "\"+8/3\",\"O\":\"-2\"}],\"electrons\":8,\"oxidants\":[\"O2\"],"
                          "\"reductants\":[\"Fe\"],\"oxidized\":[\"Fe\"],\"reduced\":[\"O\"],"
                          "\"half\":[]}}"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(",\"redox\":null}"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].find("redox"), std::string::npos) << "a failed line carries no redox";
  EXPECT_NE(lines[3].find("\"redox\":{"), std::string::npos) << lines[3];
}

// A formula's molar mass follows its line in every form; JSON carries it as
// the one member of masses.
TEST_F(CliRunner, MassesOfOneFormulaInEveryForm) {
  // Each form prints its own rendering of the formula, a tab and the molar mass; the JSON form has
  // no coefficients and a masses array of one member.
  const std::pair<std::string, std::string> forms[] = {
      {"plain", "CuSO4.5H2O\t249.68 g/mol\n"},
      {"text", "CuSO₄·5H₂O\t249.68 g/mol\n"},
      {"latex", "\\ce{CuSO4*5H2O}\t249.68 g/mol\n"},
      {"html", "CuSO<sub>4</sub>·5H<sub>2</sub>O\t249.68 g/mol\n"},
      {"json",
       "{\"input\":\"CuSO4.5H2O\",\"code\":0,\"message\":\"\",\"equation\":\"CuSO4.5H2O\","
       "\"coefficients\":[],\"species\":[\"CuSO4.5H2O\"],\"text\":\"CuSO₄·5H₂O\","
       "\"latex\":\"\\\\ce{CuSO4*5H2O}\",\"html\":\"CuSO<sub>4</sub>·5H<sub>2</sub>O\","
       "\"masses\":[249.68]}\n"}};
  // The formula comes on standard input, so one Run per form reads the same line.
  for (const auto& [format, line] : forms) {
    const RunResult r = Run({"--masses", "--format=" + format}, "CuSO4.5H2O\n");
    EXPECT_EQ(r.out, line) << format;
    EXPECT_EQ(r.exitCode, 0) << format;
  }
}

// A formula with an element of no standard atomic weight is not answered.
TEST_F(CliRunner, FormulaOfUnknownWeightFails) {
  // The formula still gets its line, with "?" for the mass; standard error names the element and
  // the exit code is 1.
  const RunResult r = Run({"--masses", "H2O", "Tc2O7"});
  EXPECT_EQ(r.out, "H2O\t18.02 g/mol\nTc2O7\t?\n");
  EXPECT_EQ(r.err, "tavro-balance: 第 2 个方程式：没有标准原子量的元素：Tc\n");
  EXPECT_EQ(r.exitCode, 1);
}

// The medium is checked like any option value: exit code 2 and no output at all.
TEST_F(CliRunner, UnknownMediumIsAUsageError) {
  const RunResult r = Run({"--complete=salty", "H2+O2=H2O"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("--complete"), std::string::npos);
}

// With --line-buffered each result is written as soon as its line is read, so
// a program at the other end of a pipe gets its answer while the input is
// still open.
TEST_F(CliRunner, LineBufferedAnswersBeforeTheInputEnds) {
  // toChild carries the test's writing to the program's standard input; fromChild carries the
  // program's output back.
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    // After dup2 the child closes all four originals; were it to keep toChild[1], its own standard
    // input would never reach its end.
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    // Started without a shell; the variadic list ends with a null pointer cast to char*, as execl
    // requires.
    execl(program_.c_str(), program_.c_str(), "--line-buffered", static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit leaves the parent's stdio buffers and exit handlers
    // alone.
    _exit(127);
  }
  // The parent drops the child's ends, so its read sees the end once the child exits and the child
  // sees its input end once toChild[1] is closed.
  close(toChild[0]);
  close(fromChild[1]);
  const std::string line = "H2+O2=H2O\n";
  ASSERT_EQ(write(toChild[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
  pollfd ready{fromChild[0], POLLIN, 0};
  // Waits up to 20 s for output while the input is still open; answered is 1 only when something
  // became readable before that.
  const int answered = poll(&ready, 1, 20000);
  std::string out(64, '\0');
  // One read of at most 64 bytes; the expected answer "2H2+O2=2H2O\t2 1 2\n" is 18.
  const ssize_t n = answered > 0 ? read(fromChild[0], out.data(), out.size()) : 0;
  // Closing the write end ends the child's input, so it exits and waitpid below returns.
  close(toChild[1]);
  close(fromChild[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // The assertions come after the cleanup, so a failure that leaves the test at once still leaves
  // no child running.
  ASSERT_EQ(answered, 1) << "no answer while the input was open";
  // n may be -1 or 0; both give an empty string.
  EXPECT_EQ(out.substr(0, n > 0 ? n : 0), "2H2+O2=2H2O\t2 1 2\n");
}

TEST_F(CliRunner, HelpExplainsTheNotation) {
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    // H2+O2 would be a wrong format, yet --help and -h answer with the help and exit 0 without
    // balancing it.
    const RunResult r = Run({option, "H2+O2"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("fe+o2=fe3o4"), std::string::npos);
    for (const char* taught : {"--explain", "--complete=acid", "--masses"})
      EXPECT_NE(r.out.find(taught), std::string::npos) << taught;
    // The help quotes the wrong-format message, so its presence proves nothing about balancing;
    // the absence of the elements message is the check that no equation ran.
    EXPECT_NE(r.out.find(kWrongFormat), std::string::npos);
    EXPECT_EQ(r.out.find(kElementsDiffer), std::string::npos) << "no equation was balanced";
    for (const char* form : {"--format", "latex", "json", "--picture", "--scale", "svg", "pdf"})
      EXPECT_NE(r.out.find(form), std::string::npos) << form;
  }
}

// Results that cannot be written, or input that cannot be read, end in exit
// code 2 with the reason, never in a quiet success.
TEST_F(CliRunner, LostOutputAndUnreadableInputAreErrors) {
  // Writing to /dev/full fails with no space left on the device.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::string manyLines;
  // About 180 KB of output, far beyond a stdio buffer, so the failed writes are met while the run
  // is going and not only at the final flush.
  for (int i = 0; i < 20000; ++i) manyLines += "H2+O2=H2O\n";
  std::ofstream(dir_ / "lines", std::ios::binary) << manyLines;
  const std::string lines = ShellQuote((dir_ / "lines").string());
  struct IoCase {
    const char* name;
    std::string args;  // arguments and redirections, as the shell reads them
    const char* message;
  };
  // The folder case redirects standard input from "/", so reading fails because it is a folder.
  const IoCase cases[] = {
      {"an equation to a full disk", "H2+O2=H2O </dev/null >/dev/full",
       "无法写出结果：磁盘空间不足"},
      {"many lines to a full disk", "<" + lines + " >/dev/full", "无法写出结果：磁盘空间不足"},
      {"the help to a full disk", "--help >/dev/full", "无法写出结果：磁盘空间不足"},
      {"a folder as input", "</ >/dev/null", "无法读取标准输入：这是一个文件夹"},
  };
  for (const IoCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path err = dir_ / "stderr";
    // std::system, not Run, because these cases need their own redirection of standard output,
    // which Run takes through popen.
    const int status = std::system(
        (ShellQuote(program_.string()) + " " + c.args + " 2>" + ShellQuote(err.string())).c_str());
    // On POSIX, std::system returns a wait status, read with the same macros as pclose.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(ReadFile(err).find(c.message), std::string::npos) << ReadFile(err);
  }
}

TEST_F(CliRunner, VersionNamesTheProgram) {
  const RunResult r = Run({"--version", "H2+O2"});
  EXPECT_EQ(r.exitCode, 0);
  // The program's version line must equal the TAVRO_VERSION string the build defines, so the macro
  // has to be a string literal.
  EXPECT_EQ(r.out, "tavro-balance " TAVRO_VERSION "\n");
}

// The locale, or --lang, picks the language of the messages and the help;
// the output forms of a balanced line stay the same in both.
struct LanguageCase {
  const char* name;
  // Set through UseLocale before each run.
  const char* lang;               // LANG
  // Placed before the equations, so --lang is read ahead of them.
  std::vector<std::string> args;  // before the equations
  bool english;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class CliLanguage : public CliRunner, public testing::WithParamInterface<LanguageCase> {};

TEST_P(CliLanguage, MessagesAndHelpFollowTheLanguage) {
  const LanguageCase& c = GetParam();
  UseLocale(c.lang);
  // Appends to the case's own leading arguments, so each run carries --lang where the case has it.
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // The fourth equation holds a character outside GBK, so it prints the wrong-format message and
  // standard error names equation 4.
  const RunResult failed = Run(with({"H2=O2", "H2+O2=H2O", "H2+O2=H2O+H2O2", "H2😀=O2"}));
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.out, c.english ? "The two sides do not hold the same elements!\n"
                                    "2H2+O2=2H2O\t2 1 2\n"
                                    "Sorry! I cannot balance this equation!\n"
                                    "The input is not written right!\n"
                                  : std::string(kElementsDiffer) + "\n2H2+O2=2H2O\t2 1 2\n" +
                                        kCannotBalance + "\n" + kWrongFormat + "\n");
  EXPECT_EQ(failed.err, c.english ? "tavro-balance: equation 4: the character \"😀\" (U+1F600) "
                                    "cannot be used: GBK does not hold it\n"
                                  : "tavro-balance: 第 4 个方程式：字符“😀”(U+1F600) "
                                    "无法使用：GBK 中没有这个字符\n");

  // The explanation of a failed line and the refusal of its completion.
  const RunResult explained =
      Run(with({"--explain", "--complete=neutral", "MnO41-+Fe2+=Mn2++Fe3+", "H2+O2=H2O+H2O2"}));
  EXPECT_EQ(explained.out,
            c.english
                ? "The two sides do not hold the same elements!\telements only on the left: "
                  "O; this equation cannot be completed in neutral solution\n"
                  "Sorry! I cannot balance this equation!\tthe coefficients are not unique; "
                  "there are 2 smallest balances: 2H2+O2=2H2O; H2+O2=H2O2\n"
                : std::string(kElementsDiffer) +
                      "\t只在左边出现的元素：O；在中性溶液中无法补全这个方程式\n" + kCannotBalance +
                      "\t系数不唯一，最简的配平有 2 个：2H2+O2=2H2O；H2+O2=H2O2\n");

  // A library that cannot be read, on standard error.
  const std::string none = (dir_ / "none.qdb").string();
  // The library file does not exist: exit code 2, and the message quotes the path in curly quotes
  // in both languages.
  const RunResult library = Run(with({"--library", none, "H2+O2=H2O"}));
  EXPECT_EQ(library.exitCode, 2);
  EXPECT_EQ(library.err,
            c.english ? "tavro-balance: Cannot read the library file “" + none +
                            "”: no such file or folder\n"
                      : "tavro-balance: 无法读取资料库文件“" + none + "”：找不到文件或文件夹\n");

  // The JSON message field follows the language, unlike the output forms checked below.
  const RunResult json = Run(with({"--format=json", "H2=O2"}));
  EXPECT_NE(
      json.out.find(std::string("\"message\":\"") +
                    (c.english ? "The two sides do not hold the same elements!" : kElementsDiffer) +
                    "\""),
      std::string::npos)
      << json.out;

  const RunResult help = Run(with({"--help"}));
  EXPECT_EQ(help.exitCode, 0);
  // starts_with shows the usage line opens the help in the chosen language.
  EXPECT_TRUE(help.out.starts_with(c.english ? "Usage: tavro-balance" : "用法: tavro-balance"))
      << help.out;
  // Both languages list the --lang option in the same spelling.
  EXPECT_NE(help.out.find("--lang=zh|en"), std::string::npos);

  // A usage error prints three lines: the reason, the usage line and where to look.
  const RunResult usage = Run(with({"--format=tex", "H2+O2=H2O"}));
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_EQ(usage.err, c.english ? "tavro-balance: --format must be plain, text, latex, html or "
                                   "json\nUsage: tavro-balance [OPTION]... [EQUATION]...\n"
                                   "Try 'tavro-balance --help' for more information.\n"
                                 : "tavro-balance: --format 应为 plain、text、latex、html 或 json\n"
                                   "用法: tavro-balance [选项] [方程式 ...]\n"
                                   "详见 tavro-balance --help\n");
}

// The C locale gets the Chinese messages, as the Chinese locale does. An explicit --lang overrides
// LANG both ways.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliLanguage,
    testing::Values(LanguageCase{"EnglishLocale", "en_US.UTF-8", {}, true},
                    LanguageCase{"ChineseLocale", "zh_CN.UTF-8", {}, false},
                    LanguageCase{"CLocale", "C", {}, false},
                    LanguageCase{"ChineseNamedUnderEnglish", "en_US.UTF-8", {"--lang=zh"}, false},
                    LanguageCase{
                        "EnglishNamedUnderChinese", "zh_CN.UTF-8", {"--lang", "en"}, true}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

// The columns of masses and of oxidation states are output forms too.
TEST_F(CliRunner, OutputFormsDoNotChangeWithTheLanguage) {
  // Three column sets by five formats give fifteen pairs of runs.
  const std::vector<std::string> columns[] = {{}, {"--masses"}, {"--redox"}};
  for (const char* format : {"plain", "text", "latex", "html", "json"}) {
    for (const std::vector<std::string>& column : columns) {
      std::vector<std::string> args = column;
      args.insert(args.end(), {std::string("--format=") + format, "2KClO3=2KCl+3O2/g{2}{MnO2}{△}",
                               "Fe3++e=Fe2+", "Fe(CO)5=Fe+5CO"});
      SCOPED_TRACE(args.front() + " " + format);
      // UseLocale stays in force, so it is set again before each of the two runs.
      UseLocale("zh_CN.UTF-8");
      const RunResult chinese = Run(args);
      UseLocale("en_GB.UTF-8");
      const RunResult english = Run(args);
      // Only the Chinese run's exit code is checked; the English output must then match it byte
      // for byte.
      EXPECT_EQ(chinese.exitCode, 0);
      EXPECT_EQ(english.out, chinese.out);
    }
  }
}

TEST_F(CliRunner, UnknownLanguageIsAUsageError) {
  const RunResult r = Run({"--lang=fr", "H2+O2=H2O"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  // The refusal names the option and its two accepted values.
  EXPECT_NE(r.err.find("--lang 应为 zh 或 en"), std::string::npos) << r.err;
}

}  // namespace

namespace {

// A small library in code page 936: the word "water" and the Chinese word 水
// both stand for H2O, "ls" for H2SO4; the group itself carries a word that
// must never match, since only data entries are looked up.
constexpr const char* kLibrary =
    "lib 0 \"\" \\grp\r\n"
    "-water H2O \"\" \\water\r\n"
    "-acid H2SO4 \"\" \\ls\r\n"
    "-\xCB\xAE H2O \"\" \\\xCB\xAE\r\n"
    "-hydrogen 2H2 \"\" \\two\r\n";

// The fixture writes kLibrary in binary, keeping its CRLF endings and code page bytes, and returns
// the path so a test can use it in the same statement.
class CliLibrary : public CliRunner {
 protected:
  fs::path WriteLibrary(const fs::path& path) {
    std::ofstream(path, std::ios::binary) << kLibrary;
    return path;
  }
};

// A word the library does not hold expands to nothing, as in the window;
// standard error names it, and so does the explanation of the failure.
TEST_F(CliLibrary, UnknownWordsAreNamed) {
  const fs::path lib = WriteLibrary(dir_ / "words.qdb");
  const RunResult r =
      Run({"--library", lib.string(), "--explain", "\\nope\\+Na=NaOH+H2", "Zn+\\ls\\=ZnSO4+H2"});
  EXPECT_EQ(r.out, std::string(kCannotBalance) +
                       "\t快捷词“nope”不在资料库中；只在右边出现的元素：O、H\n"
                       "Zn+H2SO4=ZnSO4+H2\t1 1 1 1\n");
  EXPECT_EQ(r.err, "tavro-balance: 第 1 个方程式：快捷词“nope”不在资料库中\n");
  EXPECT_EQ(r.exitCode, 1);

  // Without a library every word is unknown.
  const RunResult none = Run({"\\water\\=H2O"});
  EXPECT_EQ(none.out, Lines({kElementsDiffer}));
  EXPECT_EQ(none.err, "tavro-balance: 第 1 个方程式：快捷词“water”不在资料库中\n");
}

TEST_F(CliLibrary, LibraryOptionExpandsShortcutWords) {
  const fs::path lib = WriteLibrary(dir_ / "words.qdb");
  // Both spellings of the option must give the same results.
  for (const std::vector<std::string>& option :
       {std::vector<std::string>{"--library", lib.string()}, {"--library=" + lib.string()}}) {
    SCOPED_TRACE(option[0]);
    std::vector<std::string> args = option;
    args.insert(args.end(), {"Zn+\\ls\\=ZnSO4+H2", "h2+o2=\\水\\", "\\grp\\+Na=NaOH+H2"});
    const RunResult r = Run(args);
    EXPECT_EQ(r.out,
              "Zn+H2SO4=ZnSO4+H2\t1 1 1 1\n"
              "2H2+O2=2H2O\t2 1 2\n" +
                  std::string(kCannotBalance) + "\n");
    EXPECT_EQ(r.exitCode, 1);
  }
}

// Shortcut words that would expand one line beyond 16 MB (here twenty uses
// of a hand-edited formula of 1 MB) refuse that line, with a reason, and
// the next lines are balanced: the memory of a line stays bounded.
TEST_F(CliLibrary, AnExpansionTooLongRefusesItsLine) {
  const fs::path lib = dir_ / "big.qdb";
  std::string formula;
  while (formula.size() < (std::size_t{1} << 20)) formula += "H2O+";
  std::ofstream(lib, std::ios::binary) << kLibrary << "-big " << formula << "H2O \"\" \\big\r\n";
  std::string line = "\\big\\";
  // The first use is set above; the loop adds nineteen more, twenty in all.
  for (int i = 1; i < 20; ++i) line += "+\\big\\";
  // The second line must still be balanced, showing that the refusal touches only its own line.
  const std::string input = line + "=H2+O2\nZn+\\ls\\=ZnSO4+H2\n";
  const RunResult r = Run({"--library", lib.string(), "--explain"}, input);
  EXPECT_EQ(r.out, std::string(kCannotBalance) +
                       "\t快捷词展开后的方程式超过 16 MB，未配平\n"
                       "Zn+H2SO4=ZnSO4+H2\t1 1 1 1\n");
  // The equation came from standard input, so the note counts lines.
  EXPECT_EQ(r.err, "tavro-balance: 第 1 行：快捷词展开后的方程式超过 16 MB，未配平\n");
  EXPECT_EQ(r.exitCode, 1);
  const RunResult json = Run({"--library", lib.string(), "--format=json", "--explain"}, input);
  // Only the first 300 bytes are printed on failure.
  EXPECT_NE(json.out.find("\"reason\":\"too_large\""), std::string::npos)
      << json.out.substr(0, 300);
}

// A library text that begins with digits runs into the coefficient in the
// balanced text ("22H2"); the masses still use the balancer's coefficient.
TEST_F(CliLibrary, MassesOfATermFromTheLibraryThatBeginsWithDigits) {
  const fs::path lib = WriteLibrary(dir_ / "words.qdb");
  const RunResult r = Run({"--library", lib.string(), "--masses", "\\two\\+O2=H2O"});
  EXPECT_EQ(r.out, "22H2+O2=2H2O\t2 1 2\t2.02 32.00 18.02 (每边 36.03 g)\n");
}

// Every form but the plain line reads the balanced equation itself: the
// library's leading digits are set aside there, never run into "22H2".
TEST_F(CliLibrary, FormsOfATermFromTheLibraryThatBeginsWithDigits) {
  const fs::path lib = WriteLibrary(dir_ / "words.qdb");
  // The text, LaTeX and HTML forms all show a single coefficient 2 before H₂.
  for (const auto& [format, line] :
       {std::pair<std::string, std::string>{"text", "2H₂ + O₂ → 2H₂O"},
        {"latex", "\\ce{2H2 + O2 -> 2H2O}"},
        {"html", "2H<sub>2</sub> + O<sub>2</sub> → 2H<sub>2</sub>O"}}) {
    const RunResult r = Run({"--library", lib.string(), "--format=" + format, "\\two\\+O2=H2O"});
    EXPECT_EQ(r.out, line + "\n") << format;
  }
  const RunResult json = Run({"--library", lib.string(), "--format=json", "\\two\\+O2=H2O"});
  EXPECT_NE(json.out.find("\"text\":\"2H₂ + O₂ → 2H₂O\""), std::string::npos) << json.out;
}

TEST_F(CliLibrary, LibraryBesideTheProgramIsUsedByDefault) {
  // A copy in the test's folder lets a Tavro.qdb be placed beside the program; program_ is a
  // fixture member, so the change lasts this test only.
  const fs::path copy = dir_ / "tavro-balance";
  fs::copy_file(program_, copy);
  program_ = copy;
  // With no library beside the copy, the word expands to nothing and "2=H2+O2" remains, which
  // cannot be balanced.
  const RunResult without = Run({"2\\water\\=H2+O2"});
  EXPECT_EQ(without.out, std::string(kCannotBalance) + "\n");  // the word expands to nothing
  WriteLibrary(dir_ / "Tavro.qdb");
  const RunResult with = Run({"2\\water\\=H2+O2"});
  // Once the library is there, the typed 2 before the word gives way to the balancer's
  // coefficients 2 2 1.
  EXPECT_EQ(with.out, "2H2O=2H2+O2\t2 2 1\n");
  EXPECT_EQ(with.exitCode, 0);
}

TEST_F(CliLibrary, UnreadableLibraryIsAUsageError) {
  // A missing file, --library with no value and a folder all end in exit code 2 before any output;
  // the messages name the path.
  const RunResult missing = Run({"--library", (dir_ / "none.qdb").string(), "H2+O2=H2O"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("none.qdb"), std::string::npos);
  const RunResult noName = Run({"--library"});
  EXPECT_EQ(noName.exitCode, 2);
  const RunResult folder = Run({"--library", dir_.string(), "H2+O2=H2O"});
  EXPECT_EQ(folder.exitCode, 2);
  EXPECT_EQ(folder.out, "");
  EXPECT_NE(folder.err.find(dir_.string()), std::string::npos);
}

TEST_F(CliLibrary, PipeGivenAsTheLibraryIsRefusedWithoutWaiting) {
  const fs::path fifo = dir_ / "pipe.qdb";
  // Opening a FIFO for reading blocks until some writer opens it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Should the program wait for a writer, one comes after a while and
  // writes nothing: the program then reads an empty library and balances.
  std::promise<void> done;
  // If done is not set within 10 s, the thread opens the FIFO itself and closes it. O_RDWR with
  // O_NONBLOCK opens it without waiting, which ends any wait in the program, so the test then
  // fails on its expectations instead of hanging. The future is moved into the lambda before done
  // is set.
  std::thread writer([&fifo, finished = done.get_future()] {
    if (finished.wait_for(std::chrono::seconds(10)) == std::future_status::timeout)
      close(open(fifo.c_str(), O_RDWR | O_NONBLOCK));
  });
  const RunResult r = Run({"--library", fifo.string(), "H2+O2=H2O"});
  // Set once the program has returned, so the writer stops waiting at once; it is joined before
  // the checks.
  done.set_value();
  writer.join();
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "tavro-balance: 无法读取资料库文件“" + fifo.string() + "”：这不是普通文件\n");
}

TEST_F(CliLibrary, DamagedLibraryStillExpandsWhatItHolds) {
  const fs::path lib = dir_ / "damaged.qdb";
  // The appended entry leaves a quote open. kLibrary holds five entries, so the note below calls
  // the broken one the sixth.
  const std::string damaged = std::string(kLibrary) + "-broken H2 \"never closed";
  std::ofstream(lib, std::ios::binary) << damaged;
  const RunResult r = Run({"--library", lib.string(), "\\water\\=H2+O2"});
  EXPECT_EQ(r.out, "2H2O=2H2+O2\t2 2 1\n");
  EXPECT_EQ(r.err, "tavro-balance: 资料库文件“" + lib.string() +
                       "”已损坏，已读入能读出的各项（第6项不完整，文件在此结束）。\n");
  // The damaged file must stay byte for byte as written.
  EXPECT_EQ(ReadFile(lib), damaged);  // reading never rewrites the file
}

}  // namespace

namespace {

// Several threads answer a large mixed file byte for byte as one does: the
// lines in their order, the notes on standard error after the lines they
// belong to, the same exit code, in every format.
TEST_F(CliRunner, JobsAnswerAsOneJobDoes) {
  // The kinds mix balanced, failing and blank lines; a line ending in CR; an unknown word;
  // Chinese; a cut UTF-8 sequence; an ion completion; a long redox; a count beyond the 32-bit
  // signed range; and an electron. Several of them write notes on standard error.
  const std::vector<std::string> kinds{"fe+o2=fe3o4",
                                       "H2+O2=H2O+H2O2",
                                       "H2=O2",
                                       "KMnO4+HCl=KCl+MnCl2+Cl2+H2O\r",
                                       "H2+O2",
                                       "",
                                       "Cu+HNO3=Cu(NO3)2+NO+H2O",
                                       "2KClO3=2KCl+3O2/g{2}{MnO2}{△}",
                                       "H2+\\zz\\=H2O",
                                       "氢气+O2=H2O",
                                       "\xE6\xB0",
                                       "MnO41-+Fe2+=Mn2++Fe3+",
                                       "K4[Fe(CN)6]+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O",
                                       "H3000000000=H2",
                                       "Fe3++e=Fe2+"};
  std::string input;
  // The index (i * 7 + i / 13) % 15 keeps neighbouring lines different and shifts the pattern
  // every 13 lines: i = 0 gives kind 0, i = 1 kind 7, i = 13 kind 2.
  for (int i = 0; i < 6000; ++i) input += kinds[(i * 7 + i / 13) % kinds.size()] + "\n";
  // With this unterminated line, 6000 + 1 = 6001 answers are expected.
  input += "CuSO4.5H2O=CuSO4+H2O";  // a last line without its end
  for (const std::vector<std::string>& options : {std::vector<std::string>{"--explain"},
                                                  {"--format=json", "--explain"},
                                                  {"--format=text", "--complete=acid"}}) {
    std::vector<std::string> one = options, four = options;
    one.push_back("--jobs=1");
    four.push_back("--jobs=4");
    const RunResult single = Run(one, input);
    const RunResult several = Run(four, input);
    EXPECT_EQ(std::count(single.out.begin(), single.out.end(), '\n'), 6001);
    // Standard error must hold notes, so comparing their order between the two runs means
    // something.
    EXPECT_FALSE(single.err.empty());
    // EXPECT_TRUE on the comparison keeps a failure from printing megabytes of output.
    EXPECT_TRUE(several.out == single.out) << options[0];
    EXPECT_EQ(several.err, single.err) << options[0];
    EXPECT_EQ(several.exitCode, single.exitCode) << options[0];
  }
}

#ifdef TAVRO_CLI_PICTURES

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const std::string& png) {
  // Reads a big-endian 32-bit value. In a PNG, the IHDR width sits at byte 16 and the height at
  // 20, after the 8-byte signature and the chunk's length and type.
  auto at = [&](std::size_t i) {
    return (static_cast<unsigned char>(png[i]) << 24) |
           (static_cast<unsigned char>(png[i + 1]) << 16) |
           (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
  };
  // Bytes 1 to 3 of the PNG signature spell "PNG"; a short or other file reads as 0 by 0.
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  return {at(16), at(20)};
}

TEST_F(CliRunner, PicturesNamedByLineNumber) {
  const fs::path folder = dir_ / "new" / "pictures";
  // The folder and its parent do not exist yet, so the program must make both. The four input
  // lines are balanced, blank, failing and balanced.
  const RunResult r = Run({"--picture=" + folder.string()},
                          "fe+o2=fe3o4\n\nH2=O2\n2KClO3=2KCl+3O2/g{2}{MnO2}{△}\n");
  // The plain line keeps the "/g" mark and drops the connector group.
  EXPECT_EQ(r.out,
            Lines({"3Fe+2O2=Fe3O4\t3 2 1", "", kElementsDiffer, "2KClO3=2KCl+3O2/g\t2 2 3"}));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(fs::exists(folder / "1.png"));
  EXPECT_FALSE(fs::exists(folder / "2.png")) << "a blank line draws nothing";
  EXPECT_FALSE(fs::exists(folder / "3.png")) << "a failure draws nothing";
  EXPECT_TRUE(fs::exists(folder / "4.png")) << "numbers are the input's line numbers";
  // Exactly two entries: 1.png and 4.png, and no temporary files beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
      << "no temporary file is left";
}

TEST_F(CliRunner, PictureScaleAndFormats) {
  const fs::path folder = dir_ / "p";
  // Scale 1 is the baseline; each later run overwrites 1.png in the same folder.
  ASSERT_EQ(Run({"--picture", folder.string(), "--scale=1", "fe+o2=fe3o4"}).exitCode, 0);
  const auto one = PngSize(ReadFile(folder / "1.png"));
  ASSERT_GT(one.first, 0);
  ASSERT_EQ(Run({"--picture=" + folder.string(), "fe+o2=fe3o4"}).exitCode, 0);
  EXPECT_EQ(PngSize(ReadFile(folder / "1.png")), std::make_pair(one.first * 2, one.second * 2))
      << "2 is the default scale";
  ASSERT_EQ(Run({"--picture=" + folder.string(), "--scale", "8", "fe+o2=fe3o4"}).exitCode, 0);
  EXPECT_EQ(PngSize(ReadFile(folder / "1.png")), std::make_pair(one.first * 8, one.second * 8));

  ASSERT_EQ(Run({"--picture=" + folder.string(), "--picture-format=svg", "fe+o2=fe3o4"}).exitCode,
            0);
  const std::string svg = ReadFile(folder / "1.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // The SVG title carries the text form of the equation.
  EXPECT_NE(svg.find("<title>3Fe + 2O₂ → Fe₃O₄</title>"), std::string::npos);
  ASSERT_EQ(
      Run({"--picture=" + folder.string(), "--picture-format", "pdf", "fe+o2=fe3o4"}).exitCode, 0);
  // A PDF file starts with the "%PDF-" header.
  EXPECT_EQ(ReadFile(folder / "1.pdf").substr(0, 5), "%PDF-");
}

// Bridges need room above or below the equation, so --redox=double and --redox=single draw a
// taller picture, while --redox alone leaves the size as it is.
TEST_F(CliRunner, PicturesWithBridgesAreTaller) {
  const fs::path folder = dir_ / "p";
  ASSERT_EQ(Run({"--picture=" + folder.string(), "--scale=1", "Cu+HNO3=Cu(NO3)2+NO+H2O"}).exitCode,
            0);
  const auto plain = PngSize(ReadFile(folder / "1.png"));
  for (const char* kind : {"--redox=double", "--redox=single"}) {
    ASSERT_EQ(Run({"--picture=" + folder.string(), kind, "--scale=1", "Cu+HNO3=Cu(NO3)2+NO+H2O"})
                  .exitCode,
              0);
    EXPECT_GT(PngSize(ReadFile(folder / "1.png")).second, plain.second) << kind;
  }
  ASSERT_EQ(Run({"--picture=" + folder.string(), "--redox", "--scale=1", "Cu+HNO3=Cu(NO3)2+NO+H2O"})
                .exitCode,
            0);
  EXPECT_EQ(PngSize(ReadFile(folder / "1.png")), plain) << "--redox alone draws no bridges";
}

TEST_F(CliRunner, PictureFolderThatCannotBeMadeIsAUsageError) {
  // A regular file stands where the folder should go, so the folder cannot be made: exit code 2
  // with no output.
  std::ofstream(dir_ / "file") << "x";
  const RunResult r = Run({"--picture=" + (dir_ / "file").string(), "fe+o2=fe3o4"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("file"), std::string::npos);
}

#else

// In a build without pictures, --picture is refused as a usage error before any equation is
// answered.
TEST_F(CliRunner, PicturesRefusedWithoutTheTypesetting) {
  const RunResult r = Run({"--picture=" + (dir_ / "p").string(), "fe+o2=fe3o4"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
}

#endif

}  // namespace
