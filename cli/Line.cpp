/*
 * Turns one line of input into an InputBalance and writes it out as a text line or a JSON object.
 * BalanceInputInto converts non-ASCII UTF-8 to code page 936 and normalizes it, expanding library
 * words within a byte limit. It then either keeps a single formula or balances the equation,
 * trying a completion for the medium when the balance fails, and fills a BalanceRecord. The
 * record's equation and coefficients stay in code page 936 and are turned back into UTF-8 only by
 * AppendOutputLine. Buffers are reset rather than rebuilt, and the per-thread term lists keep
 * their memory from line to line.
 */
#include "cli/Line.h"

#include <span>

#include "engine/Balance.h"
#include "export/Export.h"
#include "library/LibraryWords.h"
#include "messages/BalanceMessages.h"
#include "notation/Normalize.h"
#include "text/CharClass.h"
#include "text/Cp936.h"

// Names are matched exactly and in lower case. Anything else yields nothing, which SetNamed turns
// into the --format refusal.
std::optional<OutputFormat> ParseOutputFormat(std::string_view name) {
  if (name == "plain") return OutputFormat::kPlain;
  if (name == "text") return OutputFormat::kText;
  if (name == "latex") return OutputFormat::kLatex;
  if (name == "html") return OutputFormat::kHtml;
  if (name == "json") return OutputFormat::kJson;
  return std::nullopt;
}

// As with formats, only the exact lower-case names are accepted.
std::optional<PictureKind> ParsePictureKind(std::string_view name) {
  if (name == "png") return PictureKind::kPng;
  if (name == "svg") return PictureKind::kSvg;
  if (name == "pdf") return PictureKind::kPdf;
  return std::nullopt;
}

// A fresh InputBalance each time, always with the structured path, so record.balanced is built on
// success.
InputBalance BalanceInput(std::string_view utf8, const tavro::WordLookup* words,
                          const std::optional<tavro::Medium>& medium, bool formulas,
                          tavro::Language language) {
  InputBalance balance;
  BalanceInputInto(balance, utf8, words, medium, formulas, true, language);
  return balance;
}

void BalanceInputInto(InputBalance& balance, std::string_view utf8, const tavro::WordLookup* words,
                      const std::optional<tavro::Medium>& medium, bool formulas, bool structured,
                      tavro::Language language) {
  // Every field is reset first because the caller may pass the same InputBalance for each line,
  // and every early return must leave no trace of the line before.
  tavro::BalanceRecord& record = balance.record;
  record.input.assign(utf8);
  record.code = 0;
  record.message.clear();
  record.equation.clear();
  record.coefficients.clear();
  record.species.clear();
  // The balanced equation is built again only where the balance succeeds,
  // into the room of the last one; every other way out empties it.
  auto noEquation = [&record] { record.balanced = tavro::Equation{}; };
  balance.code = tavro::BalanceCode::kBalanced;
  balance.convertible = true;
  balance.formula = false;
  balance.tooLong = false;
  balance.completion.reset();
  balance.unknownWords.clear();
  std::optional<std::string> converted;
  std::string_view raw = utf8;
  // ASCII is the same in both.
  if (!tavro::IsAscii(utf8)) {
    // Fails when the text holds a character that code page 936 cannot hold, such as an emoji. The
    // line is then reported with kNoEquals and its message, and with convertible false so
    // WriteOutputJson reads no species from the emptied text.
    converted = tavro::Utf8ToCp936(utf8);
    if (!converted) {
      balance.normalized.clear();
      balance.convertible = false;
      balance.code = tavro::BalanceCode::kNoEquals;
      record.code = static_cast<int>(balance.code);
      record.message = tavro::BalanceMessage(tavro::BalanceCode::kNoEquals, language);
      noEquation();
      return;
    }
    raw = *converted;
  }
  // The sink collects the connector and its conditions while the text is normalized, for use in
  // the balanced equation.
  tavro::ConnectorState connector;
  tavro::ConnectorStateSink sink(connector);
  std::optional<tavro::BoundedWords> bounded;
  if (words) bounded.emplace(*words, tavro::kMaxExpansionBytes);
  tavro::NormalizeEquationInto(balance.normalized, raw, tavro::NormalizeMode::kBalance, &sink,
                               bounded ? &*bounded : nullptr, &balance.unknownWords);
  // Library expansion past kMaxExpansionBytes is reported as kCannotBalance, with tooLong set so
  // the reason can be told apart from a real failure.
  if (bounded && bounded->Exceeded()) {
    balance.tooLong = true;
    balance.normalized.clear();
    balance.code = tavro::BalanceCode::kCannotBalance;
    record.code = static_cast<int>(balance.code);
    record.message = tavro::BalanceMessage(balance.code, language);
    noEquation();
    return;
  }
  // With formulas on, text that has no two sides and exactly one non-empty term is kept as a
  // single formula, such as "CuSO4.5H2O". The equation is the term itself, there are no
  // coefficients, the connector is hidden, and the codes stay as successful.
  if (formulas && !tavro::SplitSides(balance.normalized)) {
    const std::vector<std::string> terms = tavro::EquationTerms(balance.normalized);
    if (terms.size() == 1 && !terms[0].empty()) {
      balance.formula = true;
      record.equation = terms[0];
      record.balanced = tavro::BalancedEquation(terms, {}, "", connector);
      record.balanced.hasConnector = false;
      return;
    }
  }
  // The record's texts take the balance directly, their room used again.
  tavro::BalanceResult result{std::move(record.equation), std::move(record.coefficients)};
  // The balanced equation is built from the terms as views of the text, which
  // the balancer then takes as they are; the room of the list is kept for the
  // next line.
  thread_local std::vector<std::string_view> terms;
  std::size_t left = 0;
  // `left` is the number of terms on the left side, and the views point into balance.normalized.
  if (structured) left = tavro::EquationTermsInto(balance.normalized, terms);
  const tavro::BalanceCode code =
      structured ? tavro::BalanceEquationTerms(balance.normalized, terms, left, result)
                 : tavro::BalanceEquation(balance.normalized, result);
  balance.code = code;
  if (code != tavro::BalanceCode::kBalanced) {
    tavro::Completion completion;
    // Completion is tried only when a medium was given. Without one, `completion` stays empty, so
    // the test below is false.
    if (medium)
      balance.completion = tavro::CompleteEquation(balance.normalized, *medium, completion);
    if (balance.completion == tavro::CompletionCode::kCompleted) {
      balance.code = tavro::BalanceCode::kBalanced;
      balance.normalized = std::move(completion.text);
      result = std::move(completion.balanced);
      // The views must be read again because normalized has just been replaced, and the old views
      // pointed into the text that was moved away.
      if (structured) left = tavro::EquationTermsInto(balance.normalized, terms);
    } else {
      // A failure leaves the texts as they were: empty, their room kept.
      record.equation = std::move(result.BalancedText);
      record.coefficients = std::move(result.CoefficientText);
      // A refused completion reports the original balance code, not a completion code.
      record.code = static_cast<int>(code);
      record.message = tavro::BalanceMessage(code, language);
      noEquation();
      return;
    }
  }
  if (structured) {
    const std::span<const std::string_view> views(terms);
    // The equation is split at `left` into its two sides, each paired with the coefficients.
    tavro::BalancedEquationInto(record.balanced, views.first(left), views.subspan(left),
                                result.CoefficientText, connector);
  } else {
    // Without the structured path no balanced equation is kept.
    noEquation();
  }
  record.equation = std::move(result.BalancedText);
  record.coefficients = std::move(result.CoefficientText);
}

void WriteOutputJson(tavro::JsonWriter& json, const InputBalance& balance) {
  // The species as the normalized terms: those of the balanced equation
  // when it was built (its formulas are these terms), else read from the
  // text. The room of the list is kept for the next line.
  thread_local std::vector<std::string_view> species;
  species.clear();
  const tavro::Equation& balanced = balance.record.balanced;
  // The test on the left side being non-empty excludes a success that built no equation, which is
  // the case on the unstructured path; the species are then read from the text instead.
  if (balance.code == tavro::BalanceCode::kBalanced && !balanced.left.empty()) {
    for (const tavro::Term& term : balanced.left) species.push_back(term.formula);
    for (const tavro::Term& term : balanced.right) species.push_back(term.formula);
  } else if (balance.convertible) {
    tavro::EquationTermsInto(balance.normalized, species);
  }
  tavro::WriteBalanceJson(json, balance.record, species);
}

std::string OutputLine(const InputBalance& balance, OutputFormat format) {
  std::string line;
  AppendOutputLine(line, balance, format);
  return line;
}

// A failure prints only its message, whatever the format.
void AppendOutputLine(std::string& out, const InputBalance& balance, OutputFormat format) {
  const tavro::BalanceRecord& record = balance.record;
  if (balance.code != tavro::BalanceCode::kBalanced) {
    out += record.message;
    return;
  }
  switch (format) {
    case OutputFormat::kText:
      tavro::AppendEquation(out, tavro::TextForm::kText, record.balanced);
      return;
    case OutputFormat::kLatex:
      tavro::AppendEquation(out, tavro::TextForm::kLatex, record.balanced);
      return;
    case OutputFormat::kHtml:
      tavro::AppendEquation(out, tavro::TextForm::kHtml, record.balanced);
      return;
    case OutputFormat::kPlain:
    // JSON falls through to the plain form here.
    case OutputFormat::kJson:
      break;
  }
  tavro::AppendCp936AsUtf8(out, record.equation);
  // A single formula prints with no tab and no coefficient column.
  if (balance.formula) return;
  out += '\t';
  tavro::AppendCp936AsUtf8(out, record.coefficients);
}
