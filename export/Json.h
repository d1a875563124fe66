#pragma once
// JSON of a balance, one object per equation: what tavro-balance
// --format=json prints. WriteBalanceJson writes the members straight to the
// end of a string, as the command line does for each of its lines.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export/Appender.h"
#include "export/Export.h"
#include "notation/ConnectorState.h"
#include "notation/Equation.h"

namespace tavro {

// `utf8` as a JSON string with its quotes. Bytes that are not valid UTF-8
// become U+FFFD each, so the result is always valid JSON.
std::string JsonQuote(std::string_view utf8);

// JsonQuote appended to `out`.
void AppendJsonString(std::string& out, std::string_view utf8);

// A whole number written in decimal digits (an optional "-" first) as a JSON
// number, or as a JSON string when its magnitude exceeds 2^53, beyond which
// a reader holding numbers as doubles would change it.
std::string JsonInteger(std::string_view digits);

// JsonInteger appended to `out`.
void AppendJsonInteger(std::string& out, std::string_view digits);

struct BalanceRecord;

// An object written member by member to the end of a string, with nothing
// built on the way. A key may be written once only. Close ends the object; the string
// holds all of it only then.
class JsonWriter {
 public:
  // Begins the object at the end of `out`.
  explicit JsonWriter(std::string& out);
  JsonWriter& String(std::string_view key, std::string_view utf8);
  JsonWriter& Number(std::string_view key, long long value);
  JsonWriter& Cp936Strings(std::string_view key, const std::vector<std::string>& cp936);
  JsonWriter& Raw(std::string_view key, std::string_view json);
  void Close();

 private:
  friend void WriteBalanceJson(JsonWriter& json, const BalanceRecord& record,
                               std::span<const std::string_view> species);
  void Key(std::string_view key);
  // A key already quoted and followed by its colon.
  [[gnu::always_inline]] void QuotedKey(std::string_view quoted) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += quoted;
  }
  Appender out_;
  bool first_ = true;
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

// The members of one record, in this order: input, code, message, equation,
// coefficients (numbers, as strings beyond 2^53), species, and the balanced
// equation (`balanced`) as text, latex and html (empty strings after a
// failure), written to `json`; the caller may write more and closes it.
void WriteBalanceJson(JsonWriter& json, const BalanceRecord& record);

// The same with the species given apart (views of the terms, say), in place
// of `record.species`.
void WriteBalanceJson(JsonWriter& json, const BalanceRecord& record,
                      std::span<const std::string_view> species);

}  // namespace tavro
