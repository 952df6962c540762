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
  for (;;) {
    action();
    co_await Seconds(1);
  }
}

void WarnOnce(bool& hasWarned, std::string_view textKey) {
  if (!std::exchange(hasWarned, true)) MessageBoxPopup::ShowMessageBox(ToLocalizedText(textKey));
}

}  // namespace

void BatteryIndicator::OnEnable() {
  StartTask(EverySecond([this] { Show(); }));
}

void BatteryIndicator::Show() {
  const auto [level, status] = Device::Current().Battery();
  batteryGage->fillAmount = Clamp01(level);
  batteryPercentQuater->SetActive(level <= kLow);
  batteryPercentHalf->SetActive(level > kLow && level <= kHalf);
  batteryPercentFull->SetActive(level > kHalf);
  if (status == BatteryStatus::Charging) batteryCharging->SetActive(true);
  if (status == BatteryStatus::Discharging) batteryCharging->SetActive(false);
}

void BatteryManager::OnEnable() {
  StartTask(EverySecond([this] { Watch(); }));
}

void BatteryManager::Watch() {
  const float level = Device::Current().Battery().level;
  if (level < 0) return;
  if (level <= kCritical) {
    WarnOnce(isMessageShow5_, "POPUP_REMAINING_BATTERY5");
  } else if (level <= kLow) {
    WarnOnce(isMessageShow10_, "POPUP_REMAINING_BATTERY10");
  }
  if (level > kLow) isMessageShow10_ = false;
  if (level > kCritical) isMessageShow5_ = false;
}

}  // namespace tesslo
