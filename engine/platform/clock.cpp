/*
 * Reads the machine's monotonic and wall clocks, whose starting points are unrelated, so their
 * values cannot be compared.
 */
#include "engine/platform/clock.h"

#include <chrono>

namespace Engine {

double SystemClock::Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::UnixSeconds() {
  using namespace std::chrono;
  // Cuts the fraction off: 12.9 s gives 12.
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::UnixTime() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace Engine
