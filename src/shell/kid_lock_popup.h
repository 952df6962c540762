/// Keeps children out of the parents' pages: three numbers must be tapped, or typed, from the
/// smallest to the largest. A mistake draws new ones.
///
///     if (co_await KidLockPopup::Unlock()) ...
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class KidLockPopup : public Component {
 public:
  /// Answers once: true when the numbers were right, false when the popup was closed.
  static void ShowKidsLockPopup(std::function<void(bool)> unlock);
  /// The same for tasks, and for callers that only care about success.
  static Completion<bool> Unlock();
  static void WhenUnlocked(Action action);

  /// The last answer.
  static inline bool KidsUnLock = false;

  void OnButtonNumberCheck(int button);
  void OnClose();
  void ResetChallenge();

  /// Each has a text below it.
  std::vector<Ref<Object>> numberButtons;
  /// What shakes at a mistake.
  Ref<Object> numberRow;
  Color waitingColor;
  Color doneColor;

  TESSLO_DESCRIBE(KidLockPopup, (Component), numberButtons, numberRow, waitingColor, doneColor,
                  OnButtonNumberCheck, OnClose)

 private:
  void OnEnable() override { ResetChallenge(); }
  void OnUpdate() override;
  void TypeDigit(char digit);
  void Refuse();

  /// In the order of the buttons, and those still to be tapped from small to large.
  std::vector<int> shown_;
  std::vector<int> due_;
  std::string typed_;
};

}  // namespace tesslo
