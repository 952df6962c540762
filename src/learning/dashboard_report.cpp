/*
 * Turns a report's raw figures into the texts and picks that the dashboard shows. Moments are
 * milliseconds since 1970, read in the device's local time zone. WeekText finds the Monday from
 * the weekday and steps by calendar days through LocalNoon before it formats the dates, while
 * FavouritesOf looks up content rows first and songs or books through them.
 */
#include "learning/dashboard_report.h"

#include <cmath>
#include <ctime>

#include "content/masterdata/tables/course_tables.h"
#include "engine/core/clock.h"
#include "engine/core/strings.h"

namespace tesslo {
namespace {

constexpr double kMinute = 60'000;
constexpr double kHour = 3'600'000;
constexpr double kDay = 86'400'000;

/// Longer titles are cut; they are counted in letters, not bytes.
constexpr size_t kContentTitleLimit = 12;

// 2.5 gives 2 and 3.5 gives 4, while 2.6 goes up to 3.
int64_t RoundHalfToEven(double value) {
  const double lower = std::floor(value);
  const double rest = value - lower;
  const auto whole = static_cast<int64_t>(lower);
  if (rest > 0.5) return whole + 1;
  if (rest < 0.5) return whole;
  return whole % 2 == 0 ? whole : whole + 1;
}

/// Local noon of the day `days` after the one that holds `unixMilliseconds`. Noon keeps a change
/// of summer time from moving the date.
int64_t LocalNoon(int64_t unixMilliseconds, int days) {
  const std::time_t seconds = unixMilliseconds / 1000;
  std::tm date{};
  localtime_r(&seconds, &date);
  // The day may fall below 1 or past the month's end; mktime carries it over, so the 2nd less 3
  // days lands in the month before.
  date.tm_mday += days;
  date.tm_hour = 12;
  date.tm_min = date.tm_sec = 0;
  // Makes mktime work out whether summer time holds on the new date instead of keeping the old
  // date's answer.
  date.tm_isdst = -1;
  return int64_t{std::mktime(&date)} * 1000;
}

int LocalWeekday(int64_t unixMilliseconds) {
  const std::time_t seconds = unixMilliseconds / 1000;
  std::tm date{};
  localtime_r(&seconds, &date);
  return date.tm_wday;
}

}  // namespace

std::optional<DashboardTime> DashboardTimeOf(int64_t milliseconds) {
  if (milliseconds < 0) return std::nullopt;
  const auto span = static_cast<double>(milliseconds);
  // The unit is chosen before rounding: 90 minutes are 1.5 hours and become 2 hours, while 59.6
  // minutes stay in minutes and become 60.
  if (span / kDay >= 1) return DashboardTime{RoundHalfToEven(span / kDay), "KIDSAPP_DASHBOARD_DAY"};
  if (span / kHour >= 1) {
    return DashboardTime{RoundHalfToEven(span / kHour), "KIDSAPP_DASHBOARD_HOUR"};
  }
  if (span / kMinute >= 1) {
    return DashboardTime{RoundHalfToEven(span / kMinute), "KIDSAPP_DASHBOARD_MIN"};
  }
  return DashboardTime{0, "KIDSAPP_DASHBOARD_MIN"};
}

std::string ShortContentTitle(std::string_view title) {
  const std::u32string letters = ToCodePoints(title);
  // The test allows one letter more than the cut keeps, so dots always replace at least two
  // letters: 13 letters stay whole, 14 become 12 and the dots.
  if (letters.size() <= kContentTitleLimit + 1) return std::string(title);
  return ToUtf8(std::u32string_view(letters).substr(0, kContentTitleLimit)) + "...";
}

std::string WeekText(int64_t unixMilliseconds) {
  // tm_wday counts from Sunday as 0; the shift makes Monday 0. Wednesday gives (3 + 6) % 7 = 2 and
  // Sunday (0 + 6) % 7 = 6, so Sunday closes the week instead of opening it.
  const int daysSinceMonday = (LocalWeekday(unixMilliseconds) + 6) % 7;
  const int64_t monday = LocalNoon(unixMilliseconds, -daysSinceMonday);
  const int64_t sunday = LocalNoon(monday, 6);
  constexpr const char* kPattern = "%Y. %m. %d";
  return FormatTime(monday, kPattern, TimeZone::Local) + " - " +
         FormatTime(sunday, kPattern, TimeZone::Local);
}

std::string MetricDateText(int64_t unixMilliseconds) {
  return FormatTime(unixMilliseconds, "%Y-%m-%d", TimeZone::Local);
}

DashboardFavourites FavouritesOf(const std::vector<DashBoardFavoriteContent>& favourites) {
  DashboardFavourites found;
  for (const DashBoardFavoriteContent& favourite : favourites) {
    const MasterInfoContent* content = MasterTableContent::GetInfo(favourite.masterDataContentId);
    if (!content) continue;
    // The product id tells the kind, and "video" is tested first, so an id holding both words
    // counts as a song. The row's ContentIdex, not the favourite's own id, is the key into the
    // song or book table.
    if (favourite.productId.find("video") != std::string::npos) {
      if (const auto* song = MasterTableSongs::GetInfo(content->ContentIdex)) {
        found.song = song;
        found.songPlays = favourite.completedTrials;
      }
    } else if (favourite.productId.find("book") != std::string::npos) {
      if (const auto* book = MasterTableBooks::GetInfo(content->ContentIdex)) {
        found.book = book;
        found.bookPlays = favourite.completedTrials;
      }
    }
  }
  return found;
}

}  // namespace tesslo
