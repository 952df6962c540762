/// A save that may fail for a while, as on a full disk or with a file that takes no writes, and
/// that must then be tried again rather than lost. The first failure after a quiet spell is
/// logged, and shown to the parent in the "STORAGE_CAPACITY" box when it is for lack of space;
/// the failures after it stay quiet, also when saves that need no space work in between. While it
/// fails, the save is due only every few seconds, so what could not be written goes out soon after
/// space returns without a try in every frame.
///
///     if (saving.IsDue()) saving.Run([&] { queue.Save(); });
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tesslo {

class RetriedSave {
 public:
  /// Real seconds between tries while the save fails.
  static constexpr double kRetrySeconds = 5;
  /// Real seconds without a failure after which the next failure is told again.
  static constexpr double kQuietSeconds = 600;

  /// `what` names what is saved in the log: "the learning events".
  explicit RetriedSave(std::string what) : what_(std::move(what)) {}

  /// Runs `save`, which throws FileError when it fails. True when it worked. A box that had to
  /// wait for another one to close is shown from here.
  bool Run(const std::function<void()>& save);
  bool IsFailing() const { return isFailing_; }
  /// Always while it works; while it fails, once the retry time has passed.
  bool IsDue() const;

 private:
  void ShowBoxWhenFree();

  std::string what_;
  bool isFailing_ = false;
  /// The box waits for the one on screen, which it would otherwise replace.
  bool isBoxDue_ = false;
  /// By the clock's real time; none before the first failure.
  std::optional<double> failedAt_;
};

}  // namespace tesslo
