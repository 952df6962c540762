/// All of one kid's progress: an entry for each lesson that is open. A pointer to an entry holds
/// only until the list changes, so keep the lesson's id instead.
#pragma once

#include "learning/lesson_data_info.h"

namespace tesslo {

struct ContentDataInfo {
  /// The first entry of that lesson, or none.
  LessonDataInfo* GetDataInfo(int id);
  const LessonDataInfo* GetDataInfo(int id) const;
  LessonDataInfo& GetOrAddDataInfo(int id);

  bool IsDataInfo(int id) const { return GetDataInfo(id) != nullptr; }
  bool IsOpen(int id) const { return IsDataInfo(id); }
  /// Whether the lesson has stars.
  bool IsClear(int id) const;

  void AddDataInfo(LessonDataInfo info) { lessonDataInfos.push_back(std::move(info)); }
  /// Does nothing when the lesson has no entry.
  void UpdateDataInfo(LessonDataInfo info);
  void DeleteDataInfo(int id);
  void ClearDataInfo() { lessonDataInfos.clear(); }

  /// The cleared exercises of all lessons.
  int ClearContetntCount() const;
  int TotalStarCount() const { return totalStarCount; }
  void SetTotalStarCount(int count) { totalStarCount = count < 0 ? 0 : count; }

  std::vector<LessonDataInfo> lessonDataInfos;
  int totalStarCount = 0;

  TESSLO_DESCRIBE(ContentDataInfo, (), lessonDataInfos, totalStarCount)
};

}  // namespace tesslo
