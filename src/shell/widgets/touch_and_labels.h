/// Small helpers for touches and labels: a tap on a 3D collider, trigger contacts in the log, the
/// version label, and a row of input fields.
#pragma once

#include "engine/input/trigger_box.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace tesslo {

class Collider;

/// Raises `onClick` when a press lands on the collider of its object, within 100 units.
class TouchEventSender : public Component {
 public:
  static constexpr float kReach = 100;

  Event<> onClick;
  Ref<Camera> cameraForRaycast;

  TESSLO_DESCRIBE(TouchEventSender, (Component), onClick, cameraForRaycast)

 private:
  void OnCreate() override;
  void OnUpdate() override;

  Ref<Collider> collider_;
};

/// Writes a line to the log when another box touches its trigger box, and when it leaves.
class ButtonTrigger : public Component, public TriggerListener {
 public:
  void OnTriggerEnter(TriggerBox&) override;
  void OnTriggerExit(TriggerBox*) override;

  TESSLO_DESCRIBE(ButtonTrigger, (Component))
};

/// "Wuzzamo v1.2.3 (45)": the app's version, and the content's build number when it is known.
class VersionTextCheck : public Component {
 public:
  static std::string VersionText();

  TESSLO_DESCRIBE(VersionTextCheck, (Component))

 private:
  void OnCreate() override;
};

/// The fields of a form and its button, for a page that steps through them.
class InputFieldTab : public Component {
 public:
  std::vector<Ref<InputField>> fields;
  Ref<Button> button;
  int current = 0;
  bool canClick = true;

  TESSLO_DESCRIBE(InputFieldTab, (Component), fields, button, current, canClick)
};

}  // namespace tesslo
