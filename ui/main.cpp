#include <exception>

#include "ui/Unit1.h"
#include "ui/Windows.h"
#include "ui/platform/Application.h"
#include "ui/platform/Fonts.h"

int main(int argc, char** argv) {
  tavro::ui::Application application(argc, argv);
  try {
    application.setApplicationName(QStringLiteral("Velquin之化学方程式"));
    if (!tavro::ui::InstallFontSubstitutes()) tavro::ui::WarnNoChineseFont();
    tavro::ui::CreateWindows();
    Form1->show();
    application.exec();
  } catch (const std::exception& error) {
    tavro::ui::ShowException(error);
  }
  tavro::ui::DestroyWindows();
  return 0;
}
