/// The one clock. Everything that depends on time asks here, so a stepped clock can replace the
/// system's for the whole app.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tesslo {

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  /// Seconds since some fixed moment; never goes back.
  virtual double Seconds() const = 0;
  virtual int64_t UnixMilliseconds() const = 0;
  virtual bool IsStepped() const { return false; }
};

/// A clock that moves only when told to.
class SteppedClock : public ClockSource {
 public:
  explicit SteppedClock(int64_t startUnixMilliseconds) : start_(startUnixMilliseconds) {}

  void Advance(double seconds) { seconds_ += seconds; }
  double Seconds() const override { return seconds_; }
  int64_t UnixMilliseconds() const override;
  bool IsStepped() const override { return true; }

 private:
  int64_t start_;
  double seconds_ = 0;
};

namespace Clock {

void Use(std::shared_ptr<ClockSource> source);
/// True when time passes only between frames, so background work must be waited for, not raced.
bool IsStepped();
/// Starts the next frame. The runtime calls this.
void Tick();

int64_t Frame();
/// Seconds since the last frame; a long stall counts as a third of a second.
float Delta();
/// The same with the whole of a stall.
float UnscaledDelta();
/// The sum of the deltas, from the first frame to this one.
double Now();
/// Real seconds since the clock started; it also moves within a frame.
double RealTime();
int64_t UnixMilliseconds();
/// Seconds on the system's own steady clock, whatever clock the app uses: for a wait that sleeps
/// real time, and for measuring one.
double WallSeconds();

}  // namespace Clock

enum class TimeZone { Local, Utc };

/// Formats a moment with a strftime pattern, the same in every locale.
std::string FormatTime(int64_t unixMilliseconds, const char* pattern, TimeZone zone);

}  // namespace tesslo
