#pragma once
// The command line of tavro-balance: its options, read from one table that
// also writes the options part of --help.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Line.h"
#include "engine/Completion.h"
#include "library/LibraryText.h"
#include "text/Language.h"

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
  std::optional<std::filesystem::path> library;  // --library=FILE
  bool explain = false;                          // --explain
  bool masses = false;                           // --masses
  std::optional<tavro::Medium> complete;         // --complete=MEDIUM
  bool redox = false;                            // --redox[=double|single]
  RedoxBridges bridges = RedoxBridges::kNone;    // what --redox names for the pictures
  // --encoding=utf-8|gbk: how input is read; when not given, each line is
  // read as DecideEncoding decides.
  std::optional<tavro::TextEncoding> encoding;
  // --lang=zh|en: the language of the messages and the help; the locale's
  // when not given.
  tavro::Language language = tavro::Language::kChinese;
  int jobs = 1;  // --jobs=N: threads that balance
};

// The most threads --jobs takes.
inline constexpr int kMaxJobs = 64;

// The language of the messages: the last --lang before "--" when it names
// one ("--lang=en" or "--lang en"), else `locale`. A --lang of another value
// is left to ParseArguments to refuse.
tavro::Language ChosenLanguage(int argc, const char* const* argv, tavro::Language locale);

// Reads the arguments. Every option with a value takes it as "--name=value"
// or as the next argument ("--name value"); after "--" every argument is an
// equation. On a usage error returns nothing and writes the reason, in
// `language`, to `error`. The options' language is `language` unless --lang
// names another.
std::optional<Options> ParseArguments(int argc, const char* const* argv, tavro::Language language,
                                      std::string& error);

// The first line of the help, also shown after a usage error.
inline constexpr tavro::Bilingual kUsage{"用法: tavro-balance [选项] [方程式 ...]\n",
                                         "Usage: tavro-balance [OPTION]... [EQUATION]...\n"};

// Where a usage error sends the reader.
inline constexpr tavro::Bilingual kSeeHelp{"详见 tavro-balance --help\n",
                                           "Try 'tavro-balance --help' for more information.\n"};

// The whole help: the usage line, the notation, examples, the output formats
// and every option.
std::string HelpText(tavro::Language language);
