/*
 * Asks for a name in a popup scene whose old name and callbacks wait at file level, as the
 * component is created only after Show. OnCreate reads the old name, each change in the field is
 * judged by RenameResultKey, and OK or cancel closes the scene before its callback runs. The Task
 * form wraps the callback form and waits for either answer.
 */
#include "profiles/screens/rename_profile_popup.h"

#include "engine/core/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "profiles/profile_manager.h"
#include "shell/loading_popup.h"
#include "shell/popup_scene.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

PopupScene scene(RenameProfilePopup::sceneName);
std::function<void(std::string)> onClickOk;
Action onClickClose;
std::string prevName;

std::vector<std::string> DeviceNames() {
  std::vector<std::string> names;
  if (IProfileManager* profiles = ProfileManager::Instance()) {
    for (const ProfilePtr& profile : profiles->GetList()) names.push_back(profile->name());
  }
  return names;
}

}  // namespace

std::string_view RenameResultKey(std::string_view name, const std::vector<std::string>& taken) {
  if (name.empty()) return "NAME_EMPTY";
  if (HasSpecialChars(name)) return "CHECK_SPECIAL_CHAR_PROFILE";
  // The match is exact: with "Mia" taken, "Mia" is a duplicate but "mia" passes.
  if (std::ranges::find(taken, name) != taken.end()) return "CHECK_DUPLICATED_PROFILE";
  return "CHECK_AVAILABLE_PROFILE";
}

void RenameProfilePopup::Show(std::string name, std::function<void(std::string)> ok, Action close) {
  prevName = std::move(name);
  onClickOk = std::move(ok);
  onClickClose = std::move(close);
  scene.Open();
}

Task RenameProfilePopup::Show(DataSync::SyncProfile profile,
                              std::function<void(std::string)> onComplete) {
  LoadingPopup::Hide();
  co_await NextFrame();
  // No value means still waiting, and an empty text means cancelled. The callbacks stay at file
  // level after the task ends, so they share the value instead of pointing into the coroutine.
  auto answer = std::make_shared<std::optional<std::string>>();
  Show(
      profile.name, [answer](std::string name) { *answer = std::move(name); },
      [answer] { *answer = std::string(); });
  co_await Until([answer] { return answer->has_value(); });
  LoadingPopup::Show({});
  co_await NextFrame();
  CallIfSet(onComplete, answer->value_or(std::string()));
  co_await NextFrame();
}

void RenameProfilePopup::Hide() { scene.Close(); }

void RenameProfilePopup::OnCreate() {
  okButton->SetInteractable(false);
  inputField->characterLimit = inputCharLimit;
  inputField->onValueChanged.Add(this, &RenameProfilePopup::OnInputFieldValueChanged);
  resultText->SetText("");
  prevNameText->SetText(prevName);
  inputLengthText->SetText(fmt::format("0/{}", inputCharLimit));
}

void RenameProfilePopup::OnInputFieldValueChanged(const std::string& value) {
  // Counted in UTF-16 units, not bytes, so "ß" counts as 1 although it takes two bytes in UTF-8.
  inputLengthText->SetText(fmt::format("{}/{}", Utf16Length(value), inputCharLimit));
  const std::string_view key = RenameResultKey(value, DeviceNames());
  resultText->SetText(ToLocalizedText(key));
  okButton->SetInteractable(key == "CHECK_AVAILABLE_PROFILE");
}

void RenameProfilePopup::OnClickOkButton() {
  // Read before Hide, which closes the scene that the field belongs to.
  const std::string name = inputField->text;
  Hide();
  CallIfSet(onClickOk, name);
}

void RenameProfilePopup::OnClickCancelButton() {
  Hide();
  CallIfSet(onClickClose);
}

}  // namespace tesslo
