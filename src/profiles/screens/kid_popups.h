/// The three popups of the children's page: one makes a kid, one shows a kid with the ways to
/// change and delete it, and one changes it. They are panels of the page, shown and hidden, and
/// every change goes through the profile manager of the edition.
#pragma once

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "profiles/profile_info.h"
#include "profiles/screens/kid_form_rules.h"
#include "shell/ui_text_displayer.h"

namespace tesslo {

class BirthYearPopup;
class Button;
class CharSelectPopup;
class EditKidsPopup;
class GenderSelect;
class IProfileManager;
class Image;
class InputField;
class Sprite;
class Text;
class VeskVerticalScrollView;

/// In the Korea edition kids change only on the launcher's server, which needs a network.
bool LacksLauncherNetwork();

/// What the three share: the page's list, which they refresh, and the editions' ways.
class KidPopup : public Component {
 public:
  /// Counts the kids again and fills the page's list anew.
  void OnScrollRefresh();

  Ref<VeskVerticalScrollView> parentScroll;

  TESSLO_DESCRIBE(KidPopup, (Component), parentScroll, OnScrollRefresh)

 protected:
  /// None before the first boot.
  static IProfileManager* Profiles();
  static bool IsKorea();
  /// The stored kid of that id, only while it is there: another kid never stands in for it.
  static ProfilePtr StoredKid(const std::string& id);
  /// A one-button box with the text of the key.
  static void Tell(std::string_view key);
  /// A yes/no box with the text of the key.
  void Ask(std::string_view key, Action onYes, Action onNo = {});
  /// In the Korea edition the launcher's server is brought up to date before any change.
  static Task EmbedStartUp();
  /// Shows the portrait of that name, or the first one and a logged error.
  void ShowPicture(Image* image, const std::string& pictureName);
  bool HasPicture(const std::string& pictureName) const;

  void OnCreate() override;

  std::vector<std::shared_ptr<Sprite>> profilePictures;
};

/// The form that makes and changes a kid: portrait, name, gender and birth year.
class KidFormPopup : public KidPopup {
 public:
  void OnClickAvatar();
  void OnClickYear();

  Ref<Button> backBtn;
  Ref<Button> avatarBtn;
  Ref<Button> saveBtn;
  Ref<Image> characterImg;
  Ref<GenderSelect> genderSelect;
  Ref<InputField> nameInputField;
  /// The counter, shown while the name is being typed.
  Ref<Text> textLimit;
  Ref<Button> yearInputField;
  Ref<Text> yearText;
  Ref<Object> yearPlaceholder;
  Ref<CharSelectPopup> charSelectPopup;
  Ref<BirthYearPopup> birthYearPopup;

  TESSLO_DESCRIBE(KidFormPopup, (KidPopup), backBtn, avatarBtn, saveBtn, characterImg, genderSelect,
                  nameInputField, textLimit, yearInputField, yearText, yearPlaceholder,
                  charSelectPopup, birthYearPopup, OnClickAvatar, OnClickYear)

 protected:
  /// The carousel's position, as the picker last answered.
  int avatarIndex = -1;
  std::string imageFilename;

  void OnCreate() override;
  void OnUpdate() override;
  /// Shows the picture of the avatar that the position stands for.
  void ShowAvatarAt(int position);
  void SetYear(const std::string& year);
  void ShowEditing(bool isEditing);
  void CloseParts();
  KidForm Form() const;
  /// The avatar picker answered.
  virtual void OnAvatarChosen(int position) = 0;
  virtual void OnClickSave() = 0;
  virtual void OnClickBack() = 0;

 private:
  void ShowCount();

  bool wasEditing_ = false;
};

class CreateKidsPopup : public KidFormPopup {
 public:
  /// An empty form.
  void Open();

  TESSLO_DESCRIBE(CreateKidsPopup, (KidFormPopup))

 private:
  void OnStart() override { Initialized(); }
  void Initialized();
  void OnAvatarChosen(int position) override;
  void OnClickSave() override;
  void OnClickBack() override { Close(); }
  Task Save();
  void OnReloadFailed();
  void CheckAndAsk();
  void Create();
  /// Reloads the kids, then hides the form and shows the list anew.
  void Close();
  void OnClosed();
};

class EditKidsPopup : public KidFormPopup {
 public:
  /// The form of that kid. `onUpdate` runs once a change has been saved.
  void Open(const std::string& profileID, Action onUpdate);

  TESSLO_DESCRIBE(EditKidsPopup, (KidFormPopup))

 private:
  bool Initialized();
  void OnAvatarChosen(int position) override;
  void OnClickSave() override;
  void OnClickBack() override { Close(); }
  Task Save();
  void CheckAndAsk();
  void Edit();
  Task Send(std::shared_ptr<ProfileInfo> changed);
  void Close();

  std::string profile_ID;
  Action OnUpdate;
};

class SelectKidsPopup : public KidPopup {
 public:
  enum class ClickEvent { NONE, BACK, EDIT, DELETE, MAX_COUNT };
  TESSLO_DESCRIBE_NESTED_ENUM(ClickEvent, NONE, BACK, EDIT, DELETE, MAX_COUNT)

  void Open(const std::string& profileID);
  void OnClickEvent(ClickEvent event);
  void OnClickBack() { OnClickEvent(ClickEvent::BACK); }
  void OnClickEdit() { OnClickEvent(ClickEvent::EDIT); }
  void OnClickDelete() { OnClickEvent(ClickEvent::DELETE); }

  Ref<Text> genderText;
  Ref<Text> nameText;
  Ref<Text> birthYearText;
  /// The label before the year, which agrees with the child's gender.
  Ref<UITextDisplayer> bornLabel;
  Ref<Object> progress;
  Ref<Image> progressFill;
  Ref<Text> progressText;
  Ref<Object> check;
  Ref<Image> characterImg;
  Ref<EditKidsPopup> editKidsPopup;
  /// The app whose progress the row shows, a sibling of the family; this app shows none.
  std::string progressAppIdentification;

  TESSLO_DESCRIBE(SelectKidsPopup, (KidPopup), genderText, nameText, birthYearText, bornLabel,
                  progress, progressFill, progressText, check, characterImg, editKidsPopup,
                  progressAppIdentification, OnClickBack, OnClickEdit, OnClickDelete)

 private:
  void OnStart() override { RefreshProgress(); }
  void RefreshProgress();
  void UpdateProgress();
  void UpdateData();
  void Delete();
  Task Deleting(std::shared_ptr<ProfileInfo> record);
  void Close();

  std::string profile_ID;
  std::string imageFilename;
};

}  // namespace tesslo
