/*
 * Fills the form from a stored kid and sends a changed copy to the service. Saving reloads the
 * profiles, checks the form and asks for confirmation; Edit then builds the copy and Send hands it
 * over. After success another reload runs, and its callback tells the opener, refreshes the list
 * and closes the popup. The kid is looked up by its id again at the later steps, because a reload
 * or a wait may have removed it.
 */
#include "engine/core/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "profiles/profile_manager.h"
#include "profiles/screens/char_select_popup.h"
#include "profiles/screens/gender_select.h"
#include "profiles/screens/kid_popups.h"
#include "profiles/screens/scrolling_calendar.h"
#include "shell/debug.h"

namespace tesslo {
namespace {

constexpr float kReloadPause = 0.2f;

}  // namespace

void EditKidsPopup::Open(const std::string& profileID, Action onUpdate) {
  profile_ID = profileID;
  OnUpdate = std::move(onUpdate);
  // With no such kid the popup is not activated; the message appears alone.
  if (!Initialized()) return Tell("PROFILE_NOT_FOUND");
  Owner().SetActive(true);
}

bool EditKidsPopup::Initialized() {
  const ProfilePtr kid = StoredKid(profile_ID);
  if (!kid) return false;
  // The middle portrait is the second cell, so the position is one less than the avatar: avatar 3
  // needs position 2, and avatar 0 needs -1.
  avatarIndex = kid->profileImage_packet() - 1;
  if (genderSelect) genderSelect->Apply(kid->gender());
  if (nameInputField) nameInputField->SetTextSilently(kid->name());
  if (textLimit) textLimit->Owner().SetActive(false);
  SetYear(kid->birthYear());
  if (yearPlaceholder) yearPlaceholder->SetActive(false);
  // A kid without an avatar keeps a name that no picture has, so that the form asks for one.
  imageFilename = ProfileInfo::AvatarName(kid->profileImage_packet());
  ShowPicture(characterImg.Get(), imageFilename);
  CloseParts();
  return true;
}

void EditKidsPopup::OnAvatarChosen(int position) {
  // Wrapping leaves the avatar the same: position -1 becomes 5, and both put avatar 0 in the
  // middle. Positions therefore stay within 0 to 5 after a choice.
  avatarIndex = FloorMod(position, kAvatarCount);
  ShowAvatarAt(avatarIndex);
}

void EditKidsPopup::OnClickSave() { StartTask(Save()); }

// Unlike the form for a new kid, this one awaits the embedded start-up in Send, right before the
// edit goes out, and not before the reload.
Task EditKidsPopup::Save() {
  if (!Profiles()) co_return;
  Profiles()->OnUpdateProfile(Bind(this, [this] { CheckAndAsk(); }),
                              Bind(this, [this] { Ask("PROFILE_UPDATE_ITEM_FAILED", [] {}); }));
  co_await Seconds(kReloadPause);
  co_await NextFrame();
}

void EditKidsPopup::CheckAndAsk() {
  const ProfilePtr kid = StoredKid(profile_ID);
  if (!kid) return Tell("PROFILE_NOT_FOUND");
  // The stored name goes along so that a kid who keeps its name is not refused as its own
  // duplicate.
  const std::string_view breach = EditFormBreach(Form(), kid->name(), [](const std::string& name) {
    return Profiles()->IsNamePreventDuplication(name);
  });
  if (!breach.empty()) return Tell(breach);
  Ask("DO_YOU_WANT_TO_EDIT", [this] { Edit(); });
}

void EditKidsPopup::Edit() {
  const ProfilePtr kid = StoredKid(profile_ID);
  if (!kid) return Tell("PROFILE_NOT_FOUND");
  // A control that is absent from the form falls back to the stored value and so counts as
  // unchanged.
  const ProfileInfo::Gender gender = genderSelect ? genderSelect->Current() : kid->gender();
  const std::string year = yearText ? yearText->text : kid->birthYear();
  const std::string name = TrimmedName(nameInputField ? nameInputField->text : kid->name());
  // An unchanged form closes without a call to the service and without calling OnUpdate. The name
  // is compared trimmed, so blanks added around it are no change.
  if (gender == kid->gender() && year == kid->birthYear() && name == kid->name() &&
      imageFilename == kid->profileImage()) {
    return Close();
  }
  // The stored kid changes only once the change has been taken.
  auto changed = std::make_shared<ProfileInfo>(*kid);
  changed->SetProfileGender(static_cast<int>(gender));
  // Text that does not parse as a number is stored as year 0; an empty year was already refused by
  // the form check.
  changed->SetProfileBirthYear(ParseNumber<int>(year).value_or(0));
  changed->SetProfileName(name);
  changed->SetSelectProfileImage(imageFilename);
  StartTask(Send(std::move(changed)));
}

// The pointer is taken by value, so the coroutine's frame keeps the copy alive across its waits.
Task EditKidsPopup::Send(std::shared_ptr<ProfileInfo> changed) {
  co_await EmbedStartUp();
  // The start-up may take a while, so the kid's existence is checked once more before anything is
  // sent.
  if (!StoredKid(profile_ID)) {
    Tell("PROFILE_NOT_FOUND");
    co_return;
  }
  const Action saved = Bind(this, [this] {
    ShowPicture(characterImg.Get(), imageFilename);
    Profiles()->OnUpdateProfile(Bind(this,
                                     [this] {
                                       // The opener hears of the change after the reload, when the
                                       // profiles it reads are up to date, and before the popup
                                       // hides.
                                       CallIfSet(OnUpdate);
                                       OnScrollRefresh();
                                       Close();
                                     }),
                                {});
  });
  // A refusal of the service shows its own reason in place of this box.
  Profiles()->OnEditProfile(changed, saved, Bind(this, [] { Tell("PROFILE_PUT_ITEM_FAILED"); }));
  co_await NextFrame();
}

// Hides at once without a reload, since the saving path has already done one before it comes here.
void EditKidsPopup::Close() {
  Debug::Log("################### OnUpdateProfile editkids ####################");
  avatarIndex = -1;
  if (birthYearPopup) birthYearPopup->Close();
  Owner().SetActive(false);
}

}  // namespace tesslo
