/*
 * Looks up the components beside it once on creation, casts a ray at one collider when a press
 * begins, logs trigger contacts and fills a label with the version.
 */
#include "shell/widgets/touch_and_labels.h"

#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "shell/config_player_prefs.h"
#include "shell/debug.h"
#include "shell/global_state_data.h"

namespace tesslo {

void TouchEventSender::OnCreate() { collider_ = Owner().Get<Collider>(); }

void TouchEventSender::OnUpdate() {
  if (!Input::WasPressed() || !collider_) return;
  // The camera is chosen anew at each press, so `cameraForRaycast` may stay unset or change while
  // running.
  const Camera* camera = cameraForRaycast ? cameraForRaycast.Get() : Camera::Main();
  if (!camera) return;
  const std::optional<Vec2> point = ScreenToCamera(*camera, Input::PointerPosition());
  // The ray is tested against this one collider, so another object nearer to the camera does not
  // stop the click here.
  if (point && collider_->HitBy(camera->ScreenRay(*point), kReach)) onClick.Invoke();
}

void ButtonTrigger::OnTriggerEnter(TriggerBox&) {
  Debug::Log("############## ButtonTrigger OnTriggerEnter2D ##############");
}

void ButtonTrigger::OnTriggerExit(TriggerBox*) {
  Debug::Log("############## ButtonTrigger OnTriggerExit2D ##############");
}

std::string VersionTextCheck::VersionText() {
  const std::string build = ConfigPlayerPrefs::getString(CONFIGIDX::JENKINS_BUILD_NUMBER);
  const std::string& version = CommonGlobalStateData::version;
  // Version "1.2" alone gives "1.2" and a trailing space; with build "45" the label ends in "1.2
  // (45)".
  return build.empty() ? fmt::format("Wuzzamo {} ", version)
                       : fmt::format("Wuzzamo {} ({})", version, build);
}

void VersionTextCheck::OnCreate() {
  if (auto* text = Owner().Get<Text>()) text->text = VersionText();
}

}  // namespace tesslo
