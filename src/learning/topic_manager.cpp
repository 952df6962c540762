/*
 * Turns a released tap on a topic object into the move to its lessons. Each late update settles
 * the popup lock first and then looks for a tap, which a ray from the main camera matches to a
 * TopicTouchItem. Choosing an item locks the screen and starts the animations, but does not change
 * the scene. That waits until GotoLessonScene is called on the manager, which passes it on to the
 * remembered item.
 */
#include "learning/topic_manager.h"

#include "engine/scene/layers.h"

#include "content/masterdata/tables/course_tables.h"
#include "engine/anim/animator.h"
#include "engine/device/device.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"
#include "profiles/screens/profile_setting_manager.h"
#include "shell/app_manager.h"
#include "shell/debug.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo {
namespace {

/// Characters of different rigs answer to different triggers; each takes those it knows.
void SetTriggerIfKnown(Animator& animator, const std::string& trigger) {
  if (animator.controller && animator.controller->parameters.contains(trigger)) {
    animator.SetTrigger(trigger);
  }
}

}  // namespace

void TopicTouchItem::OnCreate() {
  const MasterInfoTessloTopic* topic = MasterTableTessloTopic::GetInfo(subjectID);
  if (!topic) {
    // Without a row the sound path stays empty, so PlaySound is silent, and the label keeps the
    // text it had.
    Debug::LogError("not found MasterInfoTessloTopic : {}", subjectID);
    return;
  }
  soundPath = topic->TesslotopicSfxPath;
  if (nameLabel) nameLabel->text = topic->TesslotopicName;
}

void TopicTouchItem::GotoLessonScene() {
  // The ids and the page are set before the scene change is asked for, so they are in place
  // whenever the next scene starts.
  GlobalStateData::subjectID = subjectID;
  GlobalStateData::subjectGroupID = subjectGroupID;
  GlobalStateData::currentLessonPageIndex = 0;
  if (AppManager::instance) AppManager::instance->NextSceneChange(SceneLevel::LessonsScene);
}

void TopicTouchItem::PlaySound() {
  if (!soundPath.empty()) PlayOneShotSound(soundPath, 0);
}

Animator* TopicManager::ObjectAnimator() const { return animator.Get(); }

Object* TopicManager::QuitButton() const { return quitButton.Get(); }

void TopicManager::OnCreate() { ProfileSettingManager::Show(true); }

void TopicManager::OnStart() {
  if (bgmPath.empty()) return;
  GlobalStateData::bgmClip = SoundPath(bgmPath).Load();
  GlobalStateData::PlayBGM();
}

void TopicManager::OnLateUpdate() {
  if (CommonGlobalStateData::IsPopupScene()) {
    isLock = true;
    isPopup = true;
    return;
  }
  if (isPopup) {
    isPopup = false;
    isLock = true;
    if (AppManager::instance) {
      AppManager::instance->StartDelayAction(kUnlockDelay, Bind(this, [this] { isLock = false; }));
    }
  }
  // This still runs in the frame that finds the popup closed, but the lock set just above makes it
  // return, so the release that closed the popup cannot also pick a topic behind it.
  SelectSubject();
}

void TopicManager::SelectSubject() {
  if (isLock || !Input::WasReleased() || Input::WasCanceled()) return;
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const auto hit =
      Collider::FirstHit(camera->ScreenRay(Input::PointerPosition()), Layers::GetMask({"Touch"}));
  if (!hit) return;
  Debug::Log("HitTagName : {}", hit->object->tag);
  // Two separate tests: the ray sees only the layer "Touch", and the object it hits must also
  // carry the tag "touch", in lower case.
  if (hit->object->tag != kTouchTag) return;
  TopicTouchItem* item = hit->object->Get<TopicTouchItem>();
  if (!item) {
    Debug::LogError("not found TopicTouchItem");
    return;
  }
  Choose(*item);
}

void TopicManager::Choose(TopicTouchItem& item) {
  selectTouchItem = &item;
  item.PlaySound();
  if (animator) {
    // The id goes in before the trigger, so it is already there when the animator acts on "Touch".
    animator->SetInteger("Type", item.subjectID);
    animator->SetTrigger("Touch");
  }
  if (Animator* character = characterLoader ? characterLoader->CharacterAnimator() : nullptr) {
    SetTriggerIfKnown(*character, "Touch");
  }
  isLock = true;
  ProfileSettingManager::Hide();
}

void TopicManager::GotoLessonScene() {
  if (selectTouchItem) selectTouchItem->GotoLessonScene();
}

void TopicManager::OnClickQuitButton() {
  Debug::Log("OnClickQuitButton");
  if (Device::Current().GetPlatform() == Platform::Ios || !quitButton) return;
  // Hidden while the question is open, so a second press cannot ask again; declining brings it
  // back, if the object still exists by then.
  quitButton->SetActive(false);
  MessageBoxPopup::ShowMessageBox(
      ToLocalizedText("POPUP_ASK_EXIT"), [] { Runtime::RequestQuit(); }, Bind(this, [this] {
        if (quitButton) quitButton->SetActive(true);
      }));
}

}  // namespace tesslo
