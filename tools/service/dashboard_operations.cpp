// The parent dashboard's figures, computed from a kid's learning events.

#include <ctime>
#include <set>

#include "service/messages/dashboard_messages.h"
#include "service/messages/learning_event_messages.h"
#include "tools/service/course.h"
#include "tools/service/operations.h"
#include "tools/service/profiles.h"

namespace tesslo::server {
namespace {

/// Bounds what one event can add, so that no sum overflows.
constexpr int64_t kLongestPlay = std::chrono::milliseconds(std::chrono::days(1)).count();

// One activity in a common form, whichever event it came from. `end` and `duration` are in
// milliseconds. A `contentId` of 0 means that the content is unknown.
struct Play {
  int64_t contentId = 0;
  int contentType = 0;
  int64_t end = 0;
  int64_t duration = 0;
  bool isCompleted = false;
};

/// A play log may have been uploaded twice, so equal texts count once.
template <class Event>
std::vector<Event> EventsOf(State& state, const Kid& kid) {
  Statement row = state.database.Query(
      "SELECT DISTINCT body FROM event WHERE account = ? AND profile = ? AND type = ?",
      kid.accountId, kid.profId, static_cast<int>(Event{}.msgType));
  std::vector<Event> events;
  while (row.Next()) {
    // A body that does not parse as this event is left out, so one bad row does not cost the kid
    // the whole report.
    if (const auto event = TryFromJson<Event>(row.Text(0))) events.push_back(*event);
  }
  return events;
}

// Exercise events name their content directly, while book events carry a book number that the
// course must translate.
std::vector<Play> PlaysOf(State& state, const Kid& kid, const std::optional<Course>& course) {
  std::vector<Play> plays;
  for (const auto& event : EventsOf<DataCollectionChimsyExerciseReq>(state, kid)) {
    plays.push_back({event.contentsMid, event.contentTypeMid, event.actionCompletionTimestamp,
                     event.playingDuration, event.isCompleted});
  }
  for (const auto& event : EventsOf<DataCollectionBooksLogPlayingReq>(state, kid)) {
    // Without a course, or for a book it does not list, the id is 0. Such a play still adds to the
    // time spent but is left out of favorites and completed contents.
    const int64_t contentId = course ? course->ContentOfBook(event.booksMid).value_or(0) : 0;
    plays.push_back({contentId, kBookContentType, event.actionCompletionTimestamp,
                     event.playingDuration, event.completedPagePercent >= 1});
  }
  return plays;
}

/// Local midnight at the start of the week or month that lies `offset` of them from `now`.
using PeriodStart = int64_t (*)(int64_t now, int offset);

std::tm LocalMidnight(int64_t now) {
  const std::time_t seconds = now / 1000;
  std::tm date{};
  localtime_r(&seconds, &date);
  date.tm_hour = date.tm_min = date.tm_sec = 0;
  // With -1, mktime works out daylight saving for the date it is finally given. The flag of `now`
  // would shift midnight by an hour when the period starts on the other side of a clock change.
  date.tm_isdst = -1;
  return date;
}

int64_t WeekStart(int64_t now, int offset) {
  std::tm date = LocalMidnight(now);
  // tm_wday counts from Sunday as 0, so Monday gives (1 + 6) % 7 = 0 and Sunday gives 6.
  const int daysSinceMonday = (date.tm_wday + 6) % 7;
  // The day may leave the month, and mktime carries it over. On Wednesday the 2nd with offset 0 it
  // becomes 2 - 2 = 0, the last day of the month before, which is that week's Monday.
  date.tm_mday += 7 * offset - daysSinceMonday;
  return int64_t{std::mktime(&date)} * 1000;
}

int64_t MonthStart(int64_t now, int offset) {
  std::tm date = LocalMidnight(now);
  // The day is set before the month moves. Otherwise 31 March with offset -1 would be 31 February,
  // which mktime turns into a day in March. A month of -1 becomes December of the year before.
  date.tm_mday = 1;
  date.tm_mon += offset;
  return int64_t{std::mktime(&date)} * 1000;
}

// A play belongs wholly to the period in which it ended, even if it began earlier. The period
// includes its first millisecond and excludes the first of the next, so no play counts in two
// neighbouring weeks.
int64_t TimeSpent(const std::vector<Play>& plays, PeriodStart start, int64_t now, int offset) {
  const int64_t from = start(now, offset);
  // The end is the start of the next period rather than a fixed length, since months differ and a
  // clock change makes a week longer or shorter.
  const int64_t until = start(now, offset + 1);
  int64_t total = 0;
  for (const Play& play : plays) {
    if (play.end < from || play.end >= until) continue;
    // A negative duration counts as nothing, and one over a day counts as a day.
    total += std::clamp<int64_t>(play.duration, 0, kLongestPlay);
  }
  return total;
}

/// Adds the most played content of a type, if any was played.
void AddFavorite(const std::vector<Play>& plays, int contentType, const std::string& product,
                 std::vector<DashBoardFavoriteContent>& favorites) {
  std::map<int64_t, int> counts;
  for (const Play& play : plays) {
    if (play.contentType == contentType && play.contentId != 0) ++counts[play.contentId];
  }
  if (counts.empty()) return;
  // The map is ordered by id and max_element returns the first of equal maxima, so a tie goes to
  // the smallest id: with 3 and 8 played twice each, 3 wins.
  const auto [id, count] =
      *std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; });
  favorites.push_back({product + "." + std::to_string(id), count, id});
}

// The set counts repeated plays of one content once and returns the ids in rising order. Ids that
// do not fit the reply's int are left out rather than truncated.
std::vector<int> CompletedContents(const std::vector<Play>& plays) {
  std::set<int> ids;
  for (const Play& play : plays) {
    if (play.isCompleted && play.contentId != 0 && std::in_range<int>(play.contentId)) {
      ids.insert(static_cast<int>(play.contentId));
    }
  }
  return {ids.begin(), ids.end()};
}

GADashBoardAppprogressAck Report(State& state, const GADashBoardAppprogressReq& request) {
  const std::optional<Course> course = Course::Find(state.contentDir);
  const std::vector<Play> plays = PlaysOf(state, KidOf(state, request), course);
  // The time is read once, so all four periods are measured from the same moment, even around
  // midnight.
  const int64_t now = state.Now();
  GADashBoardAppprogressAck reply{.timeSpentLastWeek = TimeSpent(plays, WeekStart, now, -1),
                                  .timeSpentLastMonth = TimeSpent(plays, MonthStart, now, -1),
                                  .timeSpentCurrentWeek = TimeSpent(plays, WeekStart, now, 0),
                                  .timeSpentCurrentMonth = TimeSpent(plays, MonthStart, now, 0),
                                  .completedContents = CompletedContents(plays)};
  if (const int64_t open = course ? course->OpenContentCount() : 0; open > 0) {
    // Five completed of 20 open contents give 0.25. The completed ones are not compared with the
    // open ones, so they can outnumber them, and the cap keeps the figure at 1.
    reply.appProgress = std::min(1.0, static_cast<double>(reply.completedContents.size()) / open);
  }
  // An empty list has no maximum, and taking it would be undefined.
  if (!plays.empty()) reply.lastMetricCreateTime = std::ranges::max(plays, {}, &Play::end).end;
  AddFavorite(plays, kBookContentType, "book", reply.favoriteContents);
  AddFavorite(plays, kSongContentType, "video", reply.favoriteContents);
  return reply;
}

}  // namespace

void AddDashboardOperations(Operations& operations) { operations.Add(Report); }

}  // namespace tesslo::server
