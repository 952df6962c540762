/*
 * Drives the two lists of kids, their rows and the settings menu's line that names the current
 * kid. A page fills its list on creation from what the profile manager already holds, asks for a
 * reload when it is enabled and has kids, and fills the list again once the reload succeeds. A row
 * turns its index into a kid in ScrollCellIndex and keeps that kid for later taps, which open the
 * kid's card or make the kid current. The manager can be absent, so the code tests for it before
 * each use.
 */
#include "profiles/screens/kids_information.h"

#include "engine/render/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "profiles/profile_manager.h"
#include "profiles/screens/char_select_popup.h"
#include "profiles/screens/gender_select.h"
#include "profiles/screens/kid_popups.h"
#include "profiles/screens/scrolling_calendar.h"
#include "service/accounts/account_manager.h"
#include "service/service_call.h"
#include "shell/app_manager.h"
#include "shell/debug.h"
#include "shell/define_util.h"
#include "shell/widgets/loop_scroll_views.h"

namespace tesslo {
namespace {

IProfileManager* Profiles() { return ProfileManager::Instance(); }

// Serves the back button and also ReloadKidList, as the action for a failed reload.
void GoBack() {
  if (AppManager::instance) AppManager::instance->BeforeSceneChange();
}

/// The two checks before a new kid; false after telling why not.
bool MayCreate() {
  // The network is asked about first, so where both refusals apply the user hears only of the
  // network.
  if (LacksLauncherNetwork()) {
    ShowTextBox("EMBED_KR_NO_NETWORK");
    return false;
  }
  if (!Profiles() || !Profiles()->IsCreated()) {
    ShowTextBox("POPUP_NOT_CREATE_PROFILE");
    return false;
  }
  return true;
}

// Both pages compare with the same scene name, so a list shown while another scene is active does
// not ask by itself. A missing manager gives false; it does not count as zero kids.
bool IsOnPageWithoutKids() {
  return Scenes::Active().Name() == KidsInformation::kSceneName && Profiles() &&
         Profiles()->ProfileCount() == 0;
}

template <class Popup>
void Hide(const Ref<Popup>& popup) {
  if (popup) popup->Owner().SetActive(false);
}

/// Reloads the kids and fills the list anew; `onFailed` runs when the reload fails.
void ReloadKidList(Component& owner, const Ref<VeskVerticalScrollView>& list, Action onFailed) {
  Debug::Log("################### OnUpdateProfile KidsInfo####################");
  if (!Profiles()) return;
  // The refill waits for the answer because it reads the count at that moment; filling right here
  // would show the kids from before the reload. The list is captured by value, so the callback
  // does not depend on the reference parameter.
  Profiles()->OnUpdateProfile(Bind(&owner, [list] { RefillKidList(list.Get()); }),
                              std::move(onFailed));
}

/// A list that shows kids asks for them again whenever it shows.
void RefreshWhileThereAreKids(Component& owner, const Ref<VeskVerticalScrollView>& list) {
  if (!Profiles() || Profiles()->ProfileCount() == 0) return;
  // The failure action is empty: unlike in ReloadKidList, a failed reload here leaves the page
  // open with the list it has.
  Profiles()->OnUpdateProfile(Bind(&owner, [list] { RefillKidList(list.Get()); }), {});
}

}  // namespace

// The new count goes in before the cells are refilled, or rows would be built for the old number
// of kids. Without a manager the count is 0, which empties the list.
void RefillKidList(VeskVerticalScrollView* list) {
  if (!list) return;
  list->SetScrollViewCount(Profiles() ? Profiles()->ProfileCount() : 0);
  list->VerticalApplyScrollBar();
  list->RefillCells(0);
}

// The page.

void KidsInformation::OnCreate() {
  RefillKidList(profileScrollView.Get());
  if (createProfileBtn)
    createProfileBtn->onClick.Add(this, &KidsInformation::OnClickCreateProfileBtn);
  if (backBtn) backBtn->onClick.Add(this, &KidsInformation::OnClickBackBtn);
}

void KidsInformation::OnEnable() { RefreshWhileThereAreKids(*this, profileScrollView); }

// The popups are parts of the page, so they are hidden at the start whatever state the scene holds
// for them.
void KidsInformation::OnStart() {
  Hide(createKidsInfo);
  Hide(selectKidsInfo);
  Hide(editKidsPopup);
  Hide(birthYearPopup);
}

void KidsInformation::OnUpdate() {
  // With no kids, the first frame passes all three tests and the next one stops at the flag. A
  // form already opened by a tap stops it as well.
  if (isOpenCreate || hasAskedByItself_ || !IsOnPageWithoutKids()) return;
  // A refusal would come back every frame; once is enough.
  hasAskedByItself_ = true;
  OnClickCreateProfileBtn();
}

void KidsInformation::OnClickEvent(CLICK_EVENT event) {
  if (event == CLICK_EVENT::BACK) return OnClickBackBtn();
  if (event == CLICK_EVENT::CREATE_PROFILE) return OnClickCreateProfileBtn();
}

void KidsInformation::OnClickCreateProfileBtn() {
  // MayCreate has already shown the reason for a refusal. isOpenCreate then stays false, and
  // hasAskedByItself_ alone keeps OnUpdate quiet.
  if (!MayCreate() || !createKidsInfo) return;
  createKidsInfo->Open();
  isOpenCreate = true;
}

void KidsInformation::OnClickBackBtn() { GoBack(); }

void KidsInformation::OnScrollRefresh() { ReloadKidList(*this, profileScrollView, GoBack); }

// The second list.

void ProfileSettingsESL::OnCreate() {
  if (backBtn) {
    // The button shows only when the previous scene was Settings; without an app manager it is
    // hidden.
    const bool cameFromMenu =
        AppManager::instance && AppManager::instance->GetPrevScene() == SceneLevel::Settings;
    backBtn->Owner().SetActive(cameFromMenu);
    backBtn->onClick.Add(this, &ProfileSettingsESL::OnClickBackBtn);
  }
  if (nextBtn) nextBtn->onClick.Add(this, &ProfileSettingsESL::OnClickNextBtn);
  if (createBtn) createBtn->onClick.Add(this, &ProfileSettingsESL::OnClickCreateProfileBtn);
  RefillKidList(profileScrollView.Get());
}

void ProfileSettingsESL::OnEnable() { RefreshWhileThereAreKids(*this, profileScrollView); }

void ProfileSettingsESL::OnStart() {
  Hide(selectKidsInfo);
  Hide(editKidsPopup);
  Hide(birthYearPopup);
}

void ProfileSettingsESL::OnUpdate() {
  if (hasAskedByItself_ || !IsOnPageWithoutKids()) return;
  hasAskedByItself_ = true;
  OnClickCreateProfileBtn();
}

void ProfileSettingsESL::OnClickEvent(CLICK_EVENT event) {
  if (event == CLICK_EVENT::CREATE_PROFILE) OnClickCreateProfileBtn();
}

void ProfileSettingsESL::OnClickCreateProfileBtn() { MayCreate(); }

void ProfileSettingsESL::OnScrollRefresh() { ReloadKidList(*this, profileScrollView, GoBack); }

// A row.

void ProfileSlot::OnCreate() { profilePictures_ = LoadAvatarPictures(); }

void ProfileSlot::OnStart() {
  // The climb ends at the object that has no parent, and only the log line uses it.
  const Object* root = &Owner();
  while (root->Parent()) root = root->Parent();
  Debug::Log("################# root : {}##############", root->name);
}

void ProfileSlot::ScrollCellIndex(int idx) {
  offsetIdx = idx;
  info = Profiles() ? Profiles()->GetProfileIdx(idx) : nullptr;
  // An index without a kid leaves `info` null, and OnClickEvent then ignores taps on the row.
  if (!info) return;
  if (nameText) nameText->text = info->name();
  if (detailText) {
    // The title "Girl" and the year "2016" give "Girl · 2016"; an empty title gives "2016" alone,
    // without a stray separator.
    const std::string gender = GenderSelect::FindTitle(info->gender());
    detailText->text =
        gender.empty() ? info->birthYear() : fmt::format("{} · {}", gender, info->birthYear());
  }
  if (avatar) {
    const auto picture = DefineUtil::GetSprite(profilePictures_, info->profileImage());
    if (picture) avatar->sprite = picture;
  }
  Mark();
}

// Compares ids, not pointers, because a reload may bring a new object for the same kid. The toggle
// is set silently, since a mark set by code is not a tap.
void ProfileSlot::Mark() {
  const ProfilePtr current = Profiles() ? Profiles()->CurrentProfile() : nullptr;
  const bool isCurrent = info && current && current->profile_ID() == info->profile_ID();
  if (selected) selected->SetActive(isCurrent);
  if (toggle) toggle->SetOnSilently(isCurrent);
}

void ProfileSlot::OnClickEvent(ClickEvent event) {
  if (!info) return;
  if (event == ClickEvent::EDIT) {
    if (selectKidsInfoPopup) selectKidsInfoPopup->Open(info->profile_ID());
    return;
  }
  if (event != ClickEvent::SELECT || !Profiles()) return;
  // Nothing waits for the outcome, as both actions are empty; Mark shows whatever kid the manager
  // holds as current right after the call.
  Profiles()->SetCurrentProfile(info, {}, {});
  Mark();
  // The mark moves: every row that shows asks again.
  if (parentScroll) parentScroll->OnRefreshCell();
}

void ProfileSlot::OnScrollRefresh() { RefillKidList(parentScroll.Get()); }

// The settings menu's row.

void UserProfilesInSettings::RenewalUserProfiles() {
  if (AccountManager::IsNullOrEmpty()) {
    if (auto* button = Owner().Get<Button>()) {
      // Clearing first drops the row's usual action and keeps repeated calls from stacking the
      // same message.
      button->onClick.Clear();
      button->onClick.Add(this, [] { ShowTextBox("POPUP_NO_PROFILE_NOT_LOGIN"); });
    }
  }
  const ProfilePtr current = Profiles() ? Profiles()->CurrentProfile() : nullptr;
  if (userNameText) userNameText->text = current ? current->name() : "";
}

}  // namespace tesslo
