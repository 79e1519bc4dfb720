#ifndef KDNBenchCount_h
#define KDNBenchCount_h
// Instruction counts of a benchmark's timed spans, for a run under
//   valgrind --tool=callgrind --collect-atstart=no PROGRAM --benchmark_min_time=0
// (one iteration per case): a KDNBenchCounted object lives over the timed
// span, so that callgrind collects that span only (the same span the clock
// times), and KDNBenchCountDump ends each case's figures with its name
// ("teardown of headers/1000"), one part of the profile per case. Without
// valgrind, or built without its header, both do nothing.

#if defined(__has_include)
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KDN_BENCH_HAS_CALLGRIND 1
#endif
#endif

#include <string>

struct KDNBenchCounted {
  KDNBenchCounted() { Toggle(); }
  ~KDNBenchCounted() { Toggle(); }
  KDNBenchCounted(const KDNBenchCounted&) = delete;
  KDNBenchCounted& operator=(const KDNBenchCounted&) = delete;

 private:
  static void Toggle() {
#ifdef KDN_BENCH_HAS_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
  }
};

inline void KDNBenchCountDump(const std::string& iCase) {
#ifdef KDN_BENCH_HAS_CALLGRIND
  CALLGRIND_DUMP_STATS_AT(iCase.c_str());
#else
  (void)iCase;
#endif
}

#endif
