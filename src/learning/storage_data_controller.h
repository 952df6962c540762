/// Progress kept in a file on the device, for a kid whose parent has no access token. What cannot
/// be written is kept in memory and written as soon as it can be (UnsavedWrites), so a full disk
/// stops no lesson and the parent is told. A damaged file is set aside, and the parent told.
#pragma once

#include "learning/data_controller.h"

namespace tesslo {

class StorageDataController final : public IDataController {
 public:
  /// `fileName` is the profile's id, or empty without a profile. One that could lead out of the
  /// persistent folder is refused, and that progress is never written.
  explicit StorageDataController(const std::string& fileName);

  void FinishLesson(Action onComplete = {}) override;
  void TryContent(const LessonDataInfo& info, Action onComplete = {}) override;
  void OpenLesson(int lessonId, Action onComplete = {}) override;
  void Load(Action onComplete = {}) override;
  void Save(Action onComplete = {}) override;

 private:
  void KeepClear(const FirstClear& clear, Action onComplete) override;
  std::optional<ContentDataInfo> ReadFile() const;

  /// Empty when the name was refused.
  std::string path_;
};

}  // namespace tesslo
