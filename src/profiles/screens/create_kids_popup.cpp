/*
 * Takes a new kid from a blank form to a stored profile. Saving reloads the profiles first and
 * checks the form in the reload's success callback, then asks for confirmation, creates the
 * profile and closes. Closing reloads once more, and the popup hides when that succeeds. In the
 * Korean embedded edition the app then goes back to its intro scene.
 */
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "profiles/profile_manager.h"
#include "profiles/screens/char_select_popup.h"
#include "profiles/screens/gender_select.h"
#include "profiles/screens/kid_popups.h"
#include "profiles/screens/scrolling_calendar.h"
#include "shell/app_manager.h"
#include "shell/debug.h"
#include "shell/define_util.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

/// Before the form is checked, the reload has a moment to land.
constexpr float kReloadPause = 0.2f;

bool IsDurnwick() { return CommonGlobalStateData::accountType == AccountType::Durnwick; }

}  // namespace

void CreateKidsPopup::Open() {
  // The form is blanked before it is shown, so nothing of the previous kid appears.
  Initialized();
  Owner().SetActive(true);
}

void CreateKidsPopup::Initialized() {
  if (genderSelect) genderSelect->Apply(ProfileInfo::Gender::NONE);
  if (textLimit) textLimit->Owner().SetActive(false);
  if (nameInputField) nameInputField->SetTextSilently("");
  SetYear("");
  // Avatar 0 is chosen in advance. It matches the -1 that Close leaves in avatarIndex, since the
  // carousel at position -1 has avatar 0 in the middle.
  imageFilename = ProfileInfo::AvatarName(0);
  ShowPicture(characterImg.Get(), imageFilename);
  CloseParts();
}

void CreateKidsPopup::OnAvatarChosen(int position) {
  // The raw carousel position is kept, and ShowAvatarAt wraps it: position 7 gives avatar 2.
  avatarIndex = position;
  ShowAvatarAt(position);
}

void CreateKidsPopup::OnClickSave() { StartTask(Save()); }

Task CreateKidsPopup::Save() {
  co_await EmbedStartUp();
  if (!Profiles()) co_return;
  // The check hangs on the reload so that the duplicate test sees the profiles just fetched. The
  // pause below belongs to this task and does not hold the callback back.
  Profiles()->OnUpdateProfile(Bind(this, [this] { CheckAndAsk(); }),
                              Bind(this, [this] { OnReloadFailed(); }));
  co_await Seconds(kReloadPause);
  co_await NextFrame();
}

void CreateKidsPopup::OnReloadFailed() {
  Ask("PROFILE_UPDATE_ITEM_FAILED", [] {
    // The partner edition starts the page afresh.
    if (IsDurnwick() && AppManager::instance) AppManager::instance->ReloadCurrentScene();
  });
}

void CreateKidsPopup::CheckAndAsk() {
  // The rules yield the first breach alone, so the parent is told of one problem at a time.
  const std::string_view breach = CreateFormBreach(
      Form(), [](const std::string& name) { return Profiles()->IsNamePreventDuplication(name); });
  if (!breach.empty()) return Tell(breach);
  Ask("POPUP_SUCCESSED_CREATE_PROFILE", [this] { Create(); });
}

void CreateKidsPopup::Create() {
  if (!Profiles()) return;
  // The fields are read again after the confirmation. The name is trimmed here as it was for the
  // check, so the stored name is the one that was tested for duplicates.
  const auto info = std::make_shared<ProfileInfo>(
      "", imageFilename, genderSelect ? genderSelect->Current() : ProfileInfo::Gender::NONE,
      TrimmedName(nameInputField ? nameInputField->text : ""), yearText ? yearText->text : "",
      DefineUtil::GetCurrUnixTimeMilliseconds(), 0);
  // A refusal of the service shows its own reason in place of this box.
  Profiles()->OnCreateProfile(info,
                              Bind(this,
                                   [this] {
                                     OnScrollRefresh();
                                     Close();
                                   }),
                              Bind(this, [] { Tell("PROFILE_PUT_ITEM_FAILED"); }));
}

void CreateKidsPopup::Close() {
  Debug::Log("################### OnUpdateProfile createKids ####################");
  // Back to the position at which avatar 0 stands in the middle.
  avatarIndex = -1;
  if (birthYearPopup) birthYearPopup->Close();
  if (!Profiles()) return;
  // Hiding is left to OnClosed, so the form stays up while the profiles reload.
  Profiles()->OnUpdateProfile(Bind(this, [this] { OnClosed(); }), [] {
    if (IsKorea() && AppManager::instance) AppManager::instance->ReStartApplication();
  });
}

void CreateKidsPopup::OnClosed() {
  Owner().SetActive(false);
  OnScrollRefresh();
  if (!IsKorea() || !AppManager::instance) return;
  // The launcher's server may have changed more than this one kid: the app starts over.
  AppManager::instance->NextSceneChange(SceneLevel::IntroScene, [] {
    // The instance is tested again because this runs as a callback of the scene change, not within
    // OnClosed.
    if (AppManager::instance) AppManager::instance->ClearScene();
  });
}

}  // namespace tesslo
