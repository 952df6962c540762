/// The consent that the intro asks for on a first start: the parent ticks the terms of service,
/// the privacy policy and the data collection page by page and presses start. The choice goes to
/// the service and is stored, and the data-collection answer switches the learning log.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class Button;
class Toggle;

class PrivacyPolicyPopup : public Component {
 public:
  /// The template that the intro places over everything.
  static constexpr const char* kPrefab = "Prefabs/PrivacyPolicy_Canvas";

  void ToggleTermsOfService(bool isOn);
  void TogglePrivacyPolicy(bool isOn);
  void ToggleDataCollection(bool isOn);
  void OnClickPrivacyStart();

  /// The pages, one shown at a time, and the toggle of each.
  std::vector<Ref<Object>> popup_obj;
  std::vector<Ref<Toggle>> toggleArray;
  Ref<Button> startButton;
  /// Runs once the consent has been saved.
  Action onComplete;

  bool termsOfService = false;
  bool privacyPolicy = false;
  bool dataCollection = false;

  TESSLO_DESCRIBE(PrivacyPolicyPopup, (Component), popup_obj, toggleArray, startButton,
                  ToggleTermsOfService, TogglePrivacyPolicy, ToggleDataCollection,
                  OnClickPrivacyStart)

 private:
  static constexpr float kPageDelay = 0.5f;

  void OnCreate() override;
  void ShowPage(int page);
  Task NextPage();
  Task SendAcceptTermsSave();

  int popupState_ = 0;
};

}  // namespace tesslo
