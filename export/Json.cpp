#include "export/Json.h"

#include <algorithm>

#include "export/Export.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

// True for a byte copied into a JSON string as it is: printable ASCII other
// than the quote and the backslash.
bool PlainJsonByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x20 && b < 0x80 && c != '"' && c != '\\';
}

}  // namespace

std::string JsonQuote(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size() + 2);
  out += '"';
  std::size_t i = 0;
  while (i < utf8.size()) {
    // A run of plain bytes is copied at once.
    std::size_t run = i;
    while (run < utf8.size() && PlainJsonByte(utf8[run])) ++run;
    out.append(utf8.data() + i, run - i);
    i = run;
    if (i == utf8.size()) break;
    const char c = utf8[i];
    const std::size_t length = Utf8SequenceAt(utf8, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++i;
      continue;
    }
    if (length > 1) {
      out.append(utf8.data() + i, length);
      i += length;
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[(c >> 4) & 0xF];
        out += kHex[c & 0xF];
    }
    ++i;
  }
  out += '"';
  return out;
}

std::string JsonInteger(std::string_view digits) {
  std::string_view magnitude = digits;
  if (!magnitude.empty() && magnitude.front() == '-') magnitude.remove_prefix(1);
  const bool wellFormed =
      !magnitude.empty() && std::all_of(magnitude.begin(), magnitude.end(), IsDigit);
  if (!wellFormed) return JsonQuote(digits);
  while (magnitude.size() > 1 && magnitude.front() == '0') magnitude.remove_prefix(1);
  constexpr std::string_view kLimit = "9007199254740992";  // 2^53
  const bool exceeds =
      magnitude.size() > kLimit.size() || (magnitude.size() == kLimit.size() && magnitude > kLimit);
  if (exceeds) return JsonQuote(digits);
  // JSON numbers have no leading zeros.
  return (digits.front() == '-' && magnitude != "0" ? "-" : "") + std::string(magnitude);
}

JsonObject& JsonObject::Raw(std::string_view key, std::string json) {
  auto found = std::find_if(members_.begin(), members_.end(),
                            [&](const auto& member) { return member.first == key; });
  if (found != members_.end())
    found->second = std::move(json);
  else
    members_.emplace_back(std::string(key), std::move(json));
  return *this;
}

JsonObject& JsonObject::String(std::string_view key, std::string_view utf8) {
  return Raw(key, JsonQuote(utf8));
}

JsonObject& JsonObject::Number(std::string_view key, long long value) {
  return Raw(key, std::to_string(value));
}

JsonObject& JsonObject::Strings(std::string_view key, const std::vector<std::string>& utf8) {
  std::string json = "[";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (i > 0) json += ',';
    json += JsonQuote(utf8[i]);
  }
  return Raw(key, json + "]");
}

JsonObject& JsonObject::Cp936Strings(std::string_view key, const std::vector<std::string>& cp936) {
  std::vector<std::string> utf8;
  utf8.reserve(cp936.size());
  for (const std::string& text : cp936) utf8.push_back(Cp936ToUtf8(text));
  return Strings(key, utf8);
}

std::string JsonObject::Dump() const {
  std::size_t size = 2;
  for (const auto& [key, value] : members_) size += key.size() + value.size() + 4;
  std::string out;
  out.reserve(size);
  out += '{';
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (i > 0) out += ',';
    out += JsonQuote(members_[i].first);
    out += ':';
    out += members_[i].second;
  }
  return out + "}";
}

JsonObject BalanceJson(const BalanceRecord& record) {
  std::string coefficients = "[";
  std::size_t start = 0;
  bool first = true;
  while (start < record.coefficients.size()) {
    std::size_t end = record.coefficients.find(' ', start);
    if (end == std::string::npos) end = record.coefficients.size();
    if (end > start) {
      if (!first) coefficients += ',';
      coefficients += JsonInteger(std::string_view(record.coefficients).substr(start, end - start));
      first = false;
    }
    start = end + 1;
  }
  coefficients += ']';

  const bool balanced = record.code == 0;
  auto form = [&](TextForm f) {
    return balanced ? ExportEquation(f, record.balanced) : std::string();
  };
  JsonObject object;
  object.String("input", record.input)
      .Number("code", record.code)
      .String("message", record.message)
      .String("equation", Cp936ToUtf8(record.equation))
      .Raw("coefficients", coefficients)
      .Cp936Strings("species", record.species)
      .String("text", form(TextForm::kText))
      .String("latex", form(TextForm::kLatex))
      .String("html", form(TextForm::kHtml));
  return object;
}

}  // namespace tavro
