/// Tells the parent, once each, what the device did to what the app keeps: that saving fails, on a
/// full disk or at a file that may not be written (once an outage, however many saves fail in it),
/// and that a stored file was damaged and set aside. Its box waits until no other box is up or
/// coming and no scene is loading, so that it never takes another box's place, and a box taken away
/// before the parent pressed OK comes again. One lives on a kept object for the whole process; what
/// is told before it exists waits for it.
#pragma once

#include <deque>

#include "engine/scene/component.h"

namespace tesslo {

class FileError;

class StorageNotice : public Component {
 public:
  /// The text of a sign-in that was lost with a damaged file.
  static constexpr const char* kSignInDamaged = "SIGN_IN_DAMAGED";

  /// The text of a failed save: "STORAGE_CAPACITY" for a full disk.
  static const char* TextKeyFor(const FileError& error);
  /// Shows the text of that key in a box of its own, unless it already waits to be shown.
  static void Tell(std::string textKey);
  /// The keys told and not yet shown, oldest first.
  static const std::deque<std::string>& Waiting() { return waiting_; }

  TESSLO_DESCRIBE(StorageNotice, (Component))

 private:
  void OnCreate() override;
  Task ShowWhenFree();

  static inline std::deque<std::string> waiting_;
};

}  // namespace tesslo
