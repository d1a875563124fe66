#pragma once
// One input line of tavro-balance: its balance, and the output line of that
// balance in the chosen format.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Balance.h"
#include "engine/Completion.h"
#include "export/Json.h"
#include "notation/WordLookup.h"
#include "text/Language.h"

enum class OutputFormat {
  kPlain,  // the balanced equation, a tab and the coefficients (the default)
  kText,   // Unicode text
  kLatex,  // \ce{...} for mhchem
  kHtml,   // <sub>/<sup> markup
  kJson,   // one JSON object
};

// The format named `name` (plain, text, latex, html, json), or nothing.
std::optional<OutputFormat> ParseOutputFormat(std::string_view name);

enum class PictureKind { kPng, kSvg, kPdf };

// The kind named `name` (png, svg, pdf), or nothing.
std::optional<PictureKind> ParsePictureKind(std::string_view name);

// The electron transfer drawn in the pictures of redox equations.
enum class RedoxBridges { kNone, kDouble, kSingle };

// The balance of one input. `record.species` is left empty: WriteOutputJson
// writes the species from `normalized`, since no other form needs them.
struct InputBalance {
  tavro::BalanceCode code = tavro::BalanceCode::kBalanced;
  tavro::BalanceRecord record;  // its code is `code` as a number
  bool convertible = true;      // false: the input is not code page 936 text
  // True when the input was one formula, weighed instead of balanced: its
  // record holds the formula as `equation`, no coefficients, and as
  // `balanced` the formula alone, without a connector.
  bool formula = false;
  std::string normalized;  // the text that was balanced (completed, when it was)
  // What the completion in the asked medium gave, when one was tried (the
  // balance as written failed).
  std::optional<tavro::CompletionCode> completion;
  // True when the shortcut words would have made the equation longer than
  // kMaxExpansionBytes: it was refused (kCannotBalance), not balanced.
  bool tooLong = false;
  // Shortcut words the library does not hold, which expanded to nothing
  // (code page 936).
  std::vector<std::string> unknownWords;
};

// Balances one equation typed in UTF-8. Input that code page 936 cannot hold
// counts as wrong format (-3). The connector is the input's connector group
// when it has one, else the arrow without conditions. With a medium, an
// equation that fails is completed in it when exactly one completion exists,
// and the completed equation is the result. With `formulas`, an input that
// is one term and no equation (no "=") is taken as a formula to be weighed:
// it counts as balanced and `formula` is set. A failure's message is in
// `language`.
InputBalance BalanceInput(std::string_view utf8, const tavro::WordLookup* words,
                          const std::optional<tavro::Medium>& medium = std::nullopt,
                          bool formulas = false,
                          tavro::Language language = tavro::Language::kChinese);

// BalanceInput into `balance`, whose strings are used again, so that a run of
// many lines allocates little. Without `structured` the balanced equation
// (`record.balanced`) of an equation is left empty: plain lines read only the
// texts.
void BalanceInputInto(InputBalance& balance, std::string_view utf8, const tavro::WordLookup* words,
                      const std::optional<tavro::Medium>& medium, bool formulas, bool structured,
                      tavro::Language language = tavro::Language::kChinese);

// The members of a balance's JSON object, written to `json`, to which a
// caller may add members before closing it.
void WriteOutputJson(tavro::JsonWriter& json, const InputBalance& balance);

// The output line of a balance in every format but JSON (which
// WriteOutputJson writes), without the line end. A failure gives its message; a formula in
// the plain form is its normalized text alone.
std::string OutputLine(const InputBalance& balance, OutputFormat format);

// OutputLine appended to `out`.
void AppendOutputLine(std::string& out, const InputBalance& balance, OutputFormat format);
