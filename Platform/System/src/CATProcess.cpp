// Starting programs without a shell.

#include "CATProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// Waits for one detached child in the background; the pid goes to the table
// when no thread can be made.
void HandOver(pid_t iPid) noexcept {
  try {
    std::thread([iPid] {
      while (waitpid(iPid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return;
  } catch (...) {
  }
  try {
    std::lock_guard<std::mutex> lock(DetachedMutex());
    DetachedPids().push_back(iPid);
  } catch (...) {
    // Out of memory: the child is left to be reaped when this process ends.
  }
}

unsigned long ExitCodeOf(int iStatus) {
  if (WIFEXITED(iStatus)) return static_cast<unsigned long>(WEXITSTATUS(iStatus));
  if (WIFSIGNALED(iStatus)) return 128ul + static_cast<unsigned long>(WTERMSIG(iStatus));
  return 0;
}

// posix_spawn(p) of the argument vector; 0 or the error number.
int Spawn(const std::vector<std::string>& iArguments, pid_t* oPid) {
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
  if (rc == 0) rc = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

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

HRESULT StartPid(const std::vector<std::string>& iArguments, pid_t* oPid) {
  CATProcess::ReapDetached();
  if (iArguments.empty()) return E_INVALIDARG;
  int rc = Spawn(iArguments, oPid);
  if (rc != 0) {
    errno = rc;
    return E_FAIL;
  }
  return S_OK;
}

}  // namespace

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
  _ended = false;
  _codeKnown = false;
  _exitCode = 0;
}

CATProcess::CATProcess(CATProcess&& iOther) noexcept
    : _pid(iOther._pid), _ended(iOther._ended), _codeKnown(iOther._codeKnown), _exitCode(iOther._exitCode) {
  iOther.Forget();
}

CATProcess& CATProcess::operator=(CATProcess&& iOther) noexcept {
  if (this != &iOther) {
    Detach();
    _pid = iOther._pid;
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

HRESULT CATProcess::Start(const std::vector<std::string>& iArguments, CATProcess& oProcess, int) {
  oProcess.Detach();
  pid_t pid = 0;
  HRESULT hr = StartPid(iArguments, &pid);
  if (FAILED(hr)) return hr;
  oProcess._pid = pid;
  return S_OK;
}

HRESULT CATProcess::StartDetached(const char* iCommandLine, int iFlags, pid_t* oPid) {
  if (!iCommandLine) return E_INVALIDARG;
  return StartDetached(SplitCommandLine(iCommandLine), iFlags, oPid);
}

HRESULT CATProcess::StartDetached(const std::vector<std::string>& iArguments, int, pid_t* oPid) {
  pid_t pid = 0;
  HRESULT hr = StartPid(iArguments, &pid);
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
  if (Poll(false)) return true;
  // No timed wait for one pid exists: poll in short slices until the time is up.
  struct timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  long slice = 1;
  for (;;) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    long elapsed = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
    if (elapsed >= iMilliseconds) return Poll(false);
    long pause = std::min(slice, iMilliseconds - elapsed);
    struct timespec delay = {pause / 1000, (pause % 1000) * 1000000};
    nanosleep(&delay, nullptr);
    if (Poll(false)) return true;
    slice = std::min(slice * 2, 20L);
  }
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
