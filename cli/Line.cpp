#include "cli/Line.h"

#include "engine/Balance.h"
#include "engine/BalanceMessage.h"
#include "export/Export.h"
#include "library/LibraryWords.h"
#include "notation/Normalize.h"
#include "text/Cp936.h"

std::optional<OutputFormat> ParseOutputFormat(std::string_view name) {
  if (name == "plain") return OutputFormat::kPlain;
  if (name == "text") return OutputFormat::kText;
  if (name == "latex") return OutputFormat::kLatex;
  if (name == "html") return OutputFormat::kHtml;
  if (name == "json") return OutputFormat::kJson;
  return std::nullopt;
}

std::optional<PictureKind> ParsePictureKind(std::string_view name) {
  if (name == "png") return PictureKind::kPng;
  if (name == "svg") return PictureKind::kSvg;
  if (name == "pdf") return PictureKind::kPdf;
  return std::nullopt;
}

InputBalance BalanceInput(std::string_view utf8, const tavro::WordLookup* words,
                          const std::optional<tavro::Medium>& medium, bool formulas) {
  InputBalance balance;
  tavro::BalanceRecord& record = balance.record;
  record.input = std::string(utf8);
  const std::optional<std::string> raw = tavro::Utf8ToCp936(utf8);
  if (!raw) {
    balance.convertible = false;
    balance.code = tavro::BalanceCode::kNoEquals;
    record.code = static_cast<int>(balance.code);
    record.message = tavro::BalanceMessage(tavro::BalanceCode::kNoEquals);
    return balance;
  }
  tavro::ConnectorState connector;
  tavro::ConnectorStateSink sink(connector);
  std::optional<tavro::BoundedWords> bounded;
  if (words) bounded.emplace(*words, tavro::kMaxExpansionBytes);
  balance.normalized =
      tavro::NormalizeEquation(*raw, tavro::NormalizeMode::kBalance, &sink,
                               bounded ? &*bounded : nullptr, &balance.unknownWords);
  if (bounded && bounded->Exceeded()) {
    balance.tooLong = true;
    balance.normalized.clear();
    balance.code = tavro::BalanceCode::kCannotBalance;
    record.code = static_cast<int>(balance.code);
    record.message = tavro::BalanceMessage(balance.code);
    return balance;
  }
  if (formulas && !tavro::SplitSides(balance.normalized)) {
    const std::vector<std::string> terms = tavro::EquationTerms(balance.normalized);
    if (terms.size() == 1 && !terms[0].empty()) {
      balance.formula = true;
      record.equation = terms[0];
      record.balanced = tavro::BalancedEquation(terms, {}, "", connector);
      record.balanced.hasConnector = false;
      return balance;
    }
  }
  tavro::BalanceResult result;
  const tavro::BalanceCode code = tavro::BalanceEquation(balance.normalized, result);
  balance.code = code;
  if (code != tavro::BalanceCode::kBalanced) {
    tavro::Completion completion;
    if (medium)
      balance.completion = tavro::CompleteEquation(balance.normalized, *medium, completion);
    if (balance.completion == tavro::CompletionCode::kCompleted) {
      balance.code = tavro::BalanceCode::kBalanced;
      balance.normalized = std::move(completion.text);
      result = std::move(completion.balanced);
    } else {
      record.code = static_cast<int>(code);
      record.message = tavro::BalanceMessage(code);
      return balance;
    }
  }
  const std::optional<tavro::EquationSides> sides = tavro::SplitSides(balance.normalized);
  record.balanced =
      tavro::BalancedEquation(sides->left, sides->right, result.CoefficientText, connector);
  record.equation = std::move(result.BalancedText);
  record.coefficients = std::move(result.CoefficientText);
  return balance;
}

tavro::JsonObject OutputJson(const InputBalance& balance) {
  tavro::BalanceRecord withSpecies = balance.record;
  if (balance.convertible) withSpecies.species = tavro::EquationTerms(balance.normalized);
  return tavro::BalanceJson(withSpecies);
}

std::string OutputLine(const InputBalance& balance, OutputFormat format) {
  const tavro::BalanceRecord& record = balance.record;
  if (balance.code != tavro::BalanceCode::kBalanced) return record.message;
  switch (format) {
    case OutputFormat::kText:
      return tavro::ExportEquation(tavro::TextForm::kText, record.balanced);
    case OutputFormat::kLatex:
      return tavro::ExportEquation(tavro::TextForm::kLatex, record.balanced);
    case OutputFormat::kHtml:
      return tavro::ExportEquation(tavro::TextForm::kHtml, record.balanced);
    case OutputFormat::kPlain:
    case OutputFormat::kJson:
      break;
  }
  std::string line = tavro::Cp936ToUtf8(record.equation);
  if (balance.formula) return line;
  line += '\t';
  line += tavro::Cp936ToUtf8(record.coefficients);
  return line;
}
