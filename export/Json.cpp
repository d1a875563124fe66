#include "export/Json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "export/Export.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

// How a byte is written into a JSON string.
enum class JsonByte : unsigned char {
  kPlain,   // printable ASCII other than the quote and the backslash: as it is
  kEscape,  // the quote, the backslash and the control characters: escaped
  kHigh,    // a byte of a multi-byte sequence: as it is where the sequence is well-formed
};

constexpr std::array<JsonByte, 256> kJsonBytes = [] {
  std::array<JsonByte, 256> bytes{};
  for (std::size_t b = 0; b < bytes.size(); ++b)
    bytes[b] = b >= 0x80                           ? JsonByte::kHigh
               : b < 0x20 || b == '"' || b == '\\' ? JsonByte::kEscape
                                                   : JsonByte::kPlain;
  return bytes;
}();

constexpr JsonByte ClassOf(char c) { return kJsonBytes[static_cast<unsigned char>(c)]; }

// The number of plain bytes from `i` on, taking eight bytes at a time while
// none of them is anything else.
std::size_t PlainRun(std::string_view text, std::size_t i) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  // Sets the high bit of the lowest byte of `v` that is zero (and possibly of
  // bytes above it): enough to tell whether any is.
  auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  const std::size_t start = i;
  while (text.size() - i >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    const std::uint64_t special = (word & kHighs) |                           // 0x80 and above
                                  ((word - 0x20 * kOnes) & ~word & kHighs) |  // below 0x20
                                  zeroBytes(word ^ ('"' * kOnes)) |
                                  zeroBytes(word ^ ('\\' * kOnes));
    if (special != 0) break;
    i += sizeof word;
  }
  while (i < text.size() && ClassOf(text[i]) == JsonByte::kPlain) ++i;
  return i - start;
}

// Writes `utf8` as the inside of a JSON string (without the quotes) to `out`:
// printable ASCII and well-formed UTF-8 as they are, the quote, the backslash
// and the control characters escaped, a byte that begins no well-formed
// sequence as U+FFFD.
template <class Out>
void EscapeJson(Out& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::size_t i = 0;
  while (i < utf8.size()) {
    // A run of bytes written as they are, well-formed sequences included, is
    // copied at once.
    std::size_t run = i + PlainRun(utf8, i);
    while (run < utf8.size() && ClassOf(utf8[run]) == JsonByte::kHigh) {
      const std::size_t length = Utf8SequenceAt(utf8, run);
      if (length == 0) break;
      run += length;
      run += PlainRun(utf8, run);
    }
    out += utf8.substr(i, run - i);
    i = run;
    if (i == utf8.size()) break;
    const char c = utf8[i++];
    // A byte that begins no well-formed sequence.
    if (ClassOf(c) == JsonByte::kHigh) {
      out += "\xEF\xBF\xBD";  // U+FFFD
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
      default: {
        const char escape[] = {'\\', 'u', '0', '0', kHex[(c >> 4) & 0xF], kHex[c & 0xF]};
        out += std::string_view(escape, sizeof escape);
      }
    }
  }
}

// `utf8` as a JSON string with its quotes, written to `out`.
template <class Out>
void WriteJsonString(Out& out, std::string_view utf8) {
  out += '"';
  EscapeJson(out, utf8);
  out += '"';
}

template <class Out>
void WriteJsonInteger(Out& out, std::string_view digits) {
  std::string_view magnitude = digits;
  if (!magnitude.empty() && magnitude.front() == '-') magnitude.remove_prefix(1);
  const bool wellFormed =
      !magnitude.empty() && std::all_of(magnitude.begin(), magnitude.end(), IsDigit);
  if (!wellFormed) return WriteJsonString(out, digits);
  while (magnitude.size() > 1 && magnitude.front() == '0') magnitude.remove_prefix(1);
  constexpr std::string_view kLimit = "9007199254740992";  // 2^53
  const bool exceeds =
      magnitude.size() > kLimit.size() || (magnitude.size() == kLimit.size() && magnitude > kLimit);
  if (exceeds) return WriteJsonString(out, digits);
  // JSON numbers have no leading zeros.
  if (digits.front() == '-' && magnitude != "0") out += '-';
  out += magnitude;
}

// Whole numbers parted by spaces as an array.
template <class Out>
void WriteIntegers(Out& out, std::string_view numbers) {
  out += '[';
  bool first = true;
  std::size_t start = 0;
  while (start < numbers.size()) {
    std::size_t end = numbers.find(' ', start);
    if (end == std::string_view::npos) end = numbers.size();
    if (end > start) {
      if (!first) out += ',';
      WriteJsonInteger(out, numbers.substr(start, end - start));
      first = false;
    }
    start = end + 1;
  }
  out += ']';
}

template <class Out>
void WriteNumber(Out& out, long long value) {
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  out += std::string_view(digits, static_cast<std::size_t>(end.ptr - digits));
}

template <class Out>
void WriteStrings(Out& out, const std::vector<std::string>& utf8) {
  out += '[';
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (i > 0) out += ',';
    WriteJsonString(out, utf8[i]);
  }
  out += ']';
}

template <class Out>
void WriteCp936Strings(Out& out, const std::vector<std::string>& cp936) {
  out += '[';
  for (std::size_t i = 0; i < cp936.size(); ++i) {
    if (i > 0) out += ',';
    if (IsAscii(cp936[i]))
      WriteJsonString(out, cp936[i]);
    else
      WriteJsonString(out, Cp936ToUtf8(cp936[i]));
  }
  out += ']';
}

}  // namespace

std::string JsonQuote(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  AppendJsonString(out, utf8);
  return out;
}

void AppendJsonString(std::string& out, std::string_view utf8) {
  Appender appender(out);
  WriteJsonString(appender, utf8);
}

std::string JsonInteger(std::string_view digits) {
  std::string out;
  AppendJsonInteger(out, digits);
  return out;
}

void AppendJsonInteger(std::string& out, std::string_view digits) {
  Appender appender(out);
  WriteJsonInteger(appender, digits);
}

JsonWriter::JsonWriter(std::string& out) : out_(out) { out_ += '{'; }

void JsonWriter::Key(std::string_view key) {
  if (!first_) out_ += ',';
  first_ = false;
  // A key is a plain word, written as it is.
  if (std::all_of(key.begin(), key.end(), [](char c) { return ClassOf(c) == JsonByte::kPlain; })) {
    out_ += '"';
    out_ += key;
    out_ += '"';
  } else {
    WriteJsonString(out_, key);
  }
  out_ += ':';
}

JsonWriter& JsonWriter::String(std::string_view key, std::string_view utf8) {
  Key(key);
  WriteJsonString(out_, utf8);
  return *this;
}

JsonWriter& JsonWriter::Number(std::string_view key, long long value) {
  Key(key);
  WriteNumber(out_, value);
  return *this;
}

JsonWriter& JsonWriter::Strings(std::string_view key, const std::vector<std::string>& utf8) {
  Key(key);
  WriteStrings(out_, utf8);
  return *this;
}

JsonWriter& JsonWriter::Cp936Strings(std::string_view key, const std::vector<std::string>& cp936) {
  Key(key);
  WriteCp936Strings(out_, cp936);
  return *this;
}

JsonWriter& JsonWriter::Integers(std::string_view key, std::string_view numbers) {
  Key(key);
  WriteIntegers(out_, numbers);
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view key, std::string_view json) {
  Key(key);
  out_ += json;
  return *this;
}

JsonWriter& JsonWriter::Equation(std::string_view key, TextForm form,
                                 const tavro::Equation& equation) {
  // The form is written whole first and then escaped in one go, which is
  // quicker than escaping its many short pieces one by one. The room of the
  // text is kept from one call to the next.
  thread_local std::string text;
  text.clear();
  AppendEquation(text, form, equation);
  return String(key, text);
}

void JsonWriter::Close() {
  out_ += '}';
  out_.Flush();
}

void WriteBalanceJson(JsonWriter& object, const BalanceRecord& record) {
  object.String("input", record.input)
      .Number("code", record.code)
      .String("message", record.message);
  if (IsAscii(record.equation))
    object.String("equation", record.equation);
  else
    object.String("equation", Cp936ToUtf8(record.equation));
  object.Integers("coefficients", record.coefficients).Cp936Strings("species", record.species);
  const bool balanced = record.code == 0;
  constexpr std::pair<std::string_view, TextForm> kForms[] = {
      {"text", TextForm::kText}, {"latex", TextForm::kLatex}, {"html", TextForm::kHtml}};
  for (const auto& form : kForms) {
    if (balanced)
      object.Equation(form.first, form.second, record.balanced);
    else
      object.String(form.first, "");
  }
}

}  // namespace tavro
