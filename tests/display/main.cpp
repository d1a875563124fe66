/*
 * Runs the display tests headless, with the offscreen Qt platform chosen before the application
 * exists and the song typeface installed before any test.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "display/Canvas.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  tavro::InstallSongTypeface();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
