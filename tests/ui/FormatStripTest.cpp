// The strip object without windows: the connector state it normalizes into,
// what it tells its listener, and drawing into a paint box.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "display/Equation.h"
#include "ui/FormatStrip.h"
#include "ui/platform/PaintBox.h"

namespace {

class OneWord final : public tavro::WordLookup {
 public:
  std::optional<std::string> LookupWord(std::string_view word) const override {
    if (word == "acid") return "H2SO4";
    return std::nullopt;
  }
};

class FormatStripTest : public testing::Test {
 protected:
  void SetUp() override {
    strip.SetConnectorListener(
        [this](const tavro::ConnectorState& state) { told.push_back(state); });
    told.clear();
  }

  OneWord words;
  tavro::ui::FormatStrip strip{[this] { return &words; }};
  std::vector<tavro::ConnectorState> told;
};

TEST_F(FormatStripTest, AGroupIsNormalizedIntoTheStateAndToldOnce) {
  EXPECT_EQ(strip.Normalize("A=B{0}{ab}{cd}", tavro::NormalizeMode::kDisplay), "A=B");
  const tavro::ConnectorState group{tavro::ConnectorType::kLine, "ab", "cd"};
  EXPECT_EQ(strip.Connector(), group);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], group);

  // The same group again changes nothing and tells nothing.
  strip.Normalize("A=B{0}{ab}{cd}", tavro::NormalizeMode::kDisplay);
  EXPECT_EQ(told.size(), 1u);

  strip.ResetConnector();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1], tavro::ConnectorState{});
  strip.ResetConnector();
  EXPECT_EQ(told.size(), 2u);
}

TEST_F(FormatStripTest, ShortcutWordsComeFromTheWordSource) {
  EXPECT_EQ(strip.Normalize("Zn+\\acid\\", tavro::NormalizeMode::kDisplay), "Zn+H2SO4");

  tavro::ui::FormatStrip alone;
  EXPECT_EQ(alone.Normalize("Zn+\\acid\\", tavro::NormalizeMode::kDisplay), "Zn+");
}

TEST_F(FormatStripTest, AStateFromTheDialogIsKeptButNotToldBack) {
  const tavro::ConnectorState chosen{tavro::ConnectorType::kDoubleLine, "\xB5\xE3\xC8\xBC", ""};
  strip.SetConnector(chosen);
  EXPECT_EQ(strip.Connector(), chosen);
  EXPECT_TRUE(told.empty());
  strip.ResetConnector();
  EXPECT_EQ(told.size(), 1u);
}

TEST_F(FormatStripTest, DrawingUsesTheStateAndLeavesTheWidthInTheBox) {
  tavro::ui::PaintBox box;
  box.resize(498, 35);
  const tavro::ConnectorState chosen{tavro::ConnectorType::kArrow, "abcd", ""};
  strip.SetConnector(chosen);
  strip.Draw(box, "A=B");
  EXPECT_EQ(box.PenX, tavro::EquationWidth("A=B", chosen));
  EXPECT_TRUE(strip.DrawIdle);
  EXPECT_GT(box.PenX, tavro::EquationWidth("A=B", tavro::ConnectorState{}));
}

// With fine typesetting the screen shows the typesetter's smooth layout
// even at a ratio of 1, while the 1x drawing, which the copy reads, stays as
// it was; a long equation is cut on the screen and the drawing says so.
TEST_F(FormatStripTest, FineTypesettingDrawsTheScreenAndKeepsThe1xDrawing) {
  tavro::ui::PaintBox box;
  box.resize(498, 35);
  if (box.devicePixelRatioF() != 1.0) GTEST_SKIP() << "needs a device pixel ratio of 1";
  EXPECT_FALSE(strip.Draw(box, "2KClO3=2KCl+3O2/g"));
  EXPECT_TRUE(box.SharpImage().isNull()) << "the designed drawing alone";
  const QImage designed = box.Image().copy();

  strip.SetFineTypesetting(true);
  EXPECT_FALSE(strip.Draw(box, "2KClO3=2KCl+3O2/g"));
  EXPECT_EQ(box.Image(), designed);
  const QImage& screen = box.SharpImage();
  ASSERT_FALSE(screen.isNull());
  EXPECT_EQ(screen.size(), QSize(498, 35));
  int smooth = 0;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) {
      const int grey = qGray(screen.pixel(x, y));
      smooth += grey > 0 && grey < qGray(box.Color().rgb());
    }
  EXPECT_GT(smooth, 50) << "anti-aliased glyphs";

  std::string wide = "C2H5OH";
  for (int i = 0; i < 20; ++i) wide += "+C2H5OH";
  EXPECT_TRUE(strip.Draw(box, wide + "=CO2"));
  strip.SetFineTypesetting(false);
  EXPECT_FALSE(strip.Draw(box, wide + "=CO2")) << "the designed strip is cut without a word";
}

}  // namespace
