// The format strip drawn from the typesetter's layout: when it is, how it
// fits the strip's height, and an equation wider than the strip.

#include <gtest/gtest.h>

#include <QImage>

#include "display/Typeset.h"
#include "text/Cp936.h"

namespace tavro {
namespace {

const QColor kBack(0xF0, 0xF0, 0xF0);

TEST(TypesetStripTest, WhenTheStripIsTypeset) {
  struct Case {
    qreal ratio;
    bool chosen;
    bool typeset;
  };
  for (const Case& c : {Case{1, false, false}, Case{1.25, false, false}, Case{1, true, true},
                        Case{1.5, false, true}, Case{2, false, true}, Case{3, true, true}})
    EXPECT_EQ(StripShowsTypesetting(c.ratio, c.chosen), c.typeset) << c.ratio << " " << c.chosen;
}

class DrawTypesetStripTest : public testing::TestWithParam<qreal> {
 protected:
  // The strip 498 by 35 logical pixels at the ratio.
  bool Draw(const std::string& utf8, const std::string& above = "", const std::string& below = "") {
    ConnectorState connector;
    connector.type = ConnectorType::kReversible;
    connector.above = Utf8ToCp936(above).value();
    connector.below = Utf8ToCp936(below).value();
    const qreal ratio = GetParam();
    image_ = QImage(qRound(498 * ratio), qRound(35 * ratio), QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    return DrawTypesetStrip(image_, 498, ReadEquation(Utf8ToCp936(utf8).value(), connector),
                            Qt::black, kBack);
  }
  bool ColumnHasInk(int x) const {
    for (int y = 0; y < image_.height(); ++y)
      if (qGray(image_.pixel(x, y)) < 160) return true;
    return false;
  }
  bool RowHasInk(int y) const {
    for (int x = 0; x < image_.width(); ++x)
      if (image_.pixel(x, y) != kBack.rgb()) return true;
    return false;
  }

  QImage image_;
};

// Conditions above and below and a charge over a subscript stay inside the
// strip's height, with the background at its edges.
TEST_P(DrawTypesetStripTest, FullEquationFitsTheHeight) {
  EXPECT_FALSE(Draw("Ba2++SO42-=BaSO4/s", "高温高压", "催化剂"));
  EXPECT_FALSE(RowHasInk(0));
  EXPECT_FALSE(RowHasInk(image_.height() - 1));
  EXPECT_TRUE(RowHasInk(image_.height() / 2));
  EXPECT_EQ(image_.pixel(0, 0), kBack.rgb());
  // Left-aligned: ink begins within the first em.
  int first = 0;
  while (first < image_.width() && !ColumnHasInk(first)) ++first;
  EXPECT_LT(first, image_.height() / 2);
}

// An equation wider than the strip ends in an ellipsis at the right edge:
// dark columns close to it, then nothing, and a gap before the dots.
TEST_P(DrawTypesetStripTest, WiderEquationEndsInAnEllipsis) {
  std::string text = "C2H5OH";
  for (int i = 0; i < 20; ++i) text += "+C2H5OH";
  text += "=CO2+H2O";
  EXPECT_TRUE(Draw(text));
  const int right = image_.width();
  int last = right - 1;
  while (last > 0 && !ColumnHasInk(last)) --last;
  EXPECT_GT(last, right - image_.height() / 3) << "the ellipsis at the edge";
  // The three dots sit on the base line: no ink in the top half of the
  // ellipsis' columns.
  for (int x = last - 2; x <= last; ++x)
    for (int y = 0; y < image_.height() / 2; ++y)
      EXPECT_GT(qGray(image_.pixel(x, y)), 200) << x << "," << y;
  EXPECT_FALSE(Draw("H2O"));
}

INSTANTIATE_TEST_SUITE_P(Ratios, DrawTypesetStripTest, testing::Values(1.0, 1.5, 2.0));

}  // namespace
}  // namespace tavro
