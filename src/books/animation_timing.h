/// The clock rules of page animations: where in its run an animation stands, when a repeating
/// one counts a repeat, and which animation a random player picks next.
#pragma once

#include <functional>
#include <optional>

namespace tesslo {

enum class TweenStyle { Once = 0, Loop = 1, PingPong = 2, PingPongRepeat = 3 };

/// 0 to 1 through a run of `length` seconds: held at 1 after a single run, starting again for a
/// loop, up and down again for the ping-pongs. 0 for an animation of no length.
float NormalizedTime(TweenStyle style, float timer, float length);

/// The repeat count that a repeating style reaches at `timer`, when it differs from the one
/// counted so far. An animation of no length repeats once a frame.
std::optional<int> RepeatAt(TweenStyle style, float timer, float length, int iteration);

/// Whether a single run, or a single ping-pong, is over.
bool RunIsOver(TweenStyle style, float timer, float length);

/// A random player's next pick among `count` animations after `last` (-1 for none yet), never the
/// same twice in a row. `random(0, n)` gives a whole number from 0 to n - 1. -1 for none.
int NextRandomIndex(int count, int last, const std::function<int(int, int)>& random);

/// A spinner's speed after a tap, in degrees a second: faster by the tap's share, in the
/// direction it turns already (forwards from rest), at most `maxPerSecond`.
float SpinAfterClick(float current, float perClick, float maxPerSecond);

/// A spinner that a tap sets turning: it slows down and, once slow, settles back to its angle.
struct SpinSettings {
  float rotationPerClick = 90;
  float maxRotationPerSecond = 360;
  /// Degrees a second lost each second.
  float falloffSpeed = 90;
  /// At or below this speed it settles, at this speed.
  float returnThreshold = 45;
  float returnTargetRotation = 0;
};

struct Spin {
  /// Degrees a second, signed.
  float currentRotation = 0;
  bool isPlaying = false;

  void Click(const SpinSettings& settings);
  /// One frame; `angle` is the object's about the spinning axis. Answers the degrees to turn by
  /// while spinning fast, or the angle to set while settling.
  struct Frame {
    float turnBy = 0;
    std::optional<float> angle;
  };
  Frame Step(const SpinSettings& settings, float angle, float seconds);
};

}  // namespace tesslo
