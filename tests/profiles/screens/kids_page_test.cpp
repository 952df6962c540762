/*
 * Drives the children's page through taps and reads back its boxes, labels and stored profiles. A
 * test opens the app, usually boots the profile manager so that there are kids to show, and then
 * loads the page. Profile changes made in code come before the page is loaded, so that the page is
 * built from them. Each message box is closed before the next tap on the page.
 */
#include "profiles/screens/kids_information.h"

#include <gmock/gmock.h>

#include "engine/core/task.h"
#include "engine/scene/scenes.h"
#include "engine/ui/text.h"
#include "profiles/profile_manager.h"
#include "shell/localized_text_manager.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"
#include "tests/support/managers_test.h"
#include "tests/support/message_box.h"

namespace tesslo {
namespace {

/// The children's page on its own, over the managers of a boot.
class KidsPage : public ManagersTest {
 protected:
  // Waits until the manager's start has completed, and fails the test if the start reports a
  // failure instead. Call it after Open, and after the sign-in where a test needs one.
  void Boot() {
    const Completion<> started;
    Profiles().OnInitialize(started, [] { ADD_FAILURE() << "the start failed"; });
    ASSERT_TRUE(Await(started));
  }

  // Loads the scene anew each time, so a test can call it again to see changed profiles. The half
  // second lets the page settle before the first tap.
  void OpenPage() {
    Scenes::Load(KidsInformation::kSceneName);
    app->WaitScene(KidsInformation::kSceneName);
    app->Step(0.5);
  }

  std::string Box() { return MessageBoxText(*app); }

  void Ok() {
    app->Tap("Single/Ok");
    app->Step(0.5);
  }

  // The form counts as open when its save button can be tapped, not merely when the object exists.
  bool FormIsOpen() const { return app->CanTap("CreateKidsInfo/Panel/Frame/save_btn"); }

  /// The text of `path` below the page's object of that name.
  static std::string TextAt(const std::string& page, const std::string& path) {
    return Scenes::FindObject(page)->FindChild(path)->Get<Text>()->text;
  }
};

TEST_F(KidsPage, APageWithoutKidsOpensTheFormByItselfOnceAndAFullAccountSaysSo) {
  // No start yet: the manager holds no kid.
  Open();
  // With no kid held, the form appears without a tap. After Back, a full second passes to show
  // that the page does not open it again.
  OpenPage();
  EXPECT_TRUE(FormIsOpen());
  app->Tap("CreateKidsInfo/Panel/Back_btn");
  app->Step(1);
  EXPECT_FALSE(FormIsOpen());

  Boot();
  // Setting the limit to the present count makes the account full without creating any kids.
  Profiles().MaxCreateLimit = Profiles().ProfileCount();
  OpenPage();
  app->Tap("Create_btn");
  EXPECT_EQ(Box(), "No more profiles can be added to this account.");
  Ok();
  EXPECT_FALSE(FormIsOpen());
  // The last kid stays.
  app->Tap("Row0/editBtn");
  app->Step(0.5);
  app->Tap("SelectKidsInfo/Panel/Frame/delete_btn");
  EXPECT_EQ(Box(), "At least one child's profile must stay, so the last one cannot be deleted.");
}

TEST_F(KidsPage, WithoutANetworkTheKoreaEditionChangesNoKid) {
  Open(R"({"edition": "KoreaEmbed", "embedded": true})");
  UseService();
  SignInLauncher("sample-korea-session", "sample-korea");
  Boot();
  // The network goes only after Boot, so that the sign-in and the start still run online.
  SetOnline(false);
  OpenPage();
  app->Tap("Create_btn");
  EXPECT_EQ(Box(), ToLocalizedText("EMBED_KR_NO_NETWORK"));
  Ok();
  app->Tap("Row0/editBtn");
  app->Step(0.5);
  // Both buttons must be refused. Closing the box after each one makes sure that the next text
  // read belongs to the next button.
  for (const char* button : {"eidt_btn", "delete_btn"}) {
    app->Tap(std::string("SelectKidsInfo/Panel/Frame/") + button);
    EXPECT_EQ(Box(), ToLocalizedText("EMBED_KR_NO_NETWORK")) << button;
    Ok();
  }
  // The refusal comes before the edit form opens, and the count below shows that nothing was
  // deleted either.
  EXPECT_FALSE(app->CanTap("EditKidsInfo/Panel/Frame/save_btn"));
  EXPECT_EQ(Profiles().ProfileCount(), 2);
}

TEST_F(KidsPage, AKidWithoutAnAvatarMustBeGivenOneBeforeItIsChanged) {
  Open();
  Boot();
  // As a service hands over a kid whose avatar is -1.
  Profiles().CurrentProfile()->SetSelectProfileImage("g_ic_pa_chimg_-1");
  OpenPage();
  app->Tap("Row0/editBtn");
  app->Step(0.5);
  // Drops the errors collected so far, because the check below allows exactly one, raised by
  // opening the edit form.
  app->TakeErrors();
  app->Tap("SelectKidsInfo/Panel/Frame/eidt_btn");
  app->Step(0.5);
  EXPECT_THAT(app->TakeErrors(),
              testing::ElementsAre(testing::HasSubstr(
                  "Could not find profile image with g_ic_pa_chimg_-1 from profilePictures")));
  Shot("kid-without-avatar");
  app->Tap("EditKidsInfo/Panel/Frame/save_btn");
  EXPECT_EQ(Box(), ToLocalizedText("CHOOSE_AVATAR"));
  Ok();
  // The refused save leaves the stored image as it was.
  EXPECT_EQ(Profiles().CurrentProfile()->profileImage(), "g_ic_pa_chimg_-1");
}

TEST_F(KidsPage, TheYearOfBirthIsLabelledForTheChildsGenderAndNeutrallyWithoutOne) {
  using enum ProfileInfo::Gender;
  // The label expected in one language for no gender, for a girl and for a boy.
  struct Case {
    SystemLanguage language;
    const char* neutral;
    const char* girl;
    const char* boy;
  };
  const Case cases[] = {
      {SystemLanguage::French, "Né(e) en", "Née en", "Né en"},
      {SystemLanguage::Spanish, "Nació en", "Nacida en", "Nacido en"},
      {SystemLanguage::English, "Born in", "Born in", "Born in"},
  };
  constexpr const char* kFormLabel = "Panel/Frame/YearLabel";
  constexpr const char* kFormGender = "CreateKidsInfo/Panel/Frame/GenderSelect/";
  Open();
  Boot();
  for (const Case& one : cases) {
    LocalizedTextManager::systemLanguage = one.language;
    // The card of the child who plays, as it is stored.
    for (const auto& [gender, label] :
         {std::pair(NONE, one.neutral), std::pair(GIRL, one.girl), std::pair(BOY, one.boy)}) {
      // The card shows the stored gender, so the page is reloaded after each change. The setter
      // takes the gender as a number.
      Profiles().CurrentProfile()->SetProfileGender(static_cast<int>(gender));
      OpenPage();
      app->Tap("Row0/editBtn");
      app->Step(0.5);
      EXPECT_EQ(TextAt("SelectKidsInfo", "Panel/Frame/BirthYearText1"), label) << EnumName(gender);
    }
    // The new child's form follows the choice as it is made, and unmade.
    app->Tap("SelectKidsInfo/Panel/Back_btn");
    // Gives the card time to close before the page's own button is tapped.
    app->Step(0.8);
    app->Tap("Create_btn");
    app->Step(0.5);
    EXPECT_EQ(TextAt("CreateKidsInfo", kFormLabel), one.neutral);
    app->Tap(std::string(kFormGender) + "GIRL");
    EXPECT_EQ(TextAt("CreateKidsInfo", kFormLabel), one.girl);
    app->Tap(std::string(kFormGender) + "BOY");
    EXPECT_EQ(TextAt("CreateKidsInfo", kFormLabel), one.boy);
    // The second tap on BOY clears the choice, so the label returns to the neutral wording. The
    // tap from GIRL to BOY above swaps directly, without passing through neutral.
    app->Tap(std::string(kFormGender) + "BOY");
    EXPECT_EQ(TextAt("CreateKidsInfo", kFormLabel), one.neutral);
  }
}

}  // namespace
}  // namespace tesslo
