/// Measures how much of a clip was really played: a second counts once, however often it is seen.
/// Start and end times are seconds into the clip.
#pragma once

#include <cstdint>
#include <optional>
#include <set>

namespace tesslo {

class PlayTimeCollector {
 public:
  /// Drops an interval that is still open.
  void StartCollection(double startTime);
  /// Drops an interval that would end before it began.
  void EndOfCollection(double endTime);
  /// The covered share of a clip that long, cut to four decimals. 0 for one under half a second.
  double GetPlayingPercentage(double totalPlayTime) const;

  void StartTotalTimer();
  /// Milliseconds since StartTotalTimer; 0 before it.
  double GetTotalTime() const;

 private:
  std::optional<double> openSince_;
  std::set<int64_t> coveredSeconds_;
  std::optional<double> totalTimer_;
};

}  // namespace tesslo
