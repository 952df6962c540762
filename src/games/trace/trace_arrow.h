/// The pen of the tracing game: the arrow that the child drags along a stroke, from its first
/// marker to its last. It takes the finger, moves, draws the ink, hides the markers it passes and
/// says when the stroke is done; what a touch means is the pen's rule. It also shows how the first
/// stroke goes, and glows when nobody has touched it for a while.
#pragma once

#include "engine/anim/ease.h"
#include "engine/audio/audio_source.h"
#include "engine/input/pointer_listeners.h"
#include "games/trace/trace_load_point_manager.h"
#include "games/trace/trace_pen.h"
#include "games/trace/trace_point_manager.h"

namespace tesslo {

class TraceArrow : public Component, public PressListener, public DragListener {
 public:
  /// The stroke to trace, by its markers.
  void SetGame0(std::vector<Ref<TracePointObject>> list);
  void SetPosition(Vec2 position);
  /// Fades to the first pass's arrow (0), the second's (1) or none (2).
  void SetArrow(int k);
  /// The second pass: the first pass's ink goes, the letter flashes and the pen narrows.
  void ModeChange(int m);
  void SetBrushColor(Color color);
  void SetBackImageColor(Color color);
  /// Glides along the markers to show how the stroke goes, then fades out.
  Task TutorialSet(std::vector<Ref<TracePointObject>> list);
  void SetClip(std::shared_ptr<AudioClip> clip);

  /// Takes touches from now until the stroke is done.
  void Accept() { pen.state = 0; }
  int Mode() const { return pen.mode; }
  void StopHint();

  /// The arrow of each pass.
  std::vector<Ref<Image>> arrow;
  /// The tracing area, in whose units markers and ink lie.
  Ref<Object> rect;
  Ref<TraceLoadPointManager> loadPointManager;
  /// The glow's alpha over its two seconds.
  Curve curve;
  std::shared_ptr<Template> effObject;
  Ref<Image> baseEffect;

  TESSLO_DESCRIBE(TraceArrow, (Component), arrow, rect, loadPointManager, curve, effObject,
                  baseEffect)

  /// Called when the stroke has been traced.
  Action nextStep;
  TracePen pen;

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

  std::optional<Vec2> Local(const PointerEvent& event) const;
  /// Shows what the touch did: the arrow's place, the ink, the passed markers, the end.
  void Apply(const PenOutcome& outcome);
  void SetClick(bool value);
  void PointAhead();
  Task Fade(std::array<float, 2> endAlpha);
  Task Hint();
  Task DestroyLater(Ref<Object> effect);

  std::vector<Ref<TracePointObject>> loadPath_;
  Ref<AudioSource> source_;
  Ref<Object> effectObj_;
  bool isFollowing_ = false;
  int lastFade_ = 2;
  TaskHandle setArrowCoroutine_;
  TaskHandle hint_;
};

}  // namespace tesslo
