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

}  // namespace
