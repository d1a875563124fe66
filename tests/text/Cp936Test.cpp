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
  EXPECT_EQ(Cp936Length("℃x"), std::optional<std::size_t>(3));
}

TEST(Cp936, BrokenInputBecomesReplacementNotLoss) {
  EXPECT_EQ(Cp936ToUtf8("A\xB5"), "A\xEF\xBF\xBD");
}

}  // namespace
}  // namespace tavro
