/*
 * Shows one message box at a time, whose text and callbacks wait in `request` until the scene has
 * loaded. ShowMessageBox clears the old box, stores the new request and opens the scene; OnStart
 * then fills the box and sets `instance`, through which the static Click methods press a button.
 * Both buttons end in CloseAndCall. Tell and Ask take the same path with a Completion behind the
 * callbacks.
 */
#include "shell/message_box_popup.h"

#include "engine/core/strings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/debug.h"
#include "shell/localized_text_manager.h"
#include "shell/popup_scene.h"

namespace tesslo {
namespace {

/// Above and below the panel, together.
constexpr float kScreenMargins = 60;

struct Request {
  std::string message;
  bool isMultiButton = false;
  Action onClickYes;
  Action onClickNo;
};

PopupScene scene("MessagePopupScene");
Request request;
Ref<MessageBoxPopup> instance;

// Built at first use, so keys can be added even while the globals of other files are still being
// set up.
std::vector<std::string>& AddedTroubleKeys() {
  static std::vector<std::string> keys;
  return keys;
}

// Takes the callback by value, because Hide clears `request`, where it is kept. It is called after
// Hide, so a box that it shows is not closed again.
void CloseAndCall(Action answer) {
  MessageBoxPopup::Hide();
  CallIfSet(std::move(answer));
}

}  // namespace

void MessageBoxPopup::ShowMessageBox(std::string message, Action onClickYes) {
  ShowMessageBox(std::move(message), false, std::move(onClickYes), {});
}

void MessageBoxPopup::ShowMessageBox(std::string message, Action onClickYes, Action onClickNo) {
  ShowMessageBox(std::move(message), true, std::move(onClickYes), std::move(onClickNo));
}

void MessageBoxPopup::ShowMessageBox(std::string message, bool isMultiButton, Action onClickYes,
                                     Action onClickNo) {
  // Must come before the request is stored, since Hide clears it.
  Hide();
  request = {std::move(message), isMultiButton, std::move(onClickYes), std::move(onClickNo)};
  scene.Open();
}

Completion<> MessageBoxPopup::Tell(std::string message) {
  const Completion<> closed;
  ShowMessageBox(std::move(message), closed);
  return closed;
}

Completion<bool> MessageBoxPopup::Ask(std::string message) {
  const Completion<bool> answer;
  ShowMessageBox(std::move(message), [answer] { answer(true); }, [answer] { answer(false); });
  return answer;
}

bool MessageBoxPopup::IsShowing() { return instance != nullptr; }
bool MessageBoxPopup::IsRequested() { return scene.IsOpen(); }
bool MessageBoxPopup::IsNoButtonExist() { return request.isMultiButton; }

void MessageBoxPopup::ClickYesButton() {
  if (instance) instance->OnClickYesButton();
}

void MessageBoxPopup::ClickNoButton() {
  if (instance && IsNoButtonExist()) instance->OnClickNoButton();
}

void MessageBoxPopup::Hide() {
  instance = nullptr;
  request = {};
  scene.Close();
}

void MessageBoxPopup::AddTroubleKeys(const std::vector<std::string>& keys) {
  std::vector<std::string>& added = AddedTroubleKeys();
  for (const std::string& key : keys) {
    if (std::ranges::find(added, key) == added.end()) added.push_back(key);
  }
}

// A message has to equal the whole text of a key; one with values filled in or words added does
// not match.
bool MessageBoxPopup::TellsOfTrouble(const std::string& message) const {
  // Boxes come with their texts already localized, so a text is known by what its key reads.
  const auto reads = [&](const std::string& key) {
    return Trim(LocalizedTextManager::GetTextQuietly(key)) == message;
  };
  return std::ranges::any_of(troubleKeys, reads) || std::ranges::any_of(AddedTroubleKeys(), reads);
}

void MessageBoxPopup::OnStart() {
  buttonGroups.at(0)->SetActive(!request.isMultiButton);
  buttonGroups.at(1)->SetActive(request.isMultiButton);
  if (portrait && troublePortrait && TellsOfTrouble(request.message)) {
    portrait->sprite = troublePortrait;
  }
  messageText->text = request.message;
  messageText->alignment = Alignment::MiddleLeft;
  // Needs the text in place, since the height is measured from it.
  GrowPanel();
  instance = this;
}

void MessageBoxPopup::GrowPanel() {
  // With a textLength of 30, 95 bytes make 3 steps, which at font size 40 ask for 120. If the text
  // lacks 50 in height, 120 is still the larger; with room for 400 the panel grows by 120, with
  // room for 80 only by 80.
  const int steps = static_cast<int>(request.message.size()) / std::max(textLength, 1);
  const float byLength = static_cast<float>(steps) * messageText->fontSize;
  // Bytes know nothing of line breaks. What the screen cannot hold is left to the text, to shrink.
  const float needed = messageText->PreferredHeight() - messageText->Owner().Size().y;
  const float room = messageText->OwnCanvas()->Owner().Size().y - kScreenMargins - panel->Size().y;
  // Adds to the present size, so this is to run once for each loaded box.
  panel->SetSize(panel->Size() + Vec2(0, std::min(std::max(byLength, needed), room)));
}

void MessageBoxPopup::OnClickYesButton() {
  Debug::Log("OnClickYesButton");
  CloseAndCall(request.onClickYes);
}

void MessageBoxPopup::OnClickNoButton() {
  Debug::Log("OnClickNoButton");
  CloseAndCall(request.onClickNo);
}

}  // namespace tesslo
