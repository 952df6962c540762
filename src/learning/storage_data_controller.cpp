#include "learning/storage_data_controller.h"

#include "content/masterdata/tables/course_tables.h"
#include "engine/store/object_format.h"
#include "engine/store/storage.h"
#include "engine/store/unsaved_writes.h"
#include "shell/debug.h"
#include "shell/storage_notice.h"

namespace tesslo {
namespace {

/// Only the first lesson is open.
ContentDataInfo CreateDataInfo() {
  ContentDataInfo progress;
  const auto lessons = MasterTableTessloLesson::GetDic();
  if (!lessons.empty()) progress.AddDataInfo(LessonDataInfo(lessons.front().TessloLessonMid));
  return progress;
}

}  // namespace

StorageDataController::StorageDataController(const std::string& fileName) {
  const std::string name = fileName.empty() ? "gamedata" : fileName;
  if (Files::IsSafeSegment(name)) {
    path_ = fmt::format("{}/{}.save", Storage::PersistentFolder(), name);
  } else {
    Debug::LogError("progress is not saved: the profile id cannot name a file");
  }
}

void StorageDataController::Load(Action onComplete) {
  BeginWith(ReadFile().value_or(CreateDataInfo()));
  CallIfSet(onComplete);
}

std::optional<ContentDataInfo> StorageDataController::ReadFile() const {
  if (path_.empty()) return std::nullopt;
  try {
    // A save that is still kept in memory is newer than the file.
    const std::optional<std::string> bytes = UnsavedWrites::Read(path_);
    if (!bytes) return std::nullopt;
    // Every save writes a heading, so an empty file lost what it held.
    if (bytes->empty()) throw ObjectError("the file is empty");
    return DeserializeObject<ContentDataInfo>(*bytes);
  } catch (const std::runtime_error& error) {
    Debug::LogError("cannot read the progress in {}: {}", path_, error.what());
    Guarded("setting damaged progress aside", [&] { Files::SetAside(path_); });
    StorageNotice::Tell("PROGRESS_DAMAGED");
    return std::nullopt;
  }
}

void StorageDataController::Save(Action onComplete) {
  // Before Load there is only emptiness to write over the kid's file.
  if (path_.empty() || !IsLoad()) return;
  // What cannot be written now is kept and written once it can; the parent hears of it.
  if (UnsavedWrites::ReplaceOrKeep(path_, SerializeObject(DataInfo()))) CallIfSet(onComplete);
}

void StorageDataController::KeepClear(const FirstClear& clear, Action onComplete) {
  Mark(clear);
  Save();
  CallIfSet(onComplete);
}

void StorageDataController::FinishLesson(Action onComplete) { CallIfSet(onComplete); }

void StorageDataController::TryContent(const LessonDataInfo& info, Action onComplete) {
  DataInfo().GetOrAddDataInfo(info.id).InitExercise();
  CallIfSet(onComplete);
}

void StorageDataController::OpenLesson(int lessonId, Action onComplete) {
  if (DataInfo().IsDataInfo(lessonId)) Save();
  CallIfSet(onComplete);
}

}  // namespace tesslo
