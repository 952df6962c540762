/*
 * Checks the settings code from Wi-Fi to the account row. The plain rules for signal bars,
 * security, passwords and scan rows are called directly, while joining networks and the stored
 * bundle list run on the shell fixture, under the alias names Wifi and Options. The joining tests
 * change the device's network through AndroidWifiManager and read the result back through
 * CommonDeviceState.
 */
#include "settings/android_wifi.h"
#include "settings/setting_options.h"
#include "settings/setting_popup.h"
#include "settings/settings_wifi_manager.h"
#include "shell/common_device_state.h"
#include "tests/shell/shell_test.h"
#include "tests/support/log_capture.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Optional;
using Wifi = ShellTest;
using Options = ShellTest;

// Gives the name without quotes, unlike the configured networks, whose SSID has them. No joined
// network gives an empty text.
std::string JoinedSSID() {
  const auto current = CommonDeviceState::GetWifiConfiguration();
  return current ? current->ssid : "";
}

// The BSSID serves as a label that tells apart rows with the same name.
AndroidWifiScanResults Reading(std::string ssid, int level, std::string bssid = "") {
  AndroidWifiScanResults result;
  result.SSID = std::move(ssid);
  result.level = level;
  result.BSSID = std::move(bssid);
  return result;
}

TEST(WifiRules, BarsSecurityAndPasswords) {
  // The pairs stand on both sides of each limit: four bars from 0 down to -55, then one bar less
  // after every 11 steps, at -56, -67, -78 and -89. A level above 0 gives no bars.
  for (const auto [level, bars] : {std::pair{0, 4},
                                   {-55, 4},
                                   {-56, 3},
                                   {-66, 3},
                                   {-67, 2},
                                   {-77, 2},
                                   {-78, 1},
                                   {-88, 1},
                                   {-89, 0},
                                   {1, 0}}) {
    EXPECT_EQ(WifiBars(level), bars) << level;
  }
  using enum AndroidWifiSecurityType;
  EXPECT_EQ(SecurityTypeOf("[WPA2-PSK-CCMP][ESS]"), WPA);
  EXPECT_EQ(SecurityTypeOf("[WEP][ESS]"), WEP);
  // When both kinds are named, WEP wins over WPA, whichever comes first in the text.
  EXPECT_EQ(SecurityTypeOf("[WPA-PSK][WEP]"), WEP);
  EXPECT_EQ(SecurityTypeOf("[ESS]"), OPEN);

  EXPECT_FALSE(IsUsableWifiPassword("1234567"));
  EXPECT_TRUE(IsUsableWifiPassword("12345678"));
  EXPECT_FALSE(IsUsableWifiPassword("        "));
  // Spaces at the ends do not count towards the eight characters: this text has 11, but only 7
  // after trimming. " sunflower " keeps 9 and passes.
  EXPECT_FALSE(IsUsableWifiPassword("  1234567  "));
  EXPECT_TRUE(IsUsableWifiPassword(" sunflower "));
  // Seven characters that take 21 bytes in UTF-8, so a count of bytes would wrongly let them pass.
  EXPECT_FALSE(IsUsableWifiPassword("과일과일과일과"));

  EXPECT_EQ(UnquotedSSID("\"My Home-5G\""), "My Home-5G");
  // Quotes come off only as a pair; a lone quote must not be taken for both the opening and the
  // closing one.
  EXPECT_EQ(UnquotedSSID("\""), "\"");
  EXPECT_EQ(UnquotedSSID("plain"), "plain");
}

TEST(WifiRules, OneRowPerNameTheStrongestTheEarliestAmongEquals) {
  // The nameless row is dropped although its signal is the strongest. For Classroom, -50 beats
  // -60, so "c" stays; for Library both rows have -70, so the earlier "b" stays.
  const std::vector<AndroidWifiScanResults> rows = StrongestPerSSID(
      {Reading("Classroom", -60, "a"), Reading("", -30), Reading("Library", -70, "b"),
       Reading("Classroom", -50, "c"), Reading("Library", -70, "d")});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].BSSID, "c");
  EXPECT_EQ(rows[1].BSSID, "b");
}

TEST(WifiRules, AJoinAsksForTheRightSecurity) {
  // An empty password asks for an open network. Only the key management and the key differ for a
  // secured one, and both name and key are put in quotes.
  const WifiJoinRequest open = WifiJoinRequest::For("Library", "");
  EXPECT_EQ(open.SSID, "\"Library\"");
  EXPECT_THAT(open.allowedKeyManagement, ElementsAre(0));
  EXPECT_THAT(open.allowedProtocols, ElementsAre(1, 0));
  EXPECT_TRUE(open.allowedAuthAlgorithms.empty());
  EXPECT_EQ(open.preSharedKey, "");
  const WifiJoinRequest secured = WifiJoinRequest::For("Home", "sunflower");
  EXPECT_THAT(secured.allowedKeyManagement, ElementsAre(1));
  EXPECT_EQ(secured.preSharedKey, "\"sunflower\"");
}

TEST_F(Wifi, JoiningKeepsTheWorkingNetworkUntilTheNewOneIsThere) {
  using enum AndroidWifiManager::ConnectResult;
  // Starts before the first join, so that the log check at the end covers every attempt.
  const LogCapture log;
  ASSERT_EQ(JoinedSSID(), "Home");

  // Nothing can be added for a nameless network: the working one stays joined.
  EXPECT_EQ(AndroidWifiManager::Connect("", ""), ADD_NETWORK_FAILED);
  EXPECT_EQ(JoinedSSID(), "Home");

  EXPECT_EQ(AndroidWifiManager::Connect("Corner Cafe", ""), SUCCESS);
  EXPECT_EQ(JoinedSSID(), "Corner Cafe");

  // A name already configured is replaced, not added twice.
  EXPECT_EQ(AndroidWifiManager::Connect("Home", "sunflower"), SUCCESS);
  EXPECT_EQ(JoinedSSID(), "Home");
  int homes = 0;
  for (const AndroidWifiConfiguration& known : AndroidWifiManager::GetConfiguredNetworks()) {
    // Configured names carry their quotes, so the comparison needs them too. The second check
    // makes sure that the failed nameless join has left no entry behind.
    homes += known.SSID == "\"Home\"";
    EXPECT_NE(known.SSID, "\"\"");
  }
  EXPECT_EQ(homes, 1);
  // An empty log would satisfy the next check without proving anything, so there has to be at
  // least one line.
  EXPECT_FALSE(log.lines.empty());
  EXPECT_THAT(log.lines, testing::Each(Not(HasSubstr("sunflower"))));
}

TEST_F(Wifi, AddingAgainFindsOnlyTheSameNetwork) {
  const std::vector<AndroidWifiConfiguration> known = AndroidWifiManager::GetConfiguredNetworks();
  ASSERT_FALSE(known.empty());
  // Adding a known network gives back the id it already has.
  EXPECT_EQ(AndroidWifiManager::AddNetwork(known.front()), known.front().networkId);
  AndroidWifiConfiguration unknown;
  // An id that is not among the configured networks gives -1, and no new id is made up for it.
  unknown.networkId = 4711;
  EXPECT_EQ(AndroidWifiManager::AddNetwork(unknown), -1);
}

TEST_F(Wifi, WithWifiOffNothingIsFoundOrJoined) {
  ASSERT_TRUE(AndroidWifiManager::SetWifiEnabled(false));
  EXPECT_FALSE(AndroidWifiManager::IsWifiEnabled());
  EXPECT_EQ(AndroidWifiManager::GetWifiState(), WifiState::Disabled);
  EXPECT_TRUE(AndroidWifiManager::GetScanResults().empty());
  // With Wi-Fi off a join fails at the adding step, with the same result as for a nameless
  // network.
  EXPECT_EQ(AndroidWifiManager::Connect("Library", ""),
            AndroidWifiManager::ConnectResult::ADD_NETWORK_FAILED);
}

TEST_F(Options, TheStoredBundleListKeepsEveryNameOnceAfterASlash) {
  // Before the first bundle is added there is no list at all, which is told apart from an empty
  // one.
  EXPECT_EQ(Setting_Options::DownloadedBundleNames(), std::nullopt);
  Setting_Options::AddDownloadedBundle("Trace_1");
  Setting_Options::AddDownloadedBundle("Trace_2");
  Setting_Options::AddDownloadedBundle("Trace_1");
  Setting_Options::AddDownloadedBundle("");
  // Each name is stored behind a slash, as in "/Trace_1/Trace_2", so splitting gives an empty
  // first entry. The repeated name and the empty one have added nothing.
  EXPECT_THAT(Setting_Options::DownloadedBundleNames(),
              Optional(ElementsAre("", "Trace_1", "Trace_2")));
  EXPECT_TRUE(Setting_Options::IsContainBundleName("Trace_2"));

  // Only an item of the clearable list takes its name off the stored list.
  Setting_Options::SetClearContents({{"Tracing", "Trace_1"}});
  Setting_Options::RemoveContentByBundleName("Trace_2");
  EXPECT_TRUE(Setting_Options::IsContainBundleName("Trace_2"));
  Setting_Options::RemoveContentByBundleName("Trace_1");
  EXPECT_FALSE(Setting_Options::IsContainBundleName("Trace_1"));
  // Once its last item is gone, the clearable list is unset and not left empty.
  EXPECT_EQ(Setting_Options::clearContents, std::nullopt);
}

TEST(AccountRowText, AnEMailIsCutAfterTwentyUnits) {
  EXPECT_EQ(AccountInfoInSettings::ShownEmail("abcdefghij@klmno.com"), "abcdefghij@klmno.com");
  // The address above has exactly 20 units and stays whole; this one has 21, so its first 20 are
  // kept and dots follow. In the last case 19 letters come before a character of two units, and a
  // cut at 20 would split it, so the text ends after the letters.
  EXPECT_EQ(AccountInfoInSettings::ShownEmail("abcdefghij@klmnop.com"), "abcdefghij@klmnop.co...");
  // A character outside the basic plane counts twice and is never split.
  EXPECT_EQ(AccountInfoInSettings::ShownEmail("abcdefghijklmnopqrs\U0001F600@x.com"),
            "abcdefghijklmnopqrs...");
}

TEST(SettingLevels, EachOpensTheSceneOfItsName) {
  EXPECT_EQ(SceneOf(SettingLevel::Settings_Options), SceneLevel::Settings_Options);
  EXPECT_EQ(SceneOf(SettingLevel::Account), SceneLevel::Account);
  // Not every level has a scene of its own; these two give nothing, so a caller has to handle the
  // empty result.
  EXPECT_EQ(SceneOf(SettingLevel::Settings_PrivacyPolicy), std::nullopt);
  EXPECT_EQ(SceneOf(SettingLevel::Go_To_Before_Scene), std::nullopt);
}

}  // namespace
}  // namespace tesslo
