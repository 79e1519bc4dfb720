// Clocks for measuring durations.

#include "CATClock.h"

#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;

Clock::time_point ProcessStart() {
  static const Clock::time_point start = Clock::now();
  return start;
}
// Read at load time, so that the counters count from the start of the process.
const Clock::time_point kStartAtLoad = ProcessStart();
}  // namespace

long CATClockMilliseconds() {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - ProcessStart()).count());
}

long long CATPerformanceCounter() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - ProcessStart()).count();
}

long long CATPerformanceFrequency() { return 1000000; }
