#ifndef KDNBenchProgramSupport_h
#define KDNBenchProgramSupport_h
// What the road benchmarks through the host share: the real peer program
// started with the argument vector the connector gives it and timed from its
// start to its exit, and the plain copy of a file of their baselines.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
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

#endif
