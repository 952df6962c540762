#include "tests/faults/first_day.h"

#include <fmt/format.h>
#include <gtest/gtest-spi.h>

#include "books/book.h"
#include "engine/scene/scenes.h"
#include "engine/ui/text.h"
#include "learning/data_controller.h"
#include "learning/datacollection/data_collection_sender.h"
#include "profiles/profile_manager.h"
#include "service/accounts/account_manager.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"
#include "tests/support/balloon_play.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/number_lock.h"

namespace tesslo {
namespace {

constexpr const char* kForm = "CreateKidsInfo/Panel/Frame/";
constexpr int kDuckPages = 7;
constexpr double kSecondsOnAPage = 4;
/// How often a step is tried before the day counts as stuck there.
constexpr int kTriesPerStep = 5;
/// The intro with its first downloads is well within these.
constexpr double kHomeStretchSeconds = 15;
constexpr int kHomeStretches = 6;
/// How long the app may take to send its learning events once the day is over.
constexpr double kSendingSeconds = 240;

bool Has(const std::string& name) {
  if (!ProfileManager::Instance()) return false;
  for (const ProfilePtr& profile : ProfileManager::Instance()->GetList()) {
    if (profile->name() == name) return true;
  }
  return false;
}

bool IsSignedIn() { return !AccountManager::IsNullOrEmpty(); }

/// The online edition keeps a signed-in parent's children on the service, where the sample
/// account has Mia; the others keep them on the device.
bool IsOnService() { return CommonGlobalStateData::accountType == AccountType::Quillmere; }

}  // namespace

bool FirstDay::ShowsEveryChild() { return Has("Mia") && Has("Leo") && Has(kNewChild); }

bool FirstDay::ShowsTheClear() {
  if (!AppManager::instance || !AppManager::instance->dataController) return false;
  const LessonDataInfo* lesson =
      AppManager::instance->dataController->DataInfo().GetDataInfo(kBalloonLesson);
  return lesson && lesson->IsClearExercise(kBalloonPop);
}

void FirstDay::Watch() {
  const MessageBoxPopup* box =
      MessageBoxPopup::IsShowing() ? Scenes::Find<MessageBoxPopup>() : nullptr;
  if (box == lastBox_) return;
  lastBox_ = box;
  if (box && box->messageText) boxes_.push_back(box->messageText->text);
}

void FirstDay::AnswerBox() {
  if (!MessageBoxPopup::IsShowing()) return;
  app_.Step(0.3);
  if (!picturesOfBoxes_.empty()) {
    app_.Screenshot(fmt::format("{}-{}.png", picturesOfBoxes_, ++pictureCount_));
  }
  if (app_.CanTap("Pair/Yes")) {
    app_.Tap("Pair/Yes");
  } else if (app_.CanTap("Single/Ok")) {
    app_.Tap("Single/Ok");
  }
  app_.Step(0.5);
}

std::optional<std::string> FirstDay::Play() {
  struct Step {
    const char* name;
    std::function<bool()> isDone;
    std::function<void()> take;
  };
  const Step steps[] = {
      {"the topic screen", [] { return Scenes::IsLoaded("MainScene"); }, [this] { ToTopics(); }},
      {"the sign-in", IsSignedIn, [this] { SignIn(); }},
      {"the new child", [] { return Has(kNewChild); }, [this] { AddChild(); }},
      {"the balloon pop", ShowsTheClear, [this] { PlayBalloonPop(); }},
      {"the duck's story", [this] { return hasRead_; }, [this] { ReadDuckStory(); }},
      {"the dashboard", [this] { return hasSeenDashboard_; }, [this] { LookAtDashboard(); }},
  };
  for (const Step& step : steps) {
    for (int tries = 0; !step.isDone(); ++tries) {
      if (tries == kTriesPerStep) return step.name;
      AnswerBox();
      try {
        step.take();
      } catch (const std::exception& error) {
        setbacks_.push_back(fmt::format("{}: {}", step.name, error.what()));
      }
    }
  }
  // The events wait for the network and the service; boxes may still come from the sign-in's
  // refreshes.
  const bool sent = app_.StepUntil(
      [this] {
        AnswerBox();
        return DataCollectionSender::instance->Count() == 0;
      },
      kSendingSeconds);
  if (!sent) return "the sending of the learning events";
  return std::nullopt;
}

void FirstDay::ToTopics() {
  // A restart begins again at the intro; elsewhere the back key leads up to the topics.
  if (!Scenes::IsLoaded("MainScene") && !Scenes::IsLoaded("IntroScene")) {
    app_.StepUntil(
        [this] {
          if (Scenes::IsLoaded("MainScene") || Scenes::IsLoaded("IntroScene")) return true;
          if (MessageBoxPopup::IsShowing()) return true;
          if (!Scenes::IsPending()) app_.Key("Escape");
          app_.Step(0.5);
          return false;
        },
        20);
  }
  // The intro's way home is walked in short stretches, so that a box which it does not answer
  // by itself holds it up for one stretch only.
  for (int stretch = 1; !Scenes::IsLoaded("MainScene"); ++stretch) {
    AnswerBox();
    try {
      app_.Home(kHomeStretchSeconds);
    } catch (const DriveError&) {
      if (stretch == kHomeStretches) throw;
    }
  }
  app_.Step(0.5);
}

void FirstDay::OpenParentsMenu() {
  ToTopics();
  if (!app_.CanTap("SettingsButton")) app_.WaitAndTap("Profile");
  app_.WaitAndTap("SettingsButton");
  PassNumberLock(app_);
  app_.WaitScene("Settings");
  app_.Step(0.5);
}

void FirstDay::LeaveSettings() {
  app_.WaitScene("Settings");
  app_.Step(0.5);
  app_.Key("Escape");
  app_.WaitScene("MainScene");
  app_.Step(0.5);
}

void FirstDay::SignIn() {
  OpenParentsMenu();
  app_.Tap("Family/Account");
  app_.WaitScene("Account");
  app_.Step(0.5);
  app_.WaitAndTap("Account/LogIn/User/EmailInput/EmailField");
  app_.Type(kParent);
  app_.Tap("Account/LogIn/Password");
  app_.Type(kPassword);
  app_.Tap("Account/LogIn/LogInButton");
  LeaveSettings();
}

void FirstDay::AddChild(const std::string& name) {
  OpenParentsMenu();
  app_.Tap("Family/Children");
  app_.WaitScene("Settings_KidsInformation");
  app_.Step(0.5);
  // The list may still be on its way from the service, and the child may be in it by now.
  if (IsOnService()) app_.StepUntil([] { return Has("Mia"); }, 12);
  if (!Has(name)) {
    app_.WaitAndTap("Create_btn");
    app_.Step(0.5);
    app_.Tap(std::string(kForm) + "NameInputField");
    app_.Type(name);
    app_.Tap(std::string(kForm) + "GenderSelect/BOY");
    app_.Tap(std::string(kForm) + "YearInputField");
    app_.Step(0.5);
    app_.Tap("Year_2020");
    app_.Step(0.5);
    app_.Tap("BirthYear_Popup/Panel/Container/YesButton");
    app_.Step(0.3);
    app_.Tap(std::string(kForm) + "save_btn");
    app_.StepUntil(MessageBoxPopup::IsShowing);
    app_.WaitAndTap("Pair/Yes");
    app_.StepUntil([&] { return Has(name) || MessageBoxPopup::IsShowing(); });
  }
  AnswerBox();
  app_.Key("Escape");
  LeaveSettings();
}

void FirstDay::PlayBalloonPop() {
  ToTopics();
  app_.Open(kBalloonPop, 90);
  // A balloon that never comes is a setback like any other, not the end of the day.
  testing::TestPartResultArray failures;
  {
    const testing::ScopedFakeTestPartResultReporter catcher(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    PlayBalloonPopWithItsTutorial(app_);
  }
  if (failures.size() > 0) throw DriveError(failures.GetTestPartResult(0).message());
  app_.Step(0.6);
  app_.WaitAndTap("Done");
  app_.StepUntil([] { return ShowsTheClear() || MessageBoxPopup::IsShowing(); });
}

void FirstDay::ReadDuckStory() {
  ToTopics();
  app_.Open(kDuckStory, 90);
  if (!app_.StepUntil([] { return Scenes::Find<Book>() && Scenes::Find<Book>()->IsReady(); })) {
    throw DriveError("the story did not open");
  }
  for (int page = 1; page < kDuckPages; ++page) {
    app_.Step(kSecondsOnAPage);
    app_.WaitAndTap("NextPage");
  }
  app_.Step(kSecondsOnAPage);
  app_.WaitAndTap("Close");
  app_.WaitScene("LearningScene");
  hasRead_ = true;
}

void FirstDay::LookAtDashboard() {
  if (!Scenes::IsLoaded("LearningScene")) ToTopics();
  app_.WaitAndTap("Profile");
  app_.WaitAndTap("Dashboard");
  app_.WaitScene("Pindora_DashboardPopupScene");
  app_.StepUntil([] { return !Scenes::IsLoaded("LoadingPopupScene"); });
  app_.Step(0.5);
  hasSeenDashboard_ =
      Scenes::IsLoaded("Pindora_DashboardPopupScene") && !MessageBoxPopup::IsShowing();
  app_.Tap(Vec2{20, 700});
  app_.Step(0.5);
  if (!hasSeenDashboard_) throw DriveError("the dashboard shows no figures");
}

}  // namespace tesslo
