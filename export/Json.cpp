#include "export/Json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The number of bytes from `i` on that are written as they are: all but the
// quote, the backslash and the control characters, and, unless
// `highAsIs`, the bytes of 0x80 and above. Sixteen bytes (SSE2) or eight
// are taken at a time while none of them is anything else.
template <bool highAsIs>
std::size_t RunAsIs(std::string_view text, std::size_t i) {
  const std::size_t start = i;
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i control = _mm_set1_epi8(0x1F);
  while (text.size() - i >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    // The unsigned minimum with 0x1F is the byte itself only below 0x20.
    __m128i special =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                     _mm_cmpeq_epi8(_mm_min_epu8(bytes, control), bytes));
    int mask = _mm_movemask_epi8(special);
    if (!highAsIs) mask |= _mm_movemask_epi8(bytes);  // the high bit of each byte
    if (mask != 0)
      return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask))) - start;
    i += 16;
  }
#else
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  // Sets the high bit of the lowest byte of `v` that is zero (and possibly of
  // bytes above it): enough to tell whether any is.
  auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  while (text.size() - i >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    // A byte of 0x80 and above never counts as below 0x20 here (its high bit
    // is clear in ~word); a borrow only runs upwards from a byte that does.
    const std::uint64_t special =
        (highAsIs ? 0 : word & kHighs) | ((word - 0x20 * kOnes) & ~word & kHighs) |
        zeroBytes(word ^ ('"' * kOnes)) | zeroBytes(word ^ ('\\' * kOnes));
    if (special != 0) break;
    i += sizeof word;
  }
#endif
  while (i < text.size() && (ClassOf(text[i]) == JsonByte::kPlain ||
                             (highAsIs && ClassOf(text[i]) == JsonByte::kHigh)))
    ++i;
  return i - start;
}

// The number of plain bytes from `i` on.
std::size_t PlainRun(std::string_view text, std::size_t i) { return RunAsIs<false>(text, i); }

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

// EscapeJson for text that is well-formed UTF-8 by its making (the program's
// own texts, what Cp936ToUtf8 gives): the same output, with no sequence
// checked, since none can need repair.
template <class Out>
void EscapeWellFormedJson(Out& out, std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t run = RunAsIs<true>(utf8, i);
    out += utf8.substr(i, run);
    i += run;
    if (i == utf8.size()) break;
    // The quote and the backslash (a backslash opens each LaTeX command)
    // here; a control character as EscapeJson writes it.
    const char c = utf8[i];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      EscapeJson(out, utf8.substr(i, 1));
    }
    ++i;
  }
}

// `utf8` as a JSON string with its quotes, written to `out`.
template <class Out>
void WriteJsonString(Out& out, std::string_view utf8) {
  out += '"';
  EscapeJson(out, utf8);
  out += '"';
}

// The same for well-formed UTF-8 (EscapeWellFormedJson).
template <class Out>
void WriteWellFormedJsonString(Out& out, std::string_view utf8) {
  out += '"';
  EscapeWellFormedJson(out, utf8);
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
  // Most are a few small numbers, each without leading zeros and parted by
  // one space: written as they are, a comma for each space. At most 15
  // digits stay below 2^53.
  if (numbers.size() <= 64) {
    char json[66];
    json[0] = '[';
    std::size_t digits = 0;  // of the number being copied
    bool plain = !numbers.empty();
    for (std::size_t i = 0; i < numbers.size() && plain; ++i) {
      const char c = numbers[i];
      if (IsDigit(c)) {
        plain = ++digits <= 15 && !(digits == 2 && numbers[i - 1] == '0');
        json[i + 1] = c;
      } else {
        plain = c == ' ' && digits > 0;
        digits = 0;
        json[i + 1] = ',';
      }
    }
    if (plain && digits > 0) {
      json[numbers.size() + 1] = ']';
      out += std::string_view(json, numbers.size() + 2);
      return;
    }
  }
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

// Code page 936 text as a JSON string; the UTF-8 made of it is well-formed.
template <class Out>
void WriteCp936String(Out& out, std::string_view cp936) {
  // Most are printable ASCII throughout, written as they are.
  if (PlainRun(cp936, 0) == cp936.size()) {
    out += '"';
    out += cp936;
    out += '"';
  } else if (IsAscii(cp936))
    WriteWellFormedJsonString(out, cp936);
  else
    WriteWellFormedJsonString(out, Cp936ToUtf8(cp936));
}

// True when every string is printable ASCII without a quote or a
// backslash. Strings that follow one another in memory (the formulas of an
// equation's terms) are looked at in one go.
template <class Strings>
bool AllPlain(const Strings& texts) {
  std::size_t i = 0;
  while (i < texts.size()) {
    const char* begin = std::data(texts[i]);
    std::size_t size = std::size(texts[i]);
    while (++i < texts.size() && std::data(texts[i]) == begin + size) size += std::size(texts[i]);
    if (PlainRun(std::string_view(begin, size), 0) != size) return false;
  }
  return true;
}

template <class Out, class Strings>
void WriteCp936Strings(Out& out, const Strings& cp936) {
  // Printable ASCII throughout, the common case: the strings as they are,
  // each quote and comma between them written with its neighbours.
  if (!cp936.empty() && AllPlain(cp936)) {
    out += "[\"";
    for (std::size_t i = 0; i < cp936.size(); ++i) {
      if (i > 0) out += "\",\"";
      out += cp936[i];
    }
    out += "\"]";
    return;
  }
  out += '[';
  for (std::size_t i = 0; i < cp936.size(); ++i) {
    if (i > 0) out += ',';
    WriteCp936String(out, cp936[i]);
  }
  out += ']';
}

// True when the text and HTML forms of `equation` hold no quote, no
// backslash and no control character, so that they stand in a JSON string as
// they are. They are spelled from the program's own text, which holds none,
// and from the equation's: its conditions and the source every part views.
// A byte of the source no part writes (a 1 left out, an unknown mark) counts
// all the same, as does a double-byte character whose second byte is a
// backslash, though it is none once converted: either only sends the forms
// the longer way, through the escapes.
bool NoJsonEscapes(const Equation& equation) {
  auto asIs = [](std::string_view text) { return RunAsIs<true>(text, 0) == text.size(); };
  return asIs({equation.source.data(), equation.source.size()}) && asIs(equation.connector.above) &&
         asIs(equation.connector.below);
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
  WriteJsonString(out_, key);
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

JsonWriter& JsonWriter::Cp936Strings(std::string_view key, const std::vector<std::string>& cp936) {
  Key(key);
  WriteCp936Strings(out_, cp936);
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view key, std::string_view json) {
  Key(key);
  out_ += json;
  return *this;
}

void JsonWriter::Close() {
  out_ += '}';
  out_.Flush();
}

void WriteBalanceJson(JsonWriter& object, const BalanceRecord& record) {
  const std::vector<std::string_view> species(record.species.begin(), record.species.end());
  WriteBalanceJson(object, record, species);
}

void WriteBalanceJson(JsonWriter& object, const BalanceRecord& record,
                      std::span<const std::string_view> species) {
  // The members written here, their keys spelled whole; after the first,
  // each with the comma before it.
  Appender& out = object.out_;
  object.QuotedKey("\"input\":");
  WriteJsonString(out, record.input);
  out += ",\"code\":";
  WriteNumber(out, record.code);
  out += ",\"message\":";
  WriteJsonString(out, record.message);
  out += ",\"equation\":";
  WriteCp936String(out, record.equation);
  out += ",\"coefficients\":";
  WriteIntegers(out, record.coefficients);
  out += ",\"species\":";
  WriteCp936Strings(out, species);
  const bool balanced = record.code == 0;
  // The three forms are written in one walk of the equation, each into a
  // text of its own (whose room is kept from one line to the next), and are
  // then escaped whole, which is quicker than escaping their many short
  // pieces one by one.
  thread_local std::string text, latex, html;
  text.clear();
  latex.clear();
  html.clear();
  if (balanced && NoJsonEscapes(record.balanced)) {
    // The text form is then written in place and the HTML form copied as
    // it is; the LaTeX form still has its backslashes doubled.
    out += ",\"text\":\"";
    {
      Appender latexOut(latex), htmlOut(html);
      AppendEveryForm(out, latexOut, htmlOut, record.balanced);
    }
    out += "\",\"latex\":";
    WriteWellFormedJsonString(out, latex);
    out += ",\"html\":\"";
    out += html;
    out += '"';
    return;
  }
  if (balanced) {
    Appender textOut(text), latexOut(latex), htmlOut(html);
    AppendEveryForm(textOut, latexOut, htmlOut, record.balanced);
  }
  // The forms are made of the program's own UTF-8 and of Cp936ToUtf8's.
  out += ",\"text\":";
  WriteWellFormedJsonString(out, text);
  out += ",\"latex\":";
  WriteWellFormedJsonString(out, latex);
  out += ",\"html\":";
  WriteWellFormedJsonString(out, html);
}

}  // namespace tavro
