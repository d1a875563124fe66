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
  int jobs = 1;  // --jobs=N: threads that balance
};

// The most threads --jobs takes.
inline constexpr int kMaxJobs = 64;

// Reads the arguments. Every option with a value takes it as "--name=value"
// or as the next argument ("--name value"); after "--" every argument is an
// equation. On a usage error returns nothing and writes the reason to
// `error`.
std::optional<Options> ParseArguments(int argc, const char* const* argv, std::string& error);

// The first line of the help, also shown after a usage error.
inline constexpr std::string_view kUsage = "用法: tavro-balance [选项] [方程式 ...]\n";

// The whole help: the usage line, the notation, examples, the output formats
// and every option.
std::string HelpText();
