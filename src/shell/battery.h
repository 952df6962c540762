/// The battery on screen: its gauge, and the warnings when it runs low. Both look once a second.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Image;

class BatteryIndicator : public Component {
 public:
  Ref<Image> batteryGage;
  /// One of these shows: up to a tenth, up to half, above.
  Ref<Object> batteryPercentQuater;
  Ref<Object> batteryPercentHalf;
  Ref<Object> batteryPercentFull;
  Ref<Object> batteryCharging;

  TESSLO_DESCRIBE(BatteryIndicator, (Component), batteryGage, batteryPercentQuater,
                  batteryPercentHalf, batteryPercentFull, batteryCharging)

 private:
  void OnEnable() override;
  void OnDisable() override { StopAllTasks(); }
  void Show();
};

/// Warns once each time the level falls to a tenth, and once each time it falls to a twentieth.
class BatteryManager : public Component {
 public:
  TESSLO_DESCRIBE(BatteryManager, (Component))

 private:
  void OnEnable() override;
  void OnDisable() override { StopAllTasks(); }
  void Watch();

  bool isMessageShow5_ = false;
  bool isMessageShow10_ = false;
};

}  // namespace tesslo
