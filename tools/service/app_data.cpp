/*
 * Merges one profile record into another, list by list. Plain ids are united, while favorites and
 * lessons are matched by their id and settled by date. The source is only read; entries new to the
 * target go to the end of its lists, and those already there keep their place.
 */
#include "tools/service/app_data.h"

#include <algorithm>

namespace tesslo::server {
namespace {

// Pointers to members let one loop in Fold treat all these lists alike. A lesson list that is
// neither here nor folded by its own call would be dropped from the merge.
constexpr std::vector<LessonDataForEmbed> AppData::* kLessonLists[] = {
    &AppData::chimsy2Lessons, &AppData::tesslo1Lessons, &AppData::tesslo2Lessons,
    &AppData::tesslo3Lessons, &AppData::tesslo4Lessons, &AppData::tesslo5Lessons,
    &AppData::tesslo6Lessons, &AppData::tesslo7Lessons, &AppData::tesslo8Lessons,
    &AppData::tesslo9Lessons, &AppData::tesslo10Lessons};

template <class Id>
void Unite(const std::vector<Id>& from, std::vector<Id>& into) {
  for (const Id id : from) {
    if (std::ranges::find(into, id) == into.end()) into.push_back(id);
  }
}

void FoldFavorites(const std::vector<FavsDataForEmbed>& from, std::vector<FavsDataForEmbed>& into) {
  for (const FavsDataForEmbed& favorite : from) {
    const auto held = std::ranges::find(into, favorite.iMid, &FavsDataForEmbed::iMid);
    // Equal dates keep the held entry, so only a strictly later one replaces it.
    if (held == into.end()) {
      into.push_back(favorite);
    } else if (favorite.dateTm > held->dateTm) {
      *held = favorite;
    }
  }
}

template <class Lesson>
void FoldLessons(const std::vector<Lesson>& from, std::vector<Lesson>& into) {
  for (const Lesson& lesson : from) {
    const auto held = std::ranges::find(into, lesson.lessonId, &Lesson::lessonId);
    if (held == into.end()) {
      into.push_back(lesson);
      continue;
    }
    // The later entry gives the other fields, but stars and exercises never shrink. Held: date 5,
    // 3 stars, exercises 1 and 2. Incoming: date 9, 1 star, exercises 2 and 3. Result: date 9, 3
    // stars, exercises 1, 2 and 3.
    Lesson folded = lesson.dateTm > held->dateTm ? lesson : *held;
    folded.scoreStar = std::max(held->scoreStar, lesson.scoreStar);
    folded.exerciseIds = held->exerciseIds;
    Unite(lesson.exerciseIds, folded.exerciseIds);
    *held = folded;
  }
}

}  // namespace

void Fold(const AppData& from, AppData& into) {
  Unite(from.blinkets, into.blinkets);
  // The value and its date move together, or a later fold would compare against the wrong date.
  if (from.dateTmBlinketStar > into.dateTmBlinketStar) {
    into.iBlinketStar = from.iBlinketStar;
    into.dateTmBlinketStar = from.dateTmBlinketStar;
  }
  FoldFavorites(from.booksFavs, into.booksFavs);
  FoldFavorites(from.songsFavs, into.songsFavs);
  FoldLessons(from.chimsyLessons, into.chimsyLessons);
  for (const auto list : kLessonLists) FoldLessons(from.*list, into.*list);
}

}  // namespace tesslo::server
