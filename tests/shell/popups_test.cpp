/*
 * Checks the popups that lie over the app: the message box, the loading overlay and the number
 * lock. Each is shown through static calls and lives in a scene of its own, which takes time to
 * load, so a test can act before, during and after loading. The callbacks write words into notes,
 * and the order of those words shows what ran and when. Copies tells whether a popup's scene was
 * loaded once, twice or not at all.
 */
#include "engine/render/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "shell/kid_lock_popup.h"
#include "shell/loading_popup.h"
#include "shell/message_box_popup.h"
#include "shell/popup_text_ani.h"
#include "shell/util/common_extension.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The app in the ExerciseTest scene, with a shared list in which the callbacks leave their words.
class Popups : public AppTest {
 protected:
  Popups() { StartIn("ExerciseTest"); }

  // The returned action keeps a pointer to the fixture, so it may run at any time within the test.
  Action Note(const std::string& word) {
    return [this, word] { notes.push_back(word); };
  }

  int Copies(std::string_view scene) const {
    const std::vector<std::string> scenes = app->Look().scenes;
    return static_cast<int>(std::ranges::count(scenes, scene));
  }

  std::vector<std::string> notes;
};

TEST_F(Popups, OnlyTheLatestBoxShowsAndItsButtonClosesItFirst) {
  // Both boxes are asked for before a frame has passed. The second takes the place of the first,
  // and neither callback of the first is run.
  MessageBoxPopup::ShowMessageBox("First question", Note("first"), Note("first no"));
  MessageBoxPopup::ShowMessageBox("Second notice", Note("second"));
  // The box is not up yet, so this click has no effect. Otherwise "second" would be noted before
  // the tap on OK.
  MessageBoxPopup::ClickYesButton();
  app->WaitTappable("OK");
  EXPECT_EQ(Copies("MessagePopupScene"), 1);
  EXPECT_FALSE(app->Shows("First question"));
  EXPECT_TRUE(app->Shows("Second notice"));
  EXPECT_FALSE(MessageBoxPopup::IsNoButtonExist());
  // A box without a No button ignores this click and stays open.
  MessageBoxPopup::ClickNoButton();
  EXPECT_TRUE(MessageBoxPopup::IsShowing());

  app->Tap("OK");
  EXPECT_THAT(notes, ElementsAre("second"));
  // The box counts as closed at once, while its scene goes away in the time stepped below.
  EXPECT_FALSE(MessageBoxPopup::IsShowing());
  app->Step(0.2);
  EXPECT_EQ(Copies("MessagePopupScene"), 0);

  MessageBoxPopup::ShowMessageBox("Leave?", Note("yes"), Note("no"));
  app->WaitTappable("No");
  // On a question, Escape counts as No.
  app->Key("Escape");
  app->Step(0.2);
  EXPECT_THAT(notes, ElementsAre("second", "no"));
}

TEST_F(Popups, ABoxOfTroubleShowsTheSorryFaceAndAnyOtherTheSmile) {
  // Shows one message, reads the name of the portrait's picture and closes the box again, so that
  // the calls do not affect one another.
  const auto face = [this](std::string message, bool isQuestion) {
    if (isQuestion) {
      MessageBoxPopup::ShowMessageBox(std::move(message), {}, {});
    } else {
      MessageBoxPopup::ShowMessageBox(std::move(message));
    }
    // The portrait can be looked up only after the popup's scene has loaded.
    EXPECT_TRUE(app->StepUntil(MessageBoxPopup::IsShowing));
    app->Step(0.2);
    const std::string name = Scenes::FindObject("Portrait")->Get<Image>()->sprite->name;
    Shot("box_" + name);
    MessageBoxPopup::Hide();
    app->Step(0.2);
    return name;
  };
  // The face follows from the message: trouble gives the sorry one both as a notice and as a
  // question.
  EXPECT_EQ(face(ToLocalizedText("DNS_FAILURE"), false), "wuzz_sorry");
  EXPECT_EQ(face(ToLocalizedText("STORAGE_CAPACITY"), false), "wuzz_sorry");
  EXPECT_EQ(face(ToLocalizedText("DNS_FAILURE_RECONNECT"), true), "wuzz_sorry");
  EXPECT_EQ(face(ToLocalizedText("POPUP_ASK_EXIT"), true), "g_ic_pa_chimg_0");
  EXPECT_EQ(face("Your password has been changed.", false), "g_ic_pa_chimg_0");
}

TEST_F(Popups, CallersWaitingTogetherShareOneOverlayAndAnEarlyHideIsKept) {
  // Both calls come before the overlay has loaded. They share the one that is on its way, and
  // their callbacks wait for it.
  LoadingPopup::Show(Note("first"));
  LoadingPopup::Show(Note("second"));
  EXPECT_THAT(notes, IsEmpty());
  app->Step(0.2);
  EXPECT_THAT(notes, ElementsAre("first", "second"));
  EXPECT_EQ(Copies("LoadingPopupScene"), 1);
  // With the overlay already up there is nothing to wait for, so the callback runs inside the
  // call.
  LoadingPopup::Show(Note("at once"));
  EXPECT_THAT(notes, ElementsAre("first", "second", "at once"));

  LoadingPopup::Hide();
  // This overlay is hidden before it can load. Its callback still runs, and the overlay does not
  // stay.
  LoadingPopup::Show(Note("third"));
  LoadingPopup::Hide();
  app->Step(0.5);
  EXPECT_THAT(notes, ElementsAre("first", "second", "at once", "third"));
  EXPECT_EQ(Copies("LoadingPopupScene"), 0) << "a Hide during loading is not lost";
  // A Hide with no overlay up has to be accepted as well.
  LoadingPopup::Hide();
}

TEST_F(Popups, TheWayOutOfTheOverlayComesAfterFiveSeconds) {
  LoadingPopup::Show(Note("started"));
  // At 4.5 s the button cannot be tapped yet, and at 5.5 s it can.
  app->Step(4.5);
  EXPECT_FALSE(app->CanTap("Cancel"));
  app->Step(1);
  app->Tap("Cancel");
  app->Step(0.2);
  EXPECT_EQ(Copies("LoadingPopupScene"), 0);
  // Cancelling closes the overlay without running the callback a second time.
  EXPECT_THAT(notes, ElementsAre("started"));
}

TEST_F(Popups, TheOverlaysWordCountsToThreeDotsAndStartsPlainEachTimeItShows) {
  // The texts the word takes, frame by frame, each once until it changes.
  const auto watch = [this](double seconds) {
    std::vector<std::string> seen;
    app->AfterEachFrame([&] {
      for (const SeenObject& object : app->Look().objects) {
        // Other objects are passed over, and so is a text equal to the last one seen. What is left
        // is the series of changes.
        if (!object.path.ends_with("/Waiting")) continue;
        if (seen.empty() || seen.back() != object.text) seen.push_back(object.text);
      }
    });
    app->Step(seconds);
    // The frame callback refers to the local list, so it is taken off before that list goes out of
    // scope.
    app->AfterEachFrame({});
    return seen;
  };
  LoadingPopup::Show(Note("up"));
  EXPECT_THAT(watch(0.9), ElementsAre("One moment", "One moment.", "One moment..", "One moment...",
                                      "One moment"));
  app->Step(0.3);
  PopupTextAni* word = Scenes::Find<PopupTextAni>();
  ASSERT_TRUE(word);
  // Switched off in the middle of its count. After 0.5 s away it has to begin with the plain
  // words, not go on from the dots it had.
  word->Owner().SetActive(false);
  app->Step(0.5);
  word->Owner().SetActive(true);
  EXPECT_THAT(watch(0.3), ElementsAre("One moment", "One moment."));
  LoadingPopup::Hide();
}

/// The three numbers on the lock's buttons, in button order.
std::vector<std::string> LockNumbers(const Driver& app) {
  std::vector<std::string> numbers;
  for (const SeenObject& seen : app.Look().objects) {
    for (const char* button : {"/Number1/", "/Number2/", "/Number3/"}) {
      // The closing slash in the pattern asks for something below the button, which is where its
      // label is. Objects without text are skipped.
      if (seen.path.find(button) != std::string::npos && !seen.text.empty()) {
        numbers.push_back(seen.text);
      }
    }
  }
  return numbers;
}

std::vector<std::string> Ascending(std::vector<std::string> numbers) {
  // Compares values, not letters: as text, "10" would come before "9".
  std::ranges::sort(numbers, {}, [](const std::string& number) { return std::stoi(number); });
  return numbers;
}

TEST_F(Popups, TheLockOpensForTheNumbersInOrderByTapOrByKeys) {
  KidLockPopup::ShowKidsLockPopup(
      [this](bool isOpen) { notes.push_back(isOpen ? "open" : "shut"); });
  app->WaitTappable("Close");
  std::vector<std::string> numbers = LockNumbers(*app);
  // The taps below use fixed positions in the list, so the test stops here if the count is wrong.
  ASSERT_EQ(numbers.size(), 3u);
  std::set<std::string> different(numbers.begin(), numbers.end());
  EXPECT_EQ(different.size(), 3u);

  // The largest first is wrong: new numbers, and nobody is told.
  app->Tap(Ascending(numbers).back());
  app->Step(0.5);
  EXPECT_THAT(notes, IsEmpty());
  // The numbers changed after the wrong tap, so they have to be read again.
  numbers = Ascending(LockNumbers(*app));
  app->Tap(numbers[0]);
  app->Tap(numbers[1]);
  // The keys give one digit at a time: 42 would be typed as 4 and then 2.
  for (const char digit : numbers[2]) app->Key(std::string(1, digit));
  app->Step(0.2);
  EXPECT_THAT(notes, ElementsAre("open"));
  EXPECT_TRUE(KidLockPopup::KidsUnLock);

  KidLockPopup::ShowKidsLockPopup(
      [this](bool isOpen) { notes.push_back(isOpen ? "open" : "shut"); });
  app->WaitTappable("Close");
  numbers = Ascending(LockNumbers(*app));
  app->Tap(numbers[0]);
  app->Tap(numbers[1]);
  // Two right numbers are not enough. Closing now reports "shut" and clears the flag left by the
  // first round.
  app->Tap("Close");
  app->Step(0.2);
  EXPECT_THAT(notes, ElementsAre("open", "shut"));
  EXPECT_FALSE(KidLockPopup::KidsUnLock);
  EXPECT_EQ(Copies("KidsLockPopupScene"), 0);
}

}  // namespace
}  // namespace tesslo
