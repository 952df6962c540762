/*
 * Plays reward and result overlays: a root object scales in and out, and reward pictures are
 * copied out of the popup so that they can move on their own. Timed steps run as tasks while
 * OnUpdate adds the hop from a curve, and the two meet in flags such as isMove and isHide. Closing
 * deactivates the popup first and then runs the close action, which is handed out once.
 */
#include "learning/learning_popups.h"

#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "shell/debug.h"

namespace tesslo {
namespace {

/// Where copies that must outlive the popup's own tree go.
Object& CanvasOf(const Object& object) {
  // The search starts at the parent, so a canvas on the object itself is not picked. With no
  // canvas above, the parent takes the copies, so the object must have one.
  Canvas* canvas = object.Parent() ? object.Parent()->FindAbove<Canvas>() : nullptr;
  return canvas ? canvas->Owner() : *object.Parent();
}

/// A copy of the picture under `parent`, in the parent's place.
Object& CopyUnder(const Image& picture, Object& parent) {
  Object& copy = picture.Owner().Clone(&parent);
  copy.SetActive(true);
  copy.SetLocalPosition(Vec3(0));
  copy.SetLocalRotation(Quat());
  copy.SetLocalScale(Vec3(1));
  return copy;
}

}  // namespace

void LearningCommonPopup::Show() {
  Owner().SetActive(true);
  popupRoot->SetLocalScale(Vec3(0));
  Tweens::Scale(*popupRoot, Vec3(1), scaleDuration);
}

void LearningCommonPopup::Hide() {
  // The owner stays active until the root has shrunk, and is switched off before the close action,
  // so an action that shows the popup again is not undone.
  Tweens::Scale(*popupRoot, Vec3(0), scaleDuration).OnComplete(Bind(this, [this] {
    Owner().SetActive(false);
    RunCloseAction();
  }));
}

void LearningCommonPopup::RunCloseAction() {
  // The member is emptied before the call, so a close action that sets a new one keeps it for the
  // next closing.
  if (const Action action = std::exchange(onCloseAction, {})) action();
}

void LearningQuizResultPopup::Show() {
  LearningCommonPopup::Show();
  // Cleared first, so an empty list leaves no picture rather than the one from the last showing.
  titleImage->sprite = nullptr;
  if (!imageList.empty()) titleImage->sprite = Random::Pick(imageList);
}

void LearningQuizResultPopup::OnClickCloseButton() {
  Debug::Log("OnClickCloseButton");
  Hide();
}

void LearningQuizResultPopup::OnClickReplayButton() {
  Debug::Log("OnClickReplayButton");
  Hide();
  // Unlike the close action, this one stays set for later presses. The local copy keeps it alive
  // even if the call replaces onReplay.
  if (const Action action = onReplay) action();
}

void LearningQuizResultPopup::OnClickMainButton() {
  Debug::Log("OnClickMainButton");
  Hide();
  if (const Action action = onMain) action();
}

void LearningStarEffect::StartMove(const Ref<Image>& starImage, const Ref<Object>&,
                                   Action onComplete) {
  // The copy sits at the effect's origin, so the hop can move it locally while the pulse scales
  // the effect around it.
  starTransform = CopyUnder(*starImage, Owner());
  starImage->Owner().SetActive(false);
  Owner().SetActive(true);
  StartTask(MoveAction(std::move(onComplete)));
}

Task LearningStarEffect::MoveAction(Action onComplete) {
  // With the default times the callback comes about 0.4 seconds after the start: 0.1 of waiting,
  // 0.1 growing to 1.5 times the size and 0.2 shrinking back. The hop's clock starts with the
  // pulse, not with the wait.
  co_await Seconds(moveStartDelayTime);
  currentTime = 0;
  isMove = true;
  const Vec3 scale = Owner().LocalScale();
  co_await Tweens::Scale(Owner(), scale * scaleSize, startScaleDelayTime);
  co_await Tweens::Scale(Owner(), scale, endScaleDelayTime);
  if (onComplete) onComplete();
  Owner().Destroy();
}

void LearningStarEffect::OnUpdate() {
  if (!isMove || !starTransform) return;
  starTransform->SetLocalPosition(Vec3(0, 1, 0) * moveCurve.Evaluate(currentTime));
  currentTime += Clock::Delta();
}

void LearningStarPopup::Show(int count) {
  LearningCommonPopup::Show();
  isHide = false;
  for (const Ref<Image>& star : starImages) star->Owner().SetActive(false);
  StartTask(StarAnimation(count));
}

Task LearningStarPopup::StarAnimation(int count) {
  co_await Seconds(startDelay);
  std::vector<Ref<Image>> lit;
  // The signed comparison makes a negative count light nothing instead of wrapping to a huge
  // number.
  for (size_t i = 0; std::cmp_less(i, count) && i < starImages.size(); ++i) {
    starImages[i]->Owner().SetActive(true);
    lit.push_back(starImages[i]);
    co_await Seconds(starDelay);
  }
  // No effect will raise the flag in this case, so it is raised here, after startDelay, and the
  // next OnUpdate closes the popup.
  if (lit.empty()) isHide = true;
  // The last lit leaves first; the first star's effect closes the popup.
  for (size_t walked = 0; walked < lit.size(); ++walked) {
    // With three stars lit the effects go to stars 2, 1 and 0, and only the last of them gets the
    // closing callback.
    CreateEffect(lit[lit.size() - 1 - walked], walked + 1 == lit.size());
    co_await Seconds(starDelay);
  }
}

void LearningStarPopup::CreateEffect(const Ref<Image>& starImage, bool complete) {
  Object& effect = learningStarEffect->Owner().Clone(&CanvasOf(Owner()));
  effect.SetWorldPosition(starImage->Owner().WorldPosition());
  Action onComplete;
  // The callback only raises a flag. The popup closes from its own OnUpdate, outside the effect's
  // task, which still has to destroy the effect.
  if (complete) onComplete = Bind(this, [this] { isHide = true; });
  effect.Require<LearningStarEffect>().StartMove(starImage, targetTransform, onComplete);
}

void LearningStarPopup::OnUpdate() {
  if (!isHide) return;
  isHide = false;
  Owner().SetActive(false);
  RunCloseAction();
}

void LearningStampPopup::Show(std::shared_ptr<Sprite> sprite, const Ref<Image>& target) {
  LearningCommonPopup::Show();
  stampImage->sprite = std::move(sprite);
  targetImage = target;
  isHide = false;
  currentTime = 0;
  isMove = false;
}

// Moves the stamp into a holder under the canvas and hides the popup by scaling its root to zero.
// The owner must stay active meanwhile, because FlyToTarget runs on it.
void LearningStampPopup::Hide() {
  if (isHide) return;
  isHide = true;
  Object& made = Object::Create("StampHolder", &CanvasOf(Owner()));
  made.SetWorldPosition(stampImage->Owner().WorldPosition());
  holder = made;
  stampTransform = CopyUnder(*stampImage, made);
  popupRoot->SetLocalScale(Vec3(0));
  StartTask(FlyToTarget());
}

Task LearningStampPopup::FlyToTarget() {
  co_await Tweens::RotateBy(*holder, Vec3(0, angleValue, 0), rotateDelayTime);
  // Drops what the spin leaves over when angleValue is not a whole number of turns; the default
  // 720 makes two.
  holder->SetLocalRotation(Quat());
  const Vec3 scale = holder->LocalScale();
  const Vec3 targetScale =
      targetImage->Owner().Parent() ? targetImage->Owner().Parent()->LocalScale() : Vec3(1);
  // Neither the scaling nor the turn is awaited, only the move below. The default 0.1 and 0.2
  // seconds just fill the move's 0.3; a longer scaling would be cut off when the holder is
  // destroyed.
  TweenSequence(*holder)
      .Then(Tweens::Scale(*holder, scale * scaleSize, startScaleDelayTime))
      .Then(Tweens::Scale(*holder, targetScale, endScaleDelayTime));
  Tweens::RotateLocal(*stampTransform, ToEuler(targetImage->Owner().WorldRotation()),
                      moveDelayTime);
  isMove = true;
  co_await Tweens::Move(*holder, targetImage->Owner().WorldPosition(), moveDelayTime)
      .WithEase(moveEase);
  isMove = false;
  holder->Destroy();
  targetImage->sprite = stampImage->sprite;
  // Deactivating ends this task, so the close action is taken out first.
  const Action onClose = std::exchange(onCloseAction, {});
  Owner().SetActive(false);
  if (onClose) onClose();
}

void LearningStampPopup::OnUpdate() {
  if (!stampTransform) return;
  if (!isMove) {
    stampTransform->SetLocalPosition(Vec3(0));
    return;
  }
  // The hop is local to the holder, so it adds to the flight that the move tween gives the holder.
  // The curve is read before time advances and therefore starts at its value for zero.
  stampTransform->SetLocalPosition(Vec3(0, 1, 0) * moveCurve.Evaluate(currentTime));
  currentTime += Clock::Delta();
}

}  // namespace tesslo
