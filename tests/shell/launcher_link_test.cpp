#include "engine/runtime/runtime.h"
#include "engine/store/digest.h"
#include "shell/define_util.h"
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
  EXPECT_THAT(heard, ElementsAre("second-token", ""));
  EXPECT_THAT(log.lines, testing::Each(testing::Not(testing::HasSubstr("token"))));
}

TEST_F(LauncherLink, AMissingAppLeadsToItsPageInTheDevicesStore) {
  for (const char* device : {R"({"installedApps":["friend"]})", "{}", R"({"platform":"Ios"})",
                             R"({"platform":"Other"})"}) {
    SetDevice(device);
    EXPECT_EQ(DefineUtil::OpenApplication("friend", "hello", "google", "apple"),
              DefineUtil::HasInstalled("friend"));
  }
  auto& manager = Object::Create("Link").Add<UrlSchemeManager>();
  EXPECT_FALSE(manager.OpenApplication(IdentificationType::Portalo, "unknown as yet"));
  EXPECT_THAT(Device::Current().Opened(),
              ElementsAre(Opening{"friend", "hello"}, Opening{"google"}, Opening{"apple"}));
}

TEST(IosLauncherAddress, GivesAMessageOnlyWithAnAccount) {
  using UnpackPindoraMessage::UnpackPindoraIOSUrl;
  const std::string auth = EscapeUrl(ToBase64(R"({"accountId":"a","refreshToken":"r"})"));
  const std::string rest = "&stray&prof=" + ToBase64(R"({"profileId":"k"})") + "&content=!!";

  const auto message = UnpackPindoraIOSUrl("launch?auth=" + auth + rest);
  ASSERT_TRUE(message);
  EXPECT_TRUE(message->authentication.IsSameAccountID("a"));
  EXPECT_EQ(message->profile.profileId, "k");
  EXPECT_TRUE(message->content.IsNullOrEmpty());
  for (const std::string& url : {"launch?" + rest, "opened?auth=" + auth, std::string("launch")}) {
    EXPECT_FALSE(UnpackPindoraIOSUrl(url)) << url;
  }
}

}  // namespace
}  // namespace tesslo
