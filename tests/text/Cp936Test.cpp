#include <gtest/gtest.h>

#include "text/Cp936.h"

namespace tavro {
namespace {

TEST(Cp936, ChineseIsTwoBytesEach) {
  auto r = Utf8ToCp936("点燃");
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "\xB5\xE3\xC8\xBC");
  EXPECT_EQ(Cp936ToUtf8(*r), "点燃");
}

TEST(Cp936, AsciiPassesUnchanged) {
  EXPECT_EQ(Utf8ToCp936("Fe3++e=Fe2+"), std::optional<std::string>("Fe3++e=Fe2+"));
  EXPECT_EQ(Cp936ToUtf8("H2O"), "H2O");
}

TEST(Cp936, MiddleDotIsA1A4) {
  // GB2312 and code page 936 disagree on this byte pair; we read as 936.
  EXPECT_EQ(Cp936ToUtf8("\xA1\xA4"), "\xC2\xB7");
}

TEST(Cp936, UnrepresentableTextIsRefused) {
  EXPECT_FALSE(Utf8ToCp936("H2O \xF0\x9F\x98\x80"));  // an emoji
  EXPECT_FALSE(Utf8ToCp936("\xFF"));                  // not UTF-8
  // Tag characters, which the system converter would drop unsaid.
  EXPECT_FALSE(Utf8ToCp936("H2O\xF3\xA0\x80\x80"));
  EXPECT_FALSE(Utf8ToCp936("\xF3\xA0\x81\xBF"));
  EXPECT_EQ(Cp936Length("℃x"), std::optional<std::size_t>(3));
}

TEST(Cp936, LossyConversionMarksWhatItCannotTake) {
  const struct {
    const char* utf8;
    std::string cp936;
    bool replaced;
  } cases[] = {
      {"\xE6\xB0\xB4H2O", "\xCB\xAEH2O", false},  // 水H2O whole
      {"H2O \xF0\x9F\x98\x80!", "H2O ?!", true},  // an emoji
      {"a\xFF\xE6\xB0\xB4", "a?\xCB\xAE", true},  // a byte that is no UTF-8
      {"\xE6\xB0", "??", true},                   // a cut sequence, byte by byte
  };
  for (const auto& c : cases) {
    bool replaced = !c.replaced;
    EXPECT_EQ(Utf8ToCp936Lossy(c.utf8, &replaced), c.cp936) << c.utf8;
    EXPECT_EQ(replaced, c.replaced) << c.utf8;
  }
}

TEST(Cp936, FirstUnconvertibleNamesTheCharacter) {
  struct Case {
    const char* utf8;
    std::size_t offset;
    std::string bytes;
    long codePoint;
  };
  const Case cases[] = {
      {"H2O\xF0\x9F\x98\x80", 3, "\xF0\x9F\x98\x80", 0x1F600},  // an emoji
      {"\xE6\xB0\xB4\xC5\x91", 3, "\xC5\x91", 0x151},           // 水 is fine, ő is not
      {"ab\xFF", 2, "\xFF", -1},                                // not UTF-8
      {"\xE6\xB0", 0, "\xE6", -1},                              // a cut sequence
      {"\xC0\xAF", 0, "\xC0", -1},                              // an overlong "/"
      {"\xF9\x80\x80\x80", 0, "\xF9", -1},                      // a lead byte UTF-8 never uses
      {"\xED\xA0\x80", 0, "\xED", -1},                          // a surrogate
      {"a\xF3\xA0\x80\x80", 1, "\xF3\xA0\x80\x80", 0xE0000},    // a tag character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const auto bad = FirstUnconvertible(c.utf8);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->offset, c.offset);
    EXPECT_EQ(bad->bytes, c.bytes);
    EXPECT_EQ(bad->codePoint, c.codePoint);
  }
  EXPECT_FALSE(FirstUnconvertible("H2O"));
  EXPECT_FALSE(FirstUnconvertible("点燃℃"));
}

TEST(Cp936, BrokenInputBecomesReplacementNotLoss) {
  EXPECT_EQ(Cp936ToUtf8("A\xB5"), "A\xEF\xBF\xBD");
}

}  // namespace
}  // namespace tavro
