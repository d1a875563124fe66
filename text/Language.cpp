/*
 * Picks the interface language, Chinese or English, from a command-line option or from the locale
 * environment variables, with Chinese wherever nothing names English. LanguageOption reads the
 * arguments; LocaleFromEnvironment gathers the variables that LanguageOfLocale weighs.
 */
#include "text/Language.h"

#include <algorithm>
#include <cstdlib>

namespace tavro {

namespace {

// The language part of a locale name: what comes before '_', '-', '.' or '@'.
std::string_view LanguagePart(std::string_view locale) {
  // If no separator is found, the whole name is kept: "en_US.UTF-8" gives "en", and "zh" stays
  // "zh".
  return locale.substr(0, locale.find_first_of("_-.@"));
}

bool IsPortableLocale(std::string_view locale) {
  return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::optional<Language> LanguageNamed(std::string_view name) {
  if (name == "zh") return Language::kChinese;
  if (name == "en") return Language::kEnglish;
  return std::nullopt;
}

std::optional<Language> LanguageOption(int argc, const char* const* argv) {
  std::optional<Language> chosen;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    std::optional<Language> named;
    if (arg.starts_with("--lang="))
      named = LanguageNamed(arg.substr(7));
    else if (arg == "--lang" && i + 1 < argc)
      named = LanguageNamed(argv[i + 1]);
    // An unknown name leaves an earlier choice standing, and a later valid one replaces it:
    // "--lang=en --lang=zh" gives Chinese.
    if (named) chosen = named;
  }
  return chosen;
}

Language LanguageOfLocale(const LocaleVariables& variables) {
  std::string_view locale = variables.lcAll;
  if (locale.empty()) locale = variables.lcMessages;
  if (locale.empty()) locale = variables.lang;
  // A portable locale gives Chinese at once, and LANGUAGE is never consulted.
  if (IsPortableLocale(locale)) return Language::kChinese;
  if (!variables.language.empty()) {
    std::string_view list = variables.language;
    while (!list.empty()) {
      // The list is read in order: "fr:en_GB" skips "fr" and returns English on "en_GB".
      const std::size_t end = std::min(list.find(':'), list.size());
      const std::string_view part = LanguagePart(list.substr(0, end));
      if (part == "en") return Language::kEnglish;
      if (part == "zh") return Language::kChinese;
      list.remove_prefix(std::min(end + 1, list.size()));
    }
    // A LANGUAGE list naming neither language gives Chinese; the locale's own language is not used
    // then.
    return Language::kChinese;
  }
  return LanguagePart(locale) == "en" ? Language::kEnglish : Language::kChinese;
}

LocaleVariables LocaleFromEnvironment() {
  return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

}  // namespace tavro
