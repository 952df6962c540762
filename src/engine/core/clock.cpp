/*
 * Holds the one state behind Clock: the time source and what the last Tick took from it. Delta,
 * UnscaledDelta and Now stand still until the next Tick, while RealTime and UnixMilliseconds ask
 * the source at each call.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <utility>

namespace tesslo {
namespace {

constexpr double kLongestFrame = 1.0 / 3;

class SystemClock : public ClockSource {
 public:
  double Seconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  int64_t UnixMilliseconds() const override {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

struct {
  std::shared_ptr<ClockSource> source = std::make_shared<SystemClock>();
  int64_t frame = 0;
  double lastTick = 0;
  double now = 0;
  float delta = 0;
  float unscaledDelta = 0;
} state;

}  // namespace

// Rounds, since steps summed as doubles can end a hair below a whole millisecond, which a cast
// would cut off.
int64_t SteppedClock::UnixMilliseconds() const { return start_ + std::llround(seconds_ * 1000); }

void Clock::Use(std::shared_ptr<ClockSource> source) {
  // Each source counts from a moment of its own, so without this the next Tick would take the
  // difference between the two for elapsed time. It must come before the move, which empties
  // `source`.
  state.lastTick = source->Seconds();
  state.source = std::move(source);
}

void Clock::Tick() {
  const double seconds = state.source->Seconds();
  const double elapsed = seconds - std::exchange(state.lastTick, seconds);
  // After a stall of 2 s, Delta and Now advance by a third of a second and UnscaledDelta gives the
  // full 2.
  const double played = std::min(elapsed, kLongestFrame);
  ++state.frame;
  state.now += played;
  state.delta = static_cast<float>(played);
  state.unscaledDelta = static_cast<float>(elapsed);
}

bool Clock::IsStepped() { return state.source->IsStepped(); }
int64_t Clock::Frame() { return state.frame; }
float Clock::Delta() { return state.delta; }
float Clock::UnscaledDelta() { return state.unscaledDelta; }
double Clock::Now() { return state.now; }
double Clock::RealTime() { return state.source->Seconds(); }
int64_t Clock::UnixMilliseconds() { return state.source->UnixMilliseconds(); }

double Clock::WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string FormatTime(int64_t unixMilliseconds, const char* pattern, TimeZone zone) {
  const std::chrono::milliseconds moment(unixMilliseconds);
  // Rounds down even before 1970: -1 ms belongs to second -1, where a duration_cast would give 0.
  const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(moment).count();
  std::tm parts{};
  (zone == TimeZone::Utc ? gmtime_r : localtime_r)(&seconds, &parts);
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << std::put_time(&parts, pattern);
  return text.str();
}

}  // namespace tesslo
