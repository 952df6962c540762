/// The children's page of the parents' area: a list of the kids, one row each, where a tap makes
/// a kid current and the pencil opens its card; a button that makes a new kid; and the card, form
/// and pickers of the kid popups. A page without kids opens the form by itself.
#pragma once

#include "engine/scene/component.h"
#include "profiles/profile_info.h"

namespace tesslo {

class BirthYearPopup;
class Button;
class CreateKidsPopup;
class EditKidsPopup;
class Image;
class SelectKidsPopup;
class Sprite;
class Text;
class Toggle;
class VeskVerticalScrollView;

/// Counts the kids and fills the list anew.
void RefillKidList(VeskVerticalScrollView* list);

class KidsInformation : public Component {
 public:
  static constexpr const char* kSceneName = "Settings_KidsInformation";
  enum class CLICK_EVENT { NONE, CREATE_PROFILE, BACK, MAX_COUNT };
  TESSLO_DESCRIBE_NESTED_ENUM(CLICK_EVENT, NONE, CREATE_PROFILE, BACK, MAX_COUNT)

  void OnClickEvent(CLICK_EVENT event);
  void OnClickCreateProfileBtn();
  void OnClickBackBtn();
  /// Reloads the kids and fills the list; a failed reload leaves the page.
  void OnScrollRefresh();

  Ref<CreateKidsPopup> createKidsInfo;
  Ref<SelectKidsPopup> selectKidsInfo;
  Ref<EditKidsPopup> editKidsPopup;
  Ref<BirthYearPopup> birthYearPopup;
  Ref<Button> createProfileBtn;
  Ref<Button> backBtn;
  Ref<VeskVerticalScrollView> profileScrollView;

  TESSLO_DESCRIBE(KidsInformation, (Component), createKidsInfo, selectKidsInfo, editKidsPopup,
                  birthYearPopup, createProfileBtn, backBtn, profileScrollView,
                  OnClickCreateProfileBtn, OnClickBackBtn, OnScrollRefresh)

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

  bool isOpenCreate = false;
  /// The form opens by itself, or says why it cannot, once a page life.
  bool hasAskedByItself_ = false;
};

/// A second list of the kids of the same kind, with a create button that only says whether one
/// more kid may be made.
class ProfileSettingsESL : public Component {
 public:
  enum class CLICK_EVENT { NONE, CREATE_PROFILE, BACK, NEXT, MAX_COUNT };
  TESSLO_DESCRIBE_NESTED_ENUM(CLICK_EVENT, NONE, CREATE_PROFILE, BACK, NEXT, MAX_COUNT)

  void OnClickEvent(CLICK_EVENT event);
  void OnClickCreateProfileBtn();
  /// These two are wired and do nothing.
  void OnClickNextBtn() {}
  void OnClickBackBtn() {}
  void OnScrollRefresh();

  Ref<SelectKidsPopup> selectKidsInfo;
  Ref<EditKidsPopup> editKidsPopup;
  Ref<BirthYearPopup> birthYearPopup;
  Ref<Button> createBtn;
  Ref<Button> nextBtn;
  Ref<Button> backBtn;
  Ref<VeskVerticalScrollView> profileScrollView;

  TESSLO_DESCRIBE(ProfileSettingsESL, (Component), selectKidsInfo, editKidsPopup, birthYearPopup,
                  createBtn, nextBtn, backBtn, profileScrollView, OnClickCreateProfileBtn,
                  OnClickNextBtn, OnClickBackBtn, OnScrollRefresh)

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

  bool hasAskedByItself_ = false;
};

/// One row of a kid list.
class ProfileSlot : public Component {
 public:
  enum class ClickEvent { NONE, EDIT, SELECT, MAX_COUNT };
  TESSLO_DESCRIBE_NESTED_ENUM(ClickEvent, NONE, EDIT, SELECT, MAX_COUNT)

  void ScrollCellIndex(int idx);
  void OnClickEvent(ClickEvent event);
  void OnClickEventEdit() { OnClickEvent(ClickEvent::EDIT); }
  void OnClickEventSelect() { OnClickEvent(ClickEvent::SELECT); }
  void OnScrollRefresh();

  Ref<Text> nameText;
  /// Below the name: gender and year.
  Ref<Text> detailText;
  Ref<Image> avatar;
  Ref<Object> selected;
  Ref<Toggle> toggle;
  Ref<VeskVerticalScrollView> parentScroll;
  Ref<SelectKidsPopup> selectKidsInfoPopup;

  TESSLO_DESCRIBE(ProfileSlot, (Component), nameText, detailText, avatar, selected, toggle,
                  parentScroll, selectKidsInfoPopup, ScrollCellIndex, OnClickEventEdit,
                  OnClickEventSelect)

 private:
  void OnCreate() override;
  void OnStart() override;
  void Mark();

  std::vector<std::shared_ptr<Sprite>> profilePictures_;
  int offsetIdx = -1;
  ProfilePtr info;
};

/// The children's row of the settings menu, which names the current kid.
class UserProfilesInSettings : public Component {
 public:
  void RenewalUserProfiles();

  Ref<Text> userNameText;

  TESSLO_DESCRIBE(UserProfilesInSettings, (Component), userNameText, RenewalUserProfiles)
};

}  // namespace tesslo
