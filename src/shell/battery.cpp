/*
 * Polls the device's battery from two components, one drawing the gauge and one raising warnings.
 * Each runs an endless task from OnEnable, which OnDisable must stop. The warning rules sit in a
 * separate class that is fed plain levels.
 */
#include "shell/battery.h"

#include "engine/device/device.h"
#include "engine/ui/image.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

constexpr float kCritical = 0.05f;
constexpr float kLow = 0.1f;
constexpr float kHalf = 0.5f;

Task EverySecond(Action action) {
  // Acts at once, then after each second.
  for (;;) {
    action();
    co_await Seconds(1);
  }
}

}  // namespace

BatteryIcon BatteryIconFor(float level) {
  if (level <= kLow) return BatteryIcon::Quarter;
  return level <= kHalf ? BatteryIcon::Half : BatteryIcon::Full;
}

std::optional<std::string_view> BatteryWarnings::Read(float level) {
  if (level < 0) return std::nullopt;
  std::optional<std::string_view> warning;
  // With 0.09, 0.04, 0.08, 0.04 in turn, the first brings the tenth's warning and the second the
  // twentieth's. The third is silent but rearms the twentieth's, so the fourth warns again.
  if (level <= kCritical) {
    if (!std::exchange(isMessageShow5_, true)) warning = "POPUP_REMAINING_BATTERY5";
  } else if (level <= kLow) {
    if (!std::exchange(isMessageShow10_, true)) warning = "POPUP_REMAINING_BATTERY10";
  }
  if (level > kLow) isMessageShow10_ = false;
  if (level > kCritical) isMessageShow5_ = false;
  return warning;
}

void BatteryIndicator::OnEnable() {
  StartTask(EverySecond([this] { Show(); }));
}

void BatteryIndicator::Show() {
  const auto [level, status] = Device::Current().Battery();
  // An unknown level of -1 is drawn as an empty gauge.
  batteryGage->fillAmount = Clamp01(level);
  const BatteryIcon icon = BatteryIconFor(level);
  batteryPercentQuater->SetActive(icon == BatteryIcon::Quarter);
  batteryPercentHalf->SetActive(icon == BatteryIcon::Half);
  batteryPercentFull->SetActive(icon == BatteryIcon::Full);
  // Any other status leaves the charging mark as it was.
  if (status == BatteryStatus::Charging) batteryCharging->SetActive(true);
  if (status == BatteryStatus::Discharging) batteryCharging->SetActive(false);
}

void BatteryManager::OnEnable() {
  StartTask(EverySecond([this] { Watch(); }));
}

void BatteryManager::Watch() {
  if (const auto warning = warnings_.Read(Device::Current().Battery().level)) {
    MessageBoxPopup::ShowMessageBox(ToLocalizedText(*warning));
  }
}

}  // namespace tesslo
