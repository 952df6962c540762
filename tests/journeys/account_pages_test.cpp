/*
 * Drives the account scene through taps and keys and checks two sides of it: what the pages show
 * and which requests reach the test service. The base fixture starts the app and opens the account
 * scene before a test body runs; its helpers fill fields, wait for message boxes and pick the
 * account requests out of the service's journal. Tests read codes and links from the service as a
 * user would from a message, then carry on in the app. The derived fixtures change the
 * configuration in their constructors, so the same opening steps run on another edition.
 */
#include <regex>

#include "engine/core/strings.h"
#include "engine/input/input_feed.h"
#include "engine/render/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/text/clipboard.h"
#include "engine/ui/image.h"
#include "shell/app_manager.h"
#include "shell/message_box_popup.h"
#include "tests/support/app_test.h"
#include "tests/support/message_box.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A parent on the account pages, come there from the topic screen.
class AccountPages : public AppTest {
 protected:
  // gtest calls this after the fixture's constructor and before the test body, so what a derived
  // constructor configures is already in place when the app starts. The device id, name and model
  // given here come back in the log-in request that the first test checks.
  void SetUp() override {
    // The member's text goes between the brackets as it stands, so a fixture that sets it has to
    // bring the JSON quotes along. Left alone, it gives an empty list.
    SetDevice(R"({"language":"en","id":"device-1","name":"Tesslo tablet","model":"Desktop",)"
              R"("installedApps":[)" +
              installedApps + "]}");
    Start();
    app->Home();
    OpenAccount();
  }

  /// The launcher, where a test needs it.
  std::string installedApps;

  // Also called in the middle of a test, to come back in from the topic screen after a log-in or a
  // password change. The half second after the wait lets the page settle before its title is read
  // or a field is tapped.
  void OpenAccount() {
    AppManager::instance->NextSceneChange(SceneLevel::Account);
    app->WaitScene("Account");
    app->Step(0.5);
  }

  /// Taps the field and types into it.
  void Fill(const std::string& field, const std::string& text) {
    // Nothing is erased first: the text joins what the field already holds. A field that was
    // filled before needs Empty first, or Backspace by hand.
    app->Tap(field);
    app->Type(text);
  }

  /// Taps the field and erases what it holds.
  void Empty(const std::string& field) {
    app->Tap(field);
    app->Key("End");
    for (int letter = 0; letter < 24; ++letter) app->Key("Backspace");
  }

  /// The text of the box that is up, once it is.
  std::string Box() { return MessageBoxText(*app); }
  // Calls Box for its wait alone and drops the text, so the button is there when it is tapped. It
  // serves boxes with a single button; questions are answered through Pair/Yes and Pair/No. The
  // step afterwards gives the box time to close before the page is used again.
  void Ok() {
    Box();
    app->Tap("Single/Ok");
    app->Step(0.5);
  }
  /// Back on the topic screen, as the account scene leaves.
  void BackOnTopics() {
    app->WaitScene("MainScene");
    app->Step(0.5);
  }

  /// The account requests posted so far, oldest first, with made-up values named.
  std::vector<std::string> AccountPosts(const std::map<std::string, std::string>& names = {}) {
    // Bodies are matched by their first characters, so msgType has to be the first key: 3101 and
    // 3205 pass, 5501 does not. The journal is read from its beginning on each call, so the last
    // element is the newest account request at that moment.
    std::vector<std::string> lines;
    for (const std::string& body : Service().Journal()) {
      if (!body.starts_with(R"({"msgType":31)") && !body.starts_with(R"({"msgType":32)")) continue;
      std::string line = body;
      // Each value is replaced wherever it occurs in the body. Ids and tokens that differ from run
      // to run thus become fixed words that an expected line can spell out.
      for (const auto& [value, name] : names) line = ReplaceAll(line, value, name);
      lines.push_back(line);
    }
    return lines;
  }
  static std::string TokenIn(const std::string& body) {
    // The searched text is 15 characters long, so start lands on the first character of the token,
    // and the token runs up to the next quote. The body passed in has to contain the key.
    const size_t start = body.find(R"("accessToken":")") + 15;
    return body.substr(start, body.find('"', start) - start);
  }
  // Reads what is on screen at this moment without waiting, which is why callers step the app or
  // wait for a control before they ask. If no title bar is seen, the text is empty and the
  // comparison fails.
  std::string PageTitle() {
    for (const SeenObject& seen : app->Look().objects) {
      if (seen.path == "Account/TitleBar/Title") return seen.text;
    }
    return "";
  }
};

// One account is followed through its whole life, because each stage needs what the one before
// left behind: a log-in needs the confirmed account, and a password change needs the log-in. The
// request list at the end covers all stages together, so an extra or repeated request anywhere on
// the way shows up there.
TEST_F(AccountPages, AGuestSignsUpByEmailConfirmsLogsInChangesThePasswordAndLogsOut) {
  const std::string ada = "ada@example.com";
  EXPECT_EQ(PageTitle(), "Log in");
  Shot("log_in");
  app->Tap("Account/LogIn/Create");
  app->Step(0.5);
  EXPECT_EQ(PageTitle(), "Create an account");
  EXPECT_FALSE(app->CanTap("Account/SignUp/CreateButton"));
  Fill("Account/SignUp/User/EmailInput/EmailField", ada);
  // Tab goes on to the next field, as on any form.
  app->Key("Tab");
  app->Type("Garden123");
  app->Key("Tab");
  app->Type("Garden123");
  Shot("sign_up");
  app->Tap("Account/SignUp/CreateButton");

  // An e-mail account is confirmed through the link that the service mails.
  app->WaitTappable("Account/VerifyLink/Done");
  EXPECT_EQ(PageTitle(), "Confirm your e-mail");
  EXPECT_TRUE(app->Shows(ada));
  Shot("confirm");
  // Not yet: the page stays.
  app->Tap("Account/VerifyLink/Done");
  EXPECT_EQ(Box(), "Your account is not confirmed yet. Please open the link that we sent you.");
  Ok();
  // Fetching the link does what opening it from the mail would do. It has to happen between the
  // two taps on Done: each tap sends a 3119, and the same request is answered with "not confirmed"
  // before the fetch and "ready" after it.
  EXPECT_EQ(Fetch(Service().LastLink(ada)).status, 200);
  app->Tap("Account/VerifyLink/Done");
  EXPECT_EQ(Box(), "Your account is ready. Welcome to Tesslo!");
  Shot("ready");
  Ok();
  // The scene opens anew on the log-in page.
  app->WaitTappable("Account/LogIn/Create");
  EXPECT_EQ(PageTitle(), "Log in");

  Fill("Account/LogIn/User/EmailInput/EmailField", ada);
  EXPECT_FALSE(app->CanTap("Account/LogIn/LogInButton"));
  Fill("Account/LogIn/Password", "Garden123");
  app->Tap("Account/LogIn/LogInButton");
  BackOnTopics();

  OpenAccount();
  EXPECT_EQ(PageTitle(), "Your account");
  EXPECT_TRUE(app->Shows(ada));
  Shot("your_account");
  app->Tap("Account/LogOut/ChangePasswordButton");
  app->Step(0.5);
  Fill("Account/ChangePassword/Current", "Garden123");
  // The current password is entered as the new one on purpose. The app refuses this by itself: the
  // list below holds a single 3111, the one from the second attempt.
  Fill("Account/ChangePassword/New", "Garden123");
  Fill("Account/ChangePassword/Retype", "Garden123");
  Shot("change_password");
  app->Tap("Account/ChangePassword/Done");
  EXPECT_EQ(Box(), "The new password must not be the same as the current one.");
  Ok();
  app->Tap("Account/ChangePassword/New");
  // The refused entries are still in their fields, so removing one letter and typing another turns
  // Garden123 into Garden124. Retype gets the same change below, as the two have to match.
  app->Key("Backspace");
  app->Type("4");
  app->Tap("Account/ChangePassword/Retype");
  app->Key("Backspace");
  app->Type("4");
  app->Tap("Account/ChangePassword/Done");
  BackOnTopics();

  OpenAccount();
  app->Tap("Account/LogOut/LogOutButton");
  EXPECT_EQ(Box(), "Do you want to log out?");
  // Answering No must leave the session alone. The single 3205 in the list below belongs to the
  // Yes that follows.
  app->Tap("Pair/No");
  app->Step(0.5);
  EXPECT_EQ(PageTitle(), "Your account");
  app->Tap("Account/LogOut/LogOutButton");
  // Called for its wait: the question has to be up again before Yes can be tapped.
  Box();
  app->Tap("Pair/Yes");
  EXPECT_EQ(Box(), "You have been signed out.");
  Ok();
  BackOnTopics();

  // The service makes up the account id, so it is cut out of the mailed link: 8 skips "account=",
  // and the 36 characters after it are the id.
  const std::string accountId =
      Service().LastLink(ada).substr(Service().LastLink(ada).find("account=") + 8, 36);
  // The newest account request is now the log-out, which carries the token. Reading it any earlier
  // would pick up a different request.
  const std::string token = TokenIn(AccountPosts().back());
  // Replacing the log-out's token also has to turn the one in 3111 into TOKEN, which shows that
  // the password change and the log-out used the same session. Passwords stand as *** in these
  // lines, so the list cannot tell which one was set; the direct log-in after it does.
  EXPECT_THAT(
      AccountPosts({{accountId, "ID"}, {token, "TOKEN"}}),
      ElementsAre(R"({"msgType":3101,"email":"ada@example.com","pw":"***","lang":"en"})",
                  R"({"msgType":3119,"accountId":"ID"})", R"({"msgType":3119,"accountId":"ID"})",
                  R"({"msgType":3201,"email":"ada@example.com","pw":"***","deviceId":"device-1",)"
                  R"("deviceName":"Tesslo tablet","deviceModel":"Desktop",)"
                  R"("appId":"app.wendlecast.wuzz-tesslo-stem","accountType":1})",
                  R"({"msgType":3111,"accessToken":"TOKEN","accountType":1,"currPass":"***",)"
                  R"("newPass":"***"})",
                  R"({"msgType":3205,"accessToken":"TOKEN","deviceId":"device-1",)"
                  R"("appId":"app.wendlecast.wuzz-tesslo-stem"})"));
  // The new password is the one that holds now.
  EXPECT_THAT(Service().Post(R"({"msgType":3201,"email":"ada@example.com","pw":"Garden124",)"
                             R"("deviceId":"device-2","appId":"","accountType":1})"),
              testing::HasSubstr(R"("errCode":0)"));
}

/// Picks a country in the popup by searching for part of its name.
void PickCountry(Driver& app, const std::string& page, const std::string& search,
                 const std::string& row) {
  // The selector sits at the same place on the sign-up, log-in and reset pages, so the page name
  // completes its path. The popup has a path of its own, outside the account page.
  app.Tap("Account/" + page + "/User/MobileInput/CountryCode");
  app.WaitTappable("CountryCodePopup/Dialog/Panel/Search");
  app.Tap("CountryCodePopup/Dialog/Panel/Search");
  app.Type(search);
  // Gives the list time to take up the search before the row is tapped. Case does not matter and
  // the match may lie inside the name: "KOR" and "korea" both lead to South Korea.
  app.Step(0.3);
  app.Tap(row);
  app.Tap("CountryCodePopup/Dialog/Panel/Select");
  app.Step(0.5);
}

// The same phone number goes through two codes, one to confirm the sign-up and one to reset the
// password. Each code is fetched from the service just before it is entered, after the request
// that had it sent.
TEST_F(AccountPages, APhoneSignUpIsConfirmedByCodeAndAResetPasswordHolds) {
  // A national number keeps its leading 0 after the calling code.
  const std::string phone = "+8201012345678";
  app->Tap("Account/LogIn/Create");
  app->Step(0.5);
  app->Tap("Account/SignUp/User/Tabs/Mobile");
  app->Step(0.2);
  // The list starts on its first country.
  EXPECT_TRUE(app->Shows("+93"));
  PickCountry(*app, "SignUp", "KOR", "South Korea (+82)");
  EXPECT_TRUE(app->Shows("+82"));
  Fill("Account/SignUp/User/MobileInput/NumberField", "01012345678");
  Fill("Account/SignUp/Password", "Harbour77");
  Fill("Account/SignUp/Retype", "Harbour77");
  app->Tap("Account/SignUp/CreateButton");

  app->WaitTappable("Account/VerifyCode/Code");
  EXPECT_EQ(PageTitle(), "Enter your code");
  // Shown with a space after the calling code.
  EXPECT_TRUE(app->Shows("+82 01012345678"));
  EXPECT_FALSE(app->CanTap("Account/VerifyCode/Done"));
  app->Tap("Account/VerifyCode/Resend");
  EXPECT_EQ(Box(), "We have sent you a new code.");
  Ok();
  // The code pasted from the message.
  Clipboard::Set(" " + Service().LastCode(phone));
  // The pasted text starts with a space, which must not reach the service. The pattern further
  // down accepts digits alone, so a space in the request would keep CODE from being put in and the
  // list would not match.
  app->Tap("Account/VerifyCode/Code");
  // Ctrl has to be down while V is pressed for the two to count as a paste. It is let go right
  // after, or it would still be held for the keys that follow.
  InputFeed::KeyDown("Left Ctrl");
  app->Key("V");
  InputFeed::KeyUp("Left Ctrl");
  app->Tap("Account/VerifyCode/Done");
  EXPECT_EQ(Box(), "Your account is ready. Welcome to Tesslo!");
  Ok();
  app->WaitTappable("Account/LogIn/Forgot");

  app->Tap("Account/LogIn/Forgot");
  app->Step(0.5);
  EXPECT_EQ(PageTitle(), "Reset your password");
  app->Tap("Account/ResetPassword/User/Tabs/Mobile");
  app->Step(0.2);
  EXPECT_TRUE(app->Shows("We send a code to your phone. With it you can choose a new password."));
  PickCountry(*app, "ResetPassword", "korea", "South Korea (+82)");
  Fill("Account/ResetPassword/User/MobileInput/NumberField", "01012345678");
  app->Tap("Account/ResetPassword/Send");
  app->WaitTappable("Account/ResetPasswordCode/Code");
  EXPECT_TRUE(app->Shows("+82 01012345678"));
  // The page's first showing already speaks of the phone.
  EXPECT_TRUE(app->Shows("We send a code to your phone. With it you can choose a new password."));
  Shot("reset_code_phone");
  Fill("Account/ResetPasswordCode/Code", Service().LastCode(phone));
  Fill("Account/ResetPasswordCode/Password", "Lighthouse8");
  Fill("Account/ResetPasswordCode/Retype", "Lighthouse8");
  app->Tap("Account/ResetPasswordCode/Done");
  // A reset ends differently from a sign-up: no box comes up, and the scene leaves for the topics
  // by itself. The list below has no 3201 for it either.
  BackOnTopics();

  std::vector<std::string> posts = AccountPosts();
  for (std::string& post : posts) {
    // A phone account gets no link to read the id from, so the id is replaced by its pattern. The
    // loop variable is a reference, so the changes stay in the list.
    post = std::regex_replace(post, std::regex(R"("accountId":"[^"]+")"), R"("accountId":"ID")");
    post = std::regex_replace(post, std::regex(R"("verificationCode":"\d+")"),
                              R"("verificationCode":"CODE")");
  }
  EXPECT_THAT(
      posts,
      ElementsAre(R"({"msgType":3101,"phoneNr":"+8201012345678","pw":"***","lang":"en"})",
                  R"({"msgType":3117,"accountId":"ID"})",
                  R"({"msgType":3115,"accountId":"ID","verificationCode":"CODE"})",
                  R"({"msgType":3105,"phoneNr":"+8201012345678","lang":"en"})",
                  R"({"msgType":3107,"accountPhoneNr":"+8201012345678","verificationCode":"CODE",)"
                  R"("pw":"***"})"));
  EXPECT_THAT(Service().Post(R"({"msgType":3201,"phoneNr":"+8201012345678","pw":"Lighthouse8",)"
                             R"("deviceId":"device-2","appId":"","accountType":1})"),
              testing::HasSubstr(R"("errCode":0)"));
}

// Covers both the order of the checks and where they run: each refusal comes from the app, before
// a request is made.
TEST_F(AccountPages, TheSignUpChecksRunInTheirOrderAndSendNothing) {
  app->Tap("Account/LogIn/Create");
  app->Step(0.5);
  struct Case {
    const char* user;
    const char* password;
    const char* retype;
    // Serves twice, as the expected text and as the trace that names the failing row.
    const char* box;
  };
  // The first row breaks several rules at once, with a bad address, unlike passwords and a short
  // one, so its box shows that the address is checked first. The other rows break one rule each:
  // Gard3n has a capital, small letters and a number but 6 characters. The text about 8 characters
  // holds a no-break space, and an ordinary one would not compare equal.
  const Case cases[] = {
      {"ada@", "garden", "other", "Please enter a valid e-mail address."},
      {"ada@example.com", "Garden123", "Garden124", "The two passwords are not the same."},
      {"ada@example.com", "Gard3n", "Gard3n", "The password needs at least 8\u00a0characters."},
      {"ada@example.com", "Gardening", "Gardening", "The password needs at least one number."},
      {"ada@example.com", "garden123", "garden123",
       "The password needs at least one capital letter."},
      {"ada@example.com", "GARDEN123", "GARDEN123",
       "The password needs at least one small letter."},
  };
  for (const Case& check : cases) {
    SCOPED_TRACE(check.box);
    // A refused form keeps its entries, so without this the next row's text would be added to the
    // last one's.
    for (const char* field : {"User/EmailInput/EmailField", "Password", "Retype"}) {
      Empty(std::string("Account/SignUp/") + field);
    }
    Fill("Account/SignUp/User/EmailInput/EmailField", check.user);
    Fill("Account/SignUp/Password", check.password);
    Fill("Account/SignUp/Retype", check.retype);
    app->Tap("Account/SignUp/CreateButton");
    EXPECT_EQ(Box(), check.box);
    Ok();
  }

  // Switching to the phone empties the passwords, so the button waits for them again.
  app->Tap("Account/SignUp/User/Tabs/Mobile");
  app->Step(0.2);
  // The number has 16 digits, while the passwords entered below pass all the checks above. The
  // phone number is therefore what the box has to complain about.
  Fill("Account/SignUp/User/MobileInput/NumberField", "1234567890123456");
  EXPECT_FALSE(app->CanTap("Account/SignUp/CreateButton"));
  Fill("Account/SignUp/Password", "Garden123");
  Fill("Account/SignUp/Retype", "Garden123");
  app->Tap("Account/SignUp/CreateButton");
  EXPECT_EQ(Box(), "Please enter a valid phone number.");
  Ok();
  EXPECT_THAT(AccountPosts(), IsEmpty());
}

// Three log-ins are tried, and the list at the end expects one request for each, in order: a wrong
// password for an e-mail, an unknown number, then a number that is right.
TEST_F(AccountPages, AWrongPasswordOrAnUnknownUserIsToldAndThePageStays) {
  Fill("Account/LogIn/User/EmailInput/EmailField", "parent@example.com");
  Fill("Account/LogIn/Password", "Meadow124");
  app->Tap("Account/LogIn/LogInButton");
  EXPECT_EQ(Box(), "That password isn’t right. Please try again.");
  Ok();
  EXPECT_EQ(PageTitle(), "Log in");
  EXPECT_TRUE(app->Shows("parent@example.com"));

  // The switch to the phone empties the password.
  app->Tap("Account/LogIn/User/Tabs/Mobile");
  app->Step(0.2);
  PickCountry(*app, "LogIn", "united s", "United States (+1)");
  Fill("Account/LogIn/User/MobileInput/NumberField", "5555550199");
  EXPECT_FALSE(app->CanTap("Account/LogIn/LogInButton"));
  Fill("Account/LogIn/Password", "Meadow123");
  app->Tap("Account/LogIn/LogInButton");
  EXPECT_EQ(Box(), "Those sign-in details don’t match an account. Please check them.");
  Ok();
  EXPECT_TRUE(app->Shows("5555550199"));

  // The right number signs the parent in.
  app->Tap("Account/LogIn/User/MobileInput/NumberField");
  // Turns 5555550199 into 5555550100: two letters go at the end and "00" takes their place. The
  // password is not typed again, so this also relies on the refused log-in having left it in its
  // field.
  app->Key("End");
  app->Key("Backspace");
  app->Key("Backspace");
  app->Type("00");
  app->Tap("Account/LogIn/LogInButton");
  BackOnTopics();
  // The refusals were logged.
  app->TakeErrors();

  // A phone account is shown with a space after its calling code, beside the phone.
  OpenAccount();
  EXPECT_TRUE(app->Shows("+1 5555550100"));
  // Searches active objects alone. The assertion on the next line has to stop the test when
  // nothing is found, because the icon is used right after it.
  const Object* icon = Scenes::FindObject("Glyph", Search::Active);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Require<Image>().ShownSprite()->name, "phone");
  EXPECT_THAT(AccountPosts(), ElementsAre(testing::HasSubstr(R"("email":"parent@example.com")"),
                                          testing::HasSubstr(R"("phoneNr":"+15555550199")"),
                                          testing::HasSubstr(R"("phoneNr":"+15555550100")")));
}

TEST_F(AccountPages, ALogInBeforeTheLinkLeadsToTheLinkPageAndBackWalksThePages) {
  const std::string grace = "grace@example.com";
  app->Tap("Account/LogIn/Create");
  app->Step(0.5);
  Fill("Account/SignUp/User/EmailInput/EmailField", grace);
  Fill("Account/SignUp/Password", "Orchard99");
  Fill("Account/SignUp/Retype", "Orchard99");
  app->Tap("Account/SignUp/CreateButton");
  app->WaitTappable("Account/VerifyLink/Done");
  // Back walks through the pages opened, and each page comes back empty.
  app->Key("Escape");
  app->Step(0.5);
  EXPECT_EQ(PageTitle(), "Create an account");
  EXPECT_FALSE(app->Shows(grace));
  app->Key("Escape");
  app->Step(0.5);
  EXPECT_EQ(PageTitle(), "Log in");

  Fill("Account/LogIn/User/EmailInput/EmailField", grace);
  Fill("Account/LogIn/Password", "Orchard99");
  app->Tap("Account/LogIn/LogInButton");
  // The password is right, but the account still waits for its link. The log-in is refused with
  // this box, and closing it leads to the link page instead of leaving the user on the log-in
  // page.
  EXPECT_EQ(Box(), "Please confirm your account with the e-mail that we sent you.");
  Ok();
  EXPECT_EQ(PageTitle(), "Confirm your e-mail");
  EXPECT_TRUE(app->Shows(grace));
  app->Tap("Account/VerifyLink/Resend");
  EXPECT_EQ(Box(), "We have sent you a new link.");
  Ok();
  // One message from the sign-up and one from the resend. The refused log-in in between must not
  // send another.
  EXPECT_EQ(Service().MessagesTo(grace).size(), 2);
  app->TakeErrors();

  // Back from the first page leaves the account scene.
  app->Key("Escape");
  // The link page was reached from the log-in page this time, so the first Escape returns there
  // and the second leaves the scene.
  app->Step(0.5);
  app->Key("Escape");
  BackOnTopics();
}

// Two accounts are needed to tell a leftover id from the right user. The code page was last opened
// for 5555550122, and the reset then opens it for 5555550111; with a single account both would be
// the same person.
TEST_F(AccountPages, ACodePageOpenedWithoutAnAccountIdWorksForTheUserItShows) {
  // Two phone accounts wait for their codes; the first is left on its page.
  for (const char* number : {"5555550111", "5555550122"}) {
    app->Tap("Account/LogIn/Create");
    app->Step(0.5);
    app->Tap("Account/SignUp/User/Tabs/Mobile");
    app->Step(0.2);
    PickCountry(*app, "SignUp", "united states", "United States (+1)");
    Fill("Account/SignUp/User/MobileInput/NumberField", number);
    Fill("Account/SignUp/Password", "Harbour77");
    Fill("Account/SignUp/Retype", "Harbour77");
    app->Tap("Account/SignUp/CreateButton");
    app->WaitTappable("Account/VerifyCode/Resend");
    // The two Escapes go from the code page to the sign-up page and on to the log-in page, where
    // the next round and the reset after the loop both begin.
    app->Key("Escape");
    app->Step(0.3);
    app->Key("Escape");
    app->Step(0.3);
  }
  // A reset for the first leads to the code page with the number alone.
  app->Tap("Account/LogIn/Forgot");
  app->Step(0.5);
  app->Tap("Account/ResetPassword/User/Tabs/Mobile");
  app->Step(0.2);
  PickCountry(*app, "ResetPassword", "united states", "United States (+1)");
  Fill("Account/ResetPassword/User/MobileInput/NumberField", "5555550111");
  app->Tap("Account/ResetPassword/Send");
  // For a number that is not yet confirmed, the reset answers with a box and then opens
  // VerifyCode. The confirmed number in the earlier phone test went to ResetPasswordCode instead.
  Ok();
  app->WaitTappable("Account/VerifyCode/Resend");
  EXPECT_TRUE(app->Shows("+1 5555550111"));
  app->Tap("Account/VerifyCode/Resend");
  // Waits for the answer to the resend, so that its request is the last one in the journal when
  // the list is read below.
  Box();
  app->TakeErrors();
  // The resend names the number shown, not the account of the page's last opening.
  EXPECT_EQ(AccountPosts().back(), R"({"msgType":3117,"accountId":"+15555550111"})");
}

// Runs the inherited opening steps with the embedded setting, where an e-mail sign-up leads to the
// code page instead of the link page.
class EmbeddedAccountPages : public AccountPages {
 protected:
  // Set in the constructor because the inherited SetUp starts the app; in the test body it would
  // come after the start.
  EmbeddedAccountPages() { Configure(R"({"embedded":true})"); }
};

TEST_F(EmbeddedAccountPages, AnEmailSignUpIsConfirmedByCodeAndAsksAgainInEmailForm) {
  // The embedded editions ask for the e-mail only.
  app->Tap("Account/LogIn/Create");
  app->Step(0.5);
  EXPECT_FALSE(app->CanTap("Account/SignUp/User/Tabs/Mobile"));
  Fill("Account/SignUp/User/EmailInput/EmailField", "lin@example.com");
  Fill("Account/SignUp/Password", "Harbour77");
  Fill("Account/SignUp/Retype", "Harbour77");
  app->Tap("Account/SignUp/CreateButton");
  app->WaitTappable("Account/VerifyCode/Resend");
  EXPECT_EQ(PageTitle(), "Confirm your e-mail");
  EXPECT_TRUE(app->Shows(
      "We have sent a link to this address. Open it, then come back and tap the button below."));
  Shot("verify_code_email");
  app->Tap("Account/VerifyCode/Resend");
  // The account id is what is sent, so the box speaks of a code.
  EXPECT_EQ(Box(), "We have sent you a new code.");
  Ok();
  // An e-mail account asks for its new code with 3109, where a phone account uses 3117. The id
  // differs between runs, so the check stops at the quote that opens it.
  EXPECT_THAT(AccountPosts().back(), testing::StartsWith(R"({"msgType":3109,"accountId":")"));
  Fill("Account/VerifyCode/Code", Service().LastCode("lin@example.com"));
  app->Tap("Account/VerifyCode/Done");
  EXPECT_EQ(Box(), "Your account is ready. Welcome to Tesslo!");
  Ok();
  app->WaitTappable("Account/LogIn/Create");
  // The confirming request differs by kind of account too: 3103 here, 3115 for a phone.
  EXPECT_THAT(AccountPosts().back(), testing::StartsWith(R"({"msgType":3103,"accountId":")"));
}

class LauncherAccountPages : public AccountPages {
 protected:
  LauncherAccountPages() {
    Configure(R"({"edition":"KoreaEmbed","embedded":true})");
    // The inner quotes belong to the value, since it is placed unchanged into the JSON array of
    // installed apps. It has to be set here, before SetUp builds the device description.
    installedApps = R"("com.trelvo.wendlecast.launcher")";
  }
};

// With the launcher installed in this edition, Escape on the log-in page brings up a question,
// where the default setup goes back to the topic screen.
TEST_F(LauncherAccountPages, BackOnTheLastPageAsksAndStaysOnThePage) {
  EXPECT_EQ(PageTitle(), "Log in");
  app->Key("Escape");
  EXPECT_EQ(Box(), "Leave Tesslo and go back to the launcher?");
  app->Tap("Pair/No");
  app->Step(0.5);
  // The page stays, and back asks again.
  EXPECT_EQ(PageTitle(), "Log in");
  // The title alone could be read with a box still in front; a button that can be tapped shows
  // that the page is in use again after No.
  EXPECT_TRUE(app->CanTap("Account/LogIn/Create"));
  app->Key("Escape");
  // The second question shows that No did not use up the back key. It is left unanswered, and the
  // test ends with the box up.
  EXPECT_EQ(Box(), "Leave Tesslo and go back to the launcher?");
}

}  // namespace
}  // namespace tesslo
