#pragma once
// A format strip drawn into a real image, as the main window draws it.

#include <gtest/gtest.h>

#include <algorithm>

#include "display/Display.h"
#include "text/Cp936.h"

namespace tavro {

inline const QColor kStripBackground(0xF0, 0xF0, 0xF0);

class StripTest : public testing::Test {
 protected:
  // Draws `utf8` with the connector texts into a 498 by 35 strip (wider when
  // the drawing needs it) and returns the drawing's width.
  int Draw(const std::string& utf8, const std::string& above = "", const std::string& below = "",
           ConnectorType type = ConnectorType::kArrow) {
    ConnectorState connector;
    connector.type = type;
    connector.above = Utf8ToCp936(above).value();
    connector.below = Utf8ToCp936(below).value();
    const std::string text = Utf8ToCp936(utf8).value();
    strip = QImage(std::max(498, EquationWidth(text, connector)), 35, QImage::Format_RGB32);
    strip.fill(Qt::white);
    int PenX = 0;
    {
      ImageCanvas canvas(strip, SongFace(), Qt::black, kStripBackground);
      DrawEquation(canvas, text, 7, connector, PenX);
    }
    return PenX;
  }

  static bool RowHasInk(const QImage& image, int y, int width) {
    for (int x = 0; x < width; ++x)
      if (image.pixel(x, y) == qRgb(0, 0, 0)) return true;
    return false;
  }

  QImage strip;
};

}  // namespace tavro
