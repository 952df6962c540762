/*
 * Checks how the app and its launcher hand over to each other. A message arrives through
 * launcher_message.json, UrlSchemeManager reads it on resume, and AppManager takes over the
 * sign-in it may carry. In the other direction, DefineUtil opens another app, or its store page if
 * it is not installed. The form of a message and the choice of store depend on the platform in
 * device.json, so the tests rewrite that file.
 */
#include "engine/core/json.h"
#include "engine/runtime/runtime.h"
#include "engine/store/digest.h"
#include "service/accounts/global_account.h"
#include "service/accounts/session_info_data.h"
#include "shell/app_manager.h"
#include "shell/config_player_prefs.h"
#include "shell/define_util.h"
#include "shell/global_state_data.h"
#include "shell/kids_apps_message.h"
#include "shell/url_scheme_manager.h"
#include "tests/shell/shell_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using LauncherLink = ShellTest;

TEST_F(LauncherLink, EachResumeBringsTheNewMessageAndNoneIsLogged) {
  Files::Replace(folder / "launcher_message.json", "first-token");
  auto& manager = Object::Create("Link").Add<UrlSchemeManager>();
  std::vector<std::string> heard;
  manager.sendMassage.Add([&](const std::string& message) { heard.push_back(message); });
  // A resume is a pause followed by its end.
  const auto resume = [] {
    Runtime::SetPaused(true);
    Runtime::SetPaused(false);
  };

  resume();
  EXPECT_EQ(manager.Message(), "first-token");
  StepFrames();
  Files::Replace(folder / "launcher_message.json", "second-token");
  resume();
  resume();
  // Three resumes give two calls. The first came before any frame had run and only filled Message,
  // and the last found the second message already used up and passed on an empty text.
  EXPECT_THAT(heard, ElementsAre("second-token", ""));
  // Both messages contain the word "token", so one search over the log covers them both.
  EXPECT_THAT(log.lines, testing::Each(testing::Not(testing::HasSubstr("token"))));
}

TEST_F(LauncherLink, AMissingAppLeadsToItsPageInTheDevicesStore) {
  // In turn: the app is installed, it is missing on the default device, it is missing on iOS, and
  // it is missing on a platform with no store to go to.
  for (const char* device : {R"({"installedApps":["friend"]})", "{}", R"({"platform":"Ios"})",
                             R"({"platform":"Other"})"}) {
    SetDevice(device);
    // The result tells whether the app itself was opened. Leading to a store page counts as false.
    EXPECT_EQ(DefineUtil::OpenApplication("friend", "hello", "google", "apple"),
              DefineUtil::HasInstalled("friend"));
  }
  auto& manager = Object::Create("Link").Add<UrlSchemeManager>();
  EXPECT_FALSE(manager.OpenApplication(IdentificationType::Portalo, "unknown as yet"));
  // Four devices give three openings: the platform Other opened nothing, and neither did the
  // Portalo request.
  EXPECT_THAT(Device::Current().Opened(),
              ElementsAre(Opening{"friend", "hello"}, Opening{"google"}, Opening{"apple"}));
}

TEST(IosLauncherAddress, GivesAMessageOnlyWithAnAccount) {
  using UnpackPindoraMessage::UnpackPindoraIOSUrl;
  // Base64 can contain plus, slash and equals signs, which have a meaning in an address, so it is
  // escaped.
  const std::string auth = EscapeUrl(ToBase64(R"({"accountId":"a","refreshToken":"r"})"));
  // Parts that must not spoil the launch: a name without a value, and a content that is not Base64
  // and is read as empty.
  const std::string rest = "&stray&prof=" + ToBase64(R"({"profileId":"k"})") + "&content=!!";

  const auto message = UnpackPindoraIOSUrl("launch?auth=" + auth + rest);
  if (!message) FAIL() << "a launch with an account gave no message";
  EXPECT_TRUE(message->authentication.IsSameAccountID("a"));
  EXPECT_EQ(message->profile.profileId, "k");
  EXPECT_TRUE(message->content.IsNullOrEmpty());
  // No account, a word other than launch, and no parameters at all.
  for (const std::string& url : {"launch?" + rest, "opened?auth=" + auth, std::string("launch")}) {
    EXPECT_FALSE(UnpackPindoraIOSUrl(url)) << url;
  }
}

TEST_F(LauncherLink, ASignInInTheMessageIsTakenOverInTheFormOfTheDevice) {
  const GlobalAccount account{.sessionId = "s",
                              .accountId = "a",
                              .accessToken = "launcher-access",
                              .refreshToken = "launcher-refresh"};
  const std::string signIn = ToJson(SessionInfoData(account, "kid"));
  // On iOS the same sign-in travels as Base64 in the message parameter of a launch address.
  const std::string onIos = "tesslo://launch?message=" + EscapeUrl(ToBase64(signIn));
  // A profile without an account is well-formed JSON but no sign-in.
  const std::string kidOnly = R"({"profile":{"profileId":"kid"}})";
  const struct {
    const char* device;
    std::string message;
    bool takenOver;
  } cases[] = {{"{}", signIn, true},
               {R"({"platform":"Ios"})", onIos, true},
               // On iOS a sign-in comes only inside the address that opened the app.
               {R"({"platform":"Ios"})", signIn, false},
               {R"({"platform":"Ios"})", "tesslo://open?message=" + ToBase64(signIn), false},
               {R"({"platform":"Ios"})", "tesslo://launch?message=%%%", false},
               {"{}", kidOnly, false},
               {"{}", "not json", false}};
  for (const auto& [device, message, takenOver] : cases) {
    SetDevice(device);
    // The stored account and the static access token outlive a case. Left over from the first one,
    // they would make a refused message look accepted.
    ConfigPlayerPrefs::DeleteKey(CONFIGIDX::GLOBAL_ACCOUNT);
    CommonGlobalStateData::accessToken.clear();
    Files::Replace(folder / "launcher_message.json", message);
    auto& links = Object::Create("Link").Add<UrlSchemeManager>();
    auto& manager = Object::Create("AppManager").Add<AppManager>();

    manager.CheckKidsAppLogin();
    EXPECT_EQ(CommonGlobalStateData::accessToken, takenOver ? "launcher-access" : "") << message;
    EXPECT_EQ(GlobalAccount::LoadFromPlayerPrefs().refreshToken,
              takenOver ? "launcher-refresh" : "");
    // A message that was taken over is not read a second time; any other stays for the intro.
    EXPECT_EQ(links.Message().empty(), takenOver);
    links.Owner().Destroy();
    manager.Owner().Destroy();
    // A frame passes so that the destroyed managers are gone before the next case makes its own.
    StepFrames();
  }
}

}  // namespace
}  // namespace tesslo
