/// The battery on screen: its gauge, and the warnings when it runs low. Both look once a second.
#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/component.h"

namespace tesslo {

class Image;

/// The case's colour for a level from 0 to 1: up to a tenth, up to half, above. A level that the
/// device cannot tell (-1) is the lowest.
enum class BatteryIcon { Quarter, Half, Full };
BatteryIcon BatteryIconFor(float level);

/// The low-battery warnings of one watcher: each once per fall to its threshold, and again only
/// after the level rose above it. Only the lower one shows at or below a twentieth.
class BatteryWarnings {
 public:
  /// The text key of the warning that this reading brings; -1 (no battery) brings none.
  std::optional<std::string_view> Read(float level);

 private:
  bool isMessageShow5_ = false;
  bool isMessageShow10_ = false;
};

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

  /// Kept across the watcher's scenes, so that coming back to one does not warn again.
  static inline BatteryWarnings warnings_;
};

}  // namespace tesslo
