#include "cli/Line.h"

#include "engine/Balance.h"
#include "engine/BalanceMessage.h"
#include "export/Export.h"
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

tavro::BalanceRecord BalanceInput(std::string_view utf8, const tavro::WordLookup* words) {
  tavro::BalanceRecord record;
  record.input = std::string(utf8);
  const std::optional<std::string> raw = tavro::Utf8ToCp936(utf8);
  if (!raw) {
    record.code = tavro::kNoEquals;
    record.message = tavro::BalanceMessage(record.code);
    return record;
  }
  tavro::ConnectorStateSink connector(record.connector);
  const std::string text = tavro::NormalizeEquation(*raw, tavro::kModeBalance, &connector, words);
  record.species = tavro::EquationTerms(text);
  tavro::BalanceResult result;
  record.code = tavro::BalanceEquation(text, result);
  if (record.code != tavro::kBalanced) {
    record.message = tavro::BalanceMessage(record.code);
    return record;
  }
  record.equation = std::move(result.BalancedText);
  record.coefficients = std::move(result.CoefficientText);
  return record;
}

std::string OutputLine(const tavro::BalanceRecord& record, OutputFormat format) {
  if (format == OutputFormat::kJson) return tavro::BalanceJson(record).Dump();
  if (record.code != tavro::kBalanced) return record.message;
  switch (format) {
    case OutputFormat::kText:
      return tavro::ExportEquation(tavro::TextForm::kText, record.equation, record.connector);
    case OutputFormat::kLatex:
      return tavro::ExportEquation(tavro::TextForm::kLatex, record.equation, record.connector);
    case OutputFormat::kHtml:
      return tavro::ExportEquation(tavro::TextForm::kHtml, record.equation, record.connector);
    case OutputFormat::kPlain:
    case OutputFormat::kJson:
      break;
  }
  return tavro::Cp936ToUtf8(record.equation) + '\t' + tavro::Cp936ToUtf8(record.coefficients);
}
