/*
 * Runs the desktop device and the host battery reader on a temporary folder. The tests write files
 * there, as a person at the desk would, and then ask the device again, which reads changes while
 * it runs. Errors in those files are checked through the captured log.
 */
#include <gmock/gmock.h>

#include "engine/device/desktop_device.h"
#include "engine/device/host.h"
#include "engine/store/files.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

class DeviceTest : public testing::Test {
 protected:
  void Override(std::string_view json) { Files::Replace(dir / "device.json", json); }

  // The steps stop at the first that fails, so the result tells whether the network was really
  // joined.
  bool Join(const std::string& ssid, const std::string& password) {
    WifiService& wifi = device.Wifi();
    const int id = wifi.AddNetwork(ssid, password);
    return wifi.Disconnect() && wifi.EnableNetwork(id, true) && wifi.Reconnect();
  }

  // Gives an empty network when none is current.
  KnownWifi Joined() {
    for (const KnownWifi& network : device.Wifi().KnownNetworks()) {
      if (network.status == KnownWifi::Status::Current) return network;
    }
    return {};
  }

  // Must stand before the device, which is built from its path and is destroyed first.
  TempDir dir;
  DesktopDevice device{dir.Path()};
};

TEST_F(DeviceTest, OverridesTakeEffectWhileRunningAndABadFileChangesNothing) {
  const LogCapture log;
  // The language comes from the environment, so both variables are set here to keep the machine's
  // own settings out. The encoding after the dot is dropped from the result.
  unsetenv("LANGUAGE");
  setenv("LC_ALL", "ko_KR.UTF-8", 1);
  EXPECT_EQ(device.GetPlatform(), Platform::Android);
  EXPECT_EQ(device.Network(), NetworkKind::Wifi);
  EXPECT_EQ(device.Language(), "ko_KR");
  // A second device on the same folder has the same id, so the identity belongs to the folder and
  // not to the object.
  EXPECT_EQ(device.Identity().id, DesktopDevice(dir.Path()).Identity().id);

  Override(R"({"platform":"Ios","network":"Cellular","language":"fr","freeMegabytes":0})");
  EXPECT_EQ(device.GetPlatform(), Platform::Ios);
  EXPECT_EQ(device.Language(), "fr");
  EXPECT_EQ(device.Space().freeMegabytes, 0);
  EXPECT_GT(device.Space().totalMegabytes, 0);

  // One wrong value rejects the whole file: the network stays Cellular from the file before,
  // though "None" is valid, and the volume keeps its default of 1.
  Override(R"({"network":"None","volume":"loud"})");
  EXPECT_EQ(device.Network(), NetworkKind::Cellular);
  EXPECT_EQ(device.Volume(), 1);
  EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("volume")));
}

TEST_F(DeviceTest, AFolderInPlaceOfTheOverridesGivesTheDefaultsAndIsToldOnce) {
  const LogCapture log;
  Override(R"({"platform":"Ios","network":"Cellular"})");
  EXPECT_EQ(device.GetPlatform(), Platform::Ios);
  // The file has to go first, since the folder takes its name.
  Files::Remove(dir / "device.json");
  Files::MakeFolder(dir / "device.json");
  // Ten queries in all meet the folder, but the log gets one line. Unlike a bad file, the folder
  // brings back the defaults and not the last good values.
  for (int query = 0; query < 5; ++query) {
    EXPECT_EQ(device.GetPlatform(), Platform::Android);
    EXPECT_EQ(device.Network(), NetworkKind::Wifi);
  }
  EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("defaults hold")));
}

TEST_F(DeviceTest, ALauncherMessageIsReadOnceAndOpeningsAreListed) {
  Files::Replace(dir / "launcher_message.json", "{}\n");
  EXPECT_EQ(device.TakeLauncherMessage(), "{}");
  // Taking the message uses it up.
  EXPECT_EQ(device.TakeLauncherMessage(), "");

  Override(R"({"installedApps":["launcher"]})");
  EXPECT_FALSE(device.OpenApp("other", "hello"));
  EXPECT_TRUE(device.OpenApp("launcher", "hello"));
  // An empty link is not listed, nor is the app that was not installed.
  device.OpenLink("");
  device.OpenLink("https://help.example");
  EXPECT_EQ(device.Opened(),
            (std::vector<Opening>{{"launcher", "hello"}, {"https://help.example"}}));
}

TEST_F(DeviceTest, WifiChecksPasswordsAndDecidesWhetherThereIsANetwork) {
  EXPECT_FALSE(Join("Classroom", "wrong password"));
  // Join had already disconnected, so the device must have gone back to the network it knew.
  EXPECT_EQ(Joined().ssid, "Home");
  EXPECT_TRUE(Join("Classroom", "crayons123"));
  EXPECT_EQ(device.Wifi().SignalDbm(), -58);

  // This file says nothing of the network, which leaves the answer to the state of the wifi.
  Override(R"({"volume":0.5})");
  device.Wifi().SetEnabled(false);
  EXPECT_EQ(device.Network(), NetworkKind::None);
  EXPECT_TRUE(device.Wifi().ScanResults().empty());
  device.Wifi().SetEnabled(true);
  // Removing the current network brings the other known one back; removing that as well leaves
  // none.
  for (const char* ssid : {"Classroom", "Home"}) {
    EXPECT_EQ(Joined().ssid, ssid);
    EXPECT_TRUE(device.Wifi().RemoveNetwork(Joined().id));
  }
  EXPECT_EQ(device.Network(), NetworkKind::None);
}

TEST_F(DeviceTest, TheHostBatteryIsNotThatOfItsMouse) {
  Files::Replace(dir / "a-mouse/type", "Battery\n");
  Files::Replace(dir / "a-mouse/scope", "Device\n");
  Files::Replace(dir / "a-mouse/capacity", "3\n");
  // A battery of scope "Device" belongs to an accessory, so there is no level to report and -1
  // stands for that.
  EXPECT_EQ(Host::Battery(dir.Path()).level, -1);
  Files::Replace(dir / "main/type", "Battery\n");
  Files::Replace(dir / "main/capacity", "10\n");
  Files::Replace(dir / "main/status", "Not charging\n");
  // The mouse's files are still there, and the 10 percent of the main battery is what counts.
  EXPECT_EQ(Host::Battery(dir.Path()).level, 0.1f);
  EXPECT_EQ(Host::Battery(dir.Path()).status, BatteryStatus::NotCharging);
}

}  // namespace
}  // namespace tesslo
