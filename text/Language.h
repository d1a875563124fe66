#pragma once
// The language of the programs' texts: Chinese, the language they were
// written in, or English. It is chosen from the locale's environment
// variables, or named on the command line; the texts of both languages are
// UTF-8.

#include <optional>
#include <string_view>

namespace tavro {

enum class Language { kChinese, kEnglish };

// One text in both languages.
struct Bilingual {
  std::string_view chinese;
  std::string_view english;

  constexpr std::string_view In(Language language) const {
    return language == Language::kEnglish ? english : chinese;
  }
};

// The language a --lang value names: "zh" or "en"; nothing for another.
std::optional<Language> LanguageNamed(std::string_view name);

// The language the last --lang among the arguments names ("--lang=en" or
// "--lang en"), looking no further than "--"; nothing when none names one.
// A --lang of another value is left to the program's option reader.
std::optional<Language> LanguageOption(int argc, const char* const* argv);

// The locale's variables as the environment holds them (empty when unset).
struct LocaleVariables {
  std::string_view language;    // LANGUAGE: a colon-separated list of preferences
  std::string_view lcAll;       // LC_ALL
  std::string_view lcMessages;  // LC_MESSAGES
  std::string_view lang;        // LANG
};

// The language of messages under these variables, in the order the C
// library reads them: the locale is the first set of LC_ALL, LC_MESSAGES
// and LANG; the C and POSIX locales (and none) are Chinese, and then
// LANGUAGE is not read. Otherwise the first entry of LANGUAGE that is
// English or Chinese decides (Chinese when LANGUAGE is set but names
// neither), and without LANGUAGE the locale's own language: English for
// "en" ("en_GB.UTF-8", "en_US@euro", "en"), Chinese for any other.
Language LanguageOfLocale(const LocaleVariables& variables);

// The variables of this process's environment.
LocaleVariables LocaleFromEnvironment();

}  // namespace tavro
