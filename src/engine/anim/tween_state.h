/// The inside of a tween, shared by the files that make tweens.
#pragma once

#include "engine/anim/tween.h"

namespace tesslo {

struct TweenState {
  enum class Outcome { Running, Completed, Killed };
  struct Step {
    float start;
    std::shared_ptr<TweenState> tween;
  };

  static std::shared_ptr<TweenState> Start(const Referable& target, float seconds);
  /// Every tween that the runtime steps, oldest first.
  static const std::vector<std::shared_ptr<TweenState>>& All();

  bool IsRunning() const { return outcome == Outcome::Running && target; }
  /// With delay and loops.
  float Length() const;
  /// Shows the tween as it is `time` seconds after it was started, and completes it at its end.
  void Seek(float time);
  void Complete();
  void Kill();

  RefBase target;
  float seconds = 0;
  float delay = 0;
  int loops = 1;
  LoopStyle loopStyle = LoopStyle::Restart;
  Ease ease = Ease::OutQuad;
  std::function<void(float)> apply;
  Action onComplete;
  /// Marks a punch by the property that it swings.
  const void* punched = nullptr;
  /// The parts of a sequence.
  std::vector<Step> steps;

  Outcome outcome = Outcome::Running;
  double elapsed = 0;
  int loop = 0;
  bool isPaused = false;
  bool isInSequence = false;

 private:
  void Show(float progress);
  void Rewind();
};

}  // namespace tesslo
