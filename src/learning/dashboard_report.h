/// How the parents' dashboard writes the week's figures: times in one unit, the week's dates, short
/// titles and the favourite book and song of a report.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "service/messages/dashboard_messages.h"

namespace tesslo {

struct MasterInfoBooks;
struct MasterInfoSongs;

/// A span of time as one whole number and the text key of its unit.
struct DashboardTime {
  int64_t number = 0;
  std::string unitKey;
  bool operator==(const DashboardTime&) const = default;
};

/// Days from one day on, hours from one hour, else minutes; each rounded half to even. None for a
/// negative span, which changes nothing on the screen.
std::optional<DashboardTime> DashboardTimeOf(int64_t milliseconds);

/// A title of more than 13 letters keeps its first 12 and "...".
std::string ShortContentTitle(std::string_view title);

/// "yyyy. MM. dd - yyyy. MM. dd": Monday to Sunday of the week that holds `unixMilliseconds`, in
/// local time, whatever day it is.
std::string WeekText(int64_t unixMilliseconds);

/// "yyyy-MM-dd" in local time.
std::string MetricDateText(int64_t unixMilliseconds);

/// The book and the song among a report's favourites, with their play counts. A favourite whose
/// content row, or whose book or song, is unknown is passed over; a later one of a kind wins.
struct DashboardFavourites {
  const MasterInfoBooks* book = nullptr;
  int bookPlays = 0;
  const MasterInfoSongs* song = nullptr;
  int songPlays = 0;
};
DashboardFavourites FavouritesOf(const std::vector<DashBoardFavoriteContent>& favourites);

}  // namespace tesslo
