#pragma once
// JSON of a balance, one object per equation: what tavro-balance
// --format=json prints. BalanceJson builds the whole object in one place;
// a caller may add or replace members before writing it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "notation/ConnectorState.h"
#include "notation/Equation.h"

namespace tavro {

// `utf8` as a JSON string with its quotes. Bytes that are not valid UTF-8
// become U+FFFD each, so the result is always valid JSON.
std::string JsonQuote(std::string_view utf8);

// A whole number written in decimal digits (an optional "-" first) as a JSON
// number, or as a JSON string when its magnitude exceeds 2^53, beyond which
// a reader holding numbers as doubles would change it.
std::string JsonInteger(std::string_view digits);

// An object whose members keep the order in which they were first set.
class JsonObject {
 public:
  JsonObject& String(std::string_view key, std::string_view utf8);
  JsonObject& Number(std::string_view key, long long value);
  JsonObject& Strings(std::string_view key, const std::vector<std::string>& utf8);
  // The same for code page 936 texts, converted to UTF-8.
  JsonObject& Cp936Strings(std::string_view key, const std::vector<std::string>& cp936);
  // `json` must be valid JSON (a value built with the functions above).
  JsonObject& Raw(std::string_view key, std::string json);

  // The object on one line, without a line end.
  std::string Dump() const;

 private:
  std::vector<std::pair<std::string, std::string>> members_;
};

// One equation's balance as the command line saw it.
struct BalanceRecord {
  std::string input;                 // as given, UTF-8
  int code = 0;                      // BalanceEquation's code: 0, -1, -2 or -3
  std::string message;               // the failure message (UTF-8), empty on success
  std::string equation;              // BalancedText (code page 936), empty on failure
  std::string coefficients;          // CoefficientText, e.g. "2 1 2"; empty on failure
  std::vector<std::string> species;  // the terms as normalized (code page 936)
  Equation balanced;  // the balance with its connector, as the text forms and pictures read it
};

// The object of one record, members in this order: input, code, message,
// equation, coefficients (numbers, as strings beyond 2^53), species, and the
// balanced equation (`balanced`) as text, latex and html (empty strings after
// a failure).
JsonObject BalanceJson(const BalanceRecord& record);

}  // namespace tavro
