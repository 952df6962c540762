/// A scene that is shown on top of the others, at most once. Opening and closing take effect in the
/// order asked, also while the scene is still loading.
#pragma once

#include "engine/core/task.h"

namespace tesslo {

class PopupScene {
 public:
  explicit PopupScene(std::string name) : name_(std::move(name)) {}

  /// Replaces the copy that is open.
  void Open();
  /// Hides the popup at once; its scene goes before the next frame.
  void Close();

  /// From Open until Close, or until a change of the main scene takes the popup away.
  bool IsOpen() const;
  /// Done once the latest Open has loaded the scene.
  const Completion<bool>& Loaded() const { return loaded_; }

 private:
  std::string name_;
  bool isWanted_ = false;
  Completion<bool> loaded_;
};

}  // namespace tesslo
