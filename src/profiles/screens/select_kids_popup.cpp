/*
 * Shows one kid's stored profile with its progress in the current app, and starts an edit or a
 * delete from there. Open sets the id by which the later steps look the profile up, so it comes
 * first. Texts and picture are filled at once from the stored profile, while the progress waits
 * for the callback given to OnProfileView. The back button and a successful delete both end in
 * Close.
 */
#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "profiles/profile_manager.h"
#include "profiles/screens/gender_select.h"
#include "profiles/screens/kid_popups.h"
#include "shell/app_manager.h"
#include "shell/common_device_state.h"
#include "shell/debug.h"
#include "shell/global_state_data.h"

namespace tesslo {

void SelectKidsPopup::Open(const std::string& profileID) {
  profile_ID = profileID;
  RefreshProgress();
  UpdateData();
  Owner().SetActive(true);
}

void SelectKidsPopup::RefreshProgress() {
  const std::string& app = CommonGlobalStateData::appIdentificationMid;
  // An empty progressAppIdentification never matches, even when the app's own id is empty too.
  const bool isShown = !progressAppIdentification.empty() && app == progressAppIdentification;
  if (progress) progress->SetActive(isShown);
  if (Profiles() && Profiles()->OnProfileView) {
    Profiles()->OnProfileView(profile_ID, Bind(this, [this] { UpdateProgress(); }));
  }
}

void SelectKidsPopup::UpdateProgress() {
  if (!Profiles()) return;
  // One fraction drives both widgets. With the default rounding, 0.125 makes 12.5 and reads 12%,
  // while 0.375 makes 37.5 and reads 38%.
  const float share = Profiles()->AppProgress(CommonGlobalStateData::appIdentificationMid);
  if (progressFill) progressFill->fillAmount = share;
  // Halves go to the even number.
  if (progressText) progressText->text = fmt::format("{}%", std::lrint(share * 100));
}

void SelectKidsPopup::UpdateData() {
  const ProfilePtr kid = StoredKid(profile_ID);
  if (!kid) return;
  if (nameText) nameText->text = kid->name();
  if (genderText) genderText->text = GenderSelect::FindTitle(kid->gender());
  if (birthYearText) birthYearText->text = kid->birthYear();
  if (bornLabel) {
    bornLabel->SetTextKey(GenderSelect::BornInKey(kid->gender()));
    bornLabel->SetText();
  }
  imageFilename = kid->profileImage();
  ShowPicture(characterImg.Get(), imageFilename);
  const ProfilePtr current = Profiles()->CurrentProfile();
  // Without a current profile the mark is switched off as well.
  if (check) check->SetActive(current && current->profile_ID() == profile_ID);
}

void SelectKidsPopup::OnClickEvent(ClickEvent event) {
  switch (event) {
    case ClickEvent::BACK: return Close();
    case ClickEvent::EDIT:
      if (LacksLauncherNetwork()) return Tell("EMBED_KR_NO_NETWORK");
      if (!StoredKid(profile_ID)) return Tell("PROFILE_NOT_FOUND");
      // UpdateData goes along as the callback so that this popup can redraw itself from the store
      // after an edit.
      if (editKidsPopup) editKidsPopup->Open(profile_ID, Bind(this, [this] { UpdateData(); }));
      return;
    case ClickEvent::DELETE:
      if (LacksLauncherNetwork()) return Tell("EMBED_KR_NO_NETWORK");
      if (!Profiles() || !Profiles()->IsDeleted()) return Tell("CANT_DELETE_PROFILE");
      return Ask("DO_YOU_WANT_PROFILE_DELETE", [this] {
        // In Korea the first question only leads to a second one, and Delete runs from that;
        // elsewhere it follows the first directly.
        if (!IsKorea()) return Delete();
        Ask("EMBED_KR_DELETE_PROFILE", [this] { Delete(); });
      });
    default: return;
  }
}

void SelectKidsPopup::Delete() {
  ProfilePtr kid = StoredKid(profile_ID);
  if (!kid) return Tell("PROFILE_NOT_FOUND");
  StartTask(Deleting(std::move(kid)));
}

Task SelectKidsPopup::Deleting(std::shared_ptr<ProfileInfo> record) {
  co_await EmbedStartUp();
  // The wait above may have let the store change, so the id is looked up again before anything is
  // sent. The record itself stays alive through the coroutine's own shared pointer.
  if (!StoredKid(profile_ID)) {
    Tell("PROFILE_NOT_FOUND");
    co_return;
  }
  // A refusal of the service shows its own reason in place of this box.
  Profiles()->OnDeleteProfile(record, Bind(this, [this] { Close(); }),
                              Bind(this, [] { Tell("PROFILE_DELETE_ITEM_FAILED"); }));
  co_await NextFrame();
}

void SelectKidsPopup::Close() {
  Debug::Log("################### OnUpdateProfile selectKids ####################");
  // With no manager there is no callback to wait for, so the popup is hidden right here.
  if (!Profiles()) return Owner().SetActive(false);
  Profiles()->OnUpdateProfile(Bind(this,
                                   [this] {
                                     OnScrollRefresh();
                                     Owner().SetActive(false);
                                   }),
                              Bind(this, [] {
                                // This branch does not hide the popup; it hands over to the app
                                // manager instead.
                                if (AppManager::instance) AppManager::instance->BeforeSceneChange();
                              }));
}

}  // namespace tesslo
