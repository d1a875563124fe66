#include <cstdio>
#include <cstring>
#include <exception>

#include "ui/AppWindows.h"
#include "ui/Unit1.h"
#include "ui/platform/Application.h"
#include "ui/platform/Fonts.h"

namespace {

constexpr const char* kHelp =
    "用法: tavro [选项]\n"
    "打开配平化学方程式的窗口。\n"
    "\n"
    "选项:\n"
    "  -h, --help    显示本说明\n"
    "  --version     显示程序名和版本\n"
    "另可用 Qt 的标准选项，如 -platform offscreen。\n"
    "在命令行上配平请用 tavro-balance。\n";

// Answers --help and --version on standard output before any window exists,
// so they work without a display. Returns false when the program should start.
bool AnsweredOnCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("tavro " TAVRO_VERSION "\n", stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kHelp, stdout);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredOnCommandLine(argc, argv)) return 0;
  tavro::ui::Application application(argc, argv);
  try {
    application.setApplicationName(QStringLiteral("Velquin之化学方程式"));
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
