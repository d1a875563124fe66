// tavro-balance: balances chemical equations given on the command line or,
// one per line, on standard input.

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Line.h"
#include "cli/Pictures.h"
#include "engine/Balance.h"
#include "engine/Completion.h"
#include "engine/Diagnosis.h"
#include "engine/Masses.h"
#include "engine/Redox.h"
#include "export/Json.h"
#include "library/LibraryFile.h"
#include "library/LibraryLocation.h"
#include "library/LibraryText.h"
#include "library/LibraryTree.h"
#include "library/LibraryWords.h"
#include "messages/BalanceMessages.h"
#include "messages/LibraryMessages.h"
#include "messages/MessageTable.h"
#include "notation/Equation.h"
#include "notation/WordLookup.h"
#include "text/CharClass.h"
#include "text/Cp936.h"

namespace {

constexpr int kExitAllBalanced = 0;
constexpr int kExitSomeFailed = 1;
constexpr int kExitUsage = 2;

// What one equation gives besides its output line. Its strings are used
// again line after line.
struct LineResult {
  InputBalance balance;
  bool balanced = false;
  std::string problem;  // a note for standard error, or empty
};

// Why a line that is not code page 936 text cannot be used, naming the first
// character (or byte) that stands in the way.
std::string UnusableCharacter(std::string_view utf8, tavro::Language language) {
  const bool english = language == tavro::Language::kEnglish;
  const std::optional<tavro::Unconvertible> bad = tavro::FirstUnconvertible(utf8);
  if (!bad) return english ? "cannot be converted to GBK" : "无法转换为 GBK";
  char code[32];
  if (bad->codePoint < 0) {
    std::snprintf(code, sizeof code, "0x%02X",
                  static_cast<unsigned>(static_cast<unsigned char>(bad->bytes[0])));
    const std::string at = std::to_string(bad->offset + 1);
    return english ? "byte " + at + ", " + code + ", is not UTF-8 text"
                   : "第 " + at + " 个字节 " + code + " 不是 UTF-8 文字";
  }
  std::snprintf(code, sizeof code, "U+%04lX", bad->codePoint);
  return english ? "the character \"" + bad->bytes + "\" (" + code +
                       ") cannot be used: GBK does not hold it"
                 : "字符“" + bad->bytes + "”(" + code + ") 无法使用：GBK 中没有这个字符";
}

// Why code page 936 bytes are not text of that code page, naming the first
// byte that begins no character of it; empty when they are.
std::string UnreadableCp936(std::string_view cp936, std::string_view utf8,
                            tavro::Language language) {
  if (utf8.find("\xEF\xBF\xBD") == std::string_view::npos) return {};  // no U+FFFD
  std::size_t bad = cp936.size();
  tavro::ForEachCharacter(cp936, [&](std::size_t at, std::size_t length) {
    const std::string_view character = cp936.substr(at, length);
    if (bad == cp936.size() && !tavro::IsAscii(character) &&
        tavro::Cp936ToUtf8(character).find("\xEF\xBF\xBD") != std::string::npos)
      bad = at;
  });
  if (bad == cp936.size()) return {};  // a U+FFFD of its own
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X",
                static_cast<unsigned>(static_cast<unsigned char>(cp936[bad])));
  const std::string at = std::to_string(bad + 1);
  return language == tavro::Language::kEnglish ? "byte " + at + ", " + code + ", is not GBK text"
                                               : "第 " + at + " 个字节 " + code + " 不是 GBK 文字";
}

// One input line or argument as read: its text in UTF-8, and why its bytes
// are not text of the encoding they were read in (empty when they are).
struct DecodedInput {
  std::string utf8;
  std::string problem;
};

// Reads input lines and arguments in the encoding --encoding names, or else
// in the one DecideEncoding picks for each. A stream is read line by line,
// so that every line is answered as it arrives: each line prefers the
// encoding the lines before it were found in (UTF-8 at first), so a line
// that reads either way follows the rest of its file.
class InputDecoder {
 public:
  InputDecoder(std::optional<tavro::TextEncoding> forced, tavro::Language language)
      : forced_(forced),
        preferred_(forced.value_or(tavro::TextEncoding::kUtf8)),
        language_(language) {}

  // Decodes into `input`, whose strings are used again.
  void Decode(std::string_view bytes, DecodedInput& input) {
    tavro::EncodingDecision decision = tavro::DecideEncoding(bytes, preferred_);
    if (forced_) {
      // A forced UTF-8 still drops its byte-order mark; code page 936 has none.
      if (decision.encoding != *forced_) decision.skip = 0;
      decision.encoding = *forced_;
    }
    preferred_ = decision.encoding;
    bytes.remove_prefix(decision.skip);
    input.problem.clear();
    if (decision.encoding == tavro::TextEncoding::kUtf8) {
      input.utf8.assign(bytes);
      return;
    }
    input.utf8 = tavro::Cp936ToUtf8(bytes);
    input.problem = UnreadableCp936(bytes, input.utf8, language_);
  }

 private:
  std::optional<tavro::TextEncoding> forced_;
  tavro::TextEncoding preferred_;
  tavro::Language language_;
};

// True when a line holds nothing but spaces and tabs.
bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The texts joined by "、".
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : "、") + text;
  return joined;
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

// Why an equation whose shortcut words expand too far was not balanced.
std::string TooLongMessage(tavro::Language language) {
  return tavro::ExpansionTooLongMessage(tavro::kMaxExpansionBytes >> 20, language);
}

// Weighs the balanced equation of a line.
bool Weigh(const InputBalance& balance, tavro::EquationMasses& masses) {
  const tavro::Equation& equation = balance.record.balanced;
  return tavro::WeighTerms(tavro::CoefficientsAndFormulas(equation.left),
                           tavro::CoefficientsAndFormulas(equation.right), masses);
}

// The masses column of a balanced line: the molar mass of each term in
// order, then the mass of each side; of a formula, its molar mass. The
// columns of masses and of redox are output forms, which read the same in
// every language (as the formats and JSON do): only the messages of a failed
// line and standard error follow --lang.
std::string MassesColumn(const InputBalance& balance) {
  tavro::EquationMasses masses;
  if (!Weigh(balance, masses)) return "?";
  if (balance.formula) {
    const std::optional<mpq_class>& molar = masses.left.front().molar;
    return molar ? tavro::MassText(*molar) + " g/mol" : "?";
  }
  std::string column = MolarMasses(masses, ' ', "?");
  column += " (每边 ";
  column += masses.leftTotal ? tavro::MassText(*masses.leftTotal) : "?";
  return column + " g)";
}

// The redox analysis of a balanced equation.
tavro::RedoxAnalysis Redox(const InputBalance& balance) {
  const tavro::Equation& equation = balance.record.balanced;
  return tavro::AnalyzeRedox(tavro::CoefficientsAndFormulas(equation.left),
                             tavro::CoefficientsAndFormulas(equation.right));
}

// Why the completion asked for with --complete was refused, when it was and
// the diagnosis has not said so already (several balances as written leave
// several completions); "" otherwise.
std::string CompletionReason(const InputBalance& balance, const tavro::Diagnosis& diagnosis,
                             const Options& options) {
  if (!balance.completion || !options.complete) return {};
  if (*balance.completion == tavro::CompletionCode::kSeveralCompletions &&
      diagnosis.reason == tavro::FailureReason::kSeveralSolutions)
    return {};
  return tavro::CompletionRefusal(*options.complete, *balance.completion, options.language);
}

// The JSON line of a balance. With --explain a failure also carries its
// reason ("elements_differ", "no_solution", "several_solutions", "format",
// "too_large"), for several solutions the smallest balances (`balances`, at
// most eight) and how many there are (`balance_count`), and with --complete
// why the completion was refused (`completion`); with --masses a success
// carries the molar mass of each term in order (null where an atomic weight
// is unknown), a formula its own; with --redox a balanced equation carries
// its redox analysis (`redox`).
void WriteJsonLine(std::string& out, InputBalance& balance, const Options& options) {
  tavro::JsonWriter json(out);
  WriteOutputJson(json, balance);
  if (balance.tooLong && options.explain) {
    json.String("reason", tavro::ReasonName(tavro::FailureReason::kTooLarge));
  } else if (balance.code != tavro::BalanceCode::kBalanced && options.explain) {
    const tavro::Diagnosis diagnosis = tavro::DiagnoseEquation(balance.normalized, balance.code);
    json.String("reason", tavro::ReasonName(diagnosis.reason));
    if (diagnosis.reason == tavro::FailureReason::kSeveralSolutions) {
      json.Cp936Strings("balances", diagnosis.balances);
      json.Number("balance_count", static_cast<long long>(diagnosis.balanceCount));
    }
    const std::string completion = CompletionReason(balance, diagnosis, options);
    if (!completion.empty()) json.String("completion", completion);
  }
  if (balance.code == tavro::BalanceCode::kBalanced && options.masses) {
    tavro::EquationMasses masses;
    const bool weighed = Weigh(balance, masses);
    json.Raw("masses", "[" + (weighed ? MolarMasses(masses, ',', "null") : "") + "]");
  }
  if (balance.code == tavro::BalanceCode::kBalanced && !balance.formula && options.redox)
    json.Raw("redox", tavro::RedoxJson(Redox(balance), tavro::JsonQuote, tavro::JsonInteger));
  json.Close();
}

// Balances one equation typed in UTF-8 and appends its line in the chosen
// format (UTF-8, without its end) to `text`, the rest of what it gives into
// `line`. Input that code page 936 cannot hold counts as wrong
// format, and the problem names the character (or `readProblem`, when reading
// the input found bytes of no character). With a medium, an equation that
// fails is completed in it when it can be. The explanation and masses columns
// follow the line in every format but JSON.
void BalanceLine(std::string_view utf8, std::string_view readProblem,
                 const tavro::WordLookup* words, const Options& options, LineResult& line,
                 std::string& text) {
  // Plain lines read only the texts of a balance; the other forms, the
  // masses, the redox analysis and the pictures read the structured equation.
  const bool structured = options.format != OutputFormat::kPlain || options.masses ||
                          options.redox || options.pictures.has_value();
  BalanceInputInto(line.balance, utf8, words, options.complete, options.masses, structured,
                   options.language);
  InputBalance& balance = line.balance;
  line.balanced = balance.code == tavro::BalanceCode::kBalanced;
  line.problem.clear();
  if (balance.formula) {
    // A formula whose molar mass is not known has not been answered.
    tavro::EquationMasses masses;
    line.balanced = Weigh(balance, masses) && masses.left.front().molar.has_value();
    constexpr tavro::Bilingual kNoWeight{"没有标准原子量的元素：",
                                         "elements without a standard atomic weight: "};
    if (!masses.unknown.empty())
      line.problem = std::string(kNoWeight.In(options.language)) + Joined(masses.unknown);
  }
  if (!balance.convertible)
    line.problem =
        readProblem.empty() ? UnusableCharacter(utf8, options.language) : std::string(readProblem);
  const std::string unknown = tavro::UnknownWordsMessage(balance.unknownWords, options.language);
  if (balance.tooLong) line.problem = TooLongMessage(options.language);
  if (line.problem.empty()) line.problem = unknown;
  if (options.format == OutputFormat::kJson) {
    WriteJsonLine(text, balance, options);
    return;
  }
  AppendOutputLine(text, balance, options.format);
  if (balance.code != tavro::BalanceCode::kBalanced && options.explain) {
    text += '\t';
    if (!unknown.empty())
      text += unknown + std::string(tavro::Say(tavro::MessageId::kJoinClauses, options.language));
    if (balance.tooLong) {
      text += TooLongMessage(options.language);
    } else {
      const tavro::Diagnosis diagnosis = tavro::DiagnoseEquation(balance.normalized, balance.code);
      text += tavro::DiagnosisMessage(diagnosis, options.language);
      const std::string completion = CompletionReason(balance, diagnosis, options);
      if (!completion.empty())
        text +=
            std::string(tavro::Say(tavro::MessageId::kJoinClauses, options.language)) + completion;
    }
  }
  if (balance.code == tavro::BalanceCode::kBalanced && options.masses) {
    text += '\t';
    text += MassesColumn(balance);
  }
  // A single formula has no reaction to analyse.
  if (balance.code == tavro::BalanceCode::kBalanced && !balance.formula && options.redox) {
    text += '\t';
    // An output form: Chinese in every language, as MassesColumn.
    text += tavro::RedoxColumn(Redox(balance), tavro::Language::kChinese);
  }
}

// One line of a batch as read: decoded, or blank (nothing to balance).
struct BatchLine {
  DecodedInput input;
  bool blank = false;
};

// What a run of lines gives: their output lines one after another, and for
// each line where its text ends, whether it was answered and its note. The
// balanced record is kept only when pictures are drawn from it.
struct LineOutcome {
  std::size_t end = 0;  // where the line's text ends in Share::text, its line end included
  bool blank = false;   // a blank input line: a blank output line, nothing more
  bool balanced = false;
  std::string problem;
  std::optional<tavro::BalanceRecord> record;
};
struct Share {
  std::string text;
  std::vector<LineOutcome> lines;
  LineResult line;  // used again for each line
};

// Balances lines [from, to) of a batch into `share`.
void BalanceShare(const std::vector<BatchLine>& lines, std::size_t from, std::size_t to,
                  const tavro::WordLookup* words, const Options& options, Share& share) {
  share.text.clear();
  share.lines.clear();
  for (std::size_t i = from; i < to; ++i) {
    LineOutcome& outcome = share.lines.emplace_back();
    outcome.blank = lines[i].blank;
    if (!outcome.blank) {
      BalanceLine(lines[i].input.utf8, lines[i].input.problem, words, options, share.line,
                  share.text);
      outcome.balanced = share.line.balanced;
      outcome.problem = share.line.problem;
      if (options.pictures && outcome.balanced) outcome.record = share.line.balance.record;
    }
    share.text += '\n';
    outcome.end = share.text.size();
  }
}

// Balances the first `count` lines of a batch into `shares` on up to `jobs`
// threads, each taking its own run of lines. Every line is balanced alone,
// so the results are the same on any number of threads. Returns the number
// of shares used.
std::size_t BalanceBatch(const std::vector<BatchLine>& lines, std::size_t count,
                         std::vector<Share>& shares, const tavro::WordLookup* words,
                         const Options& options) {
  // Below some hundred lines a thread costs more than it saves.
  constexpr std::size_t kLinesPerThread = 256;
  const std::size_t threads = std::min<std::size_t>(
      static_cast<std::size_t>(options.jobs), std::max<std::size_t>(1, count / kLinesPerThread));
  if (shares.size() < threads) shares.resize(threads);
  auto share = [&](std::size_t t) {
    BalanceShare(lines, count * t / threads, count * (t + 1) / threads, words, options, shares[t]);
  };
  std::vector<std::thread> workers;
  for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(share, t);
  share(0);
  for (std::thread& worker : workers) worker.join();
  return threads;
}

// Standard output, written in large blocks; flushed after every line only
// when asked to (a terminal, or --line-buffered). Remembers the first
// failed write, so that the exit code never claims results nobody received
// (a full disk, a closed file); Finish reports it.
class Output {
 public:
  Output(bool lineBuffered, tavro::Language language)
      : lineBuffered_(lineBuffered), language_(language) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Whole lines, each with its end; a block of them goes out as it stands.
  void Lines(std::string_view lines) {
    if (buffer_.empty() && lines.size() >= kBlock)
      Write(lines);
    else
      buffer_ += lines;
    if (lineBuffered_ || buffer_.size() >= kBlock) Flush();
  }
  // True when every line is to be written as soon as it is answered.
  bool LineBuffered() const { return lineBuffered_; }
  // Text as it stands, without a line end added.
  void Text(std::string_view text) { buffer_ += text; }
  void Flush() {
    Write(buffer_);
    buffer_.clear();
    if (std::fflush(stdout) != 0 && error_ == 0) error_ = errno;
  }
  // Writes what is left; false, with the reason on standard error, when any
  // of the output was lost.
  bool Finish() {
    Flush();
    if (error_ == 0 && !std::ferror(stdout)) return true;
    constexpr tavro::Bilingual kLost{"无法写出结果：", "cannot write the results: "};
    std::cerr << "tavro-balance: " << kLost.In(language_)
              << tavro::SystemReason(error_ != 0 ? error_ : EIO, language_) << '\n';
    return false;
  }

 private:
  void Write(std::string_view text) {
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size() &&
        error_ == 0)
      error_ = errno;
  }
  static constexpr std::size_t kBlock = 1 << 16;
  bool lineBuffered_;
  tavro::Language language_;
  std::string buffer_;
  int error_ = 0;
};

// Calls `each(lines)` for the lines of `in` as they arrive, without their
// line ends (LF, or CR LF), a batch at a time: the whole lines that one read
// brings. A last line without an end counts too. The views are valid during
// the call only. Returns 0, or the errno of a failed read (the lines before
// it have been handled).
template <class Each>
int ForEachBatch(int in, Each each) {
  std::vector<char> block(1 << 18);
  std::string partial;  // the start of a line that the next read goes on with
  std::string joined;   // that line, once whole
  std::vector<std::string_view> lines;
  auto add = [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  };
  for (;;) {
    // read() returns what has arrived, so a line is answered without waiting
    // for a whole block.
    const ssize_t n = read(in, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    std::string_view chunk(block.data(), static_cast<std::size_t>(n));
    lines.clear();
    std::size_t end;
    while ((end = chunk.find('\n')) != std::string_view::npos) {
      if (partial.empty()) {
        add(chunk.substr(0, end));
      } else {
        joined = std::move(partial);
        partial.clear();
        joined.append(chunk.substr(0, end));
        add(joined);
      }
      chunk.remove_prefix(end + 1);
    }
    if (!lines.empty()) each(lines);
    partial.append(chunk);
  }
  if (!partial.empty()) {
    lines.clear();
    add(partial);
    each(lines);
  }
  return 0;
}

int Run(const Options& options, const tavro::WordLookup* words, PictureWriter* pictures) {
  Output out(options.lineBuffered || isatty(STDOUT_FILENO), options.language);
  bool allBalanced = true;
  std::size_t number = 0;
  const bool english = options.language == tavro::Language::kEnglish;
  const char* unit = english ? (options.readStdin ? "line " : "equation ")
                             : (options.readStdin ? " 行" : " 个方程式");
  InputDecoder decoder(options.encoding, options.language);
  std::vector<BatchLine> read;
  std::vector<Share> shares;
  // The lines of a batch are decoded in their order (each line's encoding
  // may follow the lines before it), balanced (on several threads with
  // --jobs), then written in their order, each with its note on standard
  // error and its picture, as if one line were done after the other.
  auto batch = [&](const auto& lines) {
    if (read.size() < lines.size()) read.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      decoder.Decode(lines[i], read[i].input);
      // A blank line of the input, between exercises say, stays a blank line
      // of the output, so that output lines keep the input's line numbers.
      read[i].blank = options.readStdin && IsBlank(read[i].input.utf8);
    }
    const std::size_t used = BalanceBatch(read, lines.size(), shares, words, options);
    for (std::size_t t = 0; t < used; ++t) {
      const Share& share = shares[t];
      // The lines go out in runs, each up to a line with more to say (a note,
      // a picture), or one by one when each is to be seen as it is answered.
      std::size_t written = 0;  // of the share's text
      auto handOver = [&](std::size_t end) {
        out.Lines(std::string_view(share.text).substr(written, end - written));
        written = end;
      };
      for (const LineOutcome& line : share.lines) {
        ++number;
        const bool more = !line.blank && (!line.problem.empty() || (line.balanced && pictures));
        if (more || out.LineBuffered()) handOver(line.end);
        if (line.blank) continue;
        if (!line.problem.empty()) {
          out.Flush();
          if (english)
            std::cerr << "tavro-balance: " << unit << number << ": " << line.problem << '\n';
          else
            std::cerr << "tavro-balance: 第 " << number << unit << "：" << line.problem << '\n';
        }
        bool done = line.balanced;
        std::string error;
        if (done && pictures && !pictures->Write(number, *line.record, error)) {
          out.Flush();
          std::cerr << "tavro-balance: " << error << '\n';
          done = false;
        }
        allBalanced = allBalanced && done;
      }
      handOver(share.text.size());
    }
  };
  // One thread takes a read's lines a slice at a time, so that the output
  // of a slice is still in the cache when it is written out (a line of JSON
  // is some 400 bytes, a read some ten thousand lines). Threads take the
  // whole read: starting one costs about as much as balancing a hundred
  // lines.
  constexpr std::size_t kSlice = 1024;
  auto slices = [&](const auto& lines) {
    const std::span all(lines);
    const std::size_t size = options.jobs == 1 ? kSlice : all.size();
    for (std::size_t first = 0; first < all.size(); first += size)
      batch(all.subspan(first, std::min(size, all.size() - first)));
  };
  int readError = 0;
  if (options.readStdin) {
    readError = ForEachBatch(STDIN_FILENO, slices);
  } else {
    slices(options.equations);
  }
  if (!out.Finish()) return kExitUsage;
  if (readError != 0) {
    constexpr tavro::Bilingual kUnread{"无法读取标准输入：", "cannot read standard input: "};
    std::cerr << "tavro-balance: " << kUnread.In(options.language)
              << tavro::SystemReason(readError, options.language) << '\n';
    return kExitUsage;
  }
  return allBalanced ? kExitAllBalanced : kExitSomeFailed;
}

}  // namespace

// The folder of the running executable, where the window program keeps its
// library.
std::filesystem::path ExecutableFolder(const char* argv0) {
#ifdef _WIN32
  // The wide name: a folder such as C:\Users\张三 has no narrow one.
  (void)argv0;
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
#else
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return exe.parent_path();
#endif
}

#ifdef _WIN32
// The arguments in UTF-8, as on Linux. The narrow ones Windows hands a
// program are in the ANSI code page, which on most systems loses every
// Chinese character: a condition such as {点燃}, a library under C:\Users\张三.
std::vector<std::string> Utf8Arguments() {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  for (int i = 0; wide != nullptr && i < count; ++i) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(static_cast<std::size_t>(std::max(length, 1)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), length, nullptr, nullptr);
    arg.pop_back();  // the terminating zero
    args.push_back(std::move(arg));
  }
  ::LocalFree(wide);
  return args;
}
#endif

// Reads the library without creating or changing any file, through the
// reader the window program uses. Returns false (with `error` set) when the
// file cannot be read; a damaged file loads what it can, with a warning on
// standard error.
bool ReadLibrary(const std::filesystem::path& path, tavro::LibraryTree& tree, std::string& error,
                 tavro::Language language) {
  const tavro::LoadResult result = tavro::ReadLibraryFile(path, tree);
  if (result.error) {
    error = tavro::LibraryMessage(result.error, language);
    return false;
  }
  if (result.damage.Any())
    std::cerr << "tavro-balance: " << tavro::DamageNotice(path, result.damage, language) << '\n';
  return true;
}

int main(int argc, char** argv) {
#ifdef _WIN32
  std::vector<std::string> utf8 = Utf8Arguments();
  std::vector<char*> utf8_argv;
  for (std::string& arg : utf8) utf8_argv.push_back(arg.data());
  utf8_argv.push_back(nullptr);
  if (!utf8.empty()) {
    argc = static_cast<int>(utf8.size());
    argv = utf8_argv.data();
  }
#endif
  std::string error;
  const tavro::Language language =
      ChosenLanguage(argc, argv, tavro::LanguageOfLocale(tavro::LocaleFromEnvironment()));
  const std::optional<Options> options = ParseArguments(argc, argv, language, error);
  if (!options) {
    std::cerr << "tavro-balance: " << error << '\n' << kUsage.In(language) << kSeeHelp.In(language);
    return kExitUsage;
  }
  if (options->help || options->version) {
    Output out(false, options->language);
    if (options->help) {
      out.Text(HelpText(options->language));
    } else {
      out.Text("tavro-balance " TAVRO_VERSION "\n");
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
    if (!ReadLibrary(path, tree, error, options->language)) {
      std::cerr << "tavro-balance: " << error << '\n';
      return kExitUsage;
    }
    words = &library;
  }
  std::unique_ptr<PictureWriter> pictures;
  if (options->pictures) {
    pictures =
        PictureWriter::Create(*options->pictures, options->pictureKind, options->scale.value_or(2),
                              options->bridges, options->language, error);
    if (!pictures) {
      std::cerr << "tavro-balance: " << error << '\n';
      return kExitUsage;
    }
  }
  return Run(*options, words, pictures.get());
}
