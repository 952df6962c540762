/// A new family's first day, played so that it gets to its end whatever goes wrong on the way: the
/// intro with its downloads, the parent's sign-in, a new child, the balloon pop played to its
/// clear, the duck's story and the dashboard. Each step knows when it is done, so that after a box,
/// a restart or a step that came to nothing the day goes on from where the app now is.
#pragma once

#include <set>

#include "tools/drive/driver.h"

namespace tesslo {

class FirstDay {
 public:
  static constexpr const char* kParent = "parent@example.com";
  static constexpr const char* kPassword = "Meadow123";
  /// The child that the parent adds; the sample account already has Mia and Leo.
  static constexpr const char* kNewChild = "Noa";
  static constexpr int64_t kBalloonPop = 80101;
  static constexpr int kBalloonLesson = 801;
  static constexpr int64_t kDuckStory = 90103;

  explicit FirstDay(Driver& app) : app_(app) {}

  /// Plays every step that is not done yet. Gives the name of the step that could not be done in
  /// its tries, or nothing once the day is over.
  std::optional<std::string> Play();
  /// Every text that a message box showed, in the order they came.
  const std::vector<std::string>& Boxes() const { return boxes_; }
  /// Why steps had to be tried again.
  const std::vector<std::string>& Setbacks() const { return setbacks_; }

  /// What a later start must still show: the three children and the clear of the balloon pop.
  static bool ShowsEveryChild();
  static bool ShowsTheClear();

  /// Notes the box that is up, once for each time one comes. Call it after every frame.
  void Watch();
  /// Each box that the day answers is also pictured, as FILE-1.png and on, for people to look at.
  void PictureBoxesAs(std::string file) { picturesOfBoxes_ = std::move(file); }

  /// Two steps of the day, for others to play on their own. Each ends on the topic screen. The
  /// sign-in is through the number lock, the parents' menu and the account page.
  void SignIn();
  /// Through the children's page and the new child's form, unless the list already holds `name`.
  void AddChild(const std::string& name = kNewChild);

 private:
  /// The box that is up, if one is: its OK or yes is pressed.
  void AnswerBox();
  void ToTopics();
  void PlayBalloonPop();
  void ReadDuckStory();
  void LookAtDashboard();
  void OpenParentsMenu();
  void LeaveSettings();

  Driver& app_;
  std::vector<std::string> boxes_;
  std::vector<std::string> setbacks_;
  const void* lastBox_ = nullptr;
  std::string picturesOfBoxes_;
  int pictureCount_ = 0;
  bool hasRead_ = false;
  bool hasSeenDashboard_ = false;
};

}  // namespace tesslo
