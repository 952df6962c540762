/// The real app, with a data folder and a local service of its own, played through the driver.
/// A test fails if it leaves a logged error that it did not take.
#pragma once

#include <gmock/gmock.h>

#include "shell/localized_text_manager.h"
#include "tests/support/local_service.h"
#include "tools/drive/driver.h"

namespace tesslo {

class AppTest : public testing::Test {
 protected:
  AppTest();
  ~AppTest() override;

  /// Starts on first use.
  LocalService& Service();
  /// Ends the service, so that the next use starts one that knows nothing of it: a new family.
  void ForgetService() { service_.reset(); }
  /// The service will serve this folder in place of the built content. Before its first use.
  void ServeContent(std::string contentDir) { contentDir_ = std::move(contentDir); }
  /// Laid over the settings of the next start.
  void Configure(const std::string& json);
  /// Replaces device.json. Tests start on an English device, with a full battery unless they say.
  void SetDevice(const std::string& json);
  std::string DataDir() const { return folder / "data"; }
  /// The language of the next start, kept as the options page keeps it. Before any start.
  void KeepLanguage(SystemLanguage language);

  /// From the beginning, against the service.
  void Start();
  /// Straight into a scene, without boot, and without service unless one was started.
  void StartIn(const std::string& scene);
  /// Into the gallery at that page, scrolling its tabs up as a person would until its tab shows.
  void StartInGallery(const std::string& page);
  /// An orderly quit.
  void Quit();
  /// Signs a sample parent in with the sample password, as the account pages would.
  void SignIn(const std::string& user = "parent@example.com");
  /// A picture of the screen as NAME.png in the folder that TESSLO_SHOTS names, if it names one,
  /// for people to look at. No name, no picture.
  void Shot(const std::string& name) const;
  /// Where a point of a 1280x720 window lies in this window, for what is laid out from the
  /// middle of the screen: the canvas keeps 1280x720 whole and grows along the other axis.
  static Vec2 FromDesign(Vec2 point);

  /// Runs `earlierRun`, which may call Start, in a process of its own and then quits that app, so
  /// that this test can go on to start again on the same data. Only before this process's Start.
  void InEarlierRun(const std::function<void()>& earlierRun);

  TempDir folder;
  uint64_t seed = 1;
  /// Where the app's clock starts, in Unix milliseconds; 0 for now.
  int64_t startTime = 0;
  std::unique_ptr<Driver> app;

 private:
  /// The app, in the window and the language of the run.
  void Launch();
  /// To the size that TESSLO_WINDOW names, as in 960x720, for looking at other shapes of screen.
  void FitWindow();
  /// In the language that TESSLO_LANGUAGE names by its code, as in fr, for looking at every
  /// language: kept for the start unless one is kept already, and the English texts that the test
  /// names read in it.
  void SpeakLanguageOfRun();
  void ForgetTheEarlierApp();

  LaunchArguments arguments_;
  std::optional<LocalService> service_;
  std::string contentDir_;
};

}  // namespace tesslo
