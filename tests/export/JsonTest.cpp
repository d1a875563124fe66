/*
 * Tests the JSON line written for a balance record, and the JsonQuote and JsonInteger helpers, by
 * parsing the output back with a small strict reader. Reader walks one string_view with a shared
 * index: each Read method starts on its value's first byte and leaves the index just past it. Any
 * deviation gives nullopt, which ReadBack turns into a test failure. The tests fix member order,
 * escaping, replacement of invalid UTF-8 and which coefficients stay numbers, and they check
 * JsonQuote against a byte-by-byte reference on random texts.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "export/Export.h"
#include "export/Json.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

// A strict reader of the JSON that the writer makes, to read its output back:
// objects, arrays, strings (with every escape), integers.
struct Value {
  // Only these four kinds are read: true, false, null, fractions and exponents all make the parse
  // fail.
  std::variant<std::string, long long, std::vector<Value>, std::map<std::string, Value>> v;
  const std::string& Str() const { return std::get<std::string>(v); }
  long long Int() const { return std::get<long long>(v); }
  const std::vector<Value>& Array() const { return std::get<std::vector<Value>>(v); }
  // at throws std::out_of_range for a member that was not written, so a missing key fails the test
  // instead of reading a default.
  const Value& operator[](const std::string& key) const {
    return std::get<std::map<std::string, Value>>(v).at(key);
  }
};

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  // The whole text as one value, or nothing when it is not valid JSON.
  std::optional<Value> ReadAll() {
    std::optional<Value> value = Read();
    // No method skips whitespace, so a space or newline between tokens, or any byte after the
    // value, makes the whole text invalid.
    if (!value || i_ != s_.size()) return std::nullopt;
    return value;
  }

 private:
  std::optional<Value> Read() {
    if (i_ >= s_.size()) return std::nullopt;
    const char c = s_[i_];
    if (c == '{') return ReadObject();
    if (c == '[') return ReadArray();
    if (c == '"') {
      std::optional<std::string> str = ReadString();
      if (!str) return std::nullopt;
      return Value{*str};
    }
    if (c == '-' || (c >= '0' && c <= '9')) return ReadInteger();
    return std::nullopt;
  }
  // Takes an optional minus and at least one digit. A '.' or 'e' is left unread and then fails the
  // enclosing parse; "0" and "-0" pass, while "-07" is rejected for its leading zero.
  std::optional<Value> ReadInteger() {
    const std::size_t start = i_;
    if (s_[i_] == '-') ++i_;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    const std::size_t first = s_[start] == '-' ? start + 1 : start;
    if (i_ == first) return std::nullopt;
    if (s_[first] == '0' && i_ > first + 1) return std::nullopt;  // no leading zeros
    return Value{std::stoll(std::string(s_.substr(start, i_ - start)))};
  }
  // Called on the opening quote; leaves i_ just past the closing one. Bytes from 0x80 up are
  // copied unchanged, so UTF-8 is not checked here.
  std::optional<std::string> ReadString() {
    std::string out;
    ++i_;
    while (i_ < s_.size() && s_[i_] != '"') {
      const unsigned char c = static_cast<unsigned char>(s_[i_]);
      if (c < 0x20) return std::nullopt;
      if (c != '\\') {
        out += s_[i_++];
        continue;
      }
      if (++i_ >= s_.size()) return std::nullopt;
      const char e = s_[i_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (i_ + 4 > s_.size()) return std::nullopt;
          const int code = std::stoi(std::string(s_.substr(i_, 4)), nullptr, 16);
          i_ += 4;
          if (code >= 0x80) return std::nullopt;  // the writer escapes only control bytes
          out += static_cast<char>(code);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    if (i_ >= s_.size()) return std::nullopt;
    ++i_;
    return out;
  }
  // The empty array is handled before the loop, which always reads an item first; a trailing comma
  // as in [1,] fails because Read does not accept ']'.
  std::optional<Value> ReadArray() {
    std::vector<Value> items;
    ++i_;
    if (i_ < s_.size() && s_[i_] == ']') {
      ++i_;
      return Value{items};
    }
    while (true) {
      std::optional<Value> item = Read();
      if (!item) return std::nullopt;
      items.push_back(*item);
      if (i_ >= s_.size()) return std::nullopt;
      if (s_[i_] == ']') break;
      if (s_[i_++] != ',') return std::nullopt;
    }
    ++i_;
    return Value{items};
  }
  // Keys must be strings followed directly by ':'. A repeated key makes emplace return false, so a
  // member written twice fails the read.
  std::optional<Value> ReadObject() {
    std::map<std::string, Value> members;
    ++i_;
    if (i_ < s_.size() && s_[i_] == '}') {
      ++i_;
      return Value{members};
    }
    while (true) {
      if (i_ >= s_.size() || s_[i_] != '"') return std::nullopt;
      std::optional<std::string> key = ReadString();
      if (!key || i_ >= s_.size() || s_[i_++] != ':') return std::nullopt;
      std::optional<Value> value = Read();
      if (!value || !members.emplace(*key, *value).second) return std::nullopt;
      if (i_ >= s_.size()) return std::nullopt;
      if (s_[i_] == '}') break;
      if (s_[i_++] != ',') return std::nullopt;
    }
    ++i_;
    return Value{members};
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

// On invalid JSON, records a non-fatal failure showing the line and returns a string value, so the
// caller's later member lookups throw.
Value ReadBack(const std::string& json) {
  std::optional<Value> value = Reader(json).ReadAll();
  EXPECT_TRUE(value.has_value()) << json;
  return value.value_or(Value{std::string()});
}

// Shorthand for the tests' code page 936 texts; value() throws when the UTF-8 cannot be converted.
std::string Cp936(const std::string& utf8) { return Utf8ToCp936(utf8).value(); }

// The line --format=json prints for `record`, with `more` members after its own.
std::string BalanceLine(const BalanceRecord& record, std::string_view more = {}) {
  // JsonWriter appends to line. The member added with Raw("more", "1") reads back as the integer
  // 1, so Raw writes its value unquoted; Close comes after the last member.
  std::string line;
  JsonWriter writer(line);
  WriteBalanceJson(writer, record);
  if (!more.empty()) writer.Raw("more", more);
  writer.Close();
  return line;
}

TEST(BalanceJsonTest, BalancedRecordReadsBack) {
  BalanceRecord record;
  record.input = "2KClO3=2KCl+3O2/g{2}{MnO2}{△}";
  record.equation = "2KClO3=2KCl+3O2/g";
  record.coefficients = "2 2 3";
  record.species = {"KClO3", "KCl", "O2/g"};
  // The text, latex and html members are made from balanced; the expected strings match the
  // ConditionsAndGas row of ExportTest.
  record.balanced = ReadEquation(record.equation, {ConnectorType::kArrow, "MnO2", Cp936("△")});
  const std::string line = BalanceLine(record);
  EXPECT_EQ(line.find('\n'), std::string::npos);

  const Value v = ReadBack(line);
  EXPECT_EQ(v["input"].Str(), record.input);
  EXPECT_EQ(v["code"].Int(), 0);
  EXPECT_EQ(v["message"].Str(), "");
  EXPECT_EQ(v["equation"].Str(), "2KClO3=2KCl+3O2/g");
  ASSERT_EQ(v["coefficients"].Array().size(), 3u);
  EXPECT_EQ(v["coefficients"].Array()[2].Int(), 3);
  ASSERT_EQ(v["species"].Array().size(), 3u);
  EXPECT_EQ(v["species"].Array()[2].Str(), "O2/g");
  EXPECT_EQ(v["text"].Str(), "2KClO₃ →(MnO₂, △) 2KCl + 3O₂↑");
  EXPECT_EQ(v["latex"].Str(), "\\ce{2KClO3 ->[MnO2][\\Delta] 2KCl + 3O2 ^}");
  EXPECT_EQ(v["html"].Str(), "2KClO<sub>3</sub> →(MnO<sub>2</sub>, △) 2KCl + 3O<sub>2</sub>↑");
}

// Each key is searched from where the one before it was found, so a member written out of order is
// not found and the test stops there.
TEST(BalanceJsonTest, MembersInTheirOrder) {
  const std::string line = BalanceLine(BalanceRecord());
  std::size_t at = 0;
  for (const char* key : {"input", "code", "message", "equation", "coefficients", "species", "text",
                          "latex", "html"}) {
    const std::size_t found = line.find("\"" + std::string(key) + "\":", at);
    ASSERT_NE(found, std::string::npos) << key << " in " << line;
    at = found;
  }
}

// With a non-zero code and no balanced equation, the three forms come out empty while message and
// species are still written; the UTF-8 message reads back unchanged.
TEST(BalanceJsonTest, FailureHasMessageAndNoForms) {
  BalanceRecord record;
  record.input = "H2=O2";
  record.code = -1;
  record.message = "方程式左右两边元素不守恒！";
  record.species = {"H2", "O2"};
  const Value v = ReadBack(BalanceLine(record));
  EXPECT_EQ(v["code"].Int(), -1);
  EXPECT_EQ(v["message"].Str(), record.message);
  EXPECT_EQ(v["equation"].Str(), "");
  EXPECT_TRUE(v["coefficients"].Array().empty());
  EXPECT_EQ(v["species"].Array().size(), 2u);
  EXPECT_EQ(v["text"].Str(), "");
  EXPECT_EQ(v["latex"].Str(), "");
  EXPECT_EQ(v["html"].Str(), "");
}

// 2^53 is 9007199254740992, the largest value here that stays a bare number. 2^53 + 1 and the
// 21-digit value come back as strings, and "0007" becomes 7.
TEST(BalanceJsonTest, CoefficientsBeyondTwoToThe53AreStrings) {
  BalanceRecord record;
  record.coefficients = "9007199254740992 9007199254740993 123456789012345678901 0007";
  const Value v = ReadBack(BalanceLine(record));
  const std::vector<Value>& c = v["coefficients"].Array();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].Int(), 9007199254740992LL);
  EXPECT_EQ(c[1].Str(), "9007199254740993");
  EXPECT_EQ(c[2].Str(), "123456789012345678901");
  EXPECT_EQ(c[3].Int(), 7);
}

// Quotes, backslashes and control bytes are escaped. Each byte of an invalid UTF-8 sequence is
// replaced by the same three-byte sequence, so the cut-off and overlong cases give two
// replacements and the surrogate gives three.
TEST(JsonQuoteTest, EscapesAndRepairs) {
  struct Case {
    std::string in;
    std::string out;
  };
  const std::vector<Case> cases{
      {"plain", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\n\t\r\x01\x1f", "\"\\n\\t\\r\\u0001\\u001f\""},
      {"水℃", "\"水℃\""},
      {"\xB5\xE3", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},    // code page 936 bytes, not UTF-8
      {"a\xE6\xB0", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a cut-off sequence
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},    // an overlong "/"
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},                  // an emoji is valid
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JsonQuote(c.in), c.out);
    EXPECT_TRUE(Reader(JsonQuote(c.in)).ReadAll().has_value());
  }
}

// Escapes one byte at a time by the rule JsonQuote follows, to check the
// writer's quicker walk (eight bytes at a time, runs copied whole) against.
std::string QuoteByteByByte(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0x80) {
      const std::size_t length = Utf8SequenceAt(utf8, i);
      out += length == 0 ? std::string_view("\xEF\xBF\xBD") : utf8.substr(i, length);
      i += length == 0 ? 1 : length;
      continue;
    }
    if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
    } else if (b == '\n') {
      out += "\\n";
    } else if (b == '\r') {
      out += "\\r";
    } else if (b == '\t') {
      out += "\\t";
    } else if (b < 0x20) {
      out += "\\u00";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += static_cast<char>(b);
    }
    ++i;
  }
  return out + "\"";
}

// The fixed seed gives the same 3000 texts on every run, each of 0 to 11 pieces; ASSERT stops at
// the first mismatch and prints its text.
TEST(JsonQuoteTest, RandomTextsAsByteByByte) {
  // Every kind of byte at every offset of an eight-byte word: plain runs of
  // all lengths, escapes, whole and cut sequences.
  const std::vector<std::string> pieces{"a",        "Fe",
                                        "abcdefgh", "0123456789ABCDEF",
                                        "\"",       "\\",
                                        "\n",       "\x01",
                                        "\x1f",     " ",
                                        "\x7f",     "水",
                                        "₂",        "\xF0\x9F\x98\x80",
                                        "\xE6\xB0", "\xFF",
                                        "\x80",     "\xC0\xAF"};
  std::mt19937 random(21);
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    const int count = static_cast<int>(random() % 12);
    for (int k = 0; k < count; ++k) text += pieces[random() % pieces.size()];
    ASSERT_EQ(JsonQuote(text), QuoteByteByByte(text)) << text;
  }
}

// Records of random texts, forms and failures: each line is one valid JSON
// object that gives back every member as the record holds it.
TEST(JsonWriterTest, RandomRecordsReadBack) {
  const std::vector<std::string> terms{
      "2KClO3",  "H2O",        "Fe3+", "e",         "SO42-",       "O2/g",
      "BaSO4/s", "CuSO4.5H2O", "C/=C", "(NH4)2SO4", "K4[Fe(CN)6]", "a\"b\\c",
      "水",      "x<y>&z",     "H2O2", "12",        "Mn2+"};
  const std::vector<std::string> conditions{"", "MnO2", "△", "点燃", "H+", "a<b", "x\"y", "100℃"};
  std::mt19937 random(7);
  auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  for (int n = 0; n < 2000; ++n) {
    std::string utf8;
    for (int k = 0, count = 1 + static_cast<int>(random() % 5); k < count; ++k)
      utf8 += (k == 0 ? "" : (k == 2 ? "=" : "+")) + pick(terms);
    BalanceRecord record;
    // A quarter of the inputs end with an invalid byte and a tab, so the input member must both
    // escape and replace.
    record.input = utf8 + (random() % 4 == 0 ? "\xFF\t" : "");
    record.code = random() % 3 == 0 ? -1 : 0;
    record.message = record.code == 0 ? "" : "方程式左右两边元素不守恒！";
    record.equation = Cp936(utf8);
    // One record in five gets a value beyond 2^53, a zero, leading zeros and a negative number,
    // which must still give four items.
    record.coefficients = random() % 5 == 0 ? "9007199254740993 0 007 -3" : "2 1 2";
    record.species = {Cp936(pick(terms)), Cp936(pick(terms))};
    const ConnectorState connector{ConnectorTypeOf(static_cast<int>(random() % 4)),
                                   Cp936(pick(conditions)), Cp936(pick(conditions))};
    record.balanced = ReadEquation(record.equation, connector);

    const Value v = ReadBack(BalanceLine(record, "1"));
    // An input carrying the invalid byte comes back with that byte replaced, so it is compared
    // only when the byte is absent.
    if (record.input.find('\xFF') == std::string::npos) {
      EXPECT_EQ(v["input"].Str(), record.input);
    }
    EXPECT_EQ(v["code"].Int(), record.code);
    EXPECT_EQ(v["message"].Str(), record.message);
    // The equation is stored in code page 936 and written in UTF-8, so it must equal the text it
    // was made from.
    EXPECT_EQ(v["equation"].Str(), utf8);
    EXPECT_EQ(v["coefficients"].Array().size(), record.coefficients == "2 1 2" ? 3u : 4u);
    ASSERT_EQ(v["species"].Array().size(), 2u);
    EXPECT_EQ(v["species"].Array()[1].Str(), Cp936ToUtf8(record.species[1]));
    for (const auto& [key, form] :
         {std::pair{"text", TextForm::kText}, std::pair{"latex", TextForm::kLatex},
          std::pair{"html", TextForm::kHtml}}) {
      // Failed records get empty forms even though balanced holds a parsed equation; the others
      // get what ExportEquation makes from that equation.
      EXPECT_EQ(v[key].Str(), record.code == 0 ? ExportEquation(form, record.balanced) : "")
          << key << " of " << utf8;
    }
    // A member added after the record's own still reads back, so WriteBalanceJson leaves the
    // object open for Close.
    EXPECT_EQ(v["more"].Int(), 1);
  }
}

// The coefficients as the line writes them, plain small numbers and all
// the others.
TEST(BalanceJsonTest, CoefficientArrays) {
  // Texts of 64 bytes and more, about which the short copy and the rest
  // part.
  auto repeated = [](std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  // "10" and 31 of " 2" make 64 bytes and "100" makes 65; 24 of "2 " and a 16-digit number make 64
  // again, with the string at the very end. Doubled, leading and trailing spaces give no empty
  // items.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"10" + repeated(" 2", 31), "[10" + repeated(",2", 31) + "]"},    // 64 bytes
      {"100" + repeated(" 2", 31), "[100" + repeated(",2", 31) + "]"},  // 65 bytes
      {repeated("2 ", 24) + "9007199254740993",
       "[" + repeated("2,", 24) + "\"9007199254740993\"]"},  // 64 bytes, beyond 2^53 at the end
      {"2 1 2", "[2,1,2]"},
      {"0 10 100", "[0,10,100]"},
      {"999999999999999 1", "[999999999999999,1]"},
      {"9007199254740992 9007199254740993", "[9007199254740992,\"9007199254740993\"]"},
      {"05 1", "[5,1]"},
      {"2  1", "[2,1]"},
      {" 2", "[2]"},
      {"2 ", "[2]"},
      {"", "[]"},
      {"-3 4", "[-3,4]"},
      {"1x", "[\"1x\"]"},
  };
  for (const auto& [coefficients, array] : cases) {
    BalanceRecord record;
    record.coefficients = coefficients;
    const std::string line = BalanceLine(record);
    // Matching the comma after the array checks the member whole rather than a prefix of it.
    EXPECT_NE(line.find("\"coefficients\":" + array + ","), std::string::npos)
        << coefficients << " gives " << line;
  }
}

// Integer texts within ±2^53 become bare numbers, with leading zeros dropped and "-0" written as
// 0. Anything else, the empty text included, becomes a quoted string.
TEST(JsonIntegerTest, NumbersAndStrings) {
  EXPECT_EQ(JsonInteger("12"), "12");
  EXPECT_EQ(JsonInteger("-9007199254740992"), "-9007199254740992");
  EXPECT_EQ(JsonInteger("-9007199254740993"), "\"-9007199254740993\"");
  EXPECT_EQ(JsonInteger("007"), "7");
  EXPECT_EQ(JsonInteger("-0"), "0");
  EXPECT_EQ(JsonInteger("x1"), "\"x1\"");
  EXPECT_EQ(JsonInteger(""), "\"\"");
}

}  // namespace
}  // namespace tavro
