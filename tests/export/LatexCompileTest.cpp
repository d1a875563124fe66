// Compiles generated equations in the LaTeX form with pdflatex and mhchem, and
// checks that the PDF shows the characters the Unicode form (the strip's
// reading) shows. Skipped where pdflatex, mhchem or CJKutf8 is missing
// (scripts/install-deps.sh --latex installs them).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export/Export.h"
#include "notation/Equation.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

// Runs a shell command; its exit status, -1 when it did not end normally.
int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// One generated line: normalized display text and its connector, UTF-8.
struct Line {
  std::string text;
  ConnectorState connector;  // code page 936
};

// Equations made of ordinary formulas, ions, hydrates, marks and bonds, and
// of terms such as a library text may hold, with conditions drawn from
// formulas, Chinese words, signs and every printable ASCII character.
class LineMaker {
 public:
  explicit LineMaker(unsigned seed) : random_(seed) {}

  Line Make() {
    Line line;
    const std::size_t left = Pick(1, 2);
    const std::size_t right = Pick(1, 2);
    for (std::size_t i = 0; i < left + right; ++i) {
      if (i == left) {
        line.text += '=';
      } else if (i > 0) {
        line.text += '+';
      }
      if (Pick(0, 3) == 0) line.text += std::to_string(Pick(2, 12));
      line.text += Pick(0, 4) == 0 ? Odd() : Pick(kFormulas);
    }
    line.connector.type = static_cast<ConnectorType>(Pick(0, 3));
    line.connector.above = Utf8ToCp936(Condition()).value();
    line.connector.below = Pick(0, 1) == 0 ? std::string() : Utf8ToCp936(Condition()).value();
    return line;
  }

 private:
  std::size_t Pick(std::size_t low, std::size_t high) {
    return std::uniform_int_distribution<std::size_t>(low, high)(random_);
  }
  template <std::size_t N>
  std::string Pick(const char* const (&from)[N]) {
    return from[Pick(0, N - 1)];
  }
  // A few printable ASCII characters, letters and digits among them.
  std::string Odd() {
    std::string odd;
    for (std::size_t n = Pick(1, 4); n > 0; --n) {
      odd += Pick(0, 2) == 0 ? static_cast<char>('A' + Pick(0, 25))
                             : static_cast<char>(Pick(0x21, 0x7E));
    }
    return odd;
  }
  std::string Condition() {
    std::string condition;
    for (std::size_t n = Pick(1, 3); n > 0; --n) {
      switch (Pick(0, 3)) {
        case 0:
          condition += Pick(kFormulas);
          break;
        case 1:
          condition += Pick(kWords);
          break;
        default:
          condition += Odd();
      }
    }
    return condition;
  }

  static constexpr const char* kFormulas[] = {
      "H2",      "O2",       "H2O",     "C6H12O6",     "SO42-",      "Fe3+",         "e",
      "MnO2",    "NH41+",    "Ca(OH)2", "K4[Fe(CN)6]", "CuSO4.5H2O", "[Cu(NH3)4]2+", "O2/g",
      "BaSO4/s", "CH2/=CH2", "CH/_CH",  "CH3/-CH3",    "H+",         "OH-",          "--"};
  static constexpr const char* kWords[] = {"点燃", "高温", "催化剂", "△", "500℃", "通电", "浓"};
  std::mt19937 random_;
};

// The characters a reader sees that both the PDF's text and the Unicode form
// spell the same way: letters, digits (subscript and superscript digits read
// as digits) and the signs that must never turn into other glyphs. Signs
// that mhchem draws as rules or arrows, or sets as other characters (+ - = *
// _ . / ' `), and everything beyond ASCII are left out.
std::multiset<char> Seen(const std::string& utf8) {
  static const std::map<std::string, char> kScripts = {
      {"₀", '0'}, {"₁", '1'}, {"₂", '2'}, {"₃", '3'}, {"₄", '4'}, {"₅", '5'}, {"₆", '6'},
      {"₇", '7'}, {"₈", '8'}, {"₉", '9'}, {"⁰", '0'}, {"¹", '1'}, {"²", '2'}, {"³", '3'},
      {"⁴", '4'}, {"⁵", '5'}, {"⁶", '6'}, {"⁷", '7'}, {"⁸", '8'}, {"⁹", '9'}};
  // Ligatures, and the small tilde and circumflex that stand for ~ and ^ in
  // LaTeX's text fonts.
  static const std::map<std::string, std::string> kLigatures = {
      {"ﬀ", "ff"}, {"ﬁ", "fi"}, {"ﬂ", "fl"}, {"ﬃ", "ffi"}, {"ﬄ", "ffl"}, {"˜", "~"}, {"ˆ", "^"}};
  static const std::string kSigns = "<>|\"#$%&{}~^\\[]()!?@;:,";
  std::multiset<char> seen;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = std::max<std::size_t>(1, Utf8SequenceAt(utf8, i));
    const std::string character = utf8.substr(i, length);
    i += length;
    if (length == 1) {
      const char c = character[0];
      if (std::isalnum(static_cast<unsigned char>(c)) || kSigns.find(c) != std::string::npos)
        seen.insert(c);
    } else if (const auto script = kScripts.find(character); script != kScripts.end()) {
      seen.insert(script->second);
    } else if (const auto ligature = kLigatures.find(character); ligature != kLigatures.end()) {
      for (char c : ligature->second) seen.insert(c);
    }
  }
  return seen;
}

std::string Shown(const std::multiset<char>& seen) { return std::string(seen.begin(), seen.end()); }

class LatexCompile : public testing::Test {
 protected:
  void SetUp() override {
    if (Shell("command -v pdflatex >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1 && "
              "kpsewhich mhchem.sty >/dev/null 2>&1 && kpsewhich CJKutf8.sty >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "pdflatex, pdftotext, mhchem or CJKutf8 is missing "
                      "(scripts/install-deps.sh --latex)";
    std::string pattern = (fs::temp_directory_path() / "tavro-latex-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  fs::path dir_;
};

// Each line on a page of its own, in a document with nothing but mhchem and,
// for the Chinese conditions, CJKutf8: every line compiles, and its page
// shows what the Unicode form shows.
TEST_F(LatexCompile, GeneratedLinesCompileAndShowWhatTheStripShows) {
  constexpr int kLines = 250;
  LineMaker maker(20261213);
  std::vector<std::string> latex;
  std::vector<std::string> unicode;
  std::vector<ConnectorState> connectors;
  std::vector<int> signs;        // how often each line's connector is written
  constexpr int kFirstLine = 7;  // the source line of the first equation
  std::string document =
      "\\documentclass{article}\n"
      "\\usepackage[version=4]{mhchem}\n"
      "\\usepackage{CJKutf8}\n"
      "\\pagestyle{empty}\n"
      "\\begin{document}\n"
      "\\begin{CJK}{UTF8}{gbsn}\n";
  for (int i = 0; i < kLines; ++i) {
    const Line line = maker.Make();
    const std::string text = Utf8ToCp936(line.text).value();
    latex.push_back(ExportEquation(TextForm::kLatex, text, line.connector));
    unicode.push_back(ExportEquation(TextForm::kText, text, line.connector));
    connectors.push_back(line.connector);
    const Equation equation = ReadEquation(text, line.connector);
    int connectorSigns = equation.hasConnector ? 1 : 0;
    for (const Term& term : equation.right)
      for (const Part& part : term.parts) connectorSigns += part.kind == PartKind::kConnector;
    signs.push_back(connectorSigns);
    document += latex.back() + "\\newpage\n";
  }
  document += "\\end{CJK}\n\\end{document}\n";
  std::ofstream(dir_ / "lines.tex", std::ios::binary) << document;

  const std::string in = "cd '" + dir_.string() + "' && ";
  Shell(in + "pdflatex -interaction=nonstopmode lines.tex >/dev/null 2>&1");
  const std::string log = ReadFile(dir_ / "lines.log");
  // Every error names its source line after "l."; TeX may report one line's
  // error more than once.
  const std::regex error(R"(\n(! [^\n]*)[\s\S]*?\nl\.(\d+))");
  std::map<int, std::string> errors;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), error); it != std::sregex_iterator();
       ++it)
    errors.emplace(std::stoi((*it)[2]) - kFirstLine, (*it)[1]);
  int reported = 0;
  for (const auto& [at, message] : errors) {
    if (++reported > 10) break;
    ADD_FAILURE() << message << "\n  in "
                  << (at >= 0 && at < kLines ? latex[static_cast<std::size_t>(at)] : "(preamble)");
  }
  ASSERT_TRUE(errors.empty()) << errors.size() << " lines do not compile";
  ASSERT_EQ(Shell(in + "pdftotext -enc UTF-8 lines.pdf lines.txt"), 0);
  std::string pages = ReadFile(dir_ / "lines.txt");
  int mismatches = 0;
  for (int i = 0; i < kLines && mismatches < 10; ++i) {
    const std::size_t end = std::min(pages.find('\f'), pages.size());
    const std::string page = pages.substr(0, end);
    pages.erase(0, std::min(end + 1, pages.size()));
    const std::multiset<char> shown = Seen(page);
    // The Unicode form writes the conditions in brackets after each sign
    // (an "=" inside a right-side term is a connector too), parted by a
    // comma; the PDF sets them above and below it.
    std::multiset<char> meant = Seen(unicode[static_cast<std::size_t>(i)]);
    const ConnectorState& connector = connectors[static_cast<std::size_t>(i)];
    if (!connector.above.empty() || !connector.below.empty()) {
      for (int n = signs[static_cast<std::size_t>(i)]; n > 0; --n) {
        meant.erase(meant.find('('));
        meant.erase(meant.find(')'));
        if (!connector.below.empty()) meant.erase(meant.find(','));
      }
    }
    if (shown != meant) {
      ++mismatches;
      ADD_FAILURE() << "the PDF shows " << Shown(shown) << "\n  the strip " << Shown(meant)
                    << "\n  for " << latex[static_cast<std::size_t>(i)] << "\n  ("
                    << unicode[static_cast<std::size_t>(i)] << ")";
    }
  }
}

}  // namespace
}  // namespace tavro
