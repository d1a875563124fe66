/*
 * Checks how the program picks between English and Chinese: from four locale variables, from a
 * bare language name, and from a --lang option among the arguments, and that Bilingual text gives
 * the string of the chosen language. The locale table shows Chinese as the fallback, an earlier
 * variable overriding a later one, and the first variable read as a colon-separated list only
 * while the locale the others set is neither empty nor C.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "text/Language.h"

namespace {

using tavro::Language;

struct LocaleCase {
  const char* name;
  tavro::LocaleVariables variables;
  Language expected;
};

// Lets gtest name a failing case by its name field instead of dumping its bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class LocaleChoice : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleChoice, PicksTheLanguage) {
  EXPECT_EQ(tavro::LanguageOfLocale(GetParam().variables), GetParam().expected);
}

constexpr Language kEn = Language::kEnglish;
constexpr Language kZh = Language::kChinese;

// The generator turns each name into the test name, so names must stay unique identifiers. Only
// the language part "en" counts as English ("eng_XX" falls back to Chinese), and in a list such as
// "fr:en_GB:zh" the first English or Chinese entry wins.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleChoice,
    testing::Values(
        LocaleCase{"NothingSet", {}, kZh}, LocaleCase{"C", {"", "", "", "C"}, kZh},
        LocaleCase{"CUtf8", {"", "", "", "C.UTF-8"}, kZh},
        LocaleCase{"Posix", {"", "", "", "POSIX"}, kZh},
        LocaleCase{"LangBritish", {"", "", "", "en_GB.UTF-8"}, kEn},
        LocaleCase{"LangAmericanEuro", {"", "", "", "en_US@euro"}, kEn},
        LocaleCase{"LangBare", {"", "", "", "en"}, kEn},
        LocaleCase{"LangChinese", {"", "", "", "zh_CN.UTF-8"}, kZh},
        LocaleCase{"LangGerman", {"", "", "", "de_DE.UTF-8"}, kZh},
        LocaleCase{"LangEnglishLikeWord", {"", "", "", "eng_XX"}, kZh},
        LocaleCase{"MessagesBeforeLang", {"", "", "en_US.UTF-8", "zh_CN.UTF-8"}, kEn},
        LocaleCase{"AllBeforeMessages", {"", "zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, kZh},
        LocaleCase{"AllCBeforeLang", {"", "C", "", "en_US.UTF-8"}, kZh},
        LocaleCase{"LanguageFirst", {"en", "", "", "zh_CN.UTF-8"}, kEn},
        LocaleCase{"LanguageChineseFirst", {"zh_CN:en", "", "", "en_US.UTF-8"}, kZh},
        LocaleCase{"LanguageSkipsOthers", {"fr:en_GB:zh", "", "", "de_DE.UTF-8"}, kEn},
        LocaleCase{"LanguageNamesNeither", {"fr:de", "", "", "en_US.UTF-8"}, kZh},
        LocaleCase{"LanguageIgnoredUnderC", {"en", "", "", "C"}, kZh},
        LocaleCase{"LanguageIgnoredWithoutLocale", {"en", "", "", ""}, kZh}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

// Matching is exact and case-sensitive: only the lowercase codes name a language, and anything
// else yields no value.
TEST(LanguageNamed, NamesOnlyTheTwoLanguages) {
  EXPECT_EQ(tavro::LanguageNamed("en"), kEn);
  EXPECT_EQ(tavro::LanguageNamed("zh"), kZh);
  EXPECT_EQ(tavro::LanguageNamed("EN"), std::nullopt);
  EXPECT_EQ(tavro::LanguageNamed("english"), std::nullopt);
  EXPECT_EQ(tavro::LanguageNamed(""), std::nullopt);
}

TEST(Bilingual, GivesTheTextOfTheLanguage) {
  constexpr tavro::Bilingual text{"配平", "Balance"};
  EXPECT_EQ(text.In(kZh), "配平");
  EXPECT_EQ(text.In(kEn), "Balance");
}

}  // namespace

namespace {

// Both --lang=X and --lang X are read. A later valid value overrides an earlier one, an unknown
// value keeps the earlier choice, a trailing --lang with no value and anything after -- are
// ignored, and --language is not the option.
TEST(LanguageOption, TheLastNamedBeforeTheEquationsCounts) {
  struct Case {
    std::vector<const char*> args;
    std::optional<Language> expected;
  };
  const Case cases[] = {
      {{"p"}, std::nullopt},
      {{"p", "--lang=en"}, Language::kEnglish},
      {{"p", "--lang", "en", "H2+O2=H2O"}, Language::kEnglish},
      {{"p", "--lang=en", "--lang=zh"}, Language::kChinese},
      {{"p", "--lang=en", "--lang=fr"}, Language::kEnglish},
      {{"p", "--lang"}, std::nullopt},
      {{"p", "--", "--lang=en"}, std::nullopt},
      {{"p", "--language=en"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size());
    // The vector's data serves as argv and its size as argc, with "p" as the program name.
    EXPECT_EQ(tavro::LanguageOption(static_cast<int>(c.args.size()), c.args.data()), c.expected);
  }
}

}  // namespace
