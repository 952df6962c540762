/*
 * Starts, signs in and ends the app inside the test's own process, on a data folder and a service
 * that belong to the test. Start and StartIn both clear the static state first, fill in the launch
 * arguments and meet in Launch, which builds the driver. Device, configuration and language are
 * files that have to be written before that. Quit checks the logged errors and runs again from the
 * destructor, so a test need not call it.
 */
#include "tests/support/app_test.h"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/task.h"
#include "engine/scene/screen.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "service/accounts/account_manager.h"
#include "shell/global_state_data.h"
#include "shell/util_file_reader.h"
#include "tests/support/texts_in_language.h"

namespace tesslo {
namespace {

constexpr std::pair<std::string_view, SystemLanguage> kLanguageCodes[] = {
    {"en", SystemLanguage::English},
    {"ko", SystemLanguage::Korean},
    {"fr", SystemLanguage::French},
    {"es", SystemLanguage::Spanish},
    {"zh", SystemLanguage::ChineseSimplified},
};

}  // namespace

// DataDir reads folder, which the class declares before arguments_ and so constructs first; that
// order must stay.
AppTest::AppTest() : arguments_{.dataDir = DataDir()} { SetDevice(R"({"language":"en"})"); }
// Quitting here ends the app while the service and the folder still exist. Left to the members'
// own destruction, service_ would go before app.
AppTest::~AppTest() { Quit(); }

// The content folder is read only when the service is made, so a later ServeContent counts only
// after ForgetService.
LocalService& AppTest::Service() { return service_ ? *service_ : service_.emplace(contentDir_); }

void AppTest::Configure(const std::string& json) {
  arguments_.config = folder / "config.json";
  Files::Replace(arguments_.config, json);
}

void AppTest::SetDevice(const std::string& json) {
  // The host's own battery would bring up its warnings on a laptop that runs low.
  nlohmann::ordered_json device = nlohmann::ordered_json::parse(json);
  // A level that the test gives wins: {"language":"fr"} gains a batteryLevel of 1, while a given
  // 0.1 stays.
  if (!device.contains("batteryLevel")) device["batteryLevel"] = 1;
  Files::Replace(DataDir() + "/device.json", device.dump());
}

void AppTest::ForgetTheEarlierApp() {
  // A start is a new process of the app. What a process keeps across its own restarts, a test
  // before in this one must not hand on: its first boot, and the account it signed in.
  CommonGlobalStateData::initial_execution = true;
  CommonGlobalStateData::sessionSet = {};
  CommonGlobalStateData::accessToken.clear();
  AccountManager::Reset();
}

void AppTest::KeepLanguage(SystemLanguage language) {
  Storage::Open(DataDir(), kAppPackage);
  LocalizedTextManager::SaveLanguage(language);
}

void AppTest::Start() {
  ForgetTheEarlierApp();
  arguments_.service = Service().BaseUrl();
  Launch();
}

void AppTest::StartIn(const std::string& scene) {
  ForgetTheEarlierApp();
  arguments_.scene = scene;
  // So that a restart, which boots, meets the test's own service.
  if (service_) arguments_.service = service_->BaseUrl();
  Launch();
}

void AppTest::Launch() {
  // The language is stored before the driver exists, so that the app finds it as it starts; the
  // two steps after need the driver.
  SpeakLanguageOfRun();
  app = std::make_unique<Driver>(arguments_, seed, startTime);
  FitWindow();
  if (std::getenv("TESSLO_LANGUAGE")) app->ReadTextsAs(InPresentLanguage);
}

void AppTest::SpeakLanguageOfRun() {
  const char* code = std::getenv("TESSLO_LANGUAGE");
  if (!code) return;
  const auto* named = std::ranges::find(kLanguageCodes, std::string_view(code),
                                        &std::pair<std::string_view, SystemLanguage>::first);
  if (named == std::end(kLanguageCodes)) {
    throw std::invalid_argument(
        fmt::format("TESSLO_LANGUAGE is en, ko, fr, es or zh, not {}", code));
  }
  Storage::Open(DataDir(), kAppPackage);
  // A language that KeepLanguage or an earlier start stored is left alone, so tests about
  // languages hold in any run.
  if (!UtilFileReader::SDCardHasTextFile("", UtilFileReader::SaveType::Language)) {
    LocalizedTextManager::SaveLanguage(named->second);
  }
}

void AppTest::FitWindow() {
  const char* size = std::getenv("TESSLO_WINDOW");
  if (!size) return;
  int width = 0;
  int height = 0;
  if (std::sscanf(size, "%dx%d", &width, &height) != 2) {
    throw std::invalid_argument(fmt::format("TESSLO_WINDOW is WIDTHxHEIGHT, not {}", size));
  }
  app->Resize(width, height);
}

void AppTest::StartInGallery(const std::string& page) {
  StartIn("ExerciseTest");
  const std::string tab = page + "Tab";
  // Gives up after eight drags, so a misspelt page cannot loop for ever.
  for (int tries = 0; tries < 8 && !app->CanTap(tab); ++tries) {
    app->Drag({110, 600}, {110, 250}, 0.3);
    app->Step(0.5);
  }
  app->Tap(tab);
}

void AppTest::Shot(const std::string& name) const {
  const char* folder = std::getenv("TESSLO_SHOTS");
  if (folder && !name.empty()) {
    app->Screenshot(std::string(folder) + "/" + name + ".png");
  }
}

Vec2 AppTest::FromDesign(Vec2 point) {
  const Vec2 design(Screen::kDesignWidth, Screen::kDesignHeight);
  const Vec2 window = Screen::Size();
  // The smaller ratio keeps the whole design in the window. At 960x720 it is 0.75, so the design's
  // corner (0, 0) lands at (0, 90).
  const float scale = std::min(window.x / design.x, window.y / design.y);
  return window / 2.0f + (point - design / 2.0f) * scale;
}

void AppTest::SignIn(const std::string& user) {
  // The callback holds a copy that shares its state with this one, which is how the wait below
  // sees the result. A failed ASSERT leaves only SignIn, and the calling test goes on.
  const Completion<ErrCode> signedIn;
  AccountManager::Instance().LogIn(user, "Meadow123", true,
                                   [signedIn](ErrCode code, auto&&...) { signedIn(code); });
  ASSERT_TRUE(app->StepUntil([&] { return signedIn.IsDone(); }));
  ASSERT_EQ(signedIn.Result(), ErrCode::NONE);
}

void AppTest::Quit() {
  if (app) EXPECT_THAT(app->TakeErrors(), testing::IsEmpty());
  app.reset();
}

void AppTest::InEarlierRun(const std::function<void()>& earlierRun) {
  // Started before the fork, so that both processes know the same service; one started in the
  // child would be unknown here.
  Service();
  // Output still buffered would be copied into the child and printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // An exception becomes a failure, which the exit status then carries to the parent.
    EXPECT_NO_THROW(earlierRun());
    Quit();
    // Not a return, which would have this copy of the fixture remove the folder and the service.
    std::exit(HasFailure());
  }
  int status = -1;
  waitpid(child, &status, 0);
  if (status != 0) throw std::runtime_error("the earlier run failed");
}

}  // namespace tesslo
