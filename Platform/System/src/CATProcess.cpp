// Starting programs without a shell.

#include "CATProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

extern char** environ;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Pids of detached children that have no waiting thread.
std::mutex& DetachedMutex() {
  static std::mutex s_mutex;
  return s_mutex;
}
std::vector<pid_t>& DetachedPids() {
  static std::vector<pid_t>* s_pids = new std::vector<pid_t>();  // kept until exit
  return *s_pids;
}

unsigned long ExitCodeOf(int iStatus) {
  if (WIFEXITED(iStatus)) return static_cast<unsigned long>(WEXITSTATUS(iStatus));
  if (WIFSIGNALED(iStatus)) return 128ul + static_cast<unsigned long>(WTERMSIG(iStatus));
  return 0;
}

// posix_spawn(p) of the argument vector; 0 or the error number.
int Spawn(const std::vector<std::string>& iArguments, int iFlags, pid_t* oPid) {
  if (iArguments.empty() || iArguments[0].empty()) return EINVAL;
  std::vector<char*> argv;
  argv.reserve(iArguments.size() + 1);
  for (const std::string& a : iArguments) {
    if (a.find('\0') != std::string::npos) return EINVAL;
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  int rc = posix_spawn_file_actions_init(&actions);
  if (rc != 0) return rc;
  rc = posix_spawnattr_init(&attributes);
  if (rc != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return rc;
  }

  // Nothing of the caller's descriptors but the standard ones.
  rc = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // Default signal handling and an empty signal mask in the child.
  sigset_t all, none;
  sigfillset(&all);
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  sigemptyset(&none);
  if (rc == 0) rc = posix_spawnattr_setsigdefault(&attributes, &all);
  if (rc == 0) rc = posix_spawnattr_setsigmask(&attributes, &none);
  short spawnFlags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (iFlags & CATProcess::NewProcessGroup) {
    // A group of its own, led by the child (group id 0: the child's pid).
    spawnFlags |= POSIX_SPAWN_SETPGROUP;
    if (rc == 0) rc = posix_spawnattr_setpgroup(&attributes, 0);
  }
  if (rc == 0) rc = posix_spawnattr_setflags(&attributes, spawnFlags);

  if (rc == 0) {
    const char* program = argv[0];
    pid_t pid = 0;
    if (std::strchr(program, '/'))
      rc = posix_spawn(&pid, program, &actions, &attributes, argv.data(), environ);
    else
      rc = posix_spawnp(&pid, program, &actions, &attributes, argv.data(), environ);
    if (rc == 0) *oPid = pid;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return rc;
}

HRESULT StartPid(const std::vector<std::string>& iArguments, int iFlags, pid_t* oPid) {
  CATProcess::ReapDetached();
  if (iArguments.empty()) return E_INVALIDARG;
  int rc = Spawn(iArguments, iFlags, oPid);
  if (rc != 0) {
    errno = rc;
    return E_FAIL;
  }
  return S_OK;
}

// Whether a blank, a tab or a double quote makes quoting necessary.
bool CommandLineNeedsQuotes(std::string_view iText) {
  return iText.empty() || iText.find_first_of(" \t\"") != std::string_view::npos;
}

long long MonotonicMilliseconds() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A descriptor that becomes readable when the child iPid ends (it does not
// reap it); -1 where the system offers none. The C library may lack the
// wrapper, so the system call is made directly.
int OpenProcessDescriptor(pid_t iPid) {
#ifdef SYS_pidfd_open
  const long fd = syscall(SYS_pidfd_open, iPid, 0);
  return fd >= 0 ? static_cast<int>(fd) : -1;
#else
  (void)iPid;
  return -1;
#endif
}

// The one thread that reaps detached children, made with the first of them
// and never ended. A thread per child would end whenever its child ends, and a
// thread ending while the process exits is met half gone by tools that stop
// every thread at exit (the leak checker then fails the run).
class DetachedReaper {
 public:
  static DetachedReaper& Get() {
    static DetachedReaper* s_pReaper = new DetachedReaper();  // kept until exit
    return *s_pReaper;
  }

  // Takes the child over; false when the thread cannot run.
  bool Add(pid_t iPid) noexcept {
    try {
      std::unique_lock<std::mutex> lock(_mutex);
      if (!_started && !StartLocked(lock)) return false;
      _arrived.push_back(iPid);
    } catch (...) {
      return false;
    }
    const char wake = 1;
    // A full pipe is readable already.
    while (write(_wake[1], &wake, 1) < 0 && errno == EINTR) {
    }
    return true;
  }

 private:
  struct Child {
    pid_t pid;
    int descriptor;  // -1 where the system gives none
  };

  // Makes the thread and waits until it runs: the first detached child may
  // be started just before the process exits (the logout program), and a
  // thread still being set up as the process exits is as bad as one ending.
  bool StartLocked(std::unique_lock<std::mutex>& ioLock) {
    if (_wake[0] < 0 && pipe2(_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
      _wake[0] = _wake[1] = -1;
      return false;
    }
    std::thread([this] { Run(); }).detach();
    _started = true;
    _runningCondition.wait(ioLock, [this] { return _running; });
    return true;
  }

  void Run() noexcept {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _running = true;
    }
    _runningCondition.notify_all();
    std::vector<Child> children;
    std::vector<struct pollfd> watched;
    for (;;) {
      std::vector<pid_t> arrived;
      {
        std::lock_guard<std::mutex> lock(_mutex);
        arrived.swap(_arrived);
      }
      for (pid_t pid : arrived) children.push_back({pid, OpenProcessDescriptor(pid)});
      bool someUnwatched = false;
      children.erase(std::remove_if(children.begin(), children.end(),
                                    [&someUnwatched](const Child& c) {
                                      pid_t rc;
                                      do {
                                        rc = waitpid(c.pid, nullptr, WNOHANG);
                                      } while (rc < 0 && errno == EINTR);
                                      if (rc == 0) {
                                        someUnwatched = someUnwatched || c.descriptor < 0;
                                        return false;
                                      }
                                      // Ended and reaped, or no longer ours.
                                      if (c.descriptor >= 0) close(c.descriptor);
                                      return true;
                                    }),
                     children.end());
      // Asleep until a child ends or another arrives; children the system
      // gives no descriptor of are looked at again every 20 ms.
      watched.assign(1, {_wake[0], POLLIN, 0});
      for (const Child& c : children)
        if (c.descriptor >= 0) watched.push_back({c.descriptor, POLLIN, 0});
      if (poll(watched.data(), watched.size(), someUnwatched ? 20 : -1) > 0 && (watched[0].revents & POLLIN)) {
        char drained[64];
        while (read(_wake[0], drained, sizeof drained) > 0) {
        }
      }
    }
  }

  std::mutex _mutex;
  std::condition_variable _runningCondition;
  bool _started = false;
  bool _running = false;
  int _wake[2] = {-1, -1};
  std::vector<pid_t> _arrived;
};

// Hands a detached child to the reaper; the pid goes to the table when the
// reaper cannot run.
void HandOver(pid_t iPid) noexcept {
  if (DetachedReaper::Get().Add(iPid)) return;
  try {
    std::lock_guard<std::mutex> lock(DetachedMutex());
    DetachedPids().push_back(iPid);
  } catch (...) {
    // Out of memory: the child is left to be reaped when this process ends.
  }
}

// Waits until iEnded holds or iMilliseconds have passed (a last look then)
// for the child iPid: asleep until the child ends where the system gives a
// descriptor of it, otherwise looking again after short sleeps (up to 4 ms).
template <class Ended>
bool WaitUntil(pid_t iPid, long iMilliseconds, Ended iEnded) {
  if (iEnded()) return true;
  const long long deadline = MonotonicMilliseconds() + iMilliseconds;
  int descriptor = OpenProcessDescriptor(iPid);
  long slice = 1;
  bool ended = false;
  for (;;) {
    const long long left = deadline - MonotonicMilliseconds();
    if (left <= 0) break;
    if (descriptor >= 0) {
      struct pollfd watched = {descriptor, POLLIN, 0};
      const int rc = poll(&watched, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
      if (rc == 0 || (rc < 0 && errno == EINTR)) continue;
      if (rc > 0 && (ended = iEnded())) break;
      // A failure, or readable while not ended: look by sleeping instead.
      close(descriptor);
      descriptor = -1;
      continue;
    }
    const long pause = static_cast<long>(std::min<long long>(slice, left));
    struct timespec delay = {pause / 1000, (pause % 1000) * 1000000};
    nanosleep(&delay, nullptr);
    if ((ended = iEnded())) break;
    slice = std::min(slice * 2, 4L);
  }
  if (descriptor >= 0) close(descriptor);
  return ended || iEnded();
}

// Whether the child iPid has ended, without reaping it: an ended child stays
// a zombie, so its pid (and the id of the group it leads) cannot be reused
// meanwhile. A child that is no longer ours counts as ended.
bool HasEndedUnreaped(pid_t iPid) {
  siginfo_t info;
  std::memset(&info, 0, sizeof info);
  int rc;
  do {
    rc = waitid(P_PID, static_cast<id_t>(iPid), &info, WEXITED | WNOHANG | WNOWAIT);
  } while (rc < 0 && errno == EINTR);
  return rc < 0 || info.si_pid == iPid;
}

}  // namespace

std::string CATProcess::QuoteArgument(std::string_view iArgument, QuoteMode iMode) {
  if (iMode == QuoteWhenNeeded && !CommandLineNeedsQuotes(iArgument)) return std::string(iArgument);
  std::string quoted;
  quoted.reserve(iArgument.size() + 2);
  quoted.push_back('"');
  size_t backslashes = 0;
  for (char c : iArgument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // n backslashes and a quote: 2n+1 backslashes and the quote.
      quoted.append(2 * backslashes + 1, '\\');
    } else {
      quoted.append(backslashes, '\\');
    }
    backslashes = 0;
    quoted.push_back(c);
  }
  // Backslashes before the closing quote are doubled.
  quoted.append(2 * backslashes, '\\');
  quoted.push_back('"');
  return quoted;
}

bool CATProcess::QuoteProgram(std::string_view iProgram, std::string& oQuoted, QuoteMode iMode) {
  if (iProgram.empty() || iProgram.find_first_of(std::string_view("\"\0", 2)) != std::string_view::npos)
    return false;
  if (iMode == QuoteWhenNeeded && !CommandLineNeedsQuotes(iProgram))
    oQuoted.assign(iProgram);
  else
    oQuoted.assign("\"").append(iProgram).append("\"");
  return true;
}

HRESULT CATProcess::JoinCommandLine(const std::vector<std::string>& iArguments, std::string& oCommandLine,
                                    QuoteMode iMode) {
  std::string line;
  if (iArguments.empty() || !QuoteProgram(iArguments[0], line, iMode)) return E_INVALIDARG;
  for (size_t i = 1; i < iArguments.size(); ++i) {
    if (iArguments[i].find('\0') != std::string::npos) return E_INVALIDARG;
    line.push_back(' ');
    line += QuoteArgument(iArguments[i], iMode);
  }
  oCommandLine = std::move(line);
  return S_OK;
}

std::vector<std::string> CATProcess::SplitCommandLine(std::string_view iLine) {
  std::vector<std::string> result;
  size_t p = 0;
  const size_t n = iLine.size();
  while (p < n && IsBlank(iLine[p])) ++p;
  if (p == n) return result;

  // The program: quotes group and are dropped, backslashes are plain.
  std::string program;
  bool inQuotes = false;
  for (; p < n && (inQuotes || !IsBlank(iLine[p])); ++p) {
    if (iLine[p] == '"')
      inQuotes = !inQuotes;
    else
      program.push_back(iLine[p]);
  }
  result.push_back(std::move(program));

  // The arguments.
  for (;;) {
    while (p < n && IsBlank(iLine[p])) ++p;
    if (p == n) break;
    std::string argument;
    inQuotes = false;
    for (;;) {
      size_t backslashes = 0;
      while (p < n && iLine[p] == '\\') {
        ++backslashes;
        ++p;
      }
      bool copy = true;
      if (p < n && iLine[p] == '"') {
        if (backslashes % 2 == 0) {
          if (inQuotes && p + 1 < n && iLine[p + 1] == '"') {
            ++p;  // "" inside quotes: one literal quote
          } else {
            copy = false;
            inQuotes = !inQuotes;
          }
        }
        backslashes /= 2;
      }
      argument.append(backslashes, '\\');
      if (p == n || (!inQuotes && IsBlank(iLine[p]))) break;
      if (copy) argument.push_back(iLine[p]);
      ++p;
    }
    result.push_back(std::move(argument));
  }
  return result;
}

CATProcess::~CATProcess() { Detach(); }

void CATProcess::Forget() noexcept {
  _pid = 0;
  _ownGroup = false;
  _ended = false;
  _codeKnown = false;
  _exitCode = 0;
}

CATProcess::CATProcess(CATProcess&& iOther) noexcept
    : _pid(iOther._pid),
      _ownGroup(iOther._ownGroup),
      _ended(iOther._ended),
      _codeKnown(iOther._codeKnown),
      _exitCode(iOther._exitCode) {
  iOther.Forget();
}

CATProcess& CATProcess::operator=(CATProcess&& iOther) noexcept {
  if (this != &iOther) {
    Detach();
    _pid = iOther._pid;
    _ownGroup = iOther._ownGroup;
    _ended = iOther._ended;
    _codeKnown = iOther._codeKnown;
    _exitCode = iOther._exitCode;
    iOther.Forget();
  }
  return *this;
}

HRESULT CATProcess::Start(const char* iCommandLine, CATProcess& oProcess, int iFlags) {
  oProcess.Detach();
  if (!iCommandLine) return E_INVALIDARG;
  return Start(SplitCommandLine(iCommandLine), oProcess, iFlags);
}

HRESULT CATProcess::Start(const std::vector<std::string>& iArguments, CATProcess& oProcess, int iFlags) {
  oProcess.Detach();
  pid_t pid = 0;
  HRESULT hr = StartPid(iArguments, iFlags, &pid);
  if (FAILED(hr)) return hr;
  oProcess._pid = pid;
  oProcess._ownGroup = (iFlags & NewProcessGroup) != 0;
  return S_OK;
}

HRESULT CATProcess::StartDetached(const char* iCommandLine, int iFlags, pid_t* oPid) {
  if (!iCommandLine) return E_INVALIDARG;
  return StartDetached(SplitCommandLine(iCommandLine), iFlags, oPid);
}

HRESULT CATProcess::StartDetached(const std::vector<std::string>& iArguments, int iFlags, pid_t* oPid) {
  pid_t pid = 0;
  HRESULT hr = StartPid(iArguments, iFlags, &pid);
  if (FAILED(hr)) return hr;
  if (oPid) *oPid = pid;
  HandOver(pid);
  return S_OK;
}

HRESULT CATProcess::Run(const char* iCommandLine, unsigned long* oExitCode, int iFlags) {
  if (!oExitCode) return E_POINTER;
  CATProcess process;
  HRESULT hr = Start(iCommandLine, process, iFlags);
  if (FAILED(hr)) return hr;
  process.Wait();
  return process.GetExitCode(oExitCode);
}

void CATProcess::ReapDetached() {
  std::lock_guard<std::mutex> lock(DetachedMutex());
  std::vector<pid_t>& pids = DetachedPids();
  pids.erase(std::remove_if(pids.begin(), pids.end(),
                            [](pid_t pid) {
                              pid_t rc;
                              do {
                                rc = waitpid(pid, nullptr, WNOHANG);
                              } while (rc < 0 && errno == EINTR);
                              return rc != 0;  // ended and reaped, or no longer ours
                            }),
             pids.end());
}

bool CATProcess::Poll(bool iBlock) {
  if (_pid <= 0 || _ended) return true;
  int status = 0;
  pid_t rc;
  do {
    rc = waitpid(_pid, &status, iBlock ? 0 : WNOHANG);
  } while (rc < 0 && errno == EINTR);
  if (rc == 0) return false;
  _ended = true;
  // rc < 0 (ECHILD): the child was reaped elsewhere and its code is lost.
  _codeKnown = rc == _pid;
  _exitCode = _codeKnown ? ExitCodeOf(status) : 0;
  return true;
}

bool CATProcess::Wait(long iMilliseconds) {
  if (iMilliseconds < 0) return Poll(true);
  return WaitUntil(_pid, iMilliseconds, [this] { return Poll(false); });
}

void CATProcess::Signal(int iSignal) const {
  if (_pid > 0) kill(_ownGroup ? -_pid : _pid, iSignal);
}

bool CATProcess::Terminate(long iGraceMilliseconds) {
  if (_pid <= 0 || _ended) return false;
  // The leader is looked at without reaping it, so that its pid and group id
  // stay reserved until the last signal has gone out.
  const pid_t pid = _pid;
  const bool wasRunning = !HasEndedUnreaped(pid);
  bool running = wasRunning;
  if (running) {
    Signal(SIGTERM);
    running = !WaitUntil(pid, std::max(iGraceMilliseconds, 0L), [pid] { return HasEndedUnreaped(pid); });
  }
  // Whatever is left of the program (or of its group) is killed.
  if (running || _ownGroup) Signal(SIGKILL);
  Poll(true);
  return wasRunning;
}

bool CATProcess::IsRunning() { return _pid > 0 && !Poll(false); }

HRESULT CATProcess::GetExitCode(unsigned long* oExitCode) {
  if (!oExitCode) return E_POINTER;
  if (_pid <= 0) return E_FAIL;
  if (!Poll(false)) {
    *oExitCode = StillActive;
    return S_OK;
  }
  if (!_codeKnown) return E_FAIL;
  *oExitCode = _exitCode;
  return S_OK;
}

void CATProcess::Detach() {
  if (_pid > 0 && !Poll(false)) HandOver(_pid);
  Forget();
  ReapDetached();
}
