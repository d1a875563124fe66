#pragma once
// One input line of tavro-balance: its balance as a record, and the output
// line of that record in the chosen format.

#include <optional>
#include <string>
#include <string_view>

#include "export/Json.h"
#include "notation/WordLookup.h"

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

// Balances one equation typed in UTF-8. Input that code page 936 cannot hold
// counts as wrong format (-3). The connector is the input's connector group
// when it has one, else the arrow without conditions.
tavro::BalanceRecord BalanceInput(std::string_view utf8, const tavro::WordLookup* words);

// The output line of `record` in `format`, without the line end. A failure
// gives its message in every format but JSON.
std::string OutputLine(const tavro::BalanceRecord& record, OutputFormat format);
