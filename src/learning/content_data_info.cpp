/*
 * Finds, adds, replaces and removes lesson entries in one list, searching it from the front by
 * lesson id. Nothing here forces ids to be unique: if two entries share one, the first is the one
 * read, replaced or deleted.
 */
#include "learning/content_data_info.h"

#include <algorithm>
#include <utility>

namespace tesslo {

const LessonDataInfo* ContentDataInfo::GetDataInfo(int id) const {
  const auto entry = std::ranges::find(lessonDataInfos, id, &LessonDataInfo::id);
  return entry == lessonDataInfos.end() ? nullptr : &*entry;
}

LessonDataInfo* ContentDataInfo::GetDataInfo(int id) {
  // Shares the const search; dropping const is allowed because this overload runs only on an
  // object that is not const.
  return const_cast<LessonDataInfo*>(std::as_const(*this).GetDataInfo(id));
}

LessonDataInfo& ContentDataInfo::GetOrAddDataInfo(int id) {
  LessonDataInfo* entry = GetDataInfo(id);
  // IsOpen asks only whether an entry exists, so adding a missing lesson here also opens it.
  return entry ? *entry : lessonDataInfos.emplace_back(id);
}

bool ContentDataInfo::IsClear(int id) const {
  const LessonDataInfo* entry = GetDataInfo(id);
  return entry && entry->starCount > 0;
}

void ContentDataInfo::UpdateDataInfo(LessonDataInfo info) {
  if (LessonDataInfo* entry = GetDataInfo(info.id)) *entry = std::move(info);
}

void ContentDataInfo::DeleteDataInfo(int id) {
  const auto entry = std::ranges::find(lessonDataInfos, id, &LessonDataInfo::id);
  if (entry != lessonDataInfos.end()) lessonDataInfos.erase(entry);
}

int ContentDataInfo::ClearContetntCount() const {
  int count = 0;
  for (const LessonDataInfo& lesson : lessonDataInfos) count += lesson.ClearExerciseCount();
  return count;
}

}  // namespace tesslo
