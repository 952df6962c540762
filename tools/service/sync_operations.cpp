// The profile sync's merges, and the sibling apps' data that it fetches at its end.

#include "tools/service/app_data.h"
#include "tools/service/operations.h"
#include "tools/service/profiles.h"

namespace tesslo::server {
namespace {

AppData LoadAppData(State& state, const Kid& kid) {
  Statement row = state.database.Query("SELECT app_data FROM profile WHERE kid = ?", kid.key);
  // The result goes unchecked because a `Kid` comes from `Profiles::Get`, which has just found the
  // row. Callers must not pass a key from elsewhere.
  row.Next();
  // A profile that has uploaded nothing holds '{}', the column's default. The id comes from `kid`,
  // and the lists below copy it into their entries.
  return FromJson<AppData>(row.Text(0), {.profId = kid.profId});
}

void AddAppData(State& state, const Kid& kid, const AppData& addition) {
  AppData data = LoadAppData(state, kid);
  // The order of arguments counts: the stored data is second, takes in the addition and is then
  // written back whole.
  Fold(addition, data);
  state.database.Execute("UPDATE profile SET app_data = ? WHERE kid = ?", ToJson(data), kid.key);
}

void UploadAppData(State& state, const embed_ProfileDataMergeLocalReq& request) {
  AddAppData(state, KidOf(state, request), request);
}

/// The source stays: the app deletes it once this has succeeded.
void MergeProfiles(State& state, const embed_ProfileDataMergeReq& request) {
  const std::string accountId = Authenticate(state, request).accountId;
  // Both profiles are looked up under one account and before the first write. A refusal keeps what
  // was already written, so a missing target found later would leave half a merge.
  const Kid from = Profiles::Get(state, accountId, request.fromProfId);
  const Kid to = Profiles::Get(state, accountId, request.toProfId);
  AddAppData(state, to, LoadAppData(state, from));
  // Exercises that the target has already cleared are skipped, and the others are added after its
  // own.
  state.database.Execute(
      "INSERT OR IGNORE INTO cleared_exercise "
      "SELECT ?, exercise, lesson FROM cleared_exercise WHERE kid = ?",
      to.key, from.key);
  // The target ends with the better score of each lesson: 3 stars in the source and 1 in the
  // target give 3. SQLite needs the WHERE in the SELECT here, or it could read ON as part of a
  // join.
  state.database.Execute(
      "INSERT INTO lesson_score SELECT ?, lesson, stars FROM lesson_score WHERE kid = ? "
      "ON CONFLICT DO UPDATE SET stars = max(stars, excluded.stars)",
      to.key, from.key);
  // Events are moved rather than copied, so the source keeps its app data, exercises and scores
  // but has no events left. They refer to a profile by its id, hence the account in the condition.
  state.database.Execute("UPDATE event SET profile = ? WHERE account = ? AND profile = ?",
                         to.profId, accountId, from.profId);
}

/// One entry for each profile that the request names, in its order.
template <class Request, class MakeEntry>
auto ForEachProfile(State& state, const Request& request, MakeEntry makeEntry) {
  const std::string accountId = Authenticate(state, request).accountId;
  std::vector<std::invoke_result_t<MakeEntry, AppData>> entries;
  entries.reserve(request.profIds.size());
  // One unknown id refuses the whole request, so no partial list is returned. An id named twice
  // gets two entries, and an empty request gives an empty list.
  for (const std::string& profId : request.profIds) {
    // The loaded data is a temporary, so the entry that `makeEntry` returns must hold its own
    // copies and no references into it.
    entries.push_back(makeEntry(LoadAppData(state, Profiles::Get(state, accountId, profId))));
  }
  return entries;
}

std::vector<int> ActiveIds(const std::vector<FavsDataForEmbed>& favorites) {
  std::vector<int> ids;
  for (const FavsDataForEmbed& favorite : favorites) {
    // Inactive favorites remain in the stored data and are only left out of the list: 5 active and
    // 7 inactive give just 5.
    if (favorite.isActive) ids.push_back(favorite.iMid);
  }
  return ids;
}

embed_BlinketsListUnlockedExAck ListBlinkets(State& state,
                                             const embed_BlinketsListUnlockedExReq& request) {
  return {.list = ForEachProfile(state, request, [](const AppData& data) {
            return BlinketsUnlockedUnit{data.profId, data.iBlinketStar, data.blinkets};
          })};
}

embed_BooksListFavoritesExAck ListBooks(State& state,
                                        const embed_BooksListFavoritesExReq& request) {
  return {.list = ForEachProfile(state, request, [](const AppData& data) {
            return BooksFavoritesUnit{data.profId, ActiveIds(data.booksFavs)};
          })};
}

embed_SongsListFavoritesExAck ListSongs(State& state,
                                        const embed_SongsListFavoritesExReq& request) {
  return {.list = ForEachProfile(state, request, [](const AppData& data) {
            return SongsFavoritesUnit{data.profId, ActiveIds(data.songsFavs)};
          })};
}

LessonObjectOfProfile ChimsyLessonsOf(const AppData& data) {
  // The entry is made even when there are no lessons, so the reply still has one for each profile
  // asked for.
  LessonObjectOfProfile entry{data.profId};
  for (const ChimsyDataForEmbed& lesson : data.chimsyLessons) {
    entry.lessons.push_back(
        {lesson.lessonId, lesson.scoreStar, lesson.seedValue, lesson.exerciseIds});
  }
  return entry;
}

embed_WuzzChimsyListExAck ListChimsy(State& state, const embed_WuzzChimsyListExReq& request) {
  return {.lessonsOfProfile = ForEachProfile(state, request, ChimsyLessonsOf)};
}

}  // namespace

void AddSyncOperations(Operations& operations) {
  operations.Add(UploadAppData);
  operations.Add(MergeProfiles);
  operations.Add(ListBlinkets);
  operations.Add(ListBooks);
  operations.Add(ListSongs);
  operations.Add(ListChimsy);
}

}  // namespace tesslo::server
