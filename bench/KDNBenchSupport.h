#ifndef KDNBenchSupport_h
#define KDNBenchSupport_h
// What the benchmark programs share: a reporter that keeps each benchmark's
// time for the summaries, the temporary folder, keeping and settling the
// heap, memory measured in a child process, and the main of a program whose
// cases need a session.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The console report, keeping the time of every benchmark by name; with
// repetitions the mean stands for the benchmark.
class KDNBenchTimesReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal (the output is often kept in a file).
  KDNBenchTimesReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      // How long a case runs, its untimed first run and how often it is
      // repeated are no part of its name.
      benchmark::BenchmarkName Name = r.run_name;
      Name.min_time.clear();
      Name.min_warmup_time.clear();
      Name.repetitions.clear();
      if (r.run_type == Run::RT_Aggregate) {
        // Of repeated runs: the fastest when the case asks for it (a
        // "min" statistic, reported after the mean), else the mean.
        if (r.aggregate_name == "min" || (r.aggregate_name == "mean" && !fastest.count(Name.str())))
          times[Name.str()] = r.GetAdjustedRealTime();
        if (r.aggregate_name == "min") fastest.insert(Name.str());
      } else if (r.iterations > 0 && !times.count(Name.str())) {
        times[Name.str()] = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // -1 when the benchmark did not run.
  double Time(const std::string& iName) const {
    auto it = times.find(iName);
    return it == times.end() ? -1 : it->second;
  }
  std::map<std::string, double> times;
  std::set<std::string> fastest;  // the cases whose time is their fastest run
};

// The "min" statistic of repeated runs (see KDNBenchTimesReporter).
inline double KDNBenchFastest(const std::vector<double>& iTimes) {
  return iTimes.empty() ? 0 : *std::min_element(iTimes.begin(), iTimes.end());
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when missing.
inline long KDNBenchStatusKiB(const char* iField) {
  std::ifstream In("/proc/self/status");
  std::string Line;
  const std::string Prefix = std::string(iField) + ":";
  while (std::getline(In, Line))
    if (Line.rfind(Prefix, 0) == 0) return std::strtol(Line.c_str() + Prefix.size(), nullptr, 10);
  return -1;
}

// The peak resident set of a span of work: the start resets the process's
// high-water mark (free heap memory handed back first, so that the span's
// growth shows), the end reads it. Sizes in KiB; -1 when not measured.
struct KDNBenchPeak {
  long startKiB = -1, peakKiB = -1;
  long GrowthKiB() const { return startKiB >= 0 && peakKiB >= 0 ? peakKiB - startKiB : -1; }
};

inline KDNBenchPeak KDNBenchStartPeak() {
  ::malloc_trim(0);
  {
    std::ofstream Reset("/proc/self/clear_refs");
    Reset << "5";
  }
  KDNBenchPeak Peak;
  Peak.startKiB = KDNBenchStatusKiB("VmRSS");
  return Peak;
}

inline void KDNBenchEndPeak(KDNBenchPeak& ioPeak) { ioPeak.peakKiB = KDNBenchStatusKiB("VmHWM"); }

// The bytes of the files named (missing ones count nothing).
inline long long KDNBenchFileBytes(const std::vector<std::string>& iPaths) {
  long long Bytes = 0;
  for (const std::string& Path : iPaths) {
    std::error_code Error;
    const auto Size = std::filesystem::file_size(Path, Error);
    if (!Error) Bytes += static_cast<long long>(Size);
  }
  return Bytes;
}

// The line of a run's peak resident set beside the bytes it read:
// "peak resident 512.3 MiB (+498.1 MiB in the run), read 9.6 MiB, peak/read 53.4".
inline std::string KDNBenchPeakLine(const KDNBenchPeak& iPeak, long long iBytesRead) {
  if (iPeak.peakKiB < 0) return "peak resident not measured";
  char Text[200];
  std::snprintf(Text, sizeof Text, "peak resident %.1f MiB (+%.1f MiB in the run), read %.1f MiB, peak/read %.1f",
                iPeak.peakKiB / 1024.0, iPeak.GrowthKiB() / 1024.0, double(iBytesRead) / (1024.0 * 1024.0),
                iBytesRead > 0 ? iPeak.peakKiB * 1024.0 / double(iBytesRead) : -1.0);
  return Text;
}

// The folder temporary files go below: $TMPDIR, else /tmp.
inline std::string KDNBenchTempRoot() {
  const char* pcTmp = std::getenv("TMPDIR");
  return pcTmp && *pcTmp ? pcTmp : "/tmp";
}

// The heap keeps what it has (no blocks of their own for large requests, no
// memory handed back), so that whether a timed run faults in fresh pages does
// not depend on the runs before it (see KDNReadingBenchmarks.cpp).
inline void KDNBenchKeepTheHeap() {
  ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// The C library defers work on freed memory (see KDNModelBenchmarks.cpp): a
// large block asked for and given back in the untimed part of a benchmark
// settles it. Each request sorts at most 10,000 freed pieces into their bins,
// and a large tree given back leaves far more: the block is asked for again
// until all are sorted (once they are, a round costs next to nothing).
inline void KDNBenchSettleHeap() {
  for (int i = 0; i < 512; i++) {
    void* pBlock = std::malloc(256 * 1024);
    benchmark::DoNotOptimize(pBlock);
    std::free(pBlock);
  }
}

// The bytes the heap has handed out and not taken back.
inline long long KDNBenchHeapBytes() {
  const struct mallinfo2 Info = ::mallinfo2();
  return static_cast<long long>(Info.uordblks) + static_cast<long long>(Info.hblkhd);
}

// What a piece of work costs, measured in a child process of its own (so that
// memory this process freed and keeps for reuse hides nothing): the bytes the
// work reports as held at its fullest (its return value), and the growth of
// the peak resident set while it ran (KiB); -1 when not measured.
struct KDNBenchMemory {
  long long iHeldBytes = -1;
  long iPeakKiB = -1;
};

inline KDNBenchMemory KDNBenchMeasureInChild(const std::function<long long()>& iWork) {
  KDNBenchMemory Result;
  int Pipe[2];
  if (::pipe(Pipe) != 0) return Result;
  const pid_t Child = ::fork();
  if (Child < 0) {
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    return Result;
  }
  if (Child == 0) {
    ::close(Pipe[0]);
    KDNBenchMemory Measured;
    // Free memory the heap kept goes back first, so that the work's growth
    // shows in the resident set rather than filling pages already there.
    ::malloc_trim(0);
    {
      std::ofstream Reset("/proc/self/clear_refs");
      Reset << "5";
    }
    const long Before = KDNBenchStatusKiB("VmRSS");
    Measured.iHeldBytes = iWork();
    const long Peak = KDNBenchStatusKiB("VmHWM");
    if (Before >= 0 && Peak >= 0) Measured.iPeakKiB = Peak - Before;
    const ssize_t Written = ::write(Pipe[1], &Measured, sizeof Measured);
    ::_exit(Written == sizeof Measured ? 0 : 1);
  }
  ::close(Pipe[1]);
  if (::read(Pipe[0], &Result, sizeof Result) != sizeof Result) Result = KDNBenchMemory();
  ::close(Pipe[0]);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  return Result;
}

// The text of a benchmark program's schema file: one schema whose exchange
// folder is iXmapFolder, with the server address, the client programs named
// by the environment variables iSoapClientVariable and iFileClientVariable,
// the node attributes and the login and session-config forms; then
// iSessionSettings (the whole element, or "" for none) and iBody (part
// classes, objects, relations).
inline std::string KDNBenchSchemaText(const std::string& iXmapFolder, const std::string& iSessionSettings,
                                      const std::string& iBody,
                                      const std::string& iSoapClientVariable = "KDN_BENCH_SOAP_CLIENT",
                                      const std::string& iFileClientVariable = "KDN_BENCH_FILE_CLIENT") {
  return "<KDNSchemata><KDNSchema system=\"Aras\" customization=\"Std\" displayName=\"D\">"
         "<xmap value=\"" + iXmapFolder + "\"/>"
         "<soapTargetUrl value=\"https://plm.example.com/Server\"/>"
         "<externalSoapClientCallPathEnvVar value=\"" + iSoapClientVariable + "\"/>"
         "<externalFileClientCallPathEnvVar value=\"" + iFileClientVariable + "\"/>"
         "<keyAttribute name=\"id\"/><classAttribute name=\"itemtype\"/>"
         "<relationAttribute name=\"reltype\"/><relationshipAttribute name=\"relationship\"/>"
         "<leftRelationshipAttribute name=\"source_id\"/><rightRelationshipAttribute name=\"related_id\"/>"
         "<leftRelationClassAttribute name=\"source_type\"/><rightRelationClassAttribute name=\"related_type\"/>"
         "<form name=\"Login\"><formAttribute name=\"login_name\"/></form><form name=\"PdmSessionConfig\"/>" +
         iSessionSettings + iBody + "</KDNSchema></KDNSchemata>";
}

// The main of a program whose cases run in a session: iInstall sets the
// session up (false: the program says that the schema or the session does
// not load), iCheck looks at the first structure before any case is
// registered (false: it has said why), iRegister registers the cases; they
// run with the times reporter and the heap kept, then iReport prints the
// summary from their times ("<name>/<size>", -1 when a case did not run).
// iTearDown ends the session on every way out. The program's exit code.
inline int KDNBenchSessionMain(int argc, char** argv, const std::function<bool()>& iInstall,
                               const std::function<bool(const char* pcProgram)>& iCheck,
                               const std::function<void()>& iRegister,
                               const std::function<void(const std::function<double(const std::string&)>&)>& iReport,
                               const std::function<void()>& iTearDown) {
  benchmark::Initialize(&argc, argv);
  if (!iInstall()) {
    std::fprintf(stderr, "%s: the schema or the session does not load\n", argv[0]);
    iTearDown();
    return 1;
  }
  if (!iCheck(argv[0])) {
    iTearDown();
    return 1;
  }
  iRegister();
  KDNBenchKeepTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  iReport([&Reporter](const std::string& iName) { return Reporter.Time(iName); });
  iTearDown();
  benchmark::Shutdown();
  return 0;
}

#endif
