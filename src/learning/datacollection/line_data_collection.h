/// Samples the pointer's path during a drag, for a game's record of that answer.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

/// A point in canvas units from the middle of the screen, as it goes on the wire.
struct PosData {
  std::string x;
  std::string y;

  bool operator==(const PosData&) const = default;
  TESSLO_DESCRIBE(PosData, (), x, y)
};

class LineDataCollection : public Component {
 public:
  /// Begins a new line, with a sample at once.
  void StartDataCollection();
  /// Stops sampling. The line stays until the next start.
  std::vector<PosData> GetLineData();

  /// As in "-1,234.50", in every locale.
  static std::string GetDecimalPoint(float value);
  /// From screen pixels to canvas units from the middle.
  Vec2 ChangePos(Vec2 pos) const;

  /// The canvas that is drawn on. Without one the design size stands in.
  Ref<Object> canvasRect;

  TESSLO_DESCRIBE(LineDataCollection, (Component), canvasRect)

 private:
  Task Sample();

  std::vector<Vec2> posList_;
  TaskHandle samplingTask_;
};

}  // namespace tesslo
