#pragma once

#include <cstdint>

namespace Engine {

/// Where the engine reads time from: a monotonic clock for frame timing and the wall clock in Unix seconds.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Monotonic seconds since an arbitrary start.
  virtual double Seconds() = 0;
  /// Wall clock, 64-bit Unix seconds.
  virtual std::int64_t UnixSeconds() = 0;
  /// Wall clock in Unix seconds with their fraction, for ordering things that happen within one second.
  virtual double UnixTime() { return static_cast<double>(UnixSeconds()); }
  /// Called by a frame loop that advances time by a fixed step; a real clock ignores it.
  virtual void Advance(double seconds) {}
};

/// The machine's clocks.
class SystemClock final : public Clock {
 public:
  double Seconds() override;
  std::int64_t UnixSeconds() override;
  double UnixTime() override;
};

/// A clock that moves only when advanced: tests and fixed-step runs go faster than real time and repeat.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t unixStart = 1767225600) : _unixStart(unixStart) {}
  double Seconds() override { return _elapsed; }
  std::int64_t UnixSeconds() override { return _unixStart + static_cast<std::int64_t>(_elapsed); }
  double UnixTime() override { return static_cast<double>(_unixStart) + _elapsed; }
  void Advance(double seconds) override { _elapsed += seconds; }
  void SetUnixSeconds(std::int64_t unix) { _unixStart = unix - static_cast<std::int64_t>(_elapsed); }

 private:
  std::int64_t _unixStart;
  double _elapsed = 0;
};

}  // namespace Engine
