#ifndef CATClock_h
#define CATClock_h
// Clocks for measuring durations.
//
// CATClockMilliseconds: milliseconds of wall-clock time since the process
// started (what the platform's C run-time clock() counts); never goes back.
//
// CATPerformanceCounter / CATPerformanceFrequency: a monotonic high-resolution
// counter and its ticks per second (the performance counter). The counter starts
// near 0 when the process starts and ticks in microseconds (frequency
// 1,000,000), so counter * 1000 / frequency stays far from overflow for the
// life of any process. Only differences of counter values are meaningful.

long CATClockMilliseconds();
long long CATPerformanceCounter();
long long CATPerformanceFrequency();

#endif
