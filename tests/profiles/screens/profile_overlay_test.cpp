/*
 * Checks the overlay that shows the current kid and leads to the launcher and the dashboard. Two
 * rules are tested as plain functions; the rest runs in a started app, from the home screen. Those
 * tests open the menu with the Profile button first, and several depend on how much time has
 * passed since the screen appeared.
 */
#include "profiles/screens/profile_setting_manager.h"

#include "engine/render/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "profiles/profile_manager.h"
#include "shell/app_manager.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

TEST(ProfileOverlay, ShowsANameOfUpToSixLettersWholeAndCutsALongerOneToFive) {
  // Length is counted in letters, not bytes: "서연이" takes nine bytes in UTF-8 but is three letters
  // and stays whole, while the seven letters of "민준이와친구들" are cut to five plus the dots. The first
  // entry spells out the pair type so that the braced ones after it can convert to it.
  for (const auto& [name, shown] : {std::pair<std::string, std::string>{"Mina", "Mina"},
                                    {"Sophie", "Sophie"},
                                    {"Matilda", "Matil..."},
                                    {"서연이", "서연이"},
                                    {"민준이와친구들", "민준이와친..."}}) {
    EXPECT_EQ(ShortProfileName(name), shown) << name;
  }
}

TEST(ProfileOverlay, HasNoDashboardInTheKoreaEditionNorInTheFamilysOtherApps) {
  // Edition and app must both allow it: KoreaEmbed fails even with the app that passes here, and
  // the other apps fail even under Quillmere.
  EXPECT_TRUE(HasDashboard(AccountType::Quillmere, "Tesslo2_Stem"));
  EXPECT_TRUE(HasDashboard(AccountType::Durnwick, "Tesslo2_Stem"));
  EXPECT_FALSE(HasDashboard(AccountType::KoreaEmbed, "Tesslo2_Stem"));
  for (const char* app :
       {"Tunelet", "Pagewick", "Flotters", "Blinkets", "Drizzlet", "Portalo", "WuzzamoStories"}) {
    EXPECT_FALSE(HasDashboard(AccountType::Quillmere, app)) << app;
  }
}

class Overlay : public AppTest {
 protected:
  void SetUp() override {
    Start();
    app->Home();
    app->WaitTappable("Profile");
  }
};

TEST_F(Overlay, TheLauncherButtonTakesNoTapInItsFirstMomentsAndThenAsksBehindTheLock) {
  app->Tap("Profile");
  app->Tap("Launcher/Online");
  // This half second serves twice: it gives a wrongly accepted tap time to show its question, and
  // it lets the button's idle moments run out before the second tap.
  app->Step(0.5);
  EXPECT_FALSE(app->Shows("Leave Tesslo and go back to the launcher?")) << "too early";

  app->Tap("Launcher/Online");
  app->WaitText("Leave Tesslo and go back to the launcher?");
  app->Tap("Pair/Yes");
  // Yes does not leave at once; the lock scene comes in between.
  app->WaitScene("KidsLockPopupScene");
}

TEST_F(Overlay, EachScreenShowsTheCurrentKidsPortraitAndName) {
  const ProfilePtr kid = ProfileManager::Instance()->CurrentProfile();
  ASSERT_TRUE(kid);
  // Set before the topic is opened, so the next screen has to pick up the new values. "Matilda"
  // has seven letters and therefore shows cut.
  kid->SetSelectProfileImage("g_ic_pa_chimg_4");
  kid->SetProfileName("Matilda");
  app->Tap("Topic8");
  app->WaitScene("LessonsScene");
  app->WaitTappable("Profile");
  EXPECT_TRUE(app->Shows("Matil..."));
  ASSERT_TRUE(ProfileSettingManager::Instance());
  EXPECT_EQ(ProfileSettingManager::Instance()->mainCharacterImage->sprite->name, "g_ic_pa_chimg_4");
}

TEST_F(Overlay, TheLauncherButtonIsWiredWhateverTheAppsDelayedActionDoesMeanwhile) {
  // The topic screen's unlock after a popup takes the app manager's one delayed action, which
  // cancels any other waiting on it.
  AppManager::instance->StartDelayAction(0.5f, {});
  // Outlasts the half-second action and also the button's idle moments, which run from before the
  // menu is opened. That is why the launcher tap can follow the Profile tap directly here.
  app->Step(1);
  app->Tap("Profile");
  app->Tap("Launcher/Online");
  app->WaitText("Leave Tesslo and go back to the launcher?");
}

TEST_F(Overlay, TheDashboardAsksForASignInAndForTheInternetFirst) {
  app->Tap("Profile");
  EXPECT_TRUE(app->CanTap("SettingsButton")) << "the parents' pages are part of this build";
  app->Tap("Dashboard");
  app->WaitText("Sign in to your parent account to see the dashboard.");
  app->Tap("Single/Ok");
  app->Step(0.5);

  // Nobody has signed in since the first box, yet the message changes: the network is checked
  // before the sign-in.
  SetDevice(R"({"language":"en","network":"None"})");
  app->Tap("Dashboard");
  app->WaitText("The dashboard needs the internet. Please connect and try again.");
}

}  // namespace
}  // namespace tesslo
