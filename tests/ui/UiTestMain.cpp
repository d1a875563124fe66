#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "ui/platform/Application.h"
#include "ui/platform/Fonts.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  testing::InitGoogleTest(&argc, argv);
  tavro::ui::Application application(argc, argv);
  application.setApplicationName(QStringLiteral("Velquin之化学方程式"));
  tavro::ui::InstallFontSubstitutes();
  // Choices the windows keep between runs go to a folder of this run's own:
  // every run starts with none, and runs side by side never see each
  // other's.
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  return RUN_ALL_TESTS();
}
