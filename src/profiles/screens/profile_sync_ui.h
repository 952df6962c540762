/// The sync screen: the profiles that differ between the device and the launcher's server, grouped
/// by likeness, for the parent to keep, delete or merge; and once none is left, what became of
/// each. The choices themselves are the sync's steps (profiles/sync/data_sync.h).
#pragma once

#include "engine/scene/component.h"
#include "profiles/sync/sync_profile.h"
#include "shell/ui_text_displayer.h"

namespace tesslo {

class Button;
class Image;
class Text;
class Toggle;
class ToggleGroup;
class ProfileSyncItemList;
class ProfileSyncResultList;

/// One profile to decide: a star that makes it the merge target, and a box that selects it.
class ProfileSyncItem : public Component {
 public:
  void Refresh(const DataSync::SyncProfile& syncProfile);
  const DataSync::SyncProfile& Profile() const { return profile_; }
  bool Selected() const;
  /// Fires the box's handler.
  void SetSelected(bool selected);

  void OnSelectedToggleChange(bool isOn);
  void OnTargetToggleChange(bool isOn);

  Ref<Toggle> targetToggle;
  Ref<Toggle> selectedToggle;
  /// The box's face, which takes the colours below.
  Ref<Image> selectedGraphic;
  Ref<Object> plusImage;
  Ref<Object> checkImage;
  Ref<Image> avatarImage;
  Ref<Text> nameText;
  Ref<Text> genderText;
  Ref<Text> birthYearText;
  Ref<Text> locationText;
  Color targetedColor;
  Color selectedColor;
  Color deselectedColor;

  TESSLO_DESCRIBE(ProfileSyncItem, (Component), targetToggle, selectedToggle, selectedGraphic,
                  plusImage, checkImage, avatarImage, nameText, genderText, birthYearText,
                  locationText, targetedColor, selectedColor, deselectedColor,
                  OnSelectedToggleChange, OnTargetToggleChange)

 private:
  void OnCreate() override;
  void OnStart() override { OnSelectedToggleChange(false); }

  DataSync::SyncProfile profile_;
};

class ProfileSyncItemList : public Component {
 public:
  void Clear();
  void Add(const DataSync::SyncProfile& profile);
  /// Selects exactly the rows of these profiles; none for an empty list.
  void Select(const std::vector<DataSync::SyncProfile>& fromList);
  /// Shows or hides the canvas that holds the list.
  void Switch(bool enabled);

  int Count() const { return static_cast<int>(items_.size()); }
  int SelectedCount() const;
  bool IsSelected() const { return SelectedCount() > 0; }
  std::vector<ProfileSyncItem*> SelectedItems() const;

  Ref<Object> itemTemplate;

  TESSLO_DESCRIBE(ProfileSyncItemList, (Component), itemTemplate)

 private:
  void OnCreate() override { Clear(); }

  std::vector<Ref<ProfileSyncItem>> items_;
};

/// One settled profile and its outcome.
class ProfileResultItem : public Component {
 public:
  void Refresh(const DataSync::SyncProfile& profile);

  Ref<Image> avatarImage;
  Ref<Text> nameText;
  Ref<Text> syncedTypeText;
  /// By outcome, from NONE to MERGE_DELETED.
  std::vector<Color> colorsPerSyncedType;

  TESSLO_DESCRIBE(ProfileResultItem, (Component), avatarImage, nameText, syncedTypeText,
                  colorsPerSyncedType)
};

class ProfileSyncResultList : public Component {
 public:
  void Clear();
  void Add(const DataSync::SyncProfile& profile);
  void Switch(bool enabled);

  Ref<Object> itemTemplate;

  TESSLO_DESCRIBE(ProfileSyncResultList, (Component), itemTemplate)
};

/// Each step it starts ends once, and the screen hears how: after a done step it shows what is left
/// to decide, or runs the finishing step when nothing is. A step that was cancelled or failed
/// starts nothing more: the list shows what is left, or the results say the sync did not finish.
class ProfileSyncUI : public Component {
 public:
  static constexpr int maxSimilarityDistance = 2;

  /// The profiles to decide, or the results once none is left.
  void Show();
  void RefreshButtons();
  /// Runs the finishing step, once, and then shows the results.
  void ShowResult();
  /// Shows the canvas of the one list and hides the other's.
  void SwitchTo(const Component& list);
  /// Chooses the merge target, or none, and selects the profiles that go with it.
  void OnTouchedTarget(ProfileSyncItem* item);

  void OnKeep();
  void OnDelete();
  void OnMerge();
  void OnResult();
  void OnBack();

  const DataSync::SyncProfile& TargetProfile() const { return targetProfile_; }
  ToggleGroup* TargetToggleGroup() const;

  Ref<Button> mergeButton;
  Ref<Button> keepButton;
  Ref<Button> deleteButton;
  Ref<Button> resultButton;
  Ref<Button> backButton;
  Ref<ToggleGroup> targetToggleGroup;
  /// Above the results: whether the sync finished.
  Ref<UITextDisplayer> resultHint;

  TESSLO_DESCRIBE(ProfileSyncUI, (Component), mergeButton, keepButton, deleteButton, resultButton,
                  backButton, targetToggleGroup, resultHint, OnKeep, OnDelete, OnMerge, OnResult,
                  OnBack)

 private:
  void OnCreate() override;
  /// Once the lists have cleared themselves.
  void OnStart() override { Show(); }
  /// The settled profiles, under a hint that says whether the sync finished.
  void ShowResults(bool finished);
  /// What a choice's step does when it ends.
  OnTaskEnd Refreshing();
  std::vector<DataSync::SyncProfile> SelectedProfiles() const;

  ProfileSyncItemList* itemList_ = nullptr;
  ProfileSyncResultList* resultList_ = nullptr;
  DataSync::SyncProfile targetProfile_;
  /// The finishing step runs once a visit, whichever way it ends.
  bool finishStarted_ = false;
};

}  // namespace tesslo
