/// The three-two-one before play: big digits that swell and settle, each said in the records,
/// over the start signal.
#pragma once

#include "engine/anim/ease.h"
#include "engine/ui/text.h"

namespace tesslo::TessloExercise {

class CountIndicator : public Component {
 public:
  /// Ends once the countdown and the signal are both over.
  Task StartCount(std::string audioPath);

  Ref<Text> startCount;
  int startSignalCount = 3;
  /// Two steps: swell, then settle.
  std::vector<float> startCountScaleValues{1.4f, 1};
  std::vector<float> startCountScaleDelayTimes{0.25f, 0.35f};
  std::vector<Ease> startCountScaleEases{Ease::OutBack, Ease::InOutSine};
  float startCountDelayTime = 1;

  TESSLO_DESCRIBE(CountIndicator, (Component), startCount, startSignalCount, startCountScaleValues,
                  startCountScaleDelayTimes, startCountScaleEases, startCountDelayTime)

 private:
  void OnCreate() override;
  void Swell(Object& digit) const;
};

}  // namespace tesslo::TessloExercise
