#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "messages/MessageTable.h"

namespace tavro {
namespace {

// The code points of a UTF-8 text; a byte that starts no valid sequence
// reads as U+FFFD.
std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
    if (length == 0 || i + length > utf8.size()) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += c;
    i += length;
  }
  return out;
}

// Chinese characters and the punctuation of Chinese text: the CJK symbols
// and punctuation block, the unified ideographs (with extension A and the
// compatibility ones), and the full-width forms ("，", "：", "！").
bool IsChinese(char32_t c) {
  return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || c == U'\uFFFD';
}

// The placeholders "%1" ... "%9" a text holds, as a set of digits.
std::string Placeholders(std::string_view text) {
  std::string digits;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9' &&
        digits.find(text[i + 1]) == std::string::npos)
      digits += text[i + 1];
  std::sort(digits.begin(), digits.end());
  return digits;
}

// Every row has both texts; the English one holds no Chinese character or
// punctuation, and both put in the same data.
TEST(MessageTable, EveryRowHasAnEnglishText) {
  ASSERT_FALSE(MessageTable().empty());
  for (std::size_t row = 0; row < MessageTable().size(); ++row) {
    const Bilingual& text = MessageTable()[row];
    SCOPED_TRACE("row " + std::to_string(row) + ": " + std::string(text.chinese));
    EXPECT_FALSE(text.chinese.empty());
    EXPECT_FALSE(text.english.empty());
    for (char32_t c : CodePoints(text.english))
      EXPECT_FALSE(IsChinese(c)) << "U+" << std::hex << static_cast<unsigned>(c) << " in "
                                 << text.english;
    EXPECT_EQ(Placeholders(text.english), Placeholders(text.chinese));
  }
}

TEST(MessageTable, FillPutsEachValueInItsPlace) {
  EXPECT_EQ(Fill(MessageId::kSideTotals, Language::kChinese, {"1 g", "2 g"}),
            "反应物 1 g，生成物 2 g");
  EXPECT_EQ(Fill(MessageId::kSideTotals, Language::kEnglish, {"1 g", "2 g"}),
            "reactants 1 g, products 2 g");
  // A value that looks like a placeholder is put in as it stands.
  EXPECT_EQ(Fill(MessageId::kQuoted, Language::kEnglish, {"%2"}), "“%2”");
  // A missing value leaves its place empty.
  EXPECT_EQ(Fill(MessageId::kQuoted, Language::kEnglish, {}), "“”");
}

}  // namespace
}  // namespace tavro
