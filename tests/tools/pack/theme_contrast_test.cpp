// The theme's text colours against what they are read on: what a parent must read reaches a
// contrast of 4.5:1, large text 3:1, by relative luminance.
#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "engine/core/math.h"
#include "tools/pack/scenes/source_node.h"

namespace tesslo {
namespace {

using Pair = std::pair<std::string, std::string>;

constexpr double kTextContrast = 4.5;
constexpr double kLargeTextContrast = 3;

double Linear(float channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(Color color) {
  return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

double Contrast(Color one, Color other) {
  const double first = Luminance(one);
  const double second = Luminance(other);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

TEST(ThemeContrast, MeasuresByRelativeLuminance) {
  const auto contrast = [](const char* one, const char* other) {
    return Contrast(*Color::Parse(one), *Color::Parse(other));
  };
  EXPECT_NEAR(contrast("#ffffff", "#000000"), 21, 1e-9);
  EXPECT_NEAR(contrast("#000000", "#ffffff"), 21, 1e-9);
  EXPECT_NEAR(contrast("#777777", "#ffffff"), 4.48, 0.01);
  EXPECT_NEAR(contrast("#3fadff", "#ffffff"), 2.43, 0.01);
  EXPECT_DOUBLE_EQ(contrast("#4fcf6a", "#4fcf6a"), 1);
}

/// Every pair that the theme lists under `readable`, with the figure it must reach.
TEST(ThemeContrast, EveryTextColourReadsOnWhatItIsShownOn) {
  const SourceNode theme = SourceNode::Load(TESSLO_SOURCE_DIR "/assets/theme.yaml");
  const SourceNode& colors = theme.Require("color");
  const auto colorOf = [&](const SourceNode& name) {
    const std::optional<Color> color = Color::Parse(colors.Require(name.Text()).Text());
    if (!color) name.Fail("not a colour");
    return *color;
  };

  std::set<Pair> checked;
  for (const SourceNode& entry : theme.Require("readable").List()) {
    const SourceNode* large = entry.Find("large");
    const double needed = large && large->Boolean() ? kLargeTextContrast : kTextContrast;
    const Color text = colorOf(entry.Require("text"));
    for (const SourceNode& background : entry.Require("on").List()) {
      EXPECT_GE(Contrast(text, colorOf(background)), needed)
          << entry.Require("text").Text() << " on " << background.Text() << " (" << entry.file
          << ':' << entry.line << ')';
      checked.emplace(entry.Require("text").Text(), background.Text());
    }
  }
  // What parents' pages read most: the text, a field's hint, the main button and one that
  // takes no tap yet. A list that lost them would pass by itself.
  const std::vector<Pair> mostRead = {
      {"ink", "paper"}, {"hint", "white"}, {"white", "primary"}, {"disabledInk", "disabledFace"}};
  EXPECT_THAT(checked, testing::IsSupersetOf(mostRead));
}

}  // namespace
}  // namespace tesslo
