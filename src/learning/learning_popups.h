/// The small overlays of the learning screens, which scale in and out around a root object: the
/// lesson result, and the star and stamp rewards that scene layouts may show.
#pragma once

#include "engine/anim/ease.h"
#include "engine/scene/component.h"

namespace tesslo {

class Image;
class Sprite;

/// Scales its root in on Show and out on Hide; the close action runs once after a Hide.
class LearningCommonPopup : public Component {
 public:
  virtual void Show();
  virtual void Hide();
  void OnCloseAction(Action action) { onCloseAction = std::move(action); }

  Ref<Object> popupRoot;
  float scaleDuration = 0.3f;

  TESSLO_DESCRIBE(LearningCommonPopup, (Component), popupRoot, scaleDuration, Show, Hide)

 protected:
  /// Runs the close action, if one is set, and forgets it.
  void RunCloseAction();

  Action onCloseAction;
};

/// Shown once a lesson is cleared: a random title picture, and buttons to close, play the lesson
/// again or go back. The actions run at the press, while the popup scales out.
class LearningQuizResultPopup : public LearningCommonPopup {
 public:
  void Show() override;
  void OnReplay(Action action) { onReplay = std::move(action); }
  void OnMain(Action action) { onMain = std::move(action); }

  void OnClickCloseButton();
  void OnClickReplayButton();
  void OnClickMainButton();

  Ref<Image> titleImage;
  std::vector<std::shared_ptr<Sprite>> imageList;

  TESSLO_DESCRIBE(LearningQuizResultPopup, (LearningCommonPopup), titleImage, imageList,
                  OnClickCloseButton, OnClickReplayButton, OnClickMainButton)

 private:
  Action onReplay;
  Action onMain;
};

/// A star that leaves its place in the star popup with a hop and a pulse.
class LearningStarEffect : public Component {
 public:
  /// Takes the star's picture over, hides the star, and calls back once its pulse is over, just
  /// before it destroys itself.
  void StartMove(const Ref<Image>& starImage, const Ref<Object>& targetTransform,
                 Action onComplete);

  float moveStartDelayTime = 0.1f;
  float moveDurationTime = 0.3f;
  /// Height over time; a flat zero when it has no keys.
  Curve moveCurve{{}};
  Ease moveEase = Ease::Linear;
  float scaleSize = 1.5f;
  float startScaleDelayTime = 0.1f;
  float endScaleDelayTime = 0.2f;

  TESSLO_DESCRIBE(LearningStarEffect, (Component), moveStartDelayTime, moveDurationTime, moveCurve,
                  moveEase, scaleSize, startScaleDelayTime, endScaleDelayTime)

 private:
  void OnUpdate() override;
  Task MoveAction(Action onComplete);

  Ref<Object> starTransform;
  bool isMove = false;
  float currentTime = 0;
};

/// Lights a number of stars one by one, then sends each off with an effect, the last lit first;
/// it closes itself once the first star's effect is over.
class LearningStarPopup : public LearningCommonPopup {
 public:
  using LearningCommonPopup::Show;
  /// A count above the number of stars lights them all; with none lit it closes at once.
  void Show(int count);
  /// It closes itself.
  void Hide() override {}

  std::vector<Ref<Image>> starImages;
  float startDelay = 0.5f;
  float starDelay = 0.3f;
  /// Copied for each star; it lies inactive in the layout.
  Ref<LearningStarEffect> learningStarEffect;
  Ref<Object> targetTransform;

  TESSLO_DESCRIBE(LearningStarPopup, (LearningCommonPopup), starImages, startDelay, starDelay,
                  learningStarEffect, targetTransform)

 private:
  void OnUpdate() override;
  Task StarAnimation(int count);
  void CreateEffect(const Ref<Image>& starImage, bool complete);

  bool isHide = false;
};

/// Spins a stamp and flies it onto a target picture, which then shows the stamp.
class LearningStampPopup : public LearningCommonPopup {
 public:
  using LearningCommonPopup::Show;
  void Show(std::shared_ptr<Sprite> sprite, const Ref<Image>& target);
  /// Acts once until the next Show.
  void Hide() override;

  Ref<Image> stampImage;
  float angleValue = 720;
  float rotateDelayTime = 0.5f;
  float moveDelayTime = 0.3f;
  Curve moveCurve{{}};
  Ease moveEase = Ease::Linear;
  float scaleSize = 1.5f;
  float startScaleDelayTime = 0.1f;
  float endScaleDelayTime = 0.2f;
  Ref<Image> targetImage;

  TESSLO_DESCRIBE(LearningStampPopup, (LearningCommonPopup), stampImage, angleValue,
                  rotateDelayTime, moveDelayTime, moveCurve, moveEase, scaleSize,
                  startScaleDelayTime, endScaleDelayTime, targetImage)

 private:
  void OnUpdate() override;
  Task FlyToTarget();

  bool isHide = false;
  Ref<Object> holder;
  Ref<Object> stampTransform;
  float currentTime = 0;
  bool isMove = false;
};

}  // namespace tesslo
