/*
 * Carries a sticker press from lift to drop and moves the camera between keywords. A press swaps
 * the sticker for a draggable copy and sets the game manager's state to Play; the release either
 * leaves the copy to the manager or flies it back, after which the state is Idle again. That
 * shared state keeps a second sticker from being lifted meanwhile and silences the keyword. The
 * camera loads its spots at start and reports each finished zoom or move to the manager through a
 * flag.
 */
#include "games/stickerquiz/sticker_quiz_objects.h"

#include <fmt/format.h>

#include "content/bundles/resources.h"
#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "games/stickerquiz/sticker_quiz_game_manager.h"
#include "games/stickerquiz/sticker_quiz_rule.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "shell/global_state_data.h"
#include "shell/sound_manager.h"

namespace tesslo {
namespace {

using State = StickerQuizGameManager::StickerState;

constexpr float kFlyBack = 0.5f;
constexpr float kPulseSeconds = 0.15f;
constexpr float kPulseUp = 1.1f;
/// Where a pulse leaves the sticker, a little smaller than it was at first.
constexpr float kPulseDown = 0.9f;
constexpr int kPulses = 2;

StickerQuizGameManager* Manager() { return StickerQuizGameManager::Instance.Get(); }

}  // namespace

// A sticker.

void StickerQuiz2DObject::OnStart() {
  Object* canvas = Scenes::FindObject("Canvas");
  graphicRaycaster = canvas ? canvas->Get<CanvasRaycaster>() : nullptr;
  if (!graphicRaycaster) Log::Error("GraphicRaycaster is null.");
  stickerImage = Owner().Get<Image>();
}

void StickerQuiz2DObject::SetSticker(const std::string& sticker, std::shared_ptr<Sprite> picture) {
  pictureName = StickerQuiz::StickerPicture(sticker);
  // The image is looked up here instead of taken from stickerImage, which is empty until OnStart
  // has run, so a sticker can be set before that.
  if (Image* image = Owner().Get<Image>()) image->sprite = std::move(picture);
}

std::string StickerQuiz2DObject::GetStickerName() const {
  return StickerQuiz::StickerOfPicture(pictureName);
}

// A second finger has another pointerId, so its drags and releases leave the lifted copy alone.
bool StickerQuiz2DObject::IsHeldBy(const PointerEvent& event) const {
  return isHeld && event.pointerId == heldPointer && stickerObj;
}

void StickerQuiz2DObject::OnPointerDown(const PointerEvent& event) {
  StickerQuizGameManager* manager = Manager();
  // State Play covers the whole box: while one sticker is dragged or still flying back, a press on
  // another does nothing.
  if (!manager || manager->IsTutorial() || manager->State() == State::Play || IsLifted()) return;
  if (!stickerImage || !Owner().Parent()) return;
  manager->SetState(State::Play);
  SoundManager::PlayOneShot(manager->SelectSound());

  // The copy goes outside the sticker box, so that nothing in the box covers it.
  Object& copy = Owner().Clone(Owner().Parent()->Parent());
  copy.name = Owner().name + "Copy";
  copy.SetWorldPosition(Owner().WorldPosition());
  copy.SetLocalScale(stickerScale);
  // The clone brings its own StickerQuiz2DObject along; switched off, it does not act as a second
  // sticker. With raycastTarget off as well, the copy takes no touches while it lies under the
  // finger.
  if (auto* own = copy.Get<StickerQuiz2DObject>()) own->SetEnabled(false);
  if (auto* image = copy.Get<Image>()) {
    image->raycastTarget = false;
    image->color = Color::White();
  }
  stickerObj = &copy;
  // Hidden by alpha, not deactivated: this object still has to receive the drag and the release
  // that move the copy. The clone is made before this, and its own color is set to white.
  stickerImage->color = Color::White().WithAlpha(0);

  // Remembered as the place to which FlyBack returns the copy.
  stickerPos = Owner().WorldPosition();
  isHeld = true;
  heldPointer = event.pointerId;
  if (LineDataCollection* line = manager->LineData()) line->StartDataCollection();
}

void StickerQuiz2DObject::OnDrag(const PointerEvent& event) {
  if (!IsHeldBy(event)) return;
  stickerObj->SetWorldPosition(Vec3(event.position, 0));
}

void StickerQuiz2DObject::OnPointerUp(const PointerEvent& event) {
  if (!IsHeldBy(event)) return;
  // Cleared before anything else, so that a repeated release fails IsHeldBy and the drop counts
  // once. IsLifted stays true as long as stickerObj is set.
  isHeld = false;
  StickerQuizGameManager* manager = Manager();
  if (!manager) return;
  const bool isOnQuestionMark = StickerDropRaycast(event.position);
  const std::string name = GetStickerName();
  // The answer is checked only for a drop on the question mark. A drop elsewhere is recorded as
  // not correct too, but FlyBack then plays neither the wrong sound nor the question.
  if (isOnQuestionMark && manager->CheckQuizCorrect(*this)) {
    // The copy stays on the question mark; the game's question goes on from here.
    manager->SetStickerDrop(true);
    manager->SetRemoveSticker(stickerObj.Get());
    manager->StickerQuizDataCollection(name, true);
    return;
  }
  manager->StickerQuizDataCollection(name, false);
  StartTask(FlyBack(isOnQuestionMark));
}

Task StickerQuiz2DObject::FlyBack(bool isOnQuestionMark) {
  if (isOnQuestionMark) SoundManager::PlayOneShot(Manager()->WrongSound());
  if (stickerObj) co_await Tweens::Move(*stickerObj, stickerPos, kFlyBack);
  // Idle is set in the callback, after the copy is gone and the sticker shows again, so the next
  // press finds nothing lifted. The manager is fetched anew because the flight takes half a
  // second.
  StickerRestore([isOnQuestionMark] {
    StickerQuizGameManager* manager = Manager();
    if (!manager) return;
    if (isOnQuestionMark) SoundManager::PlayOneShot(manager->GetCurrentQuizSound());
    manager->SetState(State::Idle);
  });
}

bool StickerQuiz2DObject::StickerDropRaycast(Vec2 screenPoint) const {
  const StickerQuizGameManager* manager = Manager();
  if (!graphicRaycaster || !manager || !manager->QuestionMark()) return false;
  // Goes through the whole list of hits, so the question mark counts even when something else is
  // hit before it.
  for (const Hit& hit : graphicRaycaster->HitsAt(screenPoint)) {
    if (hit.object.Get() == manager->QuestionMark()) return true;
  }
  return false;
}

void StickerQuiz2DObject::StickerRestore(const Action& onComplete) {
  Log::Info("Sticker Delete");
  if (stickerObj) stickerObj->Destroy();
  // Emptied before onComplete runs; with isHeld already false, IsLifted is then false and the
  // sticker can be lifted again.
  stickerObj = nullptr;
  if (stickerImage) stickerImage->color = Color::White();
  if (onComplete) onComplete();
}

Task StickerQuiz2DObject::AffordanceScale() {
  // Each pulse is 0.15 s up to 1.1 and 0.15 s down to 0.9, so the two take 0.6 s.
  for (int pulse = 0; pulse < kPulses; ++pulse) {
    co_await Tweens::Scale(Owner(), Vec3(kPulseUp), kPulseSeconds);
    co_await Tweens::Scale(Owner(), Vec3(kPulseDown), kPulseSeconds);
  }
}

// The keyword's name.

void StickerQuizKeyword::OnPointerDown(const PointerEvent&) {
  StickerQuizGameManager* manager = Manager();
  if (!manager || manager->State() != State::Idle) return;
  CommonDataCollectionManager::AudioPlayed(manager->GetCurrentQuizString());
  SoundManager::PlayOneShot(manager->GetCurrentQuizSound());
}

// The camera.

void StickerQuizCamera::OnCreate() {
  // LoadCameraPosition builds its path from this number when OnStart calls it, so it has to be set
  // by then. Exercise 7 gives "StickerQuiz_7/CameraPosition".
  exerciseID = GlobalStateData::exerciseInfo.exerciseID;
  camPosList.clear();
}

void StickerQuizCamera::LoadCameraPosition() {
  const std::string path = fmt::format("StickerQuiz_{}/CameraPosition", exerciseID);
  const auto spots = Resources::Load<Template>(path);
  if (!spots) {
    Log::Error("{} is not found.", path);
    return;
  }
  Object& placed = spots->Instantiate();
  // The order of the children is the quiz index: child 0 is the spot of quiz 0. Local positions
  // are taken because MoveCamera moves the camera in local space.
  for (int i = 0; i < placed.ChildCount(); ++i)
    camPosList.push_back(placed.Child(i).LocalPosition());
}

void StickerQuizCamera::ZoomCamera(float orthoSize) {
  Camera* camera = Owner().Get<Camera>();
  // Without a camera there is nothing to animate, yet the zoom is still reported as done, as it is
  // after a real one.
  if (!camera) {
    if (StickerQuizGameManager* manager = Manager()) manager->SetCameraZoom(true);
    return;
  }
  Tweens::Value(*camera, camera->orthographicSize, orthoSize, kMoveSeconds).OnComplete([] {
    if (StickerQuizGameManager* manager = Manager()) manager->SetCameraZoom(true);
  });
}

void StickerQuizCamera::MoveCamera(int quizIndex) {
  const auto reached = [] {
    if (StickerQuizGameManager* manager = Manager()) manager->SetCameraMove(true);
  };
  // The cast keeps -1 on its way to the overview: compared as unsigned, it would be larger than
  // any list size and count as a missing spot. With an empty list, each index from 0 up ends here
  // and is reported as reached at once.
  if (quizIndex >= static_cast<int>(camPosList.size())) {
    // Without a spot of its own the keyword is asked where the camera already is.
    Log::Error("StickerQuiz_{}/CameraPosition has no spot {}", exerciseID, quizIndex);
    return reached();
  }
  const Vec3 target = quizIndex < 0 ? kOverview : camPosList[quizIndex];
  Tweens::MoveLocal(Owner(), target, kMoveSeconds).OnComplete(reached);
}

}  // namespace tesslo
