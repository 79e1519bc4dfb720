#ifndef KDNBenchProgramSupport_h
#define KDNBenchProgramSupport_h
// What the road benchmarks through the host share: the real peer program
// started with the argument vector the connector gives it and timed from its
// start to its exit, the plain copy of a file of their baselines, the host's
// output cut into lines, the figures of the report and the stand-in documents
// of their fixtures.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

// One run of a program: its start and end, and its exit code (127: it could
// not be started, 128: it did not exit normally).
struct KDNBenchProgramRun {
  std::chrono::steady_clock::time_point start, end;
  bool started = false;
  unsigned long exitCode = 127;
};

inline KDNBenchProgramRun KDNBenchRunProgram(const std::vector<std::string>& iArguments) {
  KDNBenchProgramRun Run;
  std::vector<char*> Argv;
  for (const std::string& Argument : iArguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
  Argv.push_back(nullptr);
  Run.start = std::chrono::steady_clock::now();
  pid_t Pid = 0;
  if (Argv.size() < 2 || ::posix_spawn(&Pid, Argv[0], nullptr, nullptr, Argv.data(), environ) != 0) {
    Run.end = Run.start;
    return Run;
  }
  Run.started = true;
  int Status = 0;
  while (::waitpid(Pid, &Status, 0) < 0 && errno == EINTR) {
  }
  Run.end = std::chrono::steady_clock::now();
  Run.exitCode = WIFEXITED(Status) ? static_cast<unsigned long>(WEXITSTATUS(Status)) : 128;
  return Run;
}

// Reads the file and writes it to iTo in 64 KiB blocks; whether the whole
// file was written.
inline bool KDNBenchCopyPlain(const std::string& iFrom, const std::string& iTo) {
  const int In = ::open(iFrom.c_str(), O_RDONLY);
  if (In < 0) return false;
  const int Out = ::open(iTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  bool bDone = Out >= 0;
  char Buffer[65536];
  ssize_t n = 0;
  while (bDone && (n = ::read(In, Buffer, sizeof Buffer)) > 0) bDone = ::write(Out, Buffer, static_cast<size_t>(n)) == n;
  bDone = bDone && n == 0;
  ::close(In);
  if (Out >= 0) bDone = ::close(Out) == 0 && bDone;
  return bDone;
}

// ---- timing and the report's figures ----

using KDNBenchClock = std::chrono::steady_clock;

inline double KDNBenchMs(KDNBenchClock::duration iSpan) {
  return std::chrono::duration<double, std::milli>(iSpan).count();
}

// iTop / iBottom, or -1 (printed as "-") when either is not a measure.
inline double KDNBenchRatio(double iTop, double iBottom) { return iTop > 0 && iBottom > 0 ? iTop / iBottom : -1; }

inline void KDNBenchPrintValue(const char* iFormat, double iValue) {
  if (iValue >= 0)
    std::printf(iFormat, iValue);
  else
    std::printf(" %10s", "-");
}

// One run of the peer program as the connector started it.
struct KDNBenchPeerRun {
  std::string action;
  KDNBenchClock::time_point start, end;
};

// The host's noting of the session for its summaries' PDM outcome
// (KDNHostPdmOutcome::TakeSpans: before and after each action) within
// [iFrom, iTo]: wall and processor time, ms. The road benchmarks time the
// connector's work without it. The wall time leaves out what lies within a
// peer run of iPeerRuns (when given: a run of an asynchronous request goes
// on while the host notes), which those benchmarks take out already.
struct KDNBenchNoting {
  double wallMs = 0, cpuMs = 0;
};
template <class Spans>
KDNBenchNoting KDNBenchNotingWithin(const Spans& iSpans, KDNBenchClock::time_point iFrom, KDNBenchClock::time_point iTo,
                                    const std::vector<KDNBenchPeerRun>* iPeerRuns = nullptr) {
  KDNBenchNoting Noting;
  for (const auto& Span : iSpans) {
    const KDNBenchClock::time_point From = std::max(Span.start, iFrom), To = std::min(Span.end, iTo);
    if (To <= From) continue;
    // The processor time in proportion to the part of the span within.
    const double Whole = KDNBenchMs(Span.end - Span.start);
    Noting.cpuMs += Whole > 0 ? Span.threadCpuMs * KDNBenchMs(To - From) / Whole : 0;
    // The part of [From, To] that no peer run covers.
    std::vector<std::pair<KDNBenchClock::time_point, KDNBenchClock::time_point>> Covered;
    for (size_t i = 0; iPeerRuns && i < iPeerRuns->size(); i++) {
      const KDNBenchClock::time_point a = std::max((*iPeerRuns)[i].start, From), b = std::min((*iPeerRuns)[i].end, To);
      if (a < b) Covered.push_back({a, b});
    }
    std::sort(Covered.begin(), Covered.end());
    KDNBenchClock::time_point Mark = From;
    double CoveredMs = 0;
    for (const auto& Run : Covered) {
      if (Run.second <= Mark) continue;
      CoveredMs += KDNBenchMs(Run.second - std::max(Mark, Run.first));
      Mark = Run.second;
    }
    Noting.wallMs += KDNBenchMs(To - From) - CoveredMs;
  }
  return Noting;
}

// The host's output cut into lines: OnLine sees each complete line, its line
// feed included, when the line feed comes.
class KDNBenchLineBuffer : public std::streambuf {
 protected:
  virtual void OnLine(const std::string& iLine) = 0;

  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    m_Line.push_back(static_cast<char>(c));
    if (c == '\n') {
      OnLine(m_Line);
      m_Line.clear();
    }
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; i++) overflow(static_cast<unsigned char>(s[i]));
    return n;
  }

 private:
  std::string m_Line;
};

// The host's output kept line by line, with the time each line came.
class KDNBenchTimedLines : public KDNBenchLineBuffer {
 public:
  struct Line {
    std::string text;
    KDNBenchClock::time_point at;
  };
  std::vector<Line> lines;

 protected:
  void OnLine(const std::string& iLine) override { lines.push_back({iLine, KDNBenchClock::now()}); }
};

// ---- the stand-in documents of the road fixtures ----

// An instance of a product document: its name, the file of its part and its
// offset along x, as its relation on the server places it.
struct KDNBenchDocInstance {
  std::string name, file;
  long offset;
};

// A stand-in document: a part, or a product naming its children's files,
// each instance standing where the server's relation places it (as CATIA
// saved the product the server keeps).
inline std::string KDNBenchDocument(const char* pcType, const std::string& iPartNumber,
                                    const std::vector<KDNBenchDocInstance>& iInstances) {
  std::string Text = std::string("CATStandInDocument\t1\t") + pcType + "\nproduct\t1\t" + iPartNumber + "\n";
  for (const KDNBenchDocInstance& Instance : iInstances) {
    Text += "instance\t1\t" + Instance.name + "\tfile\t" + Instance.file + "\t";
    if (Instance.offset != 0) Text += "\t1 0 0 0 1 0 0 0 1 " + std::to_string(Instance.offset) + " 0 0";
    Text += "\n";
  }
  return Text + "end\n";
}

#endif
