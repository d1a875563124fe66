#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>

#include "text/Language.h"
#include "ui/AppWindows.h"
#include "ui/Unit1.h"
#include "ui/platform/Application.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/Settings.h"

namespace {

constexpr tavro::Bilingual kHelp{
    "用法: tavro [选项]\n"
    "打开配平化学方程式的窗口。\n"
    "\n"
    "选项:\n"
    "  -h, --help    显示本说明\n"
    "  --version     显示程序名和版本\n"
    "  --lang=zh|en  窗口的语言: zh 中文，en 英文；不指定时用菜单中选定的语言，\n"
    "                没有选定时按语言环境 (LANGUAGE、LC_ALL、LC_MESSAGES、LANG)\n"
    "另可用 Qt 的标准选项，如 -platform offscreen。\n"
    "在命令行上配平请用 tavro-balance。\n",
    "Usage: tavro [OPTION]...\n"
    "Opens the window that balances chemical equations.\n"
    "\n"
    "Options:\n"
    "  -h, --help    show this help\n"
    "  --version     show the program's name and version\n"
    "  --lang=zh|en  the windows' language: zh Chinese, en English; when not given,\n"
    "                the one chosen in the menu, else the locale's (LANGUAGE,\n"
    "                LC_ALL, LC_MESSAGES, LANG)\n"
    "Qt's standard options work too, such as -platform offscreen.\n"
    "To balance on the command line, use tavro-balance.\n"};

constexpr tavro::Bilingual kBadLanguage{"tavro: --lang 应为 zh 或 en\n",
                                        "tavro: --lang must be zh or en\n"};

// True when an argument is a --lang that names no language.
bool BadLanguageOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg.starts_with("--lang=") && !tavro::LanguageNamed(arg.substr(7))) return true;
    if (arg == "--lang" && (i + 1 == argc || !tavro::LanguageNamed(argv[i + 1]))) return true;
  }
  return false;
}

// Answers --help and --version on standard output, and a --lang it cannot
// read on standard error, before any window exists, so they work without a
// display. Returns the exit code when the program should not start.
std::optional<int> AnsweredOnCommandLine(int argc, char** argv, tavro::Language language) {
  if (BadLanguageOption(argc, argv)) {
    std::fputs(std::string(kBadLanguage.In(language)).c_str(), stderr);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("tavro " TAVRO_VERSION "\n", stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(std::string(kHelp.In(language)).c_str(), stdout);
      return 0;
    }
  }
  return std::nullopt;
}

// The windows' language: --lang, else the one chosen in the menu at an
// earlier run, else the locale's.
tavro::Language WindowLanguage(std::optional<tavro::Language> option) {
  if (option) return *option;
  const QString stored = tavro::ui::StoredText(QString::fromLatin1(tavro::ui::kLanguageKey));
  if (const auto named = tavro::LanguageNamed(stored.toStdString())) return *named;
  return tavro::LanguageOfLocale(tavro::LocaleFromEnvironment());
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<tavro::Language> option = tavro::LanguageOption(argc, argv);
  const tavro::Language shellLanguage =
      option.value_or(tavro::LanguageOfLocale(tavro::LocaleFromEnvironment()));
  if (const std::optional<int> code = AnsweredOnCommandLine(argc, argv, shellLanguage))
    return *code;
  tavro::ui::Application application(argc, argv);
  try {
    application.UseLanguage(WindowLanguage(option));
    application.setApplicationName(tavro::ui::TForm1::tr("Velquin之化学方程式"));
    // Lets the desktop match the window to its desktop entry and icon (the
    // Wayland application id); on X11 the entry names the window class.
    application.setDesktopFileName(QStringLiteral(TAVRO_APP_ID));
    if (!tavro::ui::InstallFontSubstitutes()) tavro::ui::WarnNoChineseFont();
    tavro::ui::CreateWindows();
    tavro::ui::KeepWindowPlaces();
    tavro::ui::Form1->show();
    application.exec();
  } catch (const std::exception& error) {
    tavro::ui::ShowException(error);
  }
  tavro::ui::DestroyWindows();
  return 0;
}
