/*
 * Runs the sync screen in rounds: Show lists the undecided profiles, a button hands the selected
 * ones to a DataSync step, and the callback from Refreshing brings the screen back to Show or to
 * the results. The star and box handlers of the rows call back into ProfileSyncUI, and the target
 * profile held there decides how a row colours and locks itself. So the target has to be set
 * before a row's selection changes. A choice is accepted only while DataSync is not running.
 */
#include "profiles/screens/profile_sync_ui.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "profiles/screens/avatar_sprite.h"
#include "profiles/sync/data_sync.h"
#include "profiles/sync/sync_choices.h"
#include "shell/app_manager.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {
namespace {

using DataSync::SyncProfile;

constexpr const char* kFinishedHint = "PROFILE_SYNC_RESULT_HINT";
constexpr const char* kUnfinishedHint = "PROFILE_SYNC_UNFINISHED_HINT";

/// Shown as they stand, in every language.
constexpr const char* kOnDevice = "User's Device";
constexpr const char* kOnServer = "Wuzzamo Center";
constexpr const char* kAskBack = "Do you want to go to the Settings screen?";

void ShowAvatar(Image* image, int avatar) {
  if (!image) return;
  if (auto sprite = AvatarSprite(ProfileInfo::AvatarName(avatar))) image->sprite = sprite;
}

std::string_view GenderTitleKey(ProfileInfo::Gender gender) {
  switch (gender) {
    case ProfileInfo::Gender::GIRL: return "GIRL_TITLE";
    case ProfileInfo::Gender::BOY: return "BOY_TITLE";
    default: return "GENDER_UNSELECTED_TITLE";
  }
}

// A default profile stands for no target, so targetProfile_ needs no separate flag.
bool IsEmpty(const SyncProfile& profile) { return profile == SyncProfile(); }

/// The list's own canvas: the part of the screen that holds it alone.
void SwitchCanvasOf(const Component& list, bool enabled) {
  if (auto* canvas = list.Owner().FindAbove<Canvas>()) {
    canvas->Owner().SetActive(enabled);
  }
}

void GoBack() {
  if (AppManager::instance) AppManager::instance->BeforeSceneChange();
}

}  // namespace

void ProfileSyncItem::OnCreate() {
  if (auto* screen = Owner().FindAbove<ProfileSyncUI>()) {
    // Each cloned row joins the one group that the screen holds, which ties the stars of the rows
    // together.
    if (targetToggle) targetToggle->group = Ref<ToggleGroup>(screen->TargetToggleGroup());
  }
  if (selectedToggle)
    selectedToggle->onValueChanged.Add(this, &ProfileSyncItem::OnSelectedToggleChange);
  if (targetToggle) targetToggle->onValueChanged.Add(this, &ProfileSyncItem::OnTargetToggleChange);
}

void ProfileSyncItem::Refresh(const SyncProfile& syncProfile) {
  profile_ = syncProfile;
  ShowAvatar(avatarImage.Get(), profile_.avatar);
  if (nameText) nameText->SetText(profile_.name);
  if (genderText) genderText->SetText(ToLocalizedText(GenderTitleKey(profile_.gender)));
  if (birthYearText) birthYearText->SetText(profile_.birthYear);
  if (locationText) locationText->SetText(profile_.isLocal ? kOnDevice : kOnServer);
}

bool ProfileSyncItem::Selected() const { return selectedToggle && selectedToggle->isOn; }

void ProfileSyncItem::SetSelected(bool selected) {
  if (selectedToggle) selectedToggle->SetOn(selected);
}

void ProfileSyncItem::OnSelectedToggleChange(bool isOn) {
  auto* screen = Owner().FindAbove<ProfileSyncUI>();
  // An empty target is ruled out first, or a row with a default profile would count as the target
  // when none is chosen.
  const bool isTarget =
      screen && !IsEmpty(screen->TargetProfile()) && screen->TargetProfile() == profile_;
  // The target stays selected for as long as it is the target.
  if (isTarget && !isOn) return SetSelected(true);
  if (selectedGraphic) {
    // The target's colour wins over the selected one: a target row has its box on too, and would
    // otherwise look like the rest of the selection.
    selectedGraphic->color = isTarget ? targetedColor : isOn ? selectedColor : deselectedColor;
  }
  if (checkImage) checkImage->SetActive(isOn);
  if (plusImage) plusImage->SetActive(!isOn);
  if (screen) screen->RefreshButtons();
}

void ProfileSyncItem::OnTargetToggleChange(bool isOn) {
  auto* screen = Owner().FindAbove<ProfileSyncUI>();
  auto* list = Owner().FindAbove<ProfileSyncItemList>();
  if (!screen || !list) return;
  // A merge needs a second profile, so a lone row can't be starred. The star is put back silently,
  // because a normal change would run this handler again with false.
  if (isOn && list->Count() < 2) return targetToggle->SetOnSilently(false);
  if (isOn) {
    // The target is set before the box, so that the box's handler already sees this row as the
    // target and paints it so. The second call also selects the row if the merge candidates leave
    // it out.
    screen->OnTouchedTarget(this);
    return SetSelected(true);
  }
  // When the star moves from one row to another, the new row may have become the target before
  // this one hears that it is off. Only a row that still is the target may clear it.
  if (screen->TargetProfile() == profile_) screen->OnTouchedTarget(nullptr);
  // This has to follow the clearing: while the row is the target, its box turns itself on again.
  SetSelected(false);
}

void ProfileSyncItemList::Clear() {
  for (const Ref<ProfileSyncItem>& item : items_) {
    if (item) item->Owner().Destroy();
  }
  items_.clear();
}

void ProfileSyncItemList::Add(const SyncProfile& profile) {
  if (!itemTemplate) return;
  Object& row = itemTemplate->Clone(itemTemplate->Parent());
  // Both copies of a kid may share the name, and a row must be told apart by its own.
  row.name = fmt::format("Item_{}_{}", profile.name, profile.isLocal ? "Device" : "Server");
  row.SetActive(true);
  auto& item = row.Require<ProfileSyncItem>();
  item.Refresh(profile);
  items_.emplace_back(&item);
}

void ProfileSyncItemList::Select(const std::vector<SyncProfile>& fromList) {
  for (const Ref<ProfileSyncItem>& item : items_) {
    if (item) item->SetSelected(std::ranges::find(fromList, item->Profile()) != fromList.end());
  }
}

void ProfileSyncItemList::Switch(bool enabled) { SwitchCanvasOf(*this, enabled); }

int ProfileSyncItemList::SelectedCount() const { return static_cast<int>(SelectedItems().size()); }

// The pointers are good only until the rows are destroyed, so use them before the next Clear.
std::vector<ProfileSyncItem*> ProfileSyncItemList::SelectedItems() const {
  std::vector<ProfileSyncItem*> selected;
  for (const Ref<ProfileSyncItem>& item : items_) {
    if (item && item->Selected()) selected.push_back(item.Get());
  }
  return selected;
}

void ProfileResultItem::Refresh(const SyncProfile& profile) {
  ShowAvatar(avatarImage.Get(), profile.avatar);
  if (nameText) nameText->SetText(profile.name);
  if (!syncedTypeText) return;
  const std::string_view key = DataSync::ResultTitleKey(profile.syncedType);
  syncedTypeText->SetText(key.empty() ? "" : ToLocalizedText(key));
  const auto index = static_cast<size_t>(profile.syncedType);
  // The outcome's number picks the colour. With three colours set, number 2 takes the last and
  // number 3 leaves the text's colour as it is.
  if (index < colorsPerSyncedType.size()) syncedTypeText->color = colorsPerSyncedType[index];
}

void ProfileSyncResultList::Clear() {
  if (!itemTemplate || !itemTemplate->Parent()) return;
  // A copy: each destruction takes its row out of the parent's list.
  const std::vector<Object*> rows = itemTemplate->Parent()->Children();
  for (Object* row : rows) {
    // The rows aren't kept in a member; they are found as siblings of the template, so anything
    // else placed under the same parent goes too.
    if (row != itemTemplate.Get()) row->Destroy();
  }
}

void ProfileSyncResultList::Switch(bool enabled) { SwitchCanvasOf(*this, enabled); }

void ProfileSyncResultList::Add(const SyncProfile& profile) {
  if (!itemTemplate) return;
  Object& row = itemTemplate->Clone(itemTemplate->Parent());
  row.name = "Result_" + profile.name;
  row.SetActive(true);
  row.Require<ProfileResultItem>().Refresh(profile);
}

ToggleGroup* ProfileSyncUI::TargetToggleGroup() const { return targetToggleGroup.Get(); }

void ProfileSyncUI::OnCreate() {
  itemList_ = Owner().FindBelow<ProfileSyncItemList>(Search::All);
  resultList_ = Owner().FindBelow<ProfileSyncResultList>(Search::All);
  if (mergeButton) mergeButton->onClick.Add(this, &ProfileSyncUI::OnMerge);
  if (keepButton) keepButton->onClick.Add(this, &ProfileSyncUI::OnKeep);
  if (deleteButton) deleteButton->onClick.Add(this, &ProfileSyncUI::OnDelete);
  if (resultButton) resultButton->onClick.Add(this, &ProfileSyncUI::OnResult);
  if (backButton) backButton->onClick.Add(this, &ProfileSyncUI::OnBack);
}

void ProfileSyncUI::Show() {
  if (DataSync::ProfilesToSync().empty()) return ShowResult();
  DataSync::SortProfilesByDistance(maxSimilarityDistance);
  // Reset before the new rows start, since their first OnSelectedToggleChange(false) would switch
  // on a row that matches an old target.
  targetProfile_ = {};
  SwitchTo(*itemList_);
  itemList_->Clear();
  for (const SyncProfile& profile : DataSync::ProfilesToSync()) itemList_->Add(profile);
  RefreshButtons();
}

void ProfileSyncUI::RefreshButtons() {
  if (!itemList_ || !mergeButton || !keepButton || !deleteButton) return;
  const DataSync::SyncButtons buttons =
      DataSync::ButtonsFor(!IsEmpty(targetProfile_), itemList_->SelectedCount());
  keepButton->SetInteractable(buttons.keep);
  deleteButton->SetInteractable(buttons.remove);
  mergeButton->SetInteractable(buttons.merge);
}

void ProfileSyncUI::ShowResult() {
  if (finishStarted_ || DataSync::IsRunning()) return;
  // Set before the step starts, so a further call returns at once, even after the step has ended.
  finishStarted_ = true;
  DataSync::PostProcess(true,
                        Bind(this, [this](TaskEnd how) { ShowResults(how == TaskEnd::Done); }));
}

void ProfileSyncUI::ShowResults(bool finished) {
  SwitchTo(*resultList_);
  resultList_->Clear();
  for (const SyncProfile& profile : DataSync::ResultProfiles(DataSync::SyncedProfiles())) {
    resultList_->Add(profile);
  }
  if (resultHint) {
    resultHint->SetTextKey(finished ? kFinishedHint : kUnfinishedHint);
    resultHint->SetText();
  }
}

void ProfileSyncUI::SwitchTo(const Component& list) {
  const bool items = &list == itemList_;
  itemList_->Switch(items);
  resultList_->Switch(!items);
}

void ProfileSyncUI::OnTouchedTarget(ProfileSyncItem* item) {
  if (!item) {
    // Cleared before the selection, because a box that is turned off asks whether its row is the
    // target; with the old target still set, that row would stay on.
    targetProfile_ = {};
    itemList_->Select({});
  } else {
    targetProfile_ = item->Profile();
    itemList_->Select(DataSync::MergeCandidates(DataSync::ProfilesToSync(), targetProfile_));
  }
  RefreshButtons();
}

OnTaskEnd ProfileSyncUI::Refreshing() {
  return Bind(this, [this](TaskEnd how) {
    // Cancelled with two profiles left, the second test leads back to the list. Done with none
    // left, the first leads to Show, which goes on to ShowResult.
    if (how == TaskEnd::Done || !DataSync::ProfilesToSync().empty()) return Show();
    // Nothing is left to decide, but the parent stopped the step or it failed: the finishing
    // step waits for the next sync rather than start unasked.
    finishStarted_ = true;
    ShowResults(false);
  });
}

std::vector<SyncProfile> ProfileSyncUI::SelectedProfiles() const {
  std::vector<SyncProfile> selected;
  // Copies, so the lists handed to a step don't depend on rows that Show destroys.
  for (ProfileSyncItem* item : itemList_->SelectedItems()) selected.push_back(item->Profile());
  return selected;
}

void ProfileSyncUI::OnKeep() {
  if (!DataSync::IsRunning()) DataSync::Keep(SelectedProfiles(), Refreshing());
}

void ProfileSyncUI::OnDelete() {
  if (!DataSync::IsRunning()) DataSync::Delete(SelectedProfiles(), Refreshing());
}

void ProfileSyncUI::OnMerge() {
  if (DataSync::IsRunning() || IsEmpty(targetProfile_)) return;
  const std::vector<SyncProfile> sources =
      DataSync::MergeSources(SelectedProfiles(), targetProfile_);
  // Copied along with the sources, since the answer comes later and the target or the selection
  // may have changed by then. The merge does what the question named.
  const SyncProfile target = targetProfile_;
  const std::string question = ToLocalizedText("POPUP_SYNC_CONFIRM", sources.size(), target.name,
                                               EnumName(target.gender), target.birthYear);
  MessageBoxPopup::ShowMessageBox(question,
                                  Bind(this,
                                       [this, target, sources] {
                                         // A step may have started while the question was open, so
                                         // the check made before it is repeated.
                                         if (DataSync::IsRunning()) return;
                                         DataSync::Merge(
                                             SyncProfile(target, DataSync::eSyncedType::MERGED),
                                             sources, Refreshing());
                                       }),
                                  {});
}

void ProfileSyncUI::OnResult() {
  if (!DataSync::IsRunning()) GoBack();
}

void ProfileSyncUI::OnBack() {
  if (DataSync::IsRunning()) return;
  MessageBoxPopup::ShowMessageBox(kAskBack, GoBack, {});
}

}  // namespace tesslo
