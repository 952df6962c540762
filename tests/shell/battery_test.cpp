/*
 * Checks the icon picked from a single battery level, and the low-battery warnings, which depend
 * on the readings that came before.
 */
#include "shell/battery.h"

#include <gmock/gmock.h>

namespace tesslo {
namespace {

TEST(Battery, TheCaseTurnsRedAtATenthAndOrangeUpToHalf) {
  // Both limits belong to the lower icon: 0.1 is still Quarter and 0.5 still Half. A level of -1
  // also gives Quarter.
  const std::vector<std::pair<float, BatteryIcon>> cases{
      {-1, BatteryIcon::Quarter}, {0.1f, BatteryIcon::Quarter},   {0.100001f, BatteryIcon::Half},
      {0.5f, BatteryIcon::Half},  {0.500001f, BatteryIcon::Full}, {1, BatteryIcon::Full}};
  for (const auto& [level, icon] : cases) {
    EXPECT_EQ(BatteryIconFor(level), icon) << level;
  }
}

TEST(Battery, EachWarningShowsOncePerFallBelowItsLevel) {
  BatteryWarnings warnings;
  // One object reads the whole list, so the order counts. The climb from 0.04 to 0.07 arms the
  // five-percent warning again.
  const std::vector<std::pair<float, std::optional<std::string_view>>> readings{
      {0.2f, std::nullopt},
      {0.08f, "POPUP_REMAINING_BATTERY10"},
      {0.08f, std::nullopt},
      {0.04f, "POPUP_REMAINING_BATTERY5"},
      {0.04f, std::nullopt},
      // Up to 7 % is still below a tenth: the ten-percent box was seen already.
      {0.07f, std::nullopt},
      {0.04f, "POPUP_REMAINING_BATTERY5"},
      {-1, std::nullopt},
      {0.3f, std::nullopt},
      {0.09f, "POPUP_REMAINING_BATTERY10"},
  };
  for (const auto& [level, warning] : readings) {
    EXPECT_EQ(warnings.Read(level), warning) << level;
  }
}

TEST(Battery, AFirstReadingAtAFewPercentShowsOnlyTheLowerWarning) {
  BatteryWarnings warnings;
  EXPECT_EQ(warnings.Read(0.03f), "POPUP_REMAINING_BATTERY5");
  // Silence here shows that the ten-percent warning was passed over, not merely put off.
  EXPECT_EQ(warnings.Read(0.03f), std::nullopt);
}

}  // namespace
}  // namespace tesslo
