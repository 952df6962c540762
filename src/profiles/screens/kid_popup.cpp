// What the kid popups share, and the form of the two that make and change a kid.
#include "engine/core/strings.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "profiles/profile_manager.h"
#include "profiles/screens/char_select_popup.h"
#include "profiles/screens/gender_select.h"
#include "profiles/screens/kid_popups.h"
#include "profiles/screens/scrolling_calendar.h"
#include "service/embed_web_server.h"
#include "service/service_call.h"
#include "shell/common_device_state.h"
#include "shell/debug.h"
#include "shell/define_util.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"
#include "shell/widgets/loop_scroll_views.h"

namespace tesslo {

// Outside the Korean embedded edition this is false without asking for the network state.
bool LacksLauncherNetwork() {
  return CommonGlobalStateData::accountType == AccountType::KoreaEmbed &&
         !VeskInternetManager::IsNetwork();
}

IProfileManager* KidPopup::Profiles() { return ProfileManager::Instance(); }

// Null stands for a missing manager, an empty id and an id that the manager does not know alike,
// so callers need one test. Membership is checked before the profile is fetched.
ProfilePtr KidPopup::StoredKid(const std::string& id) {
  if (!Profiles() || id.empty() || !Profiles()->IsProfile(id)) return nullptr;
  return Profiles()->GetProfileUUID(id);
}

bool KidPopup::IsKorea() { return CommonGlobalStateData::accountType == AccountType::KoreaEmbed; }

void KidPopup::Tell(std::string_view key) { ShowTextBox(key); }

void KidPopup::Ask(std::string_view key, Action onYes, Action onNo) {
  // Both answers are bound to this popup. Without a "no" action an empty one is passed, so the box
  // gets something callable either way.
  MessageBoxPopup::ShowMessageBox(ToLocalizedText(key), Bind(this, std::move(onYes)),
                                  onNo ? Bind(this, std::move(onNo)) : Action([] {}));
}

// Callers can await this in any edition: it ends straight away outside the Korean embedded one or
// when there is no server.
Task KidPopup::EmbedStartUp() {
  if (!IsKorea()) co_return;
  if (IEmbedWebServer* server = EmbedWebServer::Instance()) co_await server->Update(false, false);
}

// HasPicture and ShowPicture search this list, so an override of OnCreate has to call this one, as
// KidFormPopup does.
void KidPopup::OnCreate() { profilePictures = LoadAvatarPictures(); }

bool KidPopup::HasPicture(const std::string& pictureName) const {
  return DefineUtil::GetSprite(profilePictures, pictureName) != nullptr;
}

void KidPopup::ShowPicture(Image* image, const std::string& pictureName) {
  if (!image) return;
  std::shared_ptr<Sprite> picture = DefineUtil::GetSprite(profilePictures, pictureName);
  if (!picture) {
    Debug::LogError("Could not find profile image with {} from profilePictures. Use first image.",
                    pictureName);
    if (!profilePictures.empty()) picture = profilePictures.front();
  }
  image->sprite = picture;
}

void KidPopup::OnScrollRefresh() {
  if (!parentScroll || !Profiles()) return;
  // The new count goes in before the cells are refilled, so that the refill from cell 0 works with
  // the current number of profiles.
  parentScroll->SetScrollViewCount(Profiles()->ProfileCount());
  parentScroll->VerticalApplyScrollBar();
  parentScroll->RefillCells(0);
}

// The form.

void KidFormPopup::OnCreate() {
  // Loads the pictures that the form needs for its avatar.
  KidPopup::OnCreate();
  if (backBtn) backBtn->onClick.Add(this, [this] { OnClickBack(); });
  if (avatarBtn) avatarBtn->onClick.Add(this, &KidFormPopup::OnClickAvatar);
  if (saveBtn) saveBtn->onClick.Add(this, [this] { OnClickSave(); });
  if (yearInputField) yearInputField->onClick.Add(this, &KidFormPopup::OnClickYear);
  if (nameInputField) {
    // The same constant is shown by ShowCount and enforced by the field, so the two cannot drift
    // apart.
    nameInputField->characterLimit = kNameLimit;
    nameInputField->onValueChanged.Add(this, [this](const std::string&) { ShowCount(); });
  }
}

void KidFormPopup::OnUpdate() {
  // Once a frame, and only when typing starts or ends.
  const bool isEditing = nameInputField && nameInputField->IsEditing();
  // The exchange stores the new state and compares it with the old one in a single step.
  if (std::exchange(wasEditing_, isEditing) != isEditing) ShowEditing(isEditing);
}

void KidFormPopup::ShowEditing(bool isEditing) {
  // The counter shows while typing and the placeholder while not, so they trade places.
  if (textLimit) textLimit->Owner().SetActive(isEditing);
  if (nameInputField && nameInputField->placeholder) {
    nameInputField->placeholder->Owner().SetActive(!isEditing);
  }
  ShowCount();
}

void KidFormPopup::ShowCount() {
  if (!textLimit || !nameInputField) return;
  // Counts UTF-16 units, as the limit does: a Hangul syllable is one, a character beyond U+FFFF is
  // two. Three syllables show as "3/20".
  textLimit->text = fmt::format("{}/{}", Utf16Length(nameInputField->text), kNameLimit);
}

void KidFormPopup::OnClickAvatar() {
  if (!charSelectPopup) return;
  // avatarIndex is a carousel position, one less than the avatar in the middle, and not the
  // avatar's number. The choice comes back through the virtual OnAvatarChosen, where each form
  // stores it in its own way.
  charSelectPopup->Open(avatarIndex,
                        Bind(this, [this](int position) { OnAvatarChosen(position); }));
}

void KidFormPopup::ShowAvatarAt(int position) {
  // The file name is what gets checked and saved; the picture merely follows it.
  imageFilename = ProfileInfo::AvatarName(AvatarAtPosition(position));
  ShowPicture(characterImg.Get(), imageFilename);
}

void KidFormPopup::OnClickYear() {
  if (!birthYearPopup) return;
  if (birthYearPopup->scrollingCalendar) {
    // On the year already chosen, or else on this one.
    birthYearPopup->scrollingCalendar->JumpTo(yearText ? yearText->text : "");
  }
  // The calendar has been moved to its year before the popup opens. The chosen year returns
  // through SetYear, which also hides the placeholder.
  birthYearPopup->Open(Bind(this, [this](const std::string& year) { SetYear(year); }));
}

void KidFormPopup::SetYear(const std::string& year) {
  if (yearText) yearText->text = year;
  if (yearPlaceholder) yearPlaceholder->SetActive(year.empty());
}

// Both forms call this while filling themselves, so a picker or a year list left open earlier does
// not cover the new form.
void KidFormPopup::CloseParts() {
  if (charSelectPopup) charSelectPopup->OnClose();
  if (birthYearPopup) birthYearPopup->Close();
  if (textLimit) textLimit->Owner().SetActive(false);
  if (nameInputField) nameInputField->EndEditing();
}

KidForm KidFormPopup::Form() const {
  return {.typedName = nameInputField ? nameInputField->text : "",
          .birthYear = yearText ? yearText->text : "",
          .hasPicture = HasPicture(imageFilename)};
}

}  // namespace tesslo
